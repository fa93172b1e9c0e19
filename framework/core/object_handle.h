#pragma once

#include "framework/core/free_notification.h"

#include <functional>

class PObject;

// A reference to an object that its holder does not own and that reads as nil once the
// object is freed: what a window, list item or pending request keeps of a model element
// across refreshes and undo steps. OnFreed, when set, is told right after the handle let go.
class PObjectHandleBase : private PFreeNotificationListener {
public:
    PObjectHandleBase() = default;
    PObjectHandleBase(const PObjectHandleBase&) = delete;
    PObjectHandleBase& operator=(const PObjectHandleBase&) = delete;
    ~PObjectHandleBase() { SetObject(nullptr); }

    // Must not throw: it runs while the object is being freed.
    std::function<void()> OnFreed;

protected:
    PObject* GetObject() const { return FObject; }
    void SetObject(PObject* object);

private:
    void ObjectFreed(PObject* object) noexcept override;

    PObject* FObject = nullptr;
};

// Get needs no complete type, so headers may hold handles of classes they only declare.
template <class T> class PObjectHandle : public PObjectHandleBase {
public:
    PObjectHandle() = default;
    explicit PObjectHandle(T* object) { Set(object); }

    T* Get() const { return GetObject() ? FTyped : nullptr; }
    void Set(T* object)
    {
        FTyped = object;
        SetObject(object);
    }
    explicit operator bool() const { return GetObject() != nullptr; }

private:
    T* FTyped = nullptr;
};
