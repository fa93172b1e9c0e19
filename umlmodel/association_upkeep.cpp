#include "umlmodel/association_upkeep.h"

#include "framework/model/meta_slot.h"

namespace Upkeep {

void LeaveContainer(PModel* part)
{
    PModel* owner = part->GetOwner();
    if (!owner)
        return;
    // Only a composite end that really holds the part is undone; an owner reached
    // some other way lets go of it when the part joins its new owner's list.
    if (const PMetaReference* container = part->FindContainerRelation(owner)) {
        const std::string& name = container->GetName();
        if (part->MOF_GetReference(name) == owner)
            part->MOF_SetReference(name, nullptr);
    }
}

void CheckNoCycle(const PModel* owner, const PModel* part)
{
    if (part == owner || owner->IsNestedIn(part))
        throw EContainmentCycle("An element cannot be owned by itself or by one of its own parts");
}

void CheckInsertIndex(int index, int count)
{
    if (index < 0 || index > count)
        RaiseListIndexError(index);
}

} // namespace Upkeep
