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

#include <unordered_set>

namespace {

// The parts that hang in the element's composite ends.
void CollectParts(PElement& element, std::unordered_set<const PElement*>& parts)
{
    const PMetaClass* metaClass = element.GetMetaClass();
    if (!metaClass)
        return;
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
        const PMetaReference* reference = metaClass->GetMetaReferenceAt(i);
        if (reference->IsComposite())
            parts.insert(element.MOF_GetReference(reference->GetName()));
    }
    for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i) {
        const PMetaCollection* collection = metaClass->GetMetaCollectionAt(i);
        if (!collection->IsComposite())
            continue;
        const std::string& name = collection->GetName();
        for (int k = element.MOF_GetCollectionCount(name) - 1; k >= 0; --k)
            parts.insert(element.MOF_GetCollectionItem(name, k));
    }
}

} // namespace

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

XmlElement PXMLObjectReader::FindAttribute(
    std::string_view name, std::string_view type, const char* typeError)
{
    const XmlElement child = FindChild(name);
    if (!child)
        return child;
    if (!child.IsNamed("ATTR"))
        throw EInvalidFileFormat("<ATTR> is required");
    if (child.Attribute("type") != type)
        throw EInvalidFileFormat(typeError);
    return child;
}

int PXMLObjectReader::ReadInteger(std::string_view name, int defaultValue)
{
    const std::optional<std::string> text = FindAttribute(name, "integer", "Invalid integer type").Text();
    return text ? StrToInt(*text) : defaultValue;
}

bool PXMLObjectReader::ReadBoolean(std::string_view name, bool defaultValue)
{
    const std::optional<std::string> text = FindAttribute(name, "boolean", "Invalid boolean type").Text();
    return text ? StrToBool(*text) : defaultValue;
}

double PXMLObjectReader::ReadReal(std::string_view name, double defaultValue)
{
    const std::optional<std::string> text = FindAttribute(name, "real", "Invalid real type").Text();
    return text ? StrToFloat(*text) : defaultValue;
}

// A text that is present but empty is the empty text, whatever the default: the writer
// leaves out only values equal to the default.
std::string PXMLObjectReader::ReadString(std::string_view name, const std::string& defaultValue)
{
    const XmlElement child = FindAttribute(name, "string", "Invalid string type");
    if (!child)
        return defaultValue;
    return UnescapeXmlValue(child.Text().value_or(std::string()));
}

std::string PXMLObjectReader::ReadUserDefined(
    std::string_view typeName, std::string_view name, const std::string& defaultValue)
{
    const std::string error = "Invalid user-defined type(" + std::string(typeName) + " is required)";
    const XmlElement child = FindAttribute(name, typeName, error.c_str());
    if (!child)
        return defaultValue;
    return UnescapeXmlValue(child.Text().value_or(std::string()));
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
    if (outermost) {
        FCreated.clear();
        FQueuedBefore = FResolver ? FResolver->GetItemCount() : 0;
    }
    PElement* element = metaModel->CreateInstance(type, UnescapeXmlValue(child.AttributeOr("guid", "")));
    FCreated.push_back(element);

    const XmlElement savedNode = FCurrentNode;
    PElement* const savedElement = FCurrentElement;
    ChildIndex savedIndex = std::move(FChildIndex);
    const int savedCount = FSlotCount;
    const auto restore = [&] {
        FCurrentNode = savedNode;
        FCurrentElement = savedElement;
        FChildIndex = std::move(savedIndex);
        FSlotCount = savedCount;
        --FDepth;
    };
    FCurrentNode = child;
    FCurrentElement = element;
    ++FDepth;
    try {
        IndexChildren();
        element->LoadObject(*this);
    } catch (...) {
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

void PXMLObjectReader::DiscardCreated()
{
    // References queued by the failed read point at elements about to go.
    if (FResolver)
        FResolver->Truncate(FQueuedBefore);
    try {
        // Only elements that no other made element owns are freed: each takes its parts.
        std::unordered_set<const PElement*> parts;
        for (PElement* element : FCreated)
            CollectParts(*element, parts);
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            if (!parts.count(*it))
                FreeObject(*it);
    } catch (...) {
        // The failure that got us here is the one to report.
    }
    FCreated.clear();
}

PElement* PXMLObjectReader::ReadReference(std::string_view name, PElement* defaultTarget)
{
    const XmlElement child = FindChild(name);
    if (!child)
        return defaultTarget;
    if (!child.IsNamed("REF"))
        throw EInvalidFileFormat("<REF> is required");
    if (!FResolver || !FCurrentElement)
        return nullptr;
    std::string guid = UnescapeXmlValue(child.Text().value_or(std::string()));
    std::string pathname = UnescapeXmlValue(child.AttributeOr("pathname", ""));
    const std::string trimmed = Trim(name);
    const bool isCollectionItem = !trimmed.empty() && trimmed.back() == ']';
    std::string slotName(isCollectionItem ? name.substr(0, name.find('[')) : name);
    FResolver->AddItem(
        FCurrentElement, std::move(slotName), isCollectionItem, std::move(guid), std::move(pathname));
    return nullptr;
}
