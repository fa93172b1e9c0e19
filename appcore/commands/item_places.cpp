/*
 * Collects, before an edit of one slot, the spots that edit may take elements from, and writes
 * them back once the edit is undone. Record asks the metamodel what kind of end lies opposite the
 * slot and adds entries to suit; a list entry carries its index, a reference entry -1, and
 * RestoreAll treats the two differently. Record reads present positions and values, so it has to
 * run while the model is still unedited.
 */
#include "appcore/commands/item_places.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_slot.h"
#include "framework/model/model.h"

#include <algorithm>

namespace {

// A missing or derived opposite end counts as none, so callers pass GetOtherSideEnd() on
// unchecked.
bool IsLiveEnd(const PMetaAssociationEnd* end, MetaAssociationEndKind kind)
{
    return end && !end->IsDerived() && end->GetKind() == kind;
}

} // namespace

void TItemPlaces::Record(PElement* element, std::string_view slot, PElement* item, bool ownPlace)
{
    const PMetaClass* metaClass = element ? element->GetMetaClass() : nullptr;
    if (!metaClass)
        return;
    const std::string name(slot);
    if (const PMetaCollection* collection = metaClass->GetCollectionByName(slot)) {
        if (!item)
            return;
        // Negative when the item is not in the list yet, as before an insertion; then there is no
        // own place to return to.
        const int own = element->MOF_IndexOfCollectionItem(slot, item);
        if (ownPlace && own >= 0)
            FPlaces.push_back({ element, name, own, item });
        const PMetaAssociationEnd* other = collection->GetOtherSideEnd();
        if (IsLiveEnd(other, maeReference)) {
            // One-to-many: the item leaves the list of its present holder, which is the same slot
            // on another element.
            PElement* holder = item->MOF_GetReference(other->GetName());
            if (holder && holder != element)
                AddListPlace(holder, name, item);
        } else if (IsLiveEnd(other, maeCollection)) {
            AddListPlace(item, other->GetName(), element);
        }
        if (collection->IsComposite())
            RecordContainer(element, slot, item);
        return;
    }
    const PMetaReference* reference = metaClass->GetReferenceByName(slot);
    if (!reference)
        return;
    PElement* old = element->MOF_GetReference(slot);
    // Recorded even when the old target is null, so that undo empties the reference again.
    FPlaces.push_back({ element, name, -1, old });
    const PMetaAssociationEnd* other = reference->GetOtherSideEnd();
    if (old && IsLiveEnd(other, maeCollection))
        AddListPlace(old, other->GetName(), element);
    // One-to-one: the new target's present partner is about to lose it.
    if (item && item != old && IsLiveEnd(other, maeReference)) {
        PElement* partner = item->MOF_GetReference(other->GetName());
        if (partner && partner != element)
            FPlaces.push_back({ partner, name, -1, item });
    }
    if (item && reference->IsComposite())
        RecordContainer(element, slot, item);
}

void TItemPlaces::RecordContainer(PElement* element, std::string_view slot, PElement* item)
{
    auto* part = dynamic_cast<PModel*>(item);
    PModel* owner = part ? part->PModel::GetOwner() : nullptr;
    const PMetaReference* container = owner ? part->FindContainerRelation(owner) : nullptr;
    const PMetaAssociationEnd* end = container ? container->GetOtherSideEnd() : nullptr;
    if (!end || end->IsDerived() || (owner == element && end->GetName() == slot))
        return;
    // The steps in Record may have noted this owner's slot already; a second entry is not added.
    for (const TPlace& place : FPlaces)
        if (place.Holder == owner && place.Slot == end->GetName())
            return;
    if (end->GetKind() == maeCollection)
        AddListPlace(owner, end->GetName(), item);
    else
        FPlaces.push_back({ owner, end->GetName(), -1, item });
}

void TItemPlaces::AddListPlace(PElement* holder, const std::string& slot, PElement* held)
{
    const int index = holder->MOF_IndexOfCollectionItem(slot, held);
    if (index >= 0)
        FPlaces.push_back({ holder, slot, index, held });
}

void TItemPlaces::Restore() const
{
    RestoreAll({ *this });
}

void TItemPlaces::RestoreAll(const std::vector<TItemPlaces>& places)
{
    std::vector<const TPlace*> lists;
    for (const TItemPlaces& recorded : places)
        for (const TPlace& place : recorded.FPlaces) {
            if (place.Index >= 0) {
                lists.push_back(&place);
                continue;
            }
            // A reference that already holds the right element is left alone, which spares a
            // needless relinking.
            if (place.Holder->MOF_GetReference(place.Slot) != place.Held)
                place.Holder->MOF_SetReference(place.Slot, place.Held);
        }
    // Ascending order makes the indices fit: with a and b taken from a, b, c, a goes to 0 and b to
    // 1. Taking b first would give c, b and then a, c, b.
    std::stable_sort(
        lists.begin(), lists.end(), [](const TPlace* a, const TPlace* b) { return a->Index < b->Index; });
    for (const TPlace* place : lists) {
        PElement* holder = place->Holder;
        const int current = holder->MOF_IndexOfCollectionItem(place->Slot, place->Held);
        const int count = holder->MOF_GetCollectionCount(place->Slot);
        // Setting a reference above may already have put the element into the list, so it is moved
        // then, not inserted twice. With index 5 and three items, an absent element is inserted at
        // 3, a present one moved to 2.
        if (current < 0)
            holder->MOF_InsertCollectionItem(place->Slot, std::min(place->Index, count), place->Held);
        else if (current != place->Index)
            holder->MOF_MoveCollectionItem(place->Slot, current, std::min(place->Index, count - 1));
    }
}
