#pragma once

#include "platform/mcom/bstr.h"

#include <utility>

#pragma GCC visibility push(default) // the runtime library exports what follows

// Owns one BSTR (null is the empty text) and frees it when destroyed.
class WideString {
public:
    WideString() = default;
    explicit WideString(std::string_view utf8);
    explicit WideString(std::u16string_view text);
    WideString(const WideString& other);
    WideString(WideString&& other) noexcept
        : FText(std::exchange(other.FText, nullptr))
    {
    }
    // Most texts held are results that came back empty (null): no call into the library then.
    ~WideString()
    {
        if (FText)
            SysFreeString(FText);
    }
    WideString& operator=(const WideString& other);
    WideString& operator=(WideString&& other) noexcept;

    // Takes over a BSTR the caller owns.
    static WideString Adopt(BSTR text);

    // Borrowed: valid while this object holds it.
    BSTR Get() const { return FText; }
    // The BSTR goes to the caller, who frees it.
    BSTR Detach() { return std::exchange(FText, nullptr); }
    // For an out-parameter: frees the text held first. (Still exported by the library, for
    // add-ins built when it was out of line.)
    [[gnu::visibility("default")]] BSTR* Receive()
    {
        if (FText)
            SysFreeString(std::exchange(FText, nullptr));
        return &FText;
    }

    UINT GetLength() const { return static_cast<UINT>(View().size()); }
    bool IsEmpty() const { return GetLength() == 0; }
    std::u16string_view View() const { return BstrView(FText); }
    // An empty text, as most texts read are, needs no call into the library.
    std::string ToUtf8() const { return View().empty() ? std::string() : BstrToUtf8(FText); }

    friend bool operator==(const WideString& a, const WideString& b) { return a.View() == b.View(); }

private:
    BSTR FText = nullptr;
};

#pragma GCC visibility pop
