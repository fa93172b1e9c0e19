#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

// A geometry list: items 1 to 4 are the centre x, the centre y, the width and the height of a
// shape in the units of the XMI file.
using TGeometry = std::vector<std::string>;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Class functions shared with the XMI export.
class PUtility {
public:
    PUtility() = delete;

    // The text escaped to stand between the double quotes of an attribute: "&", "<", ">" and
    // the double quote as entities (the apostrophe kept), then tab, line feed and carriage return
    // as character references. Our texts are UTF-8 already; what XML 1.0 cannot carry (control
    // characters, U+FFFE, U+FFFF, bytes of no character) is written as U+FFFD.
    static std::string EncodeXmlText(std::string_view text);
    static bool IsUrl(std::string_view text);
    static void ColorToRgb(int32_t color, int& red, int& green, int& blue);
    static TRect ExtendRect(const TRect& rect, int x, int y);
    // "Sun" to "Sat" and "Jan" to "Dec" for the writer's timestamp.
    static std::string DayOfWeekName(std::chrono::sys_days day);
    static std::string MonthName(std::chrono::sys_days day);
};

// Texts as lists. Carriage returns are dropped and line feeds read as blanks; with no separator
// the whole text is the one item, untrimmed; otherwise every piece is trimmed and adjacent
// separators give empty pieces.
std::vector<std::string> SplitText(std::string_view text, char separator);
// The text without the blanks and control characters at its ends, as Trim cuts them.
std::string_view TrimmedView(std::string_view text);
int CountSeparators(std::string_view text, char separator);

// The XMI names of a metamodel feature, made from the program's name of the slot: UML 1.3's
// names are the slots' names begun in lower case ("IsQuery" is "isQuery"), and the feature as
// a child element is its class's tag with that name ("UML:Operation.isQuery").
std::string XmiFeatureName(std::string_view slot);
std::string XmiFeatureTag(std::string_view metaClass, std::string_view slot);

bool TextIsOne(std::string_view text);
bool TextToBoolean(std::string_view text);

// Colour and font style from the components of a style text. A component that is no integer
// raises EConvertError; "" when a colour component is missing or outside 0 to 255, or when all
// four font flags are missing.
std::string RgbToColorText(std::string_view blue, std::string_view green, std::string_view red);
std::string FontStyleText(std::string_view bold, std::string_view italic, std::string_view underline,
    std::string_view strikethrough);

// Geometry arithmetic; divisions truncate toward zero.
int CenterToEdge(int center, int size);
// Item `index` (from 1) as an integer; 0 when missing or no integer.
int GeometryItem(const TGeometry& geometry, int index);
// Whether an edge of box B lies strictly inside box A in both directions.
bool GeometryOverlaps(const TGeometry& a, const TGeometry& b);

// Names of elements as files write them.
std::string StripBracedPrefix(std::string_view name);
std::string StripDerivedMark(std::string_view name);
// Whether the program takes `name` (it holds no "::").
bool IsValidName(std::string_view name);

// The folder of the add-in's own library, where its language file lies.
std::filesystem::path ModuleFolder();

} // namespace hulvern
