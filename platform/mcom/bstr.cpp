#include "platform/mcom/bstr.h"

#include "platform/rtl/text_codecs.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The length prefix is a byte count in 32 bits; the NUL after the text is not counted.
constexpr size_t kPrefix = sizeof(uint32_t);
constexpr UINT kMaxLength = (std::numeric_limits<uint32_t>::max() - kPrefix - sizeof(OLECHAR)) / 2;

uint32_t* Prefix(BSTR text)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - kPrefix);
}

BSTR Allocate(UINT length)
{
    if (length > kMaxLength)
        return nullptr;
    const size_t bytes = size_t { length } * sizeof(OLECHAR);
    void* block = std::malloc(kPrefix + bytes + sizeof(OLECHAR));
    if (!block)
        return nullptr;
    *static_cast<uint32_t*>(block) = static_cast<uint32_t>(bytes);
    auto* text = reinterpret_cast<BSTR>(static_cast<char*>(block) + kPrefix);
    text[length] = 0;
    return text;
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    BSTR result = Allocate(length);
    if (result) {
        if (text)
            std::memcpy(result, text, size_t { length } * sizeof(OLECHAR));
        else
            std::memset(result, 0, size_t { length } * sizeof(OLECHAR));
    }
    return result;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(Prefix(text));
}

UINT SysStringLen(BSTR text)
{
    return text ? *Prefix(text) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text)
{
    return text ? *Prefix(text) : 0;
}

bool SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length)
{
    BSTR copy = SysAllocStringLen(source, length);
    if (!copy)
        return false;
    SysFreeString(*text);
    *text = copy;
    return true;
}

BSTR Utf8ToBstr(std::string_view text)
{
    // ASCII, most texts, goes straight into the one allocation.
    if (text.size() <= kMaxLength) {
        BSTR result = Allocate(static_cast<UINT>(text.size()));
        if (!result)
            return nullptr;
        size_t ascii = 0;
        for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii)
            result[ascii] = static_cast<OLECHAR>(text[ascii]);
        if (ascii == text.size())
            return result;
        SysFreeString(result);
    }
    const std::u16string wide = Utf8ToUtf16(text);
    if (wide.size() > kMaxLength)
        return nullptr;
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string BstrToUtf8(BSTR text)
{
    const std::u16string_view view = BstrView(text);
    std::string result(view.size(), '\0');
    if (NarrowAscii(view, result.data()) == view.size())
        return result;
    return Utf16ToUtf8(view);
}

size_t NarrowAscii(std::u16string_view text, char* out)
{
    size_t ascii = 0;
#if defined(__SSE2__)
    // Eight units a step while none is above 0x7F.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; ascii + 8 <= text.size(); ascii += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + ascii));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + ascii), _mm_packus_epi16(units, units));
    }
#endif
    for (; ascii < text.size(); ++ascii) {
        const char16_t unit = text[ascii];
        if (unit >= 0x80)
            break;
        out[ascii] = static_cast<char>(unit);
    }
    return ascii;
}

std::u16string_view BstrView(BSTR text)
{
    return { text ? text : u"", SysStringLen(text) };
}
