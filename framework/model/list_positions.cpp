#include "framework/model/list_positions.h"

#include "framework/model/model.h"

int PListPositions::Find(const TList& list, const PObject* item)
{
    const auto it = list.find(item);
    return it == list.end() ? -1 : it->second;
}

int PListPositions::IndexOfCollectionItem(
    PElement* element, const std::string& collection, const PObject* item)
{
    auto [it, read] = FLists.try_emplace({ element, collection });
    if (read)
        for (int i = 0; i < element->MOF_GetCollectionCount(collection); ++i)
            it->second.emplace(element->MOF_GetCollectionItem(collection, i), i);
    return Find(it->second, item);
}

int PListPositions::IndexOfOwnedModel(PModel* owner, const PObject* model)
{
    // An empty name cannot be a collection's: it stands for the owned models.
    auto [it, read] = FLists.try_emplace({ owner, std::string() });
    if (read)
        for (int i = 0; i < owner->GetOwnedModelCount(); ++i)
            it->second.emplace(owner->GetOwnedModelAt(i), i);
    return Find(it->second, model);
}
