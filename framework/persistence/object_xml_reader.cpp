/*
 * Rebuilds model elements from XML by recursion: ReadObject finds a child by name, creates its
 * element and calls LoadObject, which reads its slots through this same reader. FCurrentNode,
 * FCurrentElement and the child index describe the object being loaded, so a nested read saves
 * them and puts them back. References are only queued in the resolver. FCreated and FQueuedBefore
 * let the outermost read undo its work when a load fails.
 */
#include "framework/persistence/object_xml_reader.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/object_xml_text.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"

PXMLObjectReader::PXMLObjectReader(XmlElement node, PReferenceResolver* resolver)
    : FResolver(resolver)
    , FCurrentNode(node)
{
    IndexChildren();
}

PXMLObjectReader::~PXMLObjectReader() = default;

void PXMLObjectReader::IndexChildren()
{
    FChildIndex.clear();
    FSlotCount = 0;
    for (XmlElement child = FCurrentNode.FirstChild(); child; child = child.NextSibling()) {
        // Children without a name are counted too, though FindChild cannot reach them; of two with
        // the same name, emplace keeps the first.
        ++FSlotCount;
        if (std::optional<std::string> name = child.Attribute("name"))
            FChildIndex.emplace(std::move(*name), child);
    }
}

XmlElement PXMLObjectReader::FindChild(std::string_view name) const
{
    const auto it = FChildIndex.find(name);
    return it == FChildIndex.end() ? XmlElement() : it->second;
}

int PXMLObjectReader::GetSlotCount()
{
    return FSlotCount;
}

PStoredSlot PXMLObjectReader::FindStoredSlot(std::string_view name)
{
    const XmlElement child = FindChild(name);
    if (!child)
        return {};
    // The slot's type and text are views of these members, so they hold only until the next
    // FindStoredSlot.
    FSlotType = child.Attribute("type");
    FSlotText = child.Text();
    PStoredSlot slot;
    slot.Found = true;
    slot.Kind = child.LocalName();
    if (FSlotType)
        slot.Type = *FSlotType;
    if (FSlotText)
        slot.Text = *FSlotText;
    return slot;
}

PElement* PXMLObjectReader::ReadObject(std::string_view name, PElement* defaultObject)
{
    const XmlElement child = FindChild(name);
    if (!child)
        return defaultObject;
    if (!child.IsNamed("OBJ"))
        throw EInvalidFileFormat("<OBJ> is required");
    const std::string type = UnescapeXmlValue(child.AttributeOr("type", ""));
    PMetaModel* metaModel = GlobalMetaModel();
    const PMetaClass* metaClass = metaModel ? metaModel->FindMetaClass(type) : nullptr;
    if (!metaClass)
        throw EMetaClassifierNotExist("MetaClass not found (" + type + ")");
    // The abstract flag is for clients only: views own parts of abstract meta classes (the
    // name compartment of every node), and files hold them.

    const bool outermost = FDepth == 0;
    // Only the outermost read starts the undo record; nested ones add to it, since a later failure
    // further out must free their elements as well.
    if (outermost) {
        FCreated.clear();
        FQueuedBefore = FResolver ? FResolver->GetItemCount() : 0;
    }
    PElement* element = metaModel->CreateInstance(type, UnescapeXmlValue(child.AttributeOr("guid", "")));
    // Listed before loading, so that a failing LoadObject finds it among those to free.
    FCreated.push_back(element);

    const XmlElement savedNode = FCurrentNode;
    PElement* const savedElement = FCurrentElement;
    ChildIndex savedIndex = std::move(FChildIndex);
    const int savedCount = FSlotCount;
    const PNestingLink savedLink = FNestingLink;
    const auto restore = [&] {
        FCurrentNode = savedNode;
        FCurrentElement = savedElement;
        FChildIndex = std::move(savedIndex);
        FSlotCount = savedCount;
        FNestingLink = savedLink;
        --FDepth;
    };
    // Looked up while FCurrentElement is still the owner, before the new element takes its place.
    FNestingLink = FNestingLinks.Find(FCurrentElement, name);
    FCurrentNode = child;
    FCurrentElement = element;
    ++FDepth;
    try {
        IndexChildren();
        element->LoadObject(*this);
    } catch (...) {
        // A nested failure only restores and rethrows; the discard waits for depth zero, when the
        // owners' loads have unwound.
        restore();
        if (outermost)
            DiscardCreated();
        throw;
    }
    restore();
    if (outermost)
        FCreated.clear();
    return element;
}

// With 5 items queued before the read and 3 by it, Truncate(5) erases positions 5 to 7.
void PXMLObjectReader::DiscardCreated()
{
    // References queued by the failed read point at elements about to go.
    if (FResolver)
        FResolver->Truncate(FQueuedBefore);
    DiscardReadElements(FCreated);
    FCreated.clear();
}

PElement* PXMLObjectReader::ReadEndReference(
    const PMetaAssociationEnd& end, std::string_view name, PElement* defaultTarget)
{
    const XmlElement child = FindChild(name);
    // The default stands only for a slot that is not stored; a stored reference answers nil, as
    // its target may not have been read yet.
    if (!child)
        return defaultTarget;
    if (!child.IsNamed("REF"))
        throw EInvalidFileFormat("<REF> is required");
    if (!FResolver || !FCurrentElement)
        return nullptr;
    const std::string guid = child.Text().value_or(std::string());
    if (FNestingLink.Covers(name, guid))
        return nullptr;
    FResolver->AddItem(
        StoredReference(*FResolver, FCurrentElement, end, guid, child.AttributeOr("pathname", "")));
    return nullptr;
}
