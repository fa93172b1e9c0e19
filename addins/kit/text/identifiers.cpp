#include "addins/kit/text/identifiers.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/text_codecs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace kit {

namespace {

// The classes of a code point beyond ASCII (tools/gen_identifier_classes.py).
struct TUnicodeClass {
    enum : uint16_t {
        Letter = 0x01, // Lu Ll Lt Lm Lo
        LetterNumber = 0x02, // Nl
        Digit = 0x04, // Nd
        Mark = 0x08, // Mn Mc
        Connector = 0x10, // Pc
        Currency = 0x20, // Sc
        XidStart = 0x40,
        XidContinue = 0x80,
        Format = 0x100, // Cf
    };
};

struct TClassRun {
    char32_t First;
    uint16_t Mask;
    uint8_t MaskInUnicode32; // the classes of letters, numbers, marks and symbols
};

constexpr TClassRun ClassRuns[] = {
#include "addins/kit/text/generated/identifier_classes.inc"
};

// The classes of a code point beyond ASCII; with `settled`, only those Unicode 3.2 gave it too.
uint16_t UnicodeClassesOf(char32_t code, bool settled)
{
    const auto after = std::upper_bound(std::begin(ClassRuns), std::end(ClassRuns), code,
        [](char32_t value, const TClassRun& run) { return value < run.First; });
    if (after == std::begin(ClassRuns))
        return 0;
    const TClassRun& run = *std::prev(after);
    return settled ? static_cast<uint16_t>(run.Mask & run.MaskInUnicode32) : run.Mask;
}

struct TCodeRange {
    char32_t First;
    char32_t Last;
};

// The characters C++11 to C++20 allow in identifiers beyond ASCII, and those they allow only
// after the first.
constexpr TCodeRange CppAllowed[] = { { 0xA8, 0xA8 }, { 0xAA, 0xAA }, { 0xAD, 0xAD }, { 0xAF, 0xAF },
    { 0xB2, 0xB5 }, { 0xB7, 0xBA }, { 0xBC, 0xBE }, { 0xC0, 0xD6 }, { 0xD8, 0xF6 }, { 0xF8, 0xFF },
    { 0x100, 0x167F }, { 0x1681, 0x180D }, { 0x180F, 0x1FFF }, { 0x200B, 0x200D }, { 0x202A, 0x202E },
    { 0x203F, 0x2040 }, { 0x2054, 0x2054 }, { 0x2060, 0x206F }, { 0x2070, 0x218F }, { 0x2460, 0x24FF },
    { 0x2776, 0x2793 }, { 0x2C00, 0x2DFF }, { 0x2E80, 0x2FFF }, { 0x3004, 0x3007 }, { 0x3021, 0x302F },
    { 0x3031, 0x303F }, { 0x3040, 0xD7FF }, { 0xF900, 0xFD3D }, { 0xFD40, 0xFDCF }, { 0xFDF0, 0xFE44 },
    { 0xFE47, 0xFFFD }, { 0x10000, 0x1FFFD }, { 0x20000, 0x2FFFD }, { 0x30000, 0x3FFFD },
    { 0x40000, 0x4FFFD }, { 0x50000, 0x5FFFD }, { 0x60000, 0x6FFFD }, { 0x70000, 0x7FFFD },
    { 0x80000, 0x8FFFD }, { 0x90000, 0x9FFFD }, { 0xA0000, 0xAFFFD }, { 0xB0000, 0xBFFFD },
    { 0xC0000, 0xCFFFD }, { 0xD0000, 0xDFFFD }, { 0xE0000, 0xEFFFD } };
constexpr TCodeRange CppNotFirst[]
    = { { 0x300, 0x36F }, { 0x1DC0, 0x1DFF }, { 0x20D0, 0x20FF }, { 0xFE20, 0xFE2F } };

template <size_t N> bool InCodeRanges(const TCodeRange (&ranges)[N], char32_t code)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
        [code](const TCodeRange& range) { return code >= range.First && code <= range.Last; });
}

// One language's rule: the ASCII characters besides letters (and, after the first, digits); the
// classes a character beyond ASCII needs, first and after; whether it must also lie in the C++
// ranges; whether only classes Unicode 3.2 gave count (a compiler reads names by the Unicode of
// its own runtime: Mono's mcs does not know letters of Unicode 7, javac 17 those of 14); and
// whether it must lie in the basic plane (mcs reads a character beyond it as two halves that
// are no letters).
struct TIdentifierRule {
    std::string_view AsciiExtra;
    uint16_t Start;
    uint16_t Part;
    bool CppRanges;
    bool Settled;
    bool BasicPlane;
};

using Uc = TUnicodeClass;

constexpr std::array<TIdentifierRule, 3> IdentifierRules = { {
    { "_", Uc::XidStart, Uc::XidContinue, true, false, false },
    { "_", Uc::Letter | Uc::LetterNumber,
        Uc::Letter | Uc::LetterNumber | Uc::Digit | Uc::Connector | Uc::Mark, false, true, true },
    { "_$", Uc::Letter | Uc::LetterNumber | Uc::Currency | Uc::Connector,
        Uc::Letter | Uc::LetterNumber | Uc::Currency | Uc::Connector | Uc::Digit | Uc::Mark, false, true,
        false },
} };

bool RuleTakes(const TIdentifierRule& rule, char32_t code, bool first)
{
    if (code < 0x80) {
        const auto c = static_cast<char>(code);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9')
            || rule.AsciiExtra.find(c) != std::string_view::npos;
    }
    if ((rule.BasicPlane && code > 0xFFFF)
        || (UnicodeClassesOf(code, rule.Settled) & (first ? rule.Start : rule.Part)) == 0)
        return false;
    return !rule.CppRanges || (InCodeRanges(CppAllowed, code) && !(first && InCodeRanges(CppNotFirst, code)));
}

// The code point at `at` of UTF-16 text (bad UTF-8 became U+FFFD on the way there), and how many
// units it takes.
std::pair<char32_t, size_t> CodePointAt(const std::u16string& units, size_t at)
{
    const char32_t unit = units[at];
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00
        && units[at + 1] <= 0xDFFF)
        return { 0x10000 + ((unit - 0xD800) << 10) + (units[at + 1] - 0xDC00), 2 };
    return { unit, 1 };
}

} // namespace

bool IsIdentifier(std::string_view name, TIdentifierLanguage language)
{
    const TIdentifierRule& rule = IdentifierRules.at(static_cast<size_t>(language));
    const std::u16string units = Utf8ToUtf16(name);
    for (size_t at = 0; at < units.size();) {
        const auto [code, length] = CodePointAt(units, at);
        if (!RuleTakes(rule, code, at == 0))
            return false;
        at += length;
    }
    return !units.empty();
}

std::string VisibleName(std::string_view name)
{
    // Built in UTF-16, the escapes among the characters kept, and turned into UTF-8 once.
    const std::u16string units = Utf8ToUtf16(name);
    std::u16string visible;
    for (size_t at = 0; at < units.size();) {
        const auto [code, length] = CodePointAt(units, at);
        if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)
            && !(UnicodeClassesOf(code, false) & TUnicodeClass::Format)) {
            visible.append(units, at, length);
        } else {
            char escaped[12];
            std::snprintf(
                escaped, sizeof escaped, code < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(code));
            visible.append(escaped, escaped + std::strlen(escaped));
        }
        at += length;
    }
    return Utf16ToUtf8(visible);
}

void TNameRefusals::Add(std::string message)
{
    if (std::find(FMessages.begin(), FMessages.end(), message) == FMessages.end())
        FMessages.push_back(std::move(message));
}

void TNameRefusals::RaiseAny(std::string_view also)
{
    if (FMessages.empty())
        return;
    std::string text;
    for (const std::string& message : FMessages)
        text += (text.empty() ? "" : "\r\n") + message;
    if (!also.empty())
        text += "\r\n" + std::string(also);
    FMessages.clear();
    throw Exception(text);
}

} // namespace kit
