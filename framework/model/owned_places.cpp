/*
 * Puts models back at the index they had in their owner's list. Record must run while the model
 * still has that owner, Restore once it has been relinked; a model that ended up elsewhere is
 * skipped.
 */
#include "framework/model/owned_places.h"

#include "framework/model/list_positions.h"
#include "framework/model/model.h"

#include <algorithm>

void POwnedPlaces::Record(PModel* model, PListPositions& positions)
{
    if (PModel* owner = model ? model->PModel::GetOwner() : nullptr)
        FPlaces.push_back({ owner, model, positions.IndexOfOwnedModel(owner, model) });
}

void POwnedPlaces::Restore() const
{
    PListPositions positions;
    const bool inPlace = std::all_of(FPlaces.begin(), FPlaces.end(), [&](const TPlace& place) {
        return place.Model->PModel::GetOwner() != place.Owner
            || positions.IndexOfOwnedModel(place.Owner, place.Model) == place.Index;
    });
    if (inPlace)
        return;
    // All out first, then each in at its place, ascending: the parts that stayed keep their
    // order between them.
    std::vector<const TPlace*> moved;
    for (const TPlace& place : FPlaces)
        if (place.Model->PModel::GetOwner() == place.Owner) {
            place.Owner->RemoveOwnedModel(place.Model);
            moved.push_back(&place);
        }
    std::stable_sort(
        moved.begin(), moved.end(), [](const TPlace* a, const TPlace* b) { return a->Index < b->Index; });
    // For A at 0 and B at 1 before a staying X, inserting B first would give A, X, B. The min
    // keeps the index within a list that has since become shorter.
    for (const TPlace* place : moved)
        place->Owner->InsertOwnedModel(
            std::min(place->Index, place->Owner->GetOwnedModelCount()), place->Model);
}
