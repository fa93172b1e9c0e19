#pragma once

#include "platform/mcom/com_ptr.h"

#include <atomic>
#include <type_traits>
#include <utility>

// Reference counting and QueryInterface for a class that implements the interfaces
// `Interfaces` (each with its parents). The count starts at 0; the last Release
// deletes the object. Make objects with CreateComObject or MakeComObject, never on the
// stack. IUnknown always answers through the first interface, so identity holds.
template <class... Interfaces> class ComObject : public Interfaces... {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = Find(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG Release() override
    {
        const ULONG count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
            delete this;
        return count;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    template <class First, class...> struct FirstOf {
        using Type = First;
    };

    void* Find(REFIID iid)
    {
        using First = typename FirstOf<Interfaces...>::Type;
        if (iid == IID_IUnknown)
            return static_cast<IUnknown*>(static_cast<First*>(this));
        void* found = nullptr;
        ((found = found ? found : FindInChain<Interfaces>(static_cast<Interfaces*>(this), iid)), ...);
        return found;
    }

    template <class I> static void* FindInChain(I* p, REFIID iid)
    {
        if (iid == IidOf<I>)
            return p;
        using Parent = InterfaceParent<I>;
        if constexpr (std::is_void_v<Parent>)
            return nullptr;
        else
            return FindInChain<Parent>(static_cast<Parent*>(p), iid);
    }

    std::atomic<ULONG> FRefCount { 0 };
};

// A new T(args...) asked for `iid`; the object is freed again when it lacks `iid`.
// Construction failures propagate as exceptions (call it inside a guard).
template <class T, class... Args> HRESULT CreateComObject(REFIID iid, void** object, Args&&... args)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    T* created = new T(std::forward<Args>(args)...);
    created->AddRef();
    const HRESULT hr = created->QueryInterface(iid, object);
    created->Release();
    return hr;
}

// A new T(args...) held by a ComPtr (one reference).
template <class T, class... Args> ComPtr<T> MakeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}
