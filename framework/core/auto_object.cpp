/*
 * Gives automation wrappers their line memory, their release and their dead-object error.
 */
#include "framework/core/auto_object.h"

#include "framework/core/object_pool.h"

void* PAutoObject::operator new(std::size_t size)
{
    return AllocateLineMemory(size);
}

void PAutoObject::operator delete(void* memory, std::size_t size) noexcept
{
    FreeLineMemory(memory, size);
}

uint32_t PAutoObject::Release()
{
    // Kept in a local because FRefCount is gone after the delete.
    const uint32_t count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

void PAutoObject::RaiseDead()
{
    throw EAutoObjectDead("The object of this automation object no longer exists");
}
