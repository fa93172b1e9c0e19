#include "platform/rtl/colors.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

TEST(RtlColors, ColorToStringTable)
{
    struct Case {
        TColor color;
        const char* text;
    };
    const Case cases[] = {
        { clBlack, "clBlack" },
        { clWhite, "clWhite" },
        { clRed, "clRed" },
        { RGBColor(255, 0, 0), "clRed" },
        { clNavy, "clNavy" },
        { clMoneyGreen, "clMoneyGreen" },
        { clMedGray, "clMedGray" },
        { clBtnFace, "clBtnFace" },
        { clWindow, "clWindow" },
        { clInfoBk, "clInfoBk" },
        { cl3DDkShadow, "cl3DDkShadow" },
        { clNone, "clNone" },
        { clDefault, "clDefault" },
        { RGBColor(1, 2, 3), "$00030201" },
        { 0x00ABCDEF, "$00ABCDEF" },
        { MakeSystemColor(25), "$80000019" },
        // The system colours later library versions added are written by name too.
        { clHotLight, "clHotLight" },
        { clGradientActiveCaption, "clGradientActiveCaption" },
        { clGradientInactiveCaption, "clGradientInactiveCaption" },
        { clMenuHighlight, "clMenuHighlight" },
        { clMenuBar, "clMenuBar" },
        { MakeSystemColor(31), "$8000001F" },
        { -1, "$FFFFFFFF" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToString(c.color), c.text) << c.text;
}

TEST(RtlColors, StringToColorTable)
{
    struct Case {
        const char* text;
        bool valid;
        TColor color;
    };
    const Case cases[] = {
        { "clBlack", true, clBlack },
        { "CLRED", true, clRed },
        { "clbtnface", true, clBtnFace },
        { "clWindowText", true, clWindowText },
        { "clNone", true, clNone },
        { "clMenuBar", true, MakeSystemColor(30) },
        { "CLHOTLIGHT", true, MakeSystemColor(26) },
        { "clGradientInactiveCaption", true, MakeSystemColor(28) },
        { "$000000FF", true, clRed },
        { "$00ffffff", true, clWhite },
        { "$80000005", true, clWindow },
        { "255", true, 255 },
        { "16777215", true, clWhite },
        { "-2147483633", true, clBtnFace },
        { "0x10", true, 16 },
        { "clPink", false, 0 },
        { "", false, 0 },
        { "$0000FF ", false, 0 },
        { "red", false, 0 },
    };
    for (const Case& c : cases) {
        TColor color = 7;
        EXPECT_EQ(TryStringToColor(c.text, color), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(color, c.color) << c.text;
            EXPECT_EQ(StringToColor(c.text), c.color);
        }
    }
    try {
        StringToColor("clPink");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'clPink' is not a valid integer value");
    }
}

TEST(RtlColors, AStoredColourNameWeLackKeepsTheGivenColour)
{
    EXPECT_EQ(StoredTextToColor("clMenuHighlight", clRed), clMenuHighlight);
    EXPECT_EQ(StoredTextToColor("$000000FF", clBlack), clRed);
    for (const char* unknown : { "clWebSnow", "clPink", "CLWEBDARKORANGE" })
        EXPECT_EQ(StoredTextToColor(unknown, clTeal), clTeal) << unknown;
    // Anything else is no colour name: still an error.
    for (const char* bad : { "red", "cl", "cl Pink", "$0000FF ", "" })
        EXPECT_THROW(StoredTextToColor(bad, clTeal), EConvertError) << bad;
}

TEST(RtlColors, TextRoundTrip)
{
    for (TColor c :
        { clBlack, clTeal, clSkyBlue, clHighlightText, RGBColor(10, 20, 30), MakeSystemColor(30) })
        EXPECT_EQ(StringToColor(ColorToString(c)), c);
}

TEST(RtlColors, SystemColorBits)
{
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_TRUE(IsSystemColor(clScrollBar));
    EXPECT_FALSE(IsSystemColor(clWhite));
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x563412);
}
