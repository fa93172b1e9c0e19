/*
 * Tests the arithmetic behind the page setup, from paper size, printer margins and resolution to
 * the drawing area in printer pixels. The geometry describes the sheet, the ratio to the screen
 * follows from its resolution, margins are read as millimetre texts and kept as extra pixels
 * beyond the printer's own margin, and ComputeDrawArea takes those and the header line off the
 * printable area. A table of sheets runs through this chain; the other tests cover odd device
 * reports, typed text, refused margins and values out of range.
 */
#include "nls/messages/message_table.h"
#include "shell/printing/page_geometry.h"
#include "shell/printing/page_settings.h"
#include "shell/printing/printing_exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One sheet with its input and expected results. The geometry lists resolution, sheet size,
// printable size and the left and top offsets, each as a horizontal and vertical pair.
struct TPaperCase {
    const char* Name;
    double WidthMm;
    double HeightMm;
    double UnprintableMm;
    int Resolution;
    // Expected.
    TPrinterGeometry Geometry;
    // The default margin is 6 mm, or the printer's own margin if that is wider. At 600 dpi 6 mm is
    // 142 pixels, so 102 unprintable ones leave 40 extra, while 177 leave none and the text
    // becomes "7.5".
    const char* MarginText;
    int32_t Extra;
    int32_t DrawWidth;
    int32_t DrawHeight;
    // Printer pixels for one screen pixel at 96 dpi, in hundredths: 600 / 96 = 6.25 gives 625 /
    // 100. At 300 dpi, 312.5 is cut to 312.
    ZoomFactor Ratio;
};

// Sheets turned to their orientation, the printer's own margin on every side.
const TPaperCase PaperCases[] = {
    { "A4 portrait", 210, 297, 4.3, 600, { 600, 600, 4960, 7015, 4756, 6811, 102, 102 }, "6", 40, 4676, 6731,
        { 625, 100 } },
    { "A4 landscape", 297, 210, 4.3, 600, { 600, 600, 7015, 4960, 6811, 4756, 102, 102 }, "6", 40, 6731, 4676,
        { 625, 100 } },
    { "Letter portrait", 215.9, 279.4, 4.3, 600, { 600, 600, 5100, 6600, 4896, 6396, 102, 102 }, "6", 40,
        4816, 6316, { 625, 100 } },
    { "Letter landscape", 279.4, 215.9, 4.3, 600, { 600, 600, 6600, 5100, 6396, 4896, 102, 102 }, "6", 40,
        6316, 4816, { 625, 100 } },
    { "A4 with wide printer margins", 210, 297, 7.5, 600, { 600, 600, 4960, 7015, 4606, 6661, 177, 177 },
        "7.5", 0, 4606, 6661, { 625, 100 } },
    { "Letter as PDF", 215.9, 279.4, 0, 600, { 600, 600, 5100, 6600, 5100, 6600, 0, 0 }, "6", 142, 4816, 6316,
        { 625, 100 } },
    { "A4 at 300 dpi", 210, 297, 4.3, 300, { 300, 300, 2480, 3507, 2378, 3405, 51, 51 }, "6", 20, 2338, 3365,
        { 312, 100 } },
    { "Letter landscape at 1200 dpi", 279.4, 215.9, 4.3, 1200,
        { 1200, 1200, 13200, 10200, 12794, 9794, 203, 203 }, "6", 80, 12634, 9634, { 1250, 100 } },
};

class PaperTest : public testing::TestWithParam<TPaperCase> { };

} // namespace

TEST_P(PaperTest, SheetMarginsAndDrawingAreaInPrinterPixels)
{
    const TPaperCase& c = GetParam();
    const TPaperMargins unprintable { c.UnprintableMm, c.UnprintableMm, c.UnprintableMm, c.UnprintableMm };
    const TPrinterGeometry geometry
        = GeometryOfPaper(c.WidthMm, c.HeightMm, unprintable, c.Resolution, c.Resolution);
    EXPECT_EQ(geometry, c.Geometry);

    PPageSettings settings;
    // The order matters: the margins need the geometry, and the drawing area needs the margins.
    // For A4 portrait the width ends as 4756 - 2 * 40 = 4676.
    settings.SetGeometry(geometry);
    settings.ComputePrinterRatio();
    const TMarginTexts texts = settings.SetDefaultMargins();
    settings.ComputeDrawArea();
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        EXPECT_EQ(texts[side], c.MarginText) << side;
        EXPECT_EQ(settings.GetExtra(side), c.Extra) << side;
    }
    EXPECT_EQ(settings.GetDrawWidth(), c.DrawWidth);
    EXPECT_EQ(settings.GetDrawHeight(), c.DrawHeight);
    EXPECT_EQ(settings.GetPrinterToScreenRatio().Numerator, c.Ratio.Numerator);
    EXPECT_EQ(settings.GetPrinterToScreenRatio().Denominator, c.Ratio.Denominator);
    // The margins read back as they are shown.
    EXPECT_EQ(settings.MarginTexts(), texts);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PaperTest, testing::ValuesIn(PaperCases), [](const testing::TestParamInfo<TPaperCase>& info) {
        // GoogleTest takes only letters, digits and underscores here, so "A4 portrait" becomes
        // A4_portrait. The names must still differ from each other after that.
        std::string name = info.param.Name;
        for (char& c : name) {
            // isalnum is undefined for negative char values, hence the cast.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(PageGeometryTest, WithoutAPrinterTheGeometryIsAnA4SheetAt600Dpi)
{
    const PPageSettings settings;
    EXPECT_EQ(settings.GetGeometry(), TPrinterGeometry {});
    // What the sheet has left on the far side: 4960 - 4756 - 102 = 102.
    EXPECT_EQ(settings.GetGeometry().OffsetRight(), 102);
    EXPECT_EQ(settings.GetGeometry().OffsetBottom(), 102);
    EXPECT_EQ(settings.GetDrawWidth(), 4676);
    EXPECT_EQ(settings.GetOrientation(), poPortrait);
    // The diagram and project names are switched on by default, yet there is no line until a place
    // is chosen.
    EXPECT_EQ(settings.GetHeaderFooterPlace(), hfNone);
    EXPECT_TRUE(settings.GetShowDiagramName());
    EXPECT_TRUE(settings.GetShowProjectName());
    EXPECT_FALSE(settings.GetShowDiagramKind() || settings.GetShowDateTime() || settings.GetShowPageNumber());
    EXPECT_FALSE(settings.HasBorders());
    EXPECT_EQ(settings.GetBorderWidth(), 1);
}

TEST(PageGeometryTest, ConversionsAndTexts)
{
    EXPECT_EQ(MillimetresToPixels(25.4, 600), 600);
    EXPECT_EQ(MillimetresToPixels(6, 600), 142);
    EXPECT_EQ(MillimetresToPixels(10, 96), 38);
    EXPECT_EQ(MillimetresToPixels(0, 600), 0);
    EXPECT_NEAR(PixelsToMillimetres(102, 600), 4.318, 1e-9);
    // A resolution of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(PixelsToMillimetres(100, 0), 0.0);
    // The extra is the wanted margin less the unprintable one, but not below 0: 142 - 102 = 40,
    // while 50 - 102 gives 0.
    EXPECT_EQ(ExtraMargin(142, 102), 40);
    EXPECT_EQ(ExtraMargin(102, 102), 0);
    EXPECT_EQ(ExtraMargin(50, 102), 0);

    // One decimal is kept and a trailing ".0" is dropped: 12.96 rounds to 13.0 and reads "13".
    const struct {
        double Millimetres;
        const char* Text;
    } formats[] = { { 6, "6" }, { 7.493, "7.5" }, { 4.318, "4.3" }, { 0, "0" }, { 0.04, "0" },
        { 12.96, "13" }, { -2.5, "-2.5" }, { -0.5, "-0.5" }, { 150, "150" } };
    for (const auto& f : formats) {
        EXPECT_EQ(FormatMillimetres(f.Millimetres), f.Text) << f.Millimetres;
    }

    double value = 0;
    // A comma is taken as the decimal sign and outer spaces are skipped, but the whole text must
    // be a finite number, so "7 mm" and "1e999" are refused.
    EXPECT_TRUE(TryReadMillimetres("7,5", value));
    EXPECT_EQ(value, 7.5);
    EXPECT_TRUE(TryReadMillimetres(" 10 ", value));
    EXPECT_EQ(value, 10);
    for (const char* text : { "", "abc", "INF", "NAN", "1e999", "7 mm" }) {
        EXPECT_FALSE(TryReadMillimetres(text, value)) << text;
    }
}

TEST(PageGeometryTest, WhatADeviceReportsIsMadeUsable)
{
    // Without a usable resolution or sheet the whole report is replaced by the default geometry.
    // Otherwise single values are repaired: the printable size is cut to what the offsets leave,
    // 1000 - 100 = 900 and 1000 - 900 = 100, negative offsets become 0, and an empty area becomes
    // 1 by 1.
    const struct {
        const char* Name;
        TPrinterGeometry Reported;
        TPrinterGeometry Expected;
    } cases[] = {
        { "no resolution", { 0, 600, 4960, 7015, 4756, 6811, 102, 102 }, {} },
        { "absurd resolution", { 600, 100000, 4960, 7015, 4756, 6811, 102, 102 }, {} },
        { "no sheet", { 600, 600, 0, 7015, 4756, 6811, 102, 102 }, {} },
        { "printable area beyond the sheet", { 600, 600, 1000, 1000, 5000, 5000, 100, 900 },
            { 600, 600, 1000, 1000, 900, 100, 100, 900 } },
        { "negative offsets", { 600, 600, 1000, 1000, 800, 800, -5, -7 },
            { 600, 600, 1000, 1000, 800, 800, 0, 0 } },
        { "no printable area", { 600, 600, 1000, 1000, 0, -3, 10, 10 },
            { 600, 600, 1000, 1000, 1, 1, 10, 10 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampPrinterGeometry(c.Reported), c.Expected) << c.Name;
    }
}

TEST(PageSettingsTest, TypedMarginsAreReadWrittenBackOrRefused)
{
    // On the default sheet 10 mm is 236 pixels, and less the unprintable 102 that makes 134; 4.4
    // mm is 104 and leaves 2. A margin below the printer's keeps its text but adds nothing.
    const struct {
        const char* Name;
        TMarginTexts Typed;
        bool Refused;
        TMarginTexts Written;
        std::array<int32_t, 4> Extra;
    } cases[] = {
        { "defaults", { "6", "6", "6", "6" }, false, { "6", "6", "6", "6" }, { 40, 40, 40, 40 } },
        { "not numbers use the printer's margin", { "abc", "", "10", "7,5" }, false,
            { "0", "0", "10", "7.5" }, { 0, 0, 134, 75 } },
        { "below the printer's margin", { "2", "0", "4.3", "4.4" }, false, { "2", "0", "4.3", "4.4" },
            { 0, 0, 0, 2 } },
        { "one decimal is kept", { "12.34", "6", "6", "6" }, false, { "12.3", "6", "6", "6" },
            { 189, 40, 40, 40 } },
        { "negative", { "-5", "6", "6", "6" }, true, {}, {} },
        { "wider than the sheet", { "6", "211", "6", "6" }, true, {}, {} },
        { "far beyond any sheet", { "6", "6", "1e300", "6" }, true, {}, {} },
    };
    for (const auto& c : cases) {
        PPageSettings settings;
        settings.SetDefaultMargins();
        if (c.Refused) {
            EXPECT_THROW(settings.ReadMargins(c.Typed), EPageSetupError) << c.Name;
            // Nothing changed.
            EXPECT_EQ(settings.GetExtraLeft(), 40) << c.Name;
            EXPECT_EQ(settings.GetExtraBottom(), 40) << c.Name;
            continue;
        }
        // ReadMargins returns the texts to show again, so a typed "7,5" comes back as "7.5" and
        // "abc" as "0".
        EXPECT_EQ(settings.ReadMargins(c.Typed), c.Written) << c.Name;
        for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
            EXPECT_EQ(settings.GetExtra(side), c.Extra[side]) << c.Name << " side " << side;
        }
    }
}

TEST(PageSettingsTest, MarginsThatLeaveNoDrawingAreaAreRefusedAndTheAreaIsKept)
{
    PPageSettings settings;
    // 150 mm left and right on a portrait A4 sheet: each is on the sheet, together they are not.
    settings.ReadMargins({ "150", "150", "6", "6" });
    try {
        // ReadMargins took both margins because it holds each one against the sheet alone. 150 mm
        // is 3543 pixels, 3441 of them extra, and twice that exceeds the printable 4756, which
        // only shows here.
        settings.ComputeDrawArea();
        FAIL() << "no drawing area left";
    } catch (const EPageSetupError& error) {
        EXPECT_EQ(error.Message(), MessageText(TMessageKey::ERR_INVALID_VALUE));
    }
    // The failed computation leaves the earlier width in place.
    EXPECT_EQ(settings.GetDrawWidth(), 4676);
}

TEST(PageSettingsTest, TheHeaderLineTakesRoomOnlyWithSomethingToSay)
{
    PPageSettings settings;
    EXPECT_EQ(settings.HeaderHeight(), 81); // 13 * 6.25
    const struct {
        THeaderFooterPlace Place;
        bool AnyPart;
        bool HasLine;
    } cases[] = { { hfHeader, true, true }, { hfFooter, true, true }, { hfNone, true, false },
        { hfFooter, false, false }, { hfHeader, false, false } };
    for (const auto& c : cases) {
        settings.SetHeaderFooterPlace(c.Place);
        // The five setters share one signature, which lets the compiler deduce the list's type.
        // After the loop no part is shown, so AnyPart alone decides whether there is something to
        // say.
        for (auto set : { &PPageSettings::SetShowDiagramName, &PPageSettings::SetShowProjectName,
                 &PPageSettings::SetShowDiagramKind, &PPageSettings::SetShowDateTime,
                 &PPageSettings::SetShowPageNumber }) {
            (settings.*set)(false);
        }
        settings.SetShowPageNumber(c.AnyPart);
        EXPECT_EQ(settings.HasHeaderFooter(), c.HasLine) << c.Place << c.AnyPart;
        settings.ComputeDrawArea();
        // 6731 is the default height; the line takes 81 off it, as header and as footer alike.
        EXPECT_EQ(settings.GetDrawHeight(), 6731 - (c.HasLine ? 81 : 0)) << c.Place << c.AnyPart;
    }
}

TEST(PageSettingsTest, ValuesAreKeptInRange)
{
    PPageSettings settings;
    const struct {
        int32_t Width;
        int32_t Kept;
    } widths[] = { { 0, 1 }, { -3, 1 }, { 3, 3 }, { 5, 5 }, { 9, 5 } };
    // Widths are held between 1 and 5.
    for (const auto& w : widths) {
        settings.SetBorderWidth(w.Width);
        EXPECT_EQ(settings.GetBorderWidth(), w.Kept) << w.Width;
    }
    // A number outside the enumeration falls back to the default value instead of being kept.
    settings.SetHeaderFooterPlace(static_cast<THeaderFooterPlace>(7));
    EXPECT_EQ(settings.GetHeaderFooterPlace(), hfNone);
    settings.SetOrientation(static_cast<TPageOrientation>(-1));
    EXPECT_EQ(settings.GetOrientation(), poPortrait);
    settings.SetHeaderTextHeight(0);
    EXPECT_EQ(settings.GetHeaderTextHeight(), 1);
    // The text height is held between 1 and 1000, so a huge value cannot use up the page's height
    // arithmetic.
    settings.SetHeaderTextHeight(1 << 30);
    EXPECT_EQ(settings.GetHeaderTextHeight(), 1000);
    // A printer that reports nonsense prints on the default sheet.
    settings.SetGeometry({ -1, -1, -1, -1, -1, -1, -1, -1 });
    settings.ComputePrinterRatio();
    EXPECT_EQ(settings.GetGeometry(), TPrinterGeometry {});
    EXPECT_EQ(settings.GetPrinterToScreenRatio().Numerator, 625);
}
