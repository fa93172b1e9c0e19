/*
 * Checks text measuring and colour lookup, taking many of the expected values from Qt itself:
 * heights from QFontMetrics and system colours from the running application's palette, so the
 * results do not depend on one theme. A QGuiApplication must exist before these tests run, because
 * Qt's fonts and palette need it.
 */
#include "platform/qt/device/qt_colors.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "platform/qt/device/raster_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <string>

namespace {

TEST(QtTextMetrics, IndependentOfTheDeviceResolution)
{
    QImage screen(10, 10, QImage::Format_RGB32);
    QImage printer(10, 10, QImage::Format_RGB32);
    printer.setDotsPerMeterX(23622); // 600 DPI
    printer.setDotsPerMeterY(23622);
    TRasterCanvas a(screen), b(printer);
    for (TRasterCanvas* c : { &a, &b })
        c->Font().SetSize(10);
    EXPECT_EQ(a.TextWidth("Diagram"), b.TextWidth("Diagram"));
    EXPECT_EQ(a.TextHeight("Diagram"), b.TextHeight("Diagram"));
    const QFont font = ToQFont(a.Font());
    // 10 points at 96 dots per inch are 10 * 96 / 72 = 13.33 pixels, which gives 13; the
    // resolution stored in the image does not enter into it.
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(a.TextHeight("x"), QFontMetrics(font).height());
}

TEST(QtTextMetrics, FollowsTheFont)
{
    const TQtTextMetrics metrics;
    TFont font;
    const int32_t small = metrics.TextWidth(font, "Class1");
    font.SetSize(16);
    EXPECT_GT(metrics.TextWidth(font, "Class1"), small);
    font.SetStyle(fsBold);
    EXPECT_GE(metrics.TextWidth(font, "WWWW"), metrics.TextWidth(TFont(), "WWWW"));
    // An empty text has no width but still the height of a line; at size 0 both measures are 0.
    EXPECT_GT(metrics.TextHeight(font, ""), 0);
    EXPECT_EQ(metrics.TextWidth(font, ""), 0);
    font.SetSize(0);
    EXPECT_EQ(metrics.TextWidth(font, "Class1"), 0);
    EXPECT_EQ(metrics.TextHeight(font, "Class1"), 0);
}

// Kept measures answer as fresh ones do, however many fonts and texts pass through, and
// whatever the colour.
TEST(QtTextMetrics, KeptMeasuresAreTheFreshOnes)
{
    // This object lives through both rounds while `check` makes a new one each time, so a stale or
    // mixed-up entry shows as a difference. The second round repeats the 44 sizes in red, after
    // black.
    const TQtTextMetrics kept;
    const auto check = [&](const TFont& font, const std::string& text) {
        const TQtTextMetrics fresh;
        EXPECT_EQ(kept.TextWidth(font, text), fresh.TextWidth(font, text)) << font.Height() << " " << text;
        EXPECT_EQ(kept.TextHeight(font, text), fresh.TextHeight(font, text)) << font.Height();
        EXPECT_EQ(kept.Ascent(font), QFontMetrics(ToQFont(font)).ascent());
        EXPECT_EQ(kept.QtFont(font), ToQFont(font));
    };
    for (int round = 0; round < 2; ++round)
        for (int size = 4; size < 48; ++size) {
            TFont font;
            font.SetSize(size);
            font.SetStyle(size % 2 ? fsBold : fsItalic);
            font.SetColor(round ? clRed : clBlack);
            check(font, "Class" + std::to_string(size));
            check(font, "attribute : Integer");
        }
}

TEST(QtTextMetrics, APositiveHeightIsTheCellHeight)
{
    TFont font;
    font.SetHeight(20);
    EXPECT_NEAR(QFontMetrics(ToQFont(font)).height(), 20, 1);
    // A huge character height is capped at 8192 pixels.
    font.SetHeight(-2000000000);
    EXPECT_EQ(ToQFont(font).pixelSize(), 8192);
}

TEST(QtColors, PlainAndSystemColours)
{
    EXPECT_EQ(ResolveColor(clRed), qRgb(255, 0, 0));
    EXPECT_EQ(ResolveColor(RGBColor(1, 2, 3)), qRgb(1, 2, 3));
    const QPalette palette = QGuiApplication::palette();
    // clWindow maps to Base, the background of text entry areas, and not to the palette's own
    // Window role.
    EXPECT_EQ(ResolveColor(clWindow), palette.color(QPalette::Active, QPalette::Base).rgb());
    EXPECT_EQ(ResolveColor(clWindowText), palette.color(QPalette::Active, QPalette::Text).rgb());
    EXPECT_EQ(ResolveColor(clHighlight), palette.color(QPalette::Active, QPalette::Highlight).rgb());
    EXPECT_EQ(ResolveColor(clBtnFace), palette.color(QPalette::Active, QPalette::Button).rgb());
    // An unknown system colour index falls back to black.
    EXPECT_EQ(ResolveColor(MakeSystemColor(99)), qRgb(0, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
}

} // namespace
