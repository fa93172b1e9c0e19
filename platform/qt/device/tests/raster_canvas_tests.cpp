/*
 * Draws with the raster canvas on small images in memory and compares the pixels with what each
 * figure must give. Rows turns a small picture into text that can be read in a failure report,
 * while ChangedArea reduces a larger one to the bounding box of what changed. The canvas writes
 * straight into the test's own image, so pixels can be read right after a drawing call. Tests that
 * set no pen or brush rely on the defaults: a solid black pen one pixel wide and a solid white
 * brush.
 */
#include "platform/qt/device/raster_canvas.h"

#include "platform/device/graphic.h"
#include "platform/qt/device/qt_colors.h"
#include "platform/testing/noise_image.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

QImage Filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The picture as rows of characters: '.' for `background`, '#' for black,
// 'o' for white, '?' for anything else.
std::vector<std::string> Rows(const QImage& image, QRgb background)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row += p == background ? '.' : p == Black ? '#' : p == White ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Unites one-pixel rectangles, starting from a null QRect that adds nothing, so two equal pictures
// give an empty result. `after` is read at the coordinates of `before` and must be at least as
// large.
QRect ChangedArea(const QImage& before, const QImage& after)
{
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST(RasterCanvas, RectangleLeavesOutRightAndBottomEdges)
{
    QImage image = Filled(8, 7, Grey);
    TRasterCanvas canvas(image);
    // The corners sort to (2, 1) and (6, 5); leaving out column 6 and row 5 gives a figure on
    // columns 2 to 5 and rows 1 to 4.
    canvas.Rectangle(6, 5, 2, 1); // corners in any order
    // clang-format off
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> {
        "........",
        "..####..",
        "..#oo#..",
        "..#oo#..",
        "..####..",
        "........",
        "........" }));
    // clang-format on
}

TEST(RasterCanvas, WidePenStraddlesTheEdge)
{
    QImage image = Filled(10, 10, Grey);
    TRasterCanvas canvas(image);
    canvas.Pen().Width = 3;
    canvas.Rectangle(2, 2, 8, 8);
    // Centred on the edge pixels 2 and 7: one pixel outside, one inside.
    // clang-format off
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> {
        "..........",
        ".########.",
        ".########.",
        ".########.",
        ".###oo###.",
        ".###oo###.",
        ".########.",
        ".########.",
        ".########.",
        ".........." }));
    // clang-format on
}

TEST(RasterCanvas, LinesLeaveOutTheirEndPixel)
{
    QImage image = Filled(8, 6, Grey);
    TRasterCanvas canvas(image);
    // Each LineTo leaves its last pixel to the next line, so a joint is drawn once; in an
    // exclusive-or mode a second hit would undo the first.
    canvas.MoveTo(1, 1);
    canvas.LineTo(5, 1);
    canvas.LineTo(5, 4);
    EXPECT_EQ(canvas.PenPos(), (TPoint { 5, 4 }));
    const TPoint route[] = { { 0, 5 }, { 3, 5 } };
    canvas.Polyline(route);
    // clang-format off
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> {
        "........",
        ".#####..", // the second line starts at (5, 1)
        ".....#..",
        ".....#..",
        "........",
        "###....." }));
    // clang-format on
}

TEST(RasterCanvas, StyledPenGapsTakeTheBrush)
{
    QImage image = Filled(10, 2, Grey);
    TRasterCanvas canvas(image);
    // The dot pattern is one pixel on, one off, and its gaps take the brush: white here, untouched
    // once the style is bsClear. The second MoveTo starts the pattern afresh, so both rows begin
    // with a dot.
    canvas.Pen().Style = psDot;
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.Brush().Style = bsClear;
    canvas.MoveTo(0, 1);
    canvas.LineTo(10, 1);
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> { "#o#o#o#o#o", "#.#.#.#.#." }));
}

TEST(RasterCanvas, PolygonOutlineAndFill)
{
    QImage image = Filled(7, 7, Grey);
    TRasterCanvas canvas(image);
    // The vertices themselves belong to the outline, so it covers columns and rows 1 to 5, where
    // Rectangle(1, 1, 5, 5) would stop at 4.
    const TPoint square[] = { { 1, 1 }, { 5, 1 }, { 5, 5 }, { 1, 5 } };
    canvas.Polygon(square);
    // clang-format off
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> {
        ".......",
        ".#####.",
        ".#ooo#.",
        ".#ooo#.",
        ".#ooo#.",
        ".#####.",
        "......." }));
    // clang-format on
}

TEST(RasterCanvas, EllipseStaysInItsBox)
{
    QImage before = Filled(40, 30, Grey);
    QImage image = before;
    TRasterCanvas canvas(image);
    canvas.Ellipse(5, 4, 35, 24);
    EXPECT_EQ(ChangedArea(before, image), QRect(QPoint(5, 4), QPoint(34, 23)));
    EXPECT_EQ(image.pixel(20, 14), White);
    EXPECT_EQ(image.pixel(5, 14), Black);
    EXPECT_EQ(image.pixel(5, 4), Grey); // the corner lies outside the ellipse
    EXPECT_EQ(image.pixel(34, 13), Black);
}

// Each LineTo covers one pixel and the next goes on from there, pmNop included, so one row shows
// four modes side by side. With 0x0A underneath and a 0x0C pen, xor gives 0x06, its complement is
// 0xF9, pmNop keeps 0x0A and pmNot gives 0xF5; alpha stays 0xFF.
TEST(RasterCanvas, PenModes)
{
    QImage image = Filled(4, 1, 0xFF0A0A0A);
    TRasterCanvas canvas(image);
    canvas.Pen().Color = 0x0C0C0C;
    canvas.Pen().Mode = pmXor;
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 0);
    canvas.Pen().Mode = pmNotXor;
    canvas.LineTo(2, 0);
    canvas.Pen().Mode = pmNop;
    canvas.LineTo(3, 0);
    canvas.Pen().Mode = pmNot;
    canvas.LineTo(4, 0);
    EXPECT_EQ(image.pixel(0, 0), 0xFF060606u);
    EXPECT_EQ(image.pixel(1, 0), 0xFFF9F9F9u);
    EXPECT_EQ(image.pixel(2, 0), 0xFF0A0A0Au);
    EXPECT_EQ(image.pixel(3, 0), 0xFFF5F5F5u);
}

TEST(RasterCanvas, ExclusiveOrDrawingTwiceRestoresEveryPixel)
{
    const QImage original = NoiseImage(60, 50);
    // Among the figures are some that run off the image, cross themselves or shrink to a box one
    // pixel wide. The last one begins with MoveTo, which resets the dash phase; otherwise its
    // second run could place the dashes elsewhere and leave traces.
    const std::vector<std::function<void(TRasterCanvas&)>> figures = {
        [](TRasterCanvas& c) { c.Rectangle(3, 4, 50, 40); },
        [](TRasterCanvas& c) { c.Rectangle(10, 10, 11, 30); },
        [](TRasterCanvas& c) { c.Ellipse(-10, 5, 40, 60); },
        [](TRasterCanvas& c) { c.RoundRect(5, 5, 55, 45, 12, 8); },
        [](TRasterCanvas& c) {
            const TPoint star[] = { { 30, 0 }, { 40, 45 }, { 0, 15 }, { 60, 15 }, { 20, 45 } };
            c.Polygon(star);
        },
        [](TRasterCanvas& c) {
            const TPoint route[] = { { 0, 0 }, { 59, 49 }, { 59, 0 }, { 0, 49 }, { 30, -5 } };
            c.Polyline(route);
        },
        [](TRasterCanvas& c) {
            c.MoveTo(-100, 20);
            c.LineTo(100, 25);
            c.LineTo(5, 49);
        },
    };
    // These modes are their own inverses: (d ^ p) ^ p is d again, and a complement taken twice
    // cancels out. A blended or anti-aliased edge would not come back exactly.
    for (const TPenMode mode : { pmXor, pmNotXor, pmNot })
        for (const TPenStyle style : { psSolid, psDot, psDash, psDashDot })
            for (const int width : { 1, 3 })
                for (size_t f = 0; f < figures.size(); ++f) {
                    QImage image = original;
                    TRasterCanvas canvas(image);
                    canvas.Pen().Mode = mode;
                    canvas.Pen().Style = style;
                    canvas.Pen().Width = width;
                    canvas.Pen().Color = 0x3366CC;
                    canvas.Brush().Color = 0x99CC33;
                    figures[f](canvas);
                    // Without this check a figure that drew nothing would pass the comparison
                    // below.
                    ASSERT_FALSE(ChangedArea(original, image).isEmpty());
                    figures[f](canvas);
                    EXPECT_EQ(image, original)
                        << "mode " << PenModeName(mode) << ", style " << PenStyleName(style) << ", width "
                        << width << ", figure " << f;
                }
}

TEST(RasterCanvas, FillRectAndPixelsDrawPlainly)
{
    QImage image = Filled(4, 3, Grey);
    TRasterCanvas canvas(image);
    canvas.Pen().Mode = pmXor;
    canvas.Brush().Color = clRed;
    // The reversed corners cover columns 1 and 2 and rows 0 and 1. The pen mode plays no part in
    // fills and single pixels: red mixed with the grey by exclusive-or would give 0xFF7F8080.
    canvas.FillRect({ 3, 2, 1, 0 });
    canvas.SetPixel(0, 2, clBlue);
    canvas.SetPixel(-1, 0, clBlue);
    canvas.SetPixel(4, 0, clBlue);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(3, 1), Grey);
    EXPECT_EQ(image.pixel(1, 2), Grey);
    EXPECT_EQ(image.pixel(0, 2), 0xFF0000FFu);
    canvas.Brush().Style = bsClear;
    canvas.FillRect({ 0, 0, 4, 3 });
    EXPECT_EQ(image.pixel(0, 0), Grey);
}

TEST(RasterCanvas, HugeCoordinatesAreClippedNotWalked)
{
    QImage image = Filled(16, 8, Grey);
    TRasterCanvas canvas(image);
    // This span of four billion pixels does not fit in 32 bits, so its length needs wider
    // arithmetic, and stepping along it would take far too long for 16 visible pixels.
    canvas.MoveTo(-2000000000, 3);
    canvas.LineTo(2000000000, 3);
    canvas.MoveTo(INT32_MIN, INT32_MIN);
    canvas.LineTo(INT32_MAX, INT32_MAX);
    canvas.Rectangle(INT32_MIN, 5, INT32_MAX, 6);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(image.pixel(x, 3), Black) << x;
        EXPECT_EQ(image.pixel(x, 5), Black) << x;
    }
    EXPECT_EQ(image.pixel(4, 4), Black); // on the diagonal
    EXPECT_EQ(image.pixel(4, 6), Grey);
}

// A drag outline of a far-flung view reaches the device saturated at the 32-bit bounds.
TEST(RasterCanvas, StyledOutlineOfABoxWiderThan32Bits)
{
    QImage image = Filled(8, 6, Grey);
    TRasterCanvas canvas(image);
    canvas.Pen().Style = psDot;
    canvas.Rectangle(INT32_MIN, 1, INT32_MAX, 2); // one pixel high: all pen
    // Column 0 is 2147483648 pixels from the left corner, an even number, so the one-on, one-off
    // pattern has a dot there. The other three edges are off the image, which leaves rows 4 and 5
    // to the brush.
    canvas.Rectangle(INT32_MIN, 3, INT32_MAX, INT32_MAX);
    // clang-format off
    EXPECT_EQ(Rows(image, Grey), (std::vector<std::string> {
        "........",
        "########",
        "........",
        "#o#o#o#o", // the dots count from the far-away corner
        "oooooooo",
        "oooooooo" }));
    // clang-format on
}

// Global because a Qt message handler is a plain function pointer, and a lambda turned into one
// can capture nothing.
std::vector<std::string> QtMessages;

// Lines of views scrolled out of sight are drawn all the time: they must cost nothing and
// ask Qt for no painting on an empty mask.
TEST(RasterCanvas, WideLinesOffTheImageDrawNothingQuietly)
{
    QImage image = Filled(8, 8, Grey);
    const QImage before = image.copy();
    TRasterCanvas canvas(image);
    canvas.Pen().Width = 3;
    QtMessages.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
              QtMessages.push_back(text.toStdString());
          });
    canvas.MoveTo(100, 100);
    canvas.LineTo(200, 100);
    const TPoint route[] = { { -50, -50 }, { -20, -50 }, { -20, -90 } };
    canvas.Polyline(route);
    // The previous handler goes back before the checks, so later messages stay out of the list.
    // The front() below is evaluated when the check fails, and then the list has an entry.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(QtMessages.empty()) << QtMessages.front();
    EXPECT_EQ(image, before);
}

TEST(RasterCanvas, StretchDrawScalesThePicture)
{
    QImage image = Filled(6, 3, Grey);
    TRasterCanvas canvas(image);
    // The picture is two pixels, red and blue, stretched to 4 by 2: each becomes a 2 by 2 block,
    // with a hard border between columns 2 and 3.
    canvas.StretchDraw({ 1, 0, 5, 2 }, TGraphic(2, 1, { 0xFFFF0000, 0xFF0000FF }));
    EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(3, 0), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(4, 1), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(0, 0), Grey);
    EXPECT_EQ(image.pixel(5, 0), Grey);
    EXPECT_EQ(image.pixel(1, 2), Grey);
}

TEST(RasterCanvas, TextIsDrawnInItsCell)
{
    const QImage before = Filled(200, 60, White);
    QImage image = before;
    TRasterCanvas canvas(image);
    canvas.Font().SetSize(12);
    canvas.Font().SetColor(clNavy);
    canvas.TextOut(10, 20, "Hello");
    const QRect changed = ChangedArea(before, image);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRect(10, 20, canvas.TextWidth("Hello") + 1, canvas.TextHeight("Hello")).contains(changed));
    // At size 0 no text is drawn; the copy already holds the first text, so the comparison is with
    // that picture and not with a blank one.
    canvas.Font().SetSize(0);
    const QImage drawn = image;
    canvas.TextOut(10, 40, "Hello");
    EXPECT_EQ(image, drawn);
}

// Text off the image is passed over; text that reaches into it from any side still draws.
TEST(RasterCanvas, TextReachingIntoTheImageDraws)
{
    const QImage before = Filled(100, 40, White);
    QImage image = before;
    TRasterCanvas canvas(image);
    canvas.Font().SetSize(12);
    const int32_t w = canvas.TextWidth("WWWW"), h = canvas.TextHeight("WWWW");
    for (const QPoint at : { QPoint(-w + 4, 10), QPoint(96, 10), QPoint(30, -h + 4), QPoint(30, 37) }) {
        // The canvas keeps a reference to `image`, so this assignment puts the blank picture back
        // under it without a new canvas.
        image = before;
        canvas.TextOut(at.x(), at.y(), "WWWW");
        EXPECT_FALSE(ChangedArea(before, image).isEmpty()) << at.x() << "," << at.y();
    }
    for (const QPoint at : { QPoint(-w - 40, 10), QPoint(140, 10), QPoint(30, -3 * h), QPoint(30, 80) }) {
        image = before;
        canvas.TextOut(at.x(), at.y(), "WWWW");
        EXPECT_EQ(image, before) << at.x() << "," << at.y();
    }
}

TEST(RasterCanvas, ConvertsOtherImageFormats)
{
    QImage image(4, 4, QImage::Format_RGB16);
    image.fill(Qt::white);
    TRasterCanvas canvas(image);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    canvas.Rectangle(0, 0, 2, 2);
    EXPECT_EQ(image.pixel(0, 0), Black);
    EXPECT_EQ(canvas.ClipRect(), (TRect { 0, 0, 4, 4 }));
}

} // namespace
