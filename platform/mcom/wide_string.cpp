/*
 * Gives each WideString a BSTR of its own: the constructors and copy assignment duplicate text
 * through Copy, while move assignment and Adopt take over an existing pointer.
 */
#include "platform/mcom/wide_string.h"

#include "platform/rtl/text_codecs.h"

#include <new>

namespace {

// Null stands for empty text, so a null from the allocator can only mean failure and is thrown. A
// length beyond UINT ends the same way, since the cast would cut it short.
BSTR Copy(std::u16string_view text)
{
    if (text.empty())
        return nullptr;
    BSTR copy
        = text.size() > UINT(-1) ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

} // namespace

WideString::WideString(std::string_view utf8)
    : FText(Copy(Utf8ToUtf16(utf8)))
{
}

WideString::WideString(std::u16string_view text)
    : FText(Copy(text))
{
}

WideString::WideString(const WideString& other)
    : FText(Copy(other.View()))
{
}

WideString& WideString::operator=(const WideString& other)
{
    if (this != &other) {
        // Copied before the old text is freed: if Copy throws, this object keeps its text.
        BSTR copy = Copy(other.View());
        SysFreeString(FText);
        FText = copy;
    }
    return *this;
}

WideString& WideString::operator=(WideString&& other) noexcept
{
    // Without this test a self-move would free the text and keep the dangling pointer.
    if (this != &other) {
        SysFreeString(FText);
        FText = std::exchange(other.FText, nullptr);
    }
    return *this;
}

WideString WideString::Adopt(BSTR text)
{
    WideString result;
    result.FText = text;
    return result;
}

namespace {

// Out-of-line copies of what is inline now, exported for add-ins built when it was not.
[[gnu::used]] BSTR* (WideString::*const kExportedReceive)() = &WideString::Receive;
[[gnu::used]] std::u16string_view (*const kExportedBstrView)(BSTR) = &BstrView;
[[gnu::used]] size_t (*const kExportedNarrowAscii)(std::u16string_view, char*) = &NarrowAscii;

} // namespace
