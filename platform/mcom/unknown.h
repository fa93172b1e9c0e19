#pragma once

#include "platform/mcom/hresult.h"

#include <type_traits>

// Interfaces are structs of pure virtual functions in slot order, single inheritance
// from their parent, no data and no virtual destructor: an object is freed by its last
// Release, never deleted through an interface (the destructor is protected).
//
// Each interface names its IID and parent once, after its declaration and in its
// namespace (an unnamed one too): MCOM_INTERFACE(IFoo, IDispatch, IID_IFoo);
// IidOf<IFoo> and InterfaceParent<IFoo> read them; ComPtr, QueryAs and ComObject use them.
template <class I> struct MComTag {
};

#define MCOM_INTERFACE(Interface, ParentInterface, InterfaceIid)                                             \
    constexpr const IID& MComInterfaceIid(MComTag<Interface>)                                                \
    {                                                                                                        \
        return InterfaceIid;                                                                                 \
    }                                                                                                        \
    constexpr ParentInterface* MComInterfaceParent(MComTag<Interface>)                                       \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }                                                                                                        \
    static_assert(std::is_void_v<ParentInterface> || std::is_base_of_v<ParentInterface, Interface>,          \
        "an interface derives from its parent")

template <class I> inline constexpr const IID& IidOf = MComInterfaceIid(MComTag<I> {});
template <class I>
using InterfaceParent = std::remove_pointer_t<decltype(MComInterfaceParent(MComTag<I> {}))>;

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
