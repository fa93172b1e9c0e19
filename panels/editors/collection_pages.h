#pragma once

#include <string>
#include <vector>

class PElement;
class POrderedSet;

// The collection editor's pages and rules, apart from its window.

// What the insert action of a page does.
enum class TPageInsert { Create, PickComponent, PickResident, PickSignal, None };
// Whose collection a page edits.
enum class TPageOwner { Element, FirstEnd, SecondEnd };

struct TCollectionPage {
    const char* Caption;
    // Shown for elements of these meta classes or their subclasses.
    std::vector<const char*> ShownFor;
    const char* Collection;
    // The page key of Open.
    const char* Key;
    TPageOwner Owner;
    TPageInsert Insert;
    // Create pages: the element kind and kind code (the triggers page takes the kind from the
    // insert button used).
    const char* Kind;
    int Code;
    int InsertPicture;
};

// The 17 pages in tab order; the last is the relations page.
const std::vector<TCollectionPage>& CollectionPages();
constexpr int kRelationsPage = 16;
bool IsPageShownFor(int page, const PElement* element);
// The page a key names among the shown ones, else the first shown page; -1 when none.
int PageForKey(const std::string& key, const std::vector<int>& shownPages);
// Picking pages remove what they added instead of deleting it.
bool PageRemovesItems(int page);
// The element whose collection the page edits: the element, or an association's end.
PElement* PageOwner(int page, PElement* element);

// The kinds a resident may be: every model-element kind of the explorer (all node kinds but
// the project and the diagrams).
std::vector<std::string> ResidentKinds();

// The relationships attached to the element, each once, in the editor's order.
void CollectRelations(PElement* element, POrderedSet& relations);

// One row of the relations page.
struct TRelationRow {
    std::string Name;
    std::string Role;
    std::string Other;
    int Picture = -1;
    bool operator==(const TRelationRow&) const = default;
};
TRelationRow RelationRowOf(PElement* relationship, PElement* element);

// Brings a list of items in step with the wanted ones in place: items still wanted stay,
// missing ones are inserted, stale ones deleted; the selected item keeps its selection.
// Answers the new selection (-1 for none).
int UpdateItemsInPlace(std::vector<PElement*>& items, const std::vector<PElement*>& wanted, int selected);
// An index clamped to a list of `count` items; -1 for an empty list.
int ClampIndex(int index, int count);
