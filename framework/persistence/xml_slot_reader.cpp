/*
 * Turns slots stored in a file into typed values and pending references, and cleans up after a
 * read that failed. Every attribute read goes through one lookup that checks the slot's kind and
 * type before its text is converted. References are matched to an end of the holder's meta class
 * and then handed to the subclass. The nesting finder tells which back reference is already
 * implied by where a part sits in its owner.
 */
#include "framework/persistence/xml_slot_reader.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_slot.h"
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
        // A nil from an empty reference does no harm in the set, which is only asked about
        // elements that were read.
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

PElement* PXMLSlotReader::ReadReference(std::string_view name, PElement* defaultTarget)
{
    // Trimming serves only the test for a closing bracket; the slot name is cut from the name as
    // given, so "Items[2]" looks up "Items".
    const std::string trimmed = Trim(name);
    const bool isItem = !trimmed.empty() && trimmed.back() == ']';
    const std::string_view slot = isItem ? name.substr(0, name.find('[')) : name;
    const PElement* holder = GetHolder();
    const PMetaClass* metaClass = holder ? holder->GetMetaClass() : nullptr;
    const PMetaAssociationEnd* end = nullptr;
    // The cast gives both branches one pointer type, since collections and references are
    // different classes.
    if (metaClass)
        end = isItem ? static_cast<const PMetaAssociationEnd*>(metaClass->GetCollectionByName(slot))
                     : metaClass->GetReferenceByName(slot);
    // The full name goes on, index included, because the item is stored under it.
    if (end)
        return ReadEndReference(*end, name, defaultTarget);
    // Without a holder the default is returned, but a holder without a meta class raises below
    // like an unknown name.
    if (!holder)
        return defaultTarget;
    if (isItem)
        throw EMetaCollectionNotExist("There is no such Collection (" + std::string(slot) + ")");
    throw EMetaReferenceNotExist("There is no such Reference (" + std::string(slot) + ")");
}

PReferenceResolveItem StoredReference(PReferenceResolver& resolver, PElement* holder,
    const PMetaAssociationEnd& end, std::string_view guid, std::string_view pathname)
{
    // Both are copied where they are kept; only texts with stand-ins need a copy first.
    const auto unescaped = [](std::string_view text, std::string& copy) {
        if (!HasXmlStandIns(text))
            return text;
        copy = UnescapeXmlValue(std::string(text));
        return std::string_view(copy);
    };
    // These must outlive the lambda calls, as the views it returns may point into them until the
    // identity and path name have been taken over.
    std::string guidCopy, pathnameCopy;
    return { holder, &end, PStoredGuid(unescaped(guid, guidCopy)),
        resolver.SharePathname(unescaped(pathname, pathnameCopy)) };
}

PNestingLink PNestingLinkFinder::Find(const PElement* owner, std::string_view itemName)
{
    const PMetaClass* metaClass = owner ? owner->GetMetaClass() : nullptr;
    if (!metaClass)
        return {};
    const std::string_view slot = itemName.substr(0, itemName.find('['));
    // After "OwnedElements[3]", "OwnedElements[4]" of an owner of the same class gives the same
    // slot and skips the look-ups. A nil end is remembered too, so an unknown name is not searched
    // again.
    if (metaClass != FClass || slot != FSlot) {
        const PMetaAssociationEnd* end = metaClass->GetCollectionByName(slot);
        if (!end)
            end = metaClass->GetReferenceByName(slot);
        FClass = metaClass;
        FSlot.assign(slot);
        FEnd = end;
    }
    if (!FEnd || !FEnd->IsComposite() || FEnd->GetOtherSide().empty())
        return {};
    // The link points at the owner's identity instead of copying it, so it must not be kept longer
    // than the owner.
    return { FEnd->GetOtherSide(), &owner->GetGuid() };
}

void DiscardReadElements(const std::vector<PElement*>& elements)
{
    try {
        // All parts are gathered before anything is freed, because gathering reads the elements.
        // If A owns B and C stands alone, the set holds B; C and A are freed, and B goes with A.
        std::unordered_set<const PElement*> parts;
        for (PElement* element : elements)
            CollectParts(*element, parts);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (!parts.count(*it))
                FreeObject(*it);
    } catch (...) {
    }
}

PStoredSlot PXMLSlotReader::FindAttribute(std::string_view name, std::string_view type, const char* typeError)
{
    PStoredSlot slot = FindStoredSlot(name);
    if (!slot.Found)
        return slot;
    if (slot.Kind != "ATTR")
        throw EInvalidFileFormat("<ATTR> is required");
    // A slot without a type attribute also raises here, since an empty optional never equals a
    // text.
    if (slot.Type != type)
        throw EInvalidFileFormat(typeError
                ? std::string(typeError)
                : "Invalid user-defined type(" + std::string(type) + " is required)");
    return slot;
}

int PXMLSlotReader::ReadInteger(std::string_view name, int defaultValue)
{
    const PStoredSlot slot = FindAttribute(name, "integer", "Invalid integer type");
    // A slot without text gives the default, while an empty text is still passed to the
    // conversion.
    return slot.Text ? StrToInt(*slot.Text) : defaultValue;
}

bool PXMLSlotReader::ReadBoolean(std::string_view name, bool defaultValue)
{
    const PStoredSlot slot = FindAttribute(name, "boolean", "Invalid boolean type");
    return slot.Text ? StrToBool(*slot.Text) : defaultValue;
}

double PXMLSlotReader::ReadReal(std::string_view name, double defaultValue)
{
    const PStoredSlot slot = FindAttribute(name, "real", "Invalid real type");
    return slot.Text ? StrToFloat(*slot.Text) : defaultValue;
}

// A text that is present but empty is the empty text, whatever the default: the writer
// leaves out only values equal to the default.
std::string PXMLSlotReader::ReadString(std::string_view name, const std::string& defaultValue)
{
    const PStoredSlot slot = FindAttribute(name, "string", "Invalid string type");
    if (!slot.Found)
        return defaultValue;
    // Found decides here, not Text: a slot without text reads as the empty string, where the
    // numeric reads would give the default.
    return UnescapeXmlValue(std::string(slot.Text.value_or(std::string_view())));
}

std::string PXMLSlotReader::ReadUserDefined(
    std::string_view typeName, std::string_view name, const std::string& defaultValue)
{
    const PStoredSlot slot = FindAttribute(name, typeName, nullptr);
    if (!slot.Found)
        return defaultValue;
    return UnescapeXmlValue(std::string(slot.Text.value_or(std::string_view())));
}
