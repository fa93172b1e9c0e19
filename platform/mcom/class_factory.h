#pragma once

#include "platform/mcom/unknown.h"

inline constexpr IID IID_IClassFactory { 0x00000001, 0x0000, 0x0000,
    { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Makes the objects of one class.
struct IClassFactory : IUnknown {
    // A new object asked for `iid`; `outer` must be null (no aggregation here):
    // CLASS_E_NOAGGREGATION otherwise.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    // Keeps the server's library counted busy while locked (calls pair up).
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
MCOM_INTERFACE(IClassFactory, IUnknown, IID_IClassFactory);
