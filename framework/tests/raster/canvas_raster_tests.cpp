/*
 * Draws figures through a canvas onto an image in memory and checks the resulting pixels exactly.
 * The fixture chains image, device and canvas, so whatever a test draws can be read straight back
 * from the image. Zoom and origin are set on the canvas before drawing, and the expected
 * coordinates are device pixels worked out from both.
 */
#include "framework/drawing/canvas.h"
#include "framework/drawing/points.h"
#include "platform/qt/device/raster_canvas.h"
#include "platform/testing/noise_image.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Background = 0xFF3C78B4;

class CanvasOnRaster : public testing::Test {
protected:
    CanvasOnRaster()
        : Image(120, 100, QImage::Format_RGB32)
    {
        // A new QImage holds undefined pixels, so it is filled first. The colour differs from
        // Black, White and Grey, which lets a test recognise untouched pixels.
        Image.fill(Background);
    }

    // The order of these members matters: Device is built on Image and Canvas on Device, and
    // members are initialised in the order of their declaration.
    QImage Image;
    TRasterCanvas Device { Image };
    PCanvas Canvas { &Device };
};

TEST_F(CanvasOnRaster, FeedbackDrawnTwiceRestoresEveryPixel)
{
    Image = NoiseImage(Image.width(), Image.height());
    const QImage original = Image;
    auto route = std::make_unique<PPoints>();
    StrToPoints("5,5;60,8;60,50;10,45", *route);
    // The second entry is the first rectangle with its corners swapped, so the figure must not
    // depend on which corner comes first.
    const std::vector<std::function<void()>> feedback = {
        [&] { Canvas.DrawDottedRect(10, 12, 70, 44); },
        [&] { Canvas.DrawDottedRect(70, 44, 10, 12); },
        [&] { Canvas.DrawHighlightRect(20, 20, 50, 30); },
        [&] { Canvas.DrawDottedLine(3, 90, 70, 4); },
        [&] { Canvas.DrawDottedPolyline(*route); },
    };
    for (const ZoomFactor zoom : { ZoomFactor(100, 100), ZoomFactor(150, 100), ZoomFactor(33, 100) })
        for (size_t i = 0; i < feedback.size(); ++i) {
            Canvas.SetZoomFactor(zoom);
            Canvas.OriginX = -3;
            Canvas.OriginY = 7;
            feedback[i]();
            // Without this check a figure that draws nothing would pass the restore test below.
            ASSERT_NE(Image, original) << i;
            feedback[i]();
            EXPECT_EQ(Image, original) << "figure " << i << " at " << zoom.Numerator << "%";
        }
}

TEST_F(CanvasOnRaster, BottomRightHandleFillsItsPixels)
{
    Canvas.DrawSelectionHandle(0, 0, 49, 49, 7, 7, true, clBlack);
    for (int y = 45; y < 60; ++y)
        for (int x = 45; x < 60; ++x) {
            // The handle starts at the box corner (49, 49) and is 7 pixels wide, so it ends at 49
            // + 7 - 1 = 55. The scan runs from 45 to 59 and so also catches drawing up to four
            // pixels outside it.
            const bool inside = x >= 49 && x <= 55 && y >= 49 && y <= 55;
            const bool border = inside && (x == 49 || x == 55 || y == 49 || y == 55);
            EXPECT_EQ(Image.pixel(x, y), !inside ? Background : border ? Black : White) << x << "," << y;
        }
}

TEST_F(CanvasOnRaster, HandlesKeepTheirSizeAtEveryZoom)
{
    Canvas.SetZoomFactor({ 50, 100 });
    Canvas.OriginX = 10;
    Canvas.OriginY = 20;
    // The box (20, 20)-(100, 60) is (10, 10)-(50, 30) on the device before the origin.
    Canvas.DrawSelectionHandle(20, 20, 100, 60, 7, 0, false, clBlack);
    // At 50% the point (100, 60) becomes (50, 30), and the origin (10, 20) moves it to (60, 50).
    // Half size 3 then fills 57 to 62 across, with 63 already outside.
    Canvas.DrawHandle(100, 60, 3, true, clRed);
    EXPECT_EQ(Image.pixel(13, 23), Black); // top-left handle from (13, 23) to (19, 29)
    EXPECT_EQ(Image.pixel(19, 29), Black);
    EXPECT_EQ(Image.pixel(16, 26), 0xFFD0D0D0u); // disabled fill
    EXPECT_EQ(Image.pixel(20, 30), Background);
    EXPECT_EQ(Image.pixel(57, 47), 0xFFFF0000u); // handle at (60, 50), half size 3
    EXPECT_EQ(Image.pixel(62, 52), 0xFFFF0000u);
    EXPECT_EQ(Image.pixel(63, 53), Background);
    EXPECT_EQ(Image.pixel(56, 46), Background);
}

TEST_F(CanvasOnRaster, SelectionBandDotsLandOnExactPixels)
{
    Canvas.OriginX = 1;
    Canvas.OriginY = 10;
    Canvas.DrawSelectionBand(0, 0, 9, 0, 2, 0, true);
    std::vector<QPoint> grey;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb p = Image.pixel(x, y);
            if (p == Grey)
                grey.push_back({ x, y });
            else
                EXPECT_EQ(p, Background) << x << "," << y;
        }
    // The scan goes row by row, so the list is sorted by y and then x. Dots in a row are 4 pixels
    // apart, and the middle row is shifted by 2 against its neighbours.
    EXPECT_EQ(grey,
        (std::vector<QPoint> { { 4, 8 }, { 8, 8 }, { 2, 9 }, { 6, 9 }, { 10, 9 }, { 4, 10 }, { 8, 10 } }));
}

TEST_F(CanvasOnRaster, ModelMissingMarkIsCentred)
{
    Image.fill(White);
    Canvas.DrawModelMissingMark(60, 50);
    EXPECT_EQ(Device.Font().Size(), 8);
    Device.Font().SetSize(10); // the mark measures its "M" at 10 points
    // The radius is half the diagonal of a square whose side is the larger text measure: a side of
    // 10 would give 7.07, rounded to 7.
    const int r = static_cast<int>(
        std::lround(std::sqrt(2.0) * std::max(Canvas.TextWidth("M"), Canvas.TextHeight("M")) / 2));
    EXPECT_EQ(Image.pixel(60 - r, 50), Black); // the circle's leftmost pixel
    EXPECT_EQ(Image.pixel(60 - r - 1, 50), White);
    EXPECT_EQ(Image.pixel(60 + r, 50), White); // right edge excluded
}

} // namespace
