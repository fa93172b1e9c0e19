#pragma once

#include "platform/mcom/unknown.h"

#include <cstddef>
#include <utility>

// Holds one reference to an interface. Copying takes another, destruction releases it.
// Receive() hands out the slot for an out-parameter (releasing what was held first).
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    // Takes a new reference: the caller keeps its own.
    explicit ComPtr(T* p)
        : FPtr(p)
    {
        if (FPtr)
            FPtr->AddRef();
    }
    ComPtr(const ComPtr& other)
        : ComPtr(other.FPtr)
    {
    }
    ComPtr(ComPtr&& other) noexcept
        : FPtr(std::exchange(other.FPtr, nullptr))
    {
    }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other)
    {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // Takes over a reference the caller owns (a result of a creating call).
    static ComPtr Adopt(T* p)
    {
        ComPtr result;
        result.FPtr = p;
        return result;
    }

    T* Get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

    void Reset()
    {
        if (T* p = std::exchange(FPtr, nullptr))
            p->Release();
    }
    // The held reference goes to the caller.
    T* Detach() { return std::exchange(FPtr, nullptr); }
    T** Receive()
    {
        Reset();
        return &FPtr;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    void Swap(ComPtr& other) noexcept { std::swap(FPtr, other.FPtr); }

    // Another interface of the same object; empty when the object lacks it.
    template <class U> ComPtr<U> As() const
    {
        ComPtr<U> result;
        if (FPtr)
            FPtr->QueryInterface(IidOf<U>, result.ReceiveVoid());
        return result;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.FPtr == b.FPtr; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.FPtr == nullptr; }

private:
    T* FPtr = nullptr;
};
