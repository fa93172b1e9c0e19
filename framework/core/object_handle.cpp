/*
 * Keeps a handle's free-notification registration in step with the object it refers to.
 */
#include "framework/core/object_handle.h"

void PObjectHandleBase::SetObject(PObject* object)
{
    if (object == FObject)
        return;
    RemoveFreeNotification(FObject, this);
    FObject = object;
    AddFreeNotification(FObject, this);
}

void PObjectHandleBase::ObjectFreed(PObject* object) noexcept
{
    if (object != FObject)
        return;
    // Cleared first, so OnFreed already reads nil.
    FObject = nullptr;
    if (OnFreed)
        OnFreed();
}
