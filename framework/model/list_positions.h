#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class PElement;
class PModel;
class PObject;

// Where items stand in the lists of elements, for commands that record the places of many
// items of one wide list: each list is read once, on first use, so recording stays linear.
// Valid while the lists do not change.
class PListPositions {
public:
    // In the element's collection of that name; -1 when the item is not there.
    int IndexOfCollectionItem(PElement* element, const std::string& collection, const PObject* item);
    // Among everything the owner owns; -1 when it does not own the model.
    int IndexOfOwnedModel(PModel* owner, const PObject* model);

private:
    using TList = std::unordered_map<const PObject*, int>;
    static int Find(const TList& list, const PObject* item);

    std::map<std::pair<const PElement*, std::string>, TList> FLists;
};
