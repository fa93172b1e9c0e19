/*
 * Checks files and addresses, then passes them to the one installed opener; a refused request or a
 * missing opener gives false.
 */
#include "platform/ui/document_opener.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {
// Not owned: whoever installs an opener keeps it alive until another, or null, is set.
PDocumentOpener* GOpener = nullptr;
}

PDocumentOpener* GetDocumentOpener()
{
    return GOpener;
}

void SetDocumentOpener(PDocumentOpener* opener)
{
    GOpener = opener;
}

bool OpenDocument(const std::filesystem::path& file)
{
    // With the error code a missing or unreadable path gives false instead of an exception;
    // folders are refused too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    if (!GOpener) {
        std::fprintf(stderr, "No desktop to open %s\n", file.c_str());
        return false;
    }
    return GOpener->OpenDocument(file);
}

bool IsBrowsableAddress(const std::string& address)
{
    static constexpr std::array<std::string_view, 3> Schemes { "http://", "https://", "file://" };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    bool known = std::any_of(Schemes.begin(), Schemes.end(), [&](std::string_view scheme) {
        return address.size() > scheme.size()
            && std::equal(
                scheme.begin(), scheme.end(), address.begin(), [&](char a, char b) { return a == lower(b); });
    });
    // A blank or control character could make the desktop read the text as something else.
    bool clean = std::none_of(address.begin(), address.end(),
        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
    return known && clean;
}

bool OpenAddress(const std::string& address)
{
    // Checked before the opener is looked at, so a refused address is not printed either.
    if (!IsBrowsableAddress(address)) {
        return false;
    }
    if (!GOpener) {
        std::fprintf(stderr, "No desktop to open %s\n", address.c_str());
        return false;
    }
    return GOpener->OpenAddress(address);
}
