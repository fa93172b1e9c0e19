/*
 * Answers where an item stands in an element's list, switching per list from searching to a table
 * built in one pass. Both public look-ups only supply the key, the search and the table filler;
 * IndexIn decides which to use. A built table is not refreshed, so an object serves one stretch of
 * unchanged lists.
 */
#include "framework/model/list_positions.h"

#include "framework/model/model.h"

namespace {
// Look-ups in one list answered by searching before its items are put in a table.
constexpr int SearchedLookUps = 8;
}

template <class Find, class Read>
int PListPositions::IndexIn(TList& list, const PObject* item, Find find, Read read)
{
    // Look-ups 1 to 8 search; the ninth builds the table, and counting stops there.
    if (!list.Table && ++list.LookUps <= SearchedLookUps)
        return find();
    if (!list.Table) {
        list.Table = std::make_unique<std::unordered_map<const PObject*, int>>();
        read(*list.Table);
    }
    const auto it = list.Table->find(item);
    return it == list.Table->end() ? -1 : it->second;
}

int PListPositions::IndexOfCollectionItem(
    PElement* element, const std::string& collection, const PObject* item)
{
    return IndexIn(
        FLists[{ element, collection }], item,
        [&] {
            return element->MOF_IndexOfCollectionItem(
                collection, const_cast<PElement*>(static_cast<const PElement*>(item)));
        },
        [&](std::unordered_map<const PObject*, int>& table) {
            // An item listed twice keeps its lowest index, because emplace leaves an existing key
            // alone.
            for (int i = 0; i < element->MOF_GetCollectionCount(collection); ++i)
                table.emplace(element->MOF_GetCollectionItem(collection, i), i);
        });
}

int PListPositions::IndexOfOwnedModel(PModel* owner, const PObject* model)
{
    // An empty name cannot be a collection's: it stands for the owned models.
    return IndexIn(
        FLists[{ owner, std::string() }], model,
        [&] { return owner->IndexOfOwnedModel(static_cast<PModel*>(const_cast<PObject*>(model))); },
        [&](std::unordered_map<const PObject*, int>& table) {
            for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
                table.emplace(owner->GetOwnedModelAt(i), i);
        });
}
