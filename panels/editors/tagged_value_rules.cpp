/*
 * Answers the tagged-value editors' questions about profiles, tags and texts, without keeping
 * state or changing the model. Values are looked up by profile, set and tag name through
 * TaggedValueOf, on which the row text, the current text and the reset test rest. A typed text
 * needs IsValidTagText before StoredTagText, since the second converts and does not check.
 */
#include "panels/editors/tagged_value_rules.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

std::string SetProfileName(const PTagDefinition& tag)
{
    PTagDefinitionSet* set = tag.GetTagDefinitionSet();
    return set && set->GetProfile() ? set->GetProfile()->GetName() : std::string();
}

// Null stands for no element, a tag outside a set, or no value held; the callers treat the three
// alike.
const PTaggedValue* TaggedValueOf(const PExtensibleModel* element, const PTagDefinition& tag)
{
    PTagDefinitionSet* set = tag.GetTagDefinitionSet();
    if (!element || !set)
        return nullptr;
    return element->GetTaggedValue(SetProfileName(tag), set->GetName(), tag.GetName());
}

// Whitespace is refused first because strtol and strtod skip it at the start. A real's commas
// become points: "3,14" parses as 3.14, while "1,000.5" becomes "1.000.5", stops at the second
// point and fails.
bool ParsesWhole(const std::string& text, bool real)
{
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    std::string copy = text;
    if (real)
        std::replace(copy.begin(), copy.end(), ',', '.');
    // Neither function clears errno on success, so an error left from before would look like an
    // overflow here.
    errno = 0;
    char* end = nullptr;
    if (real)
        std::strtod(copy.c_str(), &end);
    else
        std::strtol(copy.c_str(), &end, 10);
    // The end must be the terminator: "12.5" read as an integer stops at the point and fails. The
    // letters refuse what strtod takes besides plain decimals: exponents, inf, nan and
    // hexadecimal.
    return errno == 0 && end && *end == '\0'
        && (!real || copy.find_first_of("eEnNiIxX") == std::string::npos);
}

} // namespace

std::vector<PProfile*> TaggedValueProfiles(const PExtensibleModel* element)
{
    std::vector<PProfile*> profiles;
    PExtensionManager* extensions = GlobalExtensionManager();
    if (!element || !extensions)
        return profiles;
    for (int p = 0; p < extensions->GetIncludedProfileCount(); ++p) {
        PProfile* profile = extensions->GetIncludedProfileAt(p);
        if (!ApplicableSets(profile, element->GetClassName()).empty())
            profiles.push_back(profile);
    }
    return profiles;
}

std::vector<PTagDefinitionSet*> ApplicableSets(const PProfile* profile, const std::string& metaClassName)
{
    std::vector<PTagDefinitionSet*> sets;
    for (int s = 0; profile && s < profile->GetTagDefinitionSetCount(); ++s)
        if (PTagDefinitionSet* set = profile->GetTagDefinitionSetAt(s); set->CanApplyTo(metaClassName))
            sets.push_back(set);
    return sets;
}

// The preferred set is not tested against the meta class here; when the combo box does not list
// it, FillSets in the form falls back to the tab's first set.
TTaggedValueStart TaggedValueStartOf(const PExtensibleModel* element, const std::vector<PProfile*>& tabs)
{
    TTaggedValueStart start;
    if (tabs.empty() || !element)
        return start;
    start.Tab = 0;
    PExtensionManager* extensions = GlobalExtensionManager();
    PStereotype* stereotype = extensions ? extensions->FindStereotype(element->GetStereotypeProfile(),
                                  element->GetStereotypeName(), element->GetClassName())
                                         : nullptr;
    if (!stereotype || !stereotype->GetTagDefinitionSet())
        return start;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->GetName() == element->GetStereotypeProfile()) {
            start.Tab = static_cast<int>(i);
            start.PreferredSet = stereotype->GetTagDefinitionSet();
        }
    return start;
}

std::vector<PTagDefinitionSet*> SetChain(PTagDefinitionSet* set)
{
    std::vector<PTagDefinitionSet*> chain;
    if (!set)
        return chain;
    chain.push_back(set);
    // Up the chain of parent stereotypes; a cycle in a profile ends it.
    for (PStereotype* stereotype = set->GetStereotype() ? set->GetStereotype()->GetParent() : nullptr;
         stereotype; stereotype = stereotype->GetParent()) {
        PTagDefinitionSet* parentSet = stereotype->GetTagDefinitionSet();
        // A parent without a set is passed over and the walk goes on to its own parent: with set A
        // on the child, none on the middle stereotype and C on the top one, the chain is A, C.
        if (!parentSet)
            continue;
        if (std::find(chain.begin(), chain.end(), parentSet) != chain.end())
            break;
        chain.push_back(parentSet);
    }
    return chain;
}

bool HasTaggedValue(const PExtensibleModel* element, const PTagDefinition& tag)
{
    return TaggedValueOf(element, tag) != nullptr;
}

// The default counts only when no value is held; a held value with empty text is returned as
// empty.
std::string TagCurrentText(const PExtensibleModel* element, const PTagDefinition& tag)
{
    const PTaggedValue* value = TaggedValueOf(element, tag);
    return value ? value->GetDataValue() : tag.GetDefaultValue();
}

std::string TagRowText(const PExtensibleModel* element, const PTagDefinition& tag)
{
    switch (tag.GetTagType()) {
    case tkString: {
        const std::string text = TagCurrentText(element, tag);
        return text.find_first_of("\r\n") == std::string::npos
            ? text
            : MessageText(TMessageKey::TXT_TAGGEDVALUE_TEXT);
    }
    case tkReference: {
        const PTaggedValue* value = TaggedValueOf(element, tag);
        PExtensibleModel* target
            = value && value->GetReferenceValueCount() > 0 ? value->GetReferenceValueAt(0) : nullptr;
        return target ? target->GetName() : std::string();
    }
    case tkCollection:
        return MessageText(TMessageKey::TXT_TAGGEDVALUE_COLLECTION);
    case tkBoolean:
    case tkEnumeration:
    case tkInteger:
    case tkReal:
        break;
    }
    return TagCurrentText(element, tag);
}

// Booleans are case-sensitive, so "true" fails. Strings, references and collections take any text
// here.
bool IsValidTagText(const PTagDefinition& tag, const std::string& text)
{
    switch (tag.GetTagType()) {
    case tkInteger:
        return ParsesWhole(text, false);
    case tkReal:
        return ParsesWhole(text, true);
    case tkBoolean:
        return text == "True" || text == "False";
    case tkEnumeration:
        return tag.IndexOfLiteral(text) >= 0;
    case tkString:
    case tkReference:
    case tkCollection:
        break;
    }
    return true;
}

// Swaps the comma just as ParsesWhole does, so a real accepted as "3,14" is stored as "3.14".
std::string StoredTagText(const PTagDefinition& tag, const std::string& text)
{
    std::string stored = text;
    if (tag.GetTagType() == tkReal)
        std::replace(stored.begin(), stored.end(), ',', '.');
    return stored;
}

// The null tests must stand before the uses of focusedTag. Without a held value there is nothing
// to take back, so the button stays off.
bool CanResetTag(const PExtensibleModel* element, bool readOnly, const PTagDefinition* focusedTag)
{
    return element && !readOnly && focusedTag && !focusedTag->GetLock()
        && HasTaggedValue(element, *focusedTag);
}

int TagRowIcon(const PTagDefinition& tag)
{
    // The lock is tested first, so a locked enumeration gives 1 and not 2.
    if (tag.GetLock())
        return 1;
    switch (tag.GetTagType()) {
    case tkEnumeration:
        return 2;
    case tkCollection:
        return 3;
    default:
        return 0;
    }
}
