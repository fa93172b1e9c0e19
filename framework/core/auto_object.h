#pragma once

#include "platform/rtl/exceptions.h"
#include "platform/rtl/guid.h"

#include <cstddef>
#include <cstdint>

class PObject;

// A call through a wrapper whose object no longer exists.
class EAutoObjectDead : public Exception {
public:
    using Exception::Exception;
};

// Base of the automation wrappers: reference counted by its holders (the wrapped object
// keeps one reference), with a back-link to the wrapped object that the object clears
// when it ends. The wrapper never owns the object.
class PAutoObject {
public:
    explicit PAutoObject(const TGUID& interfaceId)
        : FInterfaceID(interfaceId)
    {
    }
    PAutoObject(const PAutoObject&) = delete;
    PAutoObject& operator=(const PAutoObject&) = delete;

    // Wrappers come from line memory (framework/core/object_pool.h): a walk over a large model
    // reaches a wrapper per element, wrappers made one after another lie together, and each
    // is read in one cache line.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    uint32_t AddRef() { return ++FRefCount; }
    // Frees the wrapper when the last reference goes.
    uint32_t Release();
    uint32_t GetRefCount() const { return FRefCount; }

    const TGUID& GetInterfaceID() const { return FInterfaceID; }
    // Nil once the object has ended.
    PObject* GetObject() const { return FObject; }
    // The object for a call; raises EAutoObjectDead when it has ended. Inline: every member
    // call asks for it.
    PObject& GetTarget() const
    {
        if (!FObject)
            RaiseDead();
        return *FObject;
    }
    // True for the automation layer's component wrappers, which answer QueryInterface: that
    // layer then reaches them by a plain cast instead of a search of their class chains.
    virtual bool IsComponentWrapper() const { return false; }

protected:
    virtual ~PAutoObject() = default;

private:
    friend class PObject;
    [[noreturn]] static void RaiseDead();
    void Attach(PObject* object) { FObject = object; }
    void Detach() { FObject = nullptr; }

    PObject* FObject = nullptr;
    uint32_t FRefCount = 0;
    TGUID FInterfaceID;
};
