/*
 * Works out a target index from the metamodel and the owner's collection, and leaves the
 * reordering itself to the caller.
 */
#include "panels/explorer/element_move.h"

#include "framework/model/meta_class.h"
#include "framework/model/model.h"

std::optional<TElementMove> FindElementMove(PModel* element, bool up)
{
    PModel* owner = element ? element->GetOwner() : nullptr;
    if (!owner || !element->GetMetaClass() || !owner->GetMetaClass())
        return std::nullopt;
    const PMetaReference* end = element->GetMetaClass()->GetContainerRelation(owner->GetMetaClass());
    const PMetaAssociationEnd* opposite = end ? end->GetOtherSideEnd() : nullptr;
    // Only a collection end has an order of siblings to step through.
    if (!opposite || opposite->GetKind() != maeCollection)
        return std::nullopt;
    const std::string& collection = opposite->GetName();
    const int index = owner->MOF_IndexOfCollectionItem(collection, element);
    // Going down from -1, the scan would start at 0 and return a place for an element not held
    // here.
    if (index < 0)
        return std::nullopt;
    const int count = owner->MOF_GetCollectionCount(collection);
    const int step = up ? -1 : 1;
    // Other classes are stepped over: in A, B, A, moving index 2 up passes 1 and yields 0.
    for (int i = index + step; i >= 0 && i < count; i += step) {
        const PElement* item = owner->MOF_GetCollectionItem(collection, i);
        if (item && item->GetClassName() == element->GetClassName())
            return TElementMove { owner, collection, i };
    }
    return std::nullopt;
}
