#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

class PElement;
class PModel;
class PObject;

// Where items stand in the lists of elements, for commands that record the places of items.
// A list is searched item by item for the first few look-ups in it, which costs nothing like
// its length when the items are near its ends (a new element is last); a list asked about more
// often is read once into a table, so recording the places of many items stays linear. Valid
// while the lists do not change.
class PListPositions {
public:
    // In the element's collection of that name; -1 when the item is not there.
    int IndexOfCollectionItem(PElement* element, const std::string& collection, const PObject* item);
    // Among everything the owner owns; -1 when it does not own the model.
    int IndexOfOwnedModel(PModel* owner, const PObject* model);

private:
    struct TList {
        int LookUps = 0;
        std::unique_ptr<std::unordered_map<const PObject*, int>> Table;
    };
    // Searches by `find` until the list has been asked about often enough, then fills the
    // table through `read` and answers from it.
    template <class Find, class Read>
    static int IndexIn(TList& list, const PObject* item, Find find, Read read);

    std::map<std::pair<const PElement*, std::string>, TList> FLists;
};
