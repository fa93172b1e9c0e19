/*
 * Pins down the small text functions that import and export share: splitting, colours and font
 * styles, geometry, names, flags and enumeration literals, and the escaping and date names of
 * PUtility. Each test feeds literals to the functions and compares the result, with no model, file
 * or fixture. The tests share no state and may run in any order. Much of what they fix is the
 * answer to odd input, where some functions give an empty text or a default and others throw
 * EConvertError.
 */
#include "addins/xmi/convert/xmi_enums.h"
#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace hulvern;

TEST(XmiTextTest, SplitTextKeepsEmptyPiecesAndUntrimmedSingleItem)
{
    EXPECT_EQ(SplitText("a  b", ' '), (std::vector<std::string> { "a", "", "b" }));
    // Pieces are trimmed only when a separator was found. A text without one comes back as it is,
    // blanks included, and an empty text gives one empty piece, not none.
    EXPECT_EQ(SplitText("  alone  ", ','), (std::vector<std::string> { "  alone  " }));
    EXPECT_EQ(SplitText("", ','), (std::vector<std::string> { "" }));
    EXPECT_EQ(SplitText("120, 80 ,40,30", ','), (std::vector<std::string> { "120", "80", "40", "30" }));
    // A line break counts as one blank here: "\r\n" leaves no empty piece between the two, as two
    // blanks would.
    EXPECT_EQ(SplitText("a\r\nb", ' '), (std::vector<std::string> { "a", "b" }));
    // Separators are counted, not pieces: three commas, though four pieces lie around them.
    EXPECT_EQ(CountSeparators("a,b,,c", ','), 3);
}

TEST(XmiTextTest, ColourAndFontStyleFromStyleComponents)
{
    EXPECT_EQ(RgbToColorText("0", "0", "255"), "255");
    // Red is the highest byte and blue the lowest: 65536 + 512 + 3 = 66051.
    EXPECT_EQ(RgbToColorText("1", "2", "3"), std::to_string(65536 + 2 * 256 + 3));
    // A component above 255 or a missing one gives no colour at all, while one that is no number
    // throws.
    EXPECT_EQ(RgbToColorText("0", "256", "0"), "");
    EXPECT_EQ(RgbToColorText("0", "", "0"), "");
    EXPECT_THROW(RgbToColorText("0", "x", "0"), EConvertError);
    // The four flags weigh 1, 2, 4 and 8, so the first and third give 5, and the second and fourth
    // below give 10.
    EXPECT_EQ(FontStyleText("1", "", "1", ""), "5");
    EXPECT_EQ(FontStyleText("", "", "", ""), "");
    EXPECT_EQ(FontStyleText("0", "1", "0", "1"), "10");
    EXPECT_THROW(FontStyleText("bold", "", "", ""), EConvertError);
}

TEST(XmiTextTest, GeometryItemsAndOverlap)
{
    const TGeometry box { "300", "300", "150", "90" };
    // Items count from 1. One past the end, or one that is no number, reads as 0.
    EXPECT_EQ(GeometryItem(box, 3), 150);
    EXPECT_EQ(GeometryItem(box, 5), 0);
    EXPECT_EQ(GeometryItem({ "x" }, 1), 0);
    // The edge is the centre less half the size, halved as whole numbers: -5 - 3 / 2 = -5 - 1 =
    // -6.
    EXPECT_EQ(CenterToEdge(-5, 3), -6);
    // B's right edge strictly inside A in both directions.
    EXPECT_TRUE(GeometryOverlaps(box, { "240", "260", "40", "20" }));
    // Touching A's edge is no overlap; enclosing A in one direction neither.
    EXPECT_FALSE(GeometryOverlaps(box, { "205", "300", "40", "20" }));
    EXPECT_FALSE(GeometryOverlaps(box, { "300", "300", "400", "20" }));
}

TEST(XmiTextTest, NamesAsFilesWriteThem)
{
    struct Case {
        const char* In;
        const char* Braced;
    };
    // Braces are removed only when a name remains: "{only}" gives its content, while "{}" and the
    // unclosed "{a" stay as they are.
    for (const Case& c : { Case { "{abstract} Shape", "Shape" }, Case { "{only}", "only" },
             Case { "{}", "{}" }, Case { "Plain", "Plain" }, Case { "{a", "{a" } })
        EXPECT_EQ(StripBracedPrefix(c.In), c.Braced) << c.In;
    EXPECT_EQ(StripDerivedMark(" /total "), "total");
    // A mark with nothing behind it is kept, so the name does not become empty.
    EXPECT_EQ(StripDerivedMark("/"), "/");
    // The program's own rule: only a path separator is refused.
    for (const char* good : { "Good Name_1", "operator <", "a>b", "a & b", "say \"hi\"", "1:Insert Card",
             "<Use Case Name>", ":", "a:" })
        EXPECT_TRUE(IsValidName(good)) << good;
    for (const char* bad : { "pkg::Cls", "::", "a::" })
        EXPECT_FALSE(IsValidName(bad)) << bad;
}

TEST(XmiTextTest, FlagsAndEnumerationLiterals)
{
    EXPECT_TRUE(TextIsOne(" 1 "));
    // The two readers do not overlap: one takes "1", the other "true" in any letter case.
    EXPECT_FALSE(TextIsOne("true"));
    EXPECT_TRUE(TextToBoolean("TRUE"));
    EXPECT_FALSE(TextToBoolean("1"));
    EXPECT_EQ(TextToPseudostateKind("FORK"), MORVANE::pkSynchronization);
    EXPECT_EQ(TextToPseudostateKind("branch"), MORVANE::pkDecision);
    // An unknown literal falls back to a default and does not throw, as "package" gives public
    // visibility below.
    EXPECT_EQ(TextToPseudostateKind("other"), MORVANE::pkChoice);
    EXPECT_EQ(TextToVisibilityKind("Private"), MORVANE::vkPrivate);
    EXPECT_EQ(TextToVisibilityKind("package"), MORVANE::vkPublic);
    EXPECT_EQ(TextToOrderingKind("sorted"), MORVANE::okOrdered);
    EXPECT_EQ(TextToAggregationKind("composite"), MORVANE::akComposite);
    EXPECT_EQ(TextToChangeableKind("addOnly"), MORVANE::ckAddOnly);
    EXPECT_EQ(TextToParameterDirectionKind("return"), MORVANE::pdkReturn);
    EXPECT_EQ(TextToCallConcurrencyKind("guarded"), MORVANE::cckGuarded);
    EXPECT_EQ(TextToScopeKind("classifier"), MORVANE::skClassifier);
    EXPECT_EQ(TextToMessageKind("asynchronous"), MORVANE::mkSendAction);
    EXPECT_EQ(TextToMessageKind("procededure_call"), MORVANE::mkCallAction);
}

TEST(XmiTextTest, UtilityFunctionsOfTheExport)
{
    // Tab and line breaks become numeric references because an XML reader would otherwise turn
    // them into blanks within an attribute value.
    EXPECT_EQ(PUtility::EncodeXmlText("a<b & \"c\"\t'd'\n\r"),
        "a&lt;b &amp; &quot;c&quot;&#x0009;'d'&#x000a;&#x000d;");
    EXPECT_EQ(PUtility::EncodeXmlText("한글"), "한글");
    EXPECT_TRUE(PUtility::IsUrl("http://x"));
    EXPECT_FALSE(PUtility::IsUrl("c:\\x"));
    int r = 0;
    int g = 0;
    int b = 0;
    // Here red is read from the lowest byte.
    PUtility::ColorToRgb(0x123456, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);
    // Only the sides the point lies beyond move: -5 pulls the left side out and 20 the bottom,
    // while top and right stay.
    EXPECT_EQ(PUtility::ExtendRect({ 0, 0, 10, 10 }, -5, 20), (TRect { -5, 0, 10, 20 }));
    using namespace std::chrono;
    const sys_days day = year_month_day(year(2026), month(12), std::chrono::day(15));
    EXPECT_EQ(PUtility::DayOfWeekName(day), "Tue");
    EXPECT_EQ(PUtility::MonthName(day), "Dec");
}
