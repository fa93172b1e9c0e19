/*
 * Converts between the texts of an XMI file and the program's values: escaped attribute text,
 * colours, font flags, lists, names, rectangles and timestamps' day and month names. The functions
 * share no mutable state, so they can be called in any order. Geometry goes through a chain:
 * GeometryOverlaps builds two boxes with BoxOf, which reads each item through GeometryItem and
 * turns centres into edges with CenterToEdge. Bad input mostly yields a neutral result such as 0
 * or an empty text, but colour and font components go through StrToInt, which raises.
 */
#include "addins/xmi/xmi/xmi_text.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_escape.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>

namespace hulvern {

namespace {

// A control character XML cannot carry, or a byte of a sequence that may be no character of it.
bool MayHoldInvalidCharacters(std::string_view text)
{
    // True is only a suspicion: any byte from 0x80 up counts, so valid UTF-8 such as "é" also goes
    // to XmlSanitize. The unsigned cast matters, since a signed char would make those bytes
    // negative.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            return true;
    }
    return false;
}

} // namespace

std::string PUtility::EncodeXmlText(std::string_view text)
{
    // As the program's own XML writer does: what XML 1.0 cannot carry becomes U+FFFD.
    std::string sanitized;
    // Plain ASCII skips the sanitizing copy. The sanitized string is declared outside this block
    // because the view points into it during the loop below.
    if (MayHoldInvalidCharacters(text)) {
        sanitized = XmlSanitize(text);
        text = sanitized;
    }
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        // A parser turns a literal tab or line break in an attribute value into a space; only a
        // character reference brings it back unchanged.
        case '\t':
            result += "&#x0009;";
            break;
        case '\n':
            result += "&#x000a;";
            break;
        case '\r':
            result += "&#x000d;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

bool PUtility::IsUrl(std::string_view text)
{
    return text.find("://") != std::string_view::npos;
}

void PUtility::ColorToRgb(int32_t color, int& red, int& green, int& blue)
{
    // Red is the lowest byte, the layout RgbToColorText writes: 197121 is 3 * 65536 + 2 * 256 + 1,
    // so red 1, green 2, blue 3.
    red = color % 256;
    green = (color / 256) % 256;
    blue = (color / 65536) % 256;
}

TRect PUtility::ExtendRect(const TRect& rect, int x, int y)
{
    // A default TRect already contains the point (0, 0), so a bounding box has to start from a
    // first real point.
    return { std::min(rect.Left, x), std::min(rect.Top, y), std::max(rect.Right, x),
        std::max(rect.Bottom, y) };
}

std::string PUtility::DayOfWeekName(std::chrono::sys_days day)
{
    static constexpr std::array<const char*, 7> kNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    return kNames[std::chrono::weekday(day).c_encoding()];
}

std::string PUtility::MonthName(std::chrono::sys_days day)
{
    static constexpr std::array<const char*, 12> kNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
        "Aug", "Sep", "Oct", "Nov", "Dec" };
    // Months count from 1, the array from 0.
    return kNames[static_cast<unsigned>(std::chrono::year_month_day(day).month()) - 1];
}

// The result points into the caller's bytes and is valid only as long as they are.
std::string_view TrimmedView(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

int CountSeparators(std::string_view text, char separator)
{
    return static_cast<int>(std::count(text.begin(), text.end(), separator));
}

std::vector<std::string> SplitText(std::string_view text, char separator)
{
    // Line breaks are replaced before the split, so neither of them can serve as the separator.
    std::string flat;
    flat.reserve(text.size());
    for (const char c : text)
        if (c != '\r')
            flat += c == '\n' ? ' ' : c;
    if (CountSeparators(flat, separator) == 0)
        return { flat };
    std::vector<std::string> items;
    size_t start = 0;
    // A separator at the end leaves a last empty piece: "a, b,," split at commas gives "a", "b",
    // "" and "".
    for (;;) {
        const size_t end = flat.find(separator, start);
        items.push_back(Trim(std::string_view(flat).substr(
            start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return items;
}

std::string XmiFeatureName(std::string_view slot)
{
    std::string name(slot);
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

std::string XmiFeatureTag(std::string_view metaClass, std::string_view slot)
{
    return "UML:" + std::string(metaClass) + "." + XmiFeatureName(slot);
}

bool TextIsOne(std::string_view text)
{
    return Trim(text) == "1";
}

bool TextToBoolean(std::string_view text)
{
    return LowerCase(text) == "true";
}

std::string RgbToColorText(std::string_view blue, std::string_view green, std::string_view red)
{
    if (blue.empty() || green.empty() || red.empty())
        return {};
    const int b = StrToInt(blue);
    const int g = StrToInt(green);
    const int r = StrToInt(red);
    // A component above 255 would carry into the next colour: red 256 would read back as green 1.
    for (const int component : { b, g, r })
        if (component < 0 || component > 255)
            return {};
    return IntToStr(b * 65536 + g * 256 + r);
}

std::string FontStyleText(std::string_view bold, std::string_view italic, std::string_view underline,
    std::string_view strikethrough)
{
    if (bold.empty() && italic.empty() && underline.empty() && strikethrough.empty())
        return {};
    // Only the value 1 sets a bit: bold and underline "1" with the others empty give "5", while
    // four times "0" gives "0", not "".
    const auto flag
        = [](std::string_view text, int bit) { return !text.empty() && StrToInt(text) == 1 ? bit : 0; };
    return IntToStr(flag(bold, 1) + flag(italic, 2) + flag(underline, 4) + flag(strikethrough, 8));
}

int CenterToEdge(int center, int size)
{
    return center - size / 2;
}

int GeometryItem(const TGeometry& geometry, int index)
{
    // The test for less than 1 comes first, so the cast never sees a negative index.
    if (index < 1 || static_cast<size_t>(index) > geometry.size())
        return 0;
    int value = 0;
    return TryStrToInt(Trim(geometry[static_cast<size_t>(index) - 1]), value) ? value : 0;
}

namespace {

struct TBox {
    int Left;
    int Top;
    int Width;
    int Height;
};

TBox BoxOf(const TGeometry& geometry)
{
    // The items "100", "50", "40", "20" give left 80, top 40, width 40, height 20.
    const int width = GeometryItem(geometry, 3);
    const int height = GeometryItem(geometry, 4);
    return { CenterToEdge(GeometryItem(geometry, 1), width), CenterToEdge(GeometryItem(geometry, 2), height),
        width, height };
}

bool StrictlyInside(int value, int low, int high)
{
    return value > low && value < high;
}

} // namespace

bool GeometryOverlaps(const TGeometry& a, const TGeometry& b)
{
    // The test is not symmetric: when B surrounds A, no edge of B lies inside A and the result is
    // false, though the swapped call gives true. Identical or merely touching boxes do not overlap
    // either.
    const TBox boxA = BoxOf(a);
    const TBox boxB = BoxOf(b);
    const int aRight = boxA.Left + boxA.Width;
    const int aBottom = boxA.Top + boxA.Height;
    const bool horizontal = StrictlyInside(boxB.Left, boxA.Left, aRight)
        || StrictlyInside(boxB.Left + boxB.Width, boxA.Left, aRight);
    const bool vertical = StrictlyInside(boxB.Top, boxA.Top, aBottom)
        || StrictlyInside(boxB.Top + boxB.Height, boxA.Top, aBottom);
    return horizontal && vertical;
}

std::string StripBracedPrefix(std::string_view name)
{
    if (name.empty() || name.front() != '{')
        return std::string(name);
    const size_t close = name.find('}');
    // No closing brace, or "{}" with nothing between, leaves the name as it is.
    if (close == std::string_view::npos || close < 2)
        return std::string(name);
    std::string rest = Trim(name.substr(close + 1));
    if (!rest.empty())
        return rest;
    // Nothing follows the braces, so their content is the name: "{abc}" gives "abc", where "{abc}
    // d" gives "d".
    return Trim(name.substr(1, close - 1));
}

std::string StripDerivedMark(std::string_view name)
{
    std::string trimmed = Trim(name);
    // A lone "/" is kept as a name, and only one mark is removed.
    if (trimmed.size() > 1 && trimmed.front() == '/')
        return trimmed.substr(1);
    return trimmed;
}

bool IsValidName(std::string_view name)
{
    // What the program refuses in a name, and nothing more: a name such as "operator <" or
    // "1:Insert Card" is the program's own and comes back from its files as it went.
    return name.find("::") == std::string_view::npos;
}

std::filesystem::path ModuleFolder()
{
    Dl_info info {};
    // Looks up the loaded module that contains this very function, so the function must stay
    // compiled into the library whose folder is wanted. An empty path means the lookup failed.
    if (!dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) || !info.dli_fname)
        return {};
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

} // namespace hulvern
