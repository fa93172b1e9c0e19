#pragma once

#include "platform/mcom/unknown.h"

struct VARIANT;
using VARIANTARG = VARIANT;
struct ITypeInfo; // type information is served by the automation layer, not here

// Arguments of IDispatch::Invoke: rgvarg holds them last first; the named ones
// (for a property put only DISPID_PROPERTYPUT) come first in rgvarg.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

// Filled by Invoke when it answers DISP_E_EXCEPTION; the caller frees the BSTRs.
struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

inline constexpr IID IID_IDispatch { 0x00020400, 0x0000, 0x0000,
    { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Late-bound calls by member name or DISPID (dispatch_table.h serves it from a table).
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, UINT nameCount, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
        VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
        = 0;

protected:
    ~IDispatch() = default;
};
MCOM_INTERFACE(IDispatch, IUnknown, IID_IDispatch);

// An interface may head a family for late-bound calls: after MCOM_DISPATCH_FAMILY(IFoo) (in
// IFoo's namespace, beside its MCOM_INTERFACE) an argument declared as IFoo or as any interface
// derived from it may be any object that implements IFoo. Members of such a family take their
// arguments through IFoo's slots only and check the object themselves.
#define MCOM_DISPATCH_FAMILY(Interface)                                                                      \
    constexpr bool MComDispatchFamily(MComTag<Interface>)                                                    \
    {                                                                                                        \
        return true;                                                                                         \
    }                                                                                                        \
    static_assert(true, "")
