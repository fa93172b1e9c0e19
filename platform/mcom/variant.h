#pragma once

#include "platform/mcom/hresult.h"

#pragma GCC visibility push(default) // the runtime library exports what follows

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

// Type codes of the values a VARIANT carries here.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12, // only with VT_ARRAY or VT_BYREF
    VT_UNKNOWN = 13,
    VT_ARRAY = 0x2000, // one-dimensional, of VARIANT (safe_array.h)
    VT_BYREF = 0x4000, // only VT_BYREF | VT_VARIANT: points at a VARIANT the caller owns
};

// A tagged value. Ownership:
// - a VARIANT owns its BSTR, its interface reference and its array; VariantClear frees
//   them and leaves VT_EMPTY. A VT_BYREF value owns nothing.
// - a VARIANT passed in by value or by pointer is borrowed for the call; one received
//   as a result or out-parameter belongs to the caller, who clears it.
// - VT_BOOL holds VARIANT_TRUE (-1) or VARIANT_FALSE (0); any other non-zero value
//   reads as true.
struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        int16_t iVal;
        int32_t lVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        VARIANT* pvarVal;
    };
};
using VARIANTARG = VARIANT;

// Flags of VariantChangeType: do not ask an object for its value property.
inline constexpr uint16_t VARIANT_NOVALUEPROP = 0x1;

void VariantInit(VARIANT* value);
// Frees what the value owns; DISP_E_BADVARTYPE for a type outside the list above,
// DISP_E_ARRAYISLOCKED for a locked array (both leave the value as it was).
HRESULT VariantClear(VARIANT* value);
// Clears `dest`, then copies `source` into it: a new BSTR, one more interface
// reference, a copied array; VT_BYREF copies the pointer.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// As VariantCopy, with VT_BYREF | VT_VARIANT replaced by the value it points at.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source);

// Converts `source` to type `type` into `dest` (which may be `source` itself); on
// failure `dest` is left as it was. The rules:
// - numbers (I2, I4, R8, BOOL) convert among each other; reals round half to even;
//   out of range gives DISP_E_OVERFLOW; BOOL gives -1 or 0, a number gives BOOL
//   true when not 0.
// - to BSTR: integers in decimal, reals with up to 15 significant digits and always
//   "." ("1.5", "1E20"), BOOL as "True" or "False", EMPTY as "".
// - from BSTR: integers and reals with "." or "," as the decimal separator, "$"
//   or "0x" hexadecimal, blanks around ignored; BOOL from "True"/"False" in any letter
//   case or a number. Anything else gives DISP_E_TYPEMISMATCH.
// - EMPTY converts to 0, "", false, NULL or a null interface; NULL only to NULL.
// - DISPATCH and UNKNOWN convert into each other through QueryInterface; DISPATCH to a
//   scalar reads the object's value property (DISPID_VALUE) unless
//   VARIANT_NOVALUEPROP is set.
// - ERROR and arrays convert only to their own type.
// - a type outside the list gives DISP_E_BADVARTYPE.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, uint16_t flags, VARTYPE type);

#pragma GCC visibility pop
