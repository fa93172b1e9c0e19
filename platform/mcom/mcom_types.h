#pragma once

#include "platform/rtl/guid.h"

#include <cstdint>

// Scalar types of the component layer, with the widths the binary interfaces need
// (an IDL `long` is 32 bits here, as on the platform the interfaces come from).

using HRESULT = int32_t;
using SCODE = int32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BOOL = int32_t;
using DISPID = int32_t;
using LCID = uint32_t;
using VARTYPE = uint16_t;
using OLECHAR = char16_t;
using BSTR = OLECHAR*; // see bstr.h

using GUID = TGUID;
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr IID IID_NULL {};
// A boolean of the binary interfaces: -1 true, 0 false; any non-zero value reads as
// true. A type of its own (not `short`), so dispatch tables tell it from an integer.
enum VARIANT_BOOL : int16_t { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
