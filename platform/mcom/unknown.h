#pragma once

#include "platform/mcom/hresult.h"

#include <type_traits>

// Interfaces are structs of pure virtual functions in slot order, single inheritance
// from their parent, no data and no virtual destructor: an object is freed by its last
// Release, never deleted through an interface (the destructor is protected).
//
// Each interface names its IID and parent once with MCOM_INTERFACE, which lets
// ComPtr, QueryAs and ComObject find the IID from the type.
template <class I> struct InterfaceTraits; // specialised by MCOM_INTERFACE

#define MCOM_INTERFACE(Interface, ParentInterface, InterfaceIid)                                             \
    template <> struct InterfaceTraits<Interface> {                                                          \
        using Parent = ParentInterface;                                                                      \
        static constexpr const IID& Iid = InterfaceIid;                                                      \
    }

template <class I> inline constexpr const IID& IidOf = InterfaceTraits<I>::Iid;

inline constexpr IID IID_IUnknown { 0x00000000, 0x0000, 0x0000,
    { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

struct IUnknown {
    // Sets *object to the interface and takes a reference, or to null with E_NOINTERFACE.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    // Both answer the new count, for diagnostics only.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
MCOM_INTERFACE(IUnknown, void, IID_IUnknown);

// Asks `from` for interface I; null `from` gives E_POINTER.
template <class I> HRESULT QueryAs(IUnknown* from, I** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!from)
        return E_POINTER;
    return from->QueryInterface(IidOf<I>, reinterpret_cast<void**>(object));
}
