#include "framework/core/auto_object.h"

uint32_t PAutoObject::Release()
{
    const uint32_t count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

PObject& PAutoObject::GetTarget() const
{
    if (!FObject)
        throw EAutoObjectDead("The object of this automation object no longer exists");
    return *FObject;
}
