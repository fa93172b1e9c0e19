#pragma once

#include <string>
#include <vector>

class PExtensibleModel;
class PProfile;
class PTagDefinition;
class PTagDefinitionSet;

// The tagged-value editors' rules, apart from their windows.

// The included profiles, in inclusion order, with at least one tag definition set that
// applies to the element's meta class (the editor's tabs).
std::vector<PProfile*> TaggedValueProfiles(const PExtensibleModel* element);
// The profile's sets that apply to the meta class, in the profile's order.
std::vector<PTagDefinitionSet*> ApplicableSets(const PProfile* profile, const std::string& metaClassName);
// The tab and set the editor opens on: the element's stereotype's related set when the
// stereotype's profile has a tab; else the first tab and no preference (-1, nil).
struct TTaggedValueStart {
    int Tab = -1;
    PTagDefinitionSet* PreferredSet = nullptr;
};
TTaggedValueStart TaggedValueStartOf(const PExtensibleModel* element, const std::vector<PProfile*>& tabs);
// The set, then the sets of its stereotype's parent stereotypes up the chain, each once.
std::vector<PTagDefinitionSet*> SetChain(PTagDefinitionSet* set);

// What a tag's row shows: its value text (the tagged value's, else the default), the first
// referenced element's name, or the placeholders of multi-line strings and collections.
std::string TagRowText(const PExtensibleModel* element, const PTagDefinition& tag);
// The tagged value's text, else the definition's default.
std::string TagCurrentText(const PExtensibleModel* element, const PTagDefinition& tag);
bool HasTaggedValue(const PExtensibleModel* element, const PTagDefinition& tag);
// Whether a text may be stored in a tag of that type: integers and reals must parse as
// such ("." or "," for the decimals), enumerations must be one of the literals.
bool IsValidTagText(const PTagDefinition& tag, const std::string& text);
// The text as it is stored: a real with "." for its decimals, any other text as it is.
std::string StoredTagText(const PTagDefinition& tag, const std::string& text);
// The default button: an element, writable, a value row focused, its tag not locked and
// the element holding a tagged value for it.
bool CanResetTag(const PExtensibleModel* element, bool readOnly, const PTagDefinition* focusedTag);
// The row icon: 0, 2 for enumerations, 3 for collections, 1 for a locked tag.
int TagRowIcon(const PTagDefinition& tag);
