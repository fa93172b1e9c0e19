#pragma once

#include "platform/mcom/mcom_types.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#pragma GCC visibility push(default) // the runtime library exports what follows

// BSTR: UTF-16 text preceded by its length in bytes (32 bits) and followed by a NUL
// that the length does not count, so it may hold NULs of its own.
// - The caller that receives a BSTR (a result, an out-parameter) owns it and frees it
//   with SysFreeString; a BSTR passed in is only borrowed for the call.
// - Null is a valid BSTR and reads as the empty text everywhere.
// - Every module of the process allocates from this one library, so any of them
//   frees what another allocated.

// A copy of the NUL-terminated text; null for null.
BSTR SysAllocString(const OLECHAR* text);
// `length` code units; from null text they are zeros. Null only when out of memory.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// Replaces *text with a copy of `source` (length units); false when out of memory,
// leaving *text as it was.
bool SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length);

// A new BSTR with the text (converted as Utf8ToUtf16 of platform/rtl/text_codecs.h does);
// null when out of memory.
BSTR Utf8ToBstr(std::string_view text);
std::string BstrToUtf8(BSTR text);
// Read in place, without a call into the library: every member reads its text arguments so.
inline std::u16string_view BstrView(BSTR text)
{
    if (!text)
        return { u"", 0 };
    uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof(bytes), sizeof(bytes));
    return { text, bytes / sizeof(OLECHAR) };
}
// Narrows the leading ASCII units of `text` into `out`, which has room for all of them, and
// answers how many there were: text.size() when the whole text is ASCII.
size_t NarrowAscii(std::u16string_view text, char* out);

#pragma GCC visibility pop
