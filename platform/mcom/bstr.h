#pragma once

#include "platform/mcom/mcom_types.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// (The inline functions here that were once out of line are still exported by the library,
// for add-ins built then: hence their explicit visibility.)
[[gnu::visibility("default")]] inline std::u16string_view BstrView(BSTR text)
{
    if (!text)
        return { u"", 0 };
    uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof(bytes), sizeof(bytes));
    return { text, bytes / sizeof(OLECHAR) };
}
// Narrows the leading ASCII units of `text` into `out`, which has room for all of them, and
// answers how many there were: text.size() when the whole text is ASCII. Inline: every member
// taking a name narrows it.
[[gnu::visibility("default")]] inline size_t NarrowAscii(std::u16string_view text, char* out);

namespace BstrDetail {
#if defined(__SSE2__)
// Whether the eight (four) units at `units` are ASCII; when they are, they are narrowed into `out`.
inline bool NarrowEight(const char16_t* units, char* out)
{
    const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(
            _mm_and_si128(wide, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128()))
        != 0xFFFF)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(wide, wide));
    return true;
}

inline bool NarrowFour(const char16_t* units, char* out)
{
    const __m128i wide = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units));
    if ((_mm_movemask_epi8(_mm_cmpeq_epi16(
             _mm_and_si128(wide, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128()))
            & 0xFF)
        != 0xFF)
        return false;
    const int narrow = _mm_cvtsi128_si32(_mm_packus_epi16(wide, wide));
    std::memcpy(out, &narrow, sizeof(narrow));
    return true;
}
#endif
} // namespace BstrDetail

[[gnu::always_inline, gnu::visibility("default")]] inline size_t NarrowAscii(
    std::u16string_view text, char* out)
{
    const char16_t* units = text.data();
    const size_t size = text.size();
    size_t ascii = 0;
#if defined(__SSE2__)
    // Eight units a step; the last step overlaps the one before instead of going unit by unit
    // (a slot name is mostly 4 to 20 units).
    if (size >= 8) {
        for (; ascii + 8 <= size; ascii += 8)
            if (!BstrDetail::NarrowEight(units + ascii, out + ascii))
                break;
        if (ascii == size || (ascii + 8 > size && BstrDetail::NarrowEight(units + size - 8, out + size - 8)))
            return size;
    } else if (size >= 4) {
        if (BstrDetail::NarrowFour(units, out)) {
            ascii = 4;
            if (BstrDetail::NarrowFour(units + size - 4, out + size - 4))
                return size;
        }
    }
#endif
    for (; ascii < size; ++ascii) {
        const char16_t unit = units[ascii];
        if (unit >= 0x80)
            break;
        out[ascii] = static_cast<char>(unit);
    }
    return ascii;
}

#pragma GCC visibility pop
