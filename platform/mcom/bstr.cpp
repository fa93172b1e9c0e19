#include "platform/mcom/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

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

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// One character from UTF-8 at text[i], advancing i. A bad sequence gives U+FFFD and
// advances past its longest valid-looking prefix (at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size())
            return kReplacement;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < low || byte > high)
            return kReplacement;
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (byte & 0x3F);
        ++i;
    }
    return c;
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

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        AppendUtf16(out, DecodeUtf8(text, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

BSTR Utf8ToBstr(std::string_view text)
{
    const std::u16string wide = Utf8ToUtf16(text);
    if (wide.size() > kMaxLength)
        return nullptr;
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string BstrToUtf8(BSTR text)
{
    return Utf16ToUtf8(BstrView(text));
}

std::u16string_view BstrView(BSTR text)
{
    return { text ? text : u"", SysStringLen(text) };
}
