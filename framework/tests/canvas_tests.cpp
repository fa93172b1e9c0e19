/*
 * Compares text logs to check drawing: PCanvas takes logical coordinates, applies the zoom and
 * then the origin, and passes device calls to a TRecordingCanvas, whose lines the tests read back.
 * The fixture gives each test a fresh canvas and device, and the test sets zoom, origin or tools,
 * draws, and compares the log whole or filtered down to calls or pixels. Zoom, origin and tools
 * persist from one draw to the next within a test, and the log grows until it is cleared.
 */
#include "framework/drawing/canvas.h"

#include "framework/drawing/points.h"
#include "platform/device/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CanvasTest : public testing::Test {
protected:
    // Only the drawing calls, without the tool lines.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        // rfind with start position 0 can match only at the start of the line, so this is a prefix
        // test. Tool names inside a drawn text do not drop the line, and TextWidth or TextHeight
        // queries stay in the result.
        for (const std::string& line : Device.Lines())
            if (line.rfind("Pen ", 0) != 0 && line.rfind("Brush ", 0) != 0 && line.rfind("Font ", 0) != 0)
                calls.push_back(line);
        return calls;
    }
    std::vector<TPoint> Pixels() const
    {
        std::vector<TPoint> pixels;
        for (const std::string& line : Device.Lines()) {
            TPoint p;
            // Fifteen characters and the terminator: the width in %15s must stay one below this
            // size, or a long colour name would overrun the array.
            char color[16];
            // The result 3 means that both coordinates and the colour were read. Lines of other
            // calls fail on the literal prefix and are skipped, so stray calls do not show up in
            // this list.
            if (std::sscanf(line.c_str(), "SetPixel %d,%d %15s", &p.x, &p.y, color) == 3) {
                EXPECT_STREQ(color, "clGray");
                pixels.push_back(p);
            }
        }
        return pixels;
    }

    // Declared before Canvas, which is given its address: members are built in this order and
    // destroyed in reverse, so the device outlives the canvas that draws on it.
    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
};

TEST_F(CanvasTest, StartsAtDefaultZoom)
{
    EXPECT_EQ(Canvas.ZoomFactor.Numerator, 100);
    EXPECT_EQ(Canvas.ZoomFactor.Denominator, 100);
    EXPECT_EQ(Canvas.OriginX, 0);
    EXPECT_EQ(Canvas.TextScale, 1.0);
    // The same object, not an equal one: the canvas has no pen of its own, so a change made
    // through either side is seen by both. Later tests rely on this when they set tools on Device
    // and draw through Canvas.
    EXPECT_EQ(&Canvas.GetPen(), &Device.Pen());
}

TEST_F(CanvasTest, PrimitivesZoomThenAddTheOrigin)
{
    // The expected numbers fix two rules: halves round to the even neighbour, and the origin is
    // added after rounding. For MoveTo, x is 1.5 -> 2, then 2 + 10 = 12, and y is 4.5 -> 4, then 4
    // - 20 = -16.
    Canvas.SetZoomFactor({ 150, 100 });
    Canvas.OriginX = 10;
    Canvas.OriginY = -20;
    Canvas.MoveTo(1, 3); // 1.5 -> 2, 4.5 -> 4
    Canvas.LineTo(10, 10); // 15, 15
    Canvas.Rectangle(0, 0, 10, 10);
    Canvas.Ellipse(-10, -10, 0, 0);
    Canvas.RoundRect(0, 0, 10, 10, 4, 5); // corners zoomed without the origin: 6, 7.5 -> 8
    const std::vector<TPoint> pts { { 0, 0 }, { 2, 2 }, { 4, 0 } };
    Canvas.Polygon(pts);
    Canvas.Polyline(pts);
    EXPECT_EQ(pts[1], (TPoint { 2, 2 })); // the caller's points stay logical
    EXPECT_EQ(Calls(),
        (std::vector<std::string> { "MoveTo 12,-16", "LineTo 25,-5", "Rectangle 10,-20,25,-5",
            "Ellipse -5,-35,10,-20", "RoundRect 10,-20,25,-5 corner=6,8", "Polygon 10,-20 13,-17 16,-20",
            "Polyline 10,-20 13,-17 16,-20" }));
}

TEST_F(CanvasTest, LargeCoordinatesSaturate)
{
    Canvas.SetZoomFactor({ 400, 100 });
    Canvas.OriginX = std::numeric_limits<int32_t>::max();
    // 1000000000 * 4 does not fit in 32 bits and stops at 2147483647, and adding the largest
    // origin must not wrap it round to a negative number. The top stops at the lower limit in the
    // same way, while the right edge, 0 plus the origin, reaches the maximum exactly.
    Canvas.Rectangle(1000000000, -1000000000, 0, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "Rectangle 2147483647,-2147483648,2147483647,0" }));
}

TEST_F(CanvasTest, TextOutScalesTheFontAndPutsItBack)
{
    Canvas.SetZoomFactor({ 10, 100 });
    Canvas.TextOut(5, 5, "tiny"); // trunc(0.8) = 0: nothing drawn
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Device.Font().Size(), 8);

    Canvas.SetZoomFactor({ 200, 100 });
    Canvas.TextScale = 0.8;
    // A height of -14 reads as 11 points, but 11 points convert back to 14.67, so -15. The last
    // check therefore passes only if the height itself is put back, not the size in points.
    Device.Font().SetHeight(-14);
    Canvas.TextOut(5, 5, "big"); // 11 points * 0.8 * 2 -> trunc(17.6) = 17 points = 23 pixels
    // The font line comes first in the log, which also shows that the tiny text before it left no
    // line of any kind, not even a tool change.
    EXPECT_EQ(Device.Lines().front(), "Font name=\"Tahoma\" height=-23 color=clBlack style=none");
    EXPECT_EQ(Calls(), (std::vector<std::string> { "TextOut 10,10 \"big\"" }));
    EXPECT_EQ(Device.Font().Height(), -14);
}

TEST_F(CanvasTest, TextExtentsAreLogicalAndScaled)
{
    // The zoom of 300 % must not show in the results: three characters of 6 give 18 as at 100 %.
    // TextScale does count, and the scaled extent is cut off rather than rounded, as 11.7 -> 11
    // shows.
    Canvas.SetZoomFactor({ 300, 100 });
    EXPECT_EQ(Canvas.TextWidth("abc"), 18);
    EXPECT_EQ(Canvas.TextHeight("abc"), 13);
    Canvas.TextScale = 0.9;
    EXPECT_EQ(Canvas.TextWidth("abc"), 16); // 16.2
    EXPECT_EQ(Canvas.TextHeight("abc"), 11); // 11.7
}

TEST_F(CanvasTest, SelectionHandlesAroundTheBox)
{
    // Positions 0 to 2 run down the left side, 3 and 4 are the top and bottom middles, and 5 to 7
    // run down the right side. Corner handles lie outside the box and touch its corner. A middle
    // one is centred with whole-number division: 49 / 2 - 7 / 2 = 24 - 3 = 21, so it spans 21 to
    // 28.
    const struct {
        int32_t Position;
        const char* Call;
    } cases[] = {
        { 0, "Rectangle -7,-7,0,0" },
        { 1, "Rectangle -7,21,0,28" },
        { 2, "Rectangle -7,49,0,56" },
        { 3, "Rectangle 21,-7,28,0" },
        { 4, "Rectangle 21,49,28,56" },
        { 5, "Rectangle 49,-7,56,0" },
        { 6, "Rectangle 49,21,56,28" },
        { 7, "Rectangle 49,49,56,56" },
    };
    for (const auto& c : cases) {
        Device.Clear();
        Canvas.DrawSelectionHandle(0, 0, 49, 49, 7, c.Position, true, clBlack);
        EXPECT_EQ(Calls(), (std::vector<std::string> { c.Call })) << c.Position;
    }
    Device.Clear();
    Canvas.DrawSelectionHandle(0, 0, 49, 49, 7, 8, true, clBlack);
    Canvas.DrawSelectionHandle(0, 0, 49, 49, 7, -1, true, clBlack);
    EXPECT_TRUE(Device.Lines().empty()); // no handle at all, not one at (-100, -100)
}

TEST_F(CanvasTest, SelectionHandleKeepsItsSizeAndRestoresTheTools)
{
    Canvas.SetZoomFactor({ 200, 100 });
    Canvas.OriginX = 100;
    Canvas.OriginY = 200;
    Device.Pen().Style = psDash;
    Device.Brush().Color = clRed;
    const TPen pen = Device.Pen();
    // The box is zoomed but the handle is not. The corner 49 becomes 98, plus the origin 198 and
    // 298, and the handle then adds 7 device pixels to reach 205 and 305. Scaling the size as well
    // would give 14.
    Canvas.DrawSelectionHandle(0, 0, 49, 49, 7, 7, false, clBlue);
    EXPECT_EQ(Device.Text(),
        "Pen width=1 color=clBlue style=solid mode=copy\n"
        "Brush color=$00D0D0D0 style=solid\n"
        "Rectangle 198,298,205,305\n");
    // The whole pen is compared with the copy taken before the draw, so a style, width, colour or
    // mode left behind by the handle would be noticed.
    EXPECT_EQ(Device.Pen(), pen);
    EXPECT_EQ(Device.Brush().Color, clRed);
}

TEST_F(CanvasTest, Handle)
{
    Canvas.SetZoomFactor({ 200, 100 });
    Canvas.OriginX = 5;
    Canvas.OriginY = 5;
    // The point is the centre, and 3 is a distance in device pixels: 10 * 2 + 5 = 25, so the
    // square runs from 22 to 28 whatever the zoom.
    Canvas.DrawHandle(10, 10, 3, false, clBlack);
    EXPECT_EQ(Device.Text(),
        "Pen width=1 color=clBlack style=solid mode=copy\n"
        "Brush color=clBlack style=solid\n"
        "Rectangle 22,22,28,28\n");
    EXPECT_EQ(Device.Brush().Color, clWhite);
}

TEST_F(CanvasTest, SelectionBandFollowsTheBox)
{
    // The band covers rows -2 to 0, both ends included. Dots stand 4 pixels apart and odd rows are
    // shifted by 2, which makes a checkered pattern that starts at the band's own left edge.
    Canvas.DrawSelectionBand(0, 0, 9, 0, 2, 0, false);
    EXPECT_EQ(Pixels(),
        (std::vector<TPoint> {
            { 0, -2 }, { 4, -2 }, { 8, -2 }, { 2, -1 }, { 6, -1 }, { 0, 0 }, { 4, 0 }, { 8, 0 } }));
}

TEST_F(CanvasTest, SelectionBandAnchoredToDevicePixels)
{
    Canvas.OriginX = 1;
    Canvas.OriginY = 10;
    // The box now starts at device x = 1, yet the dots fall on multiples of 4 in even rows and
    // halfway between them in odd rows. The pattern is tied to the device, so moving the origin
    // does not shift it; only the ends of the rows change.
    Canvas.DrawSelectionBand(0, 0, 9, 0, 2, 0, true);
    EXPECT_EQ(Pixels(),
        (std::vector<TPoint> { { 4, 8 }, { 8, 8 }, { 2, 9 }, { 6, 9 }, { 10, 9 }, { 4, 10 }, { 8, 10 } }));
    Device.Clear();
    // Odd ends move inwards: X1 3 -> 4, X2 9 -> 8.
    Canvas.OriginX = 0;
    // OriginY is still 10 from the first half of the test, so this band, on the lower side, covers
    // rows 10 to 12.
    Canvas.DrawSelectionBand(3, 0, 9, 0, 2, 1, true);
    EXPECT_EQ(Pixels(), (std::vector<TPoint> { { 4, 10 }, { 8, 10 }, { 6, 11 }, { 4, 12 }, { 8, 12 } }));
}

TEST_F(CanvasTest, SelectionBandSides)
{
    // Without anchoring the first dot sits on the band's top-left pixel.
    const struct {
        // 0 is above the box, 1 below, 2 left and 3 right. The left and right bands run 6 pixels
        // past the box at both ends, from 14 to 46, so they also cover the corners.
        int32_t Side;
        TRect Band;
    } cases[] = {
        { 0, { 10, 14, 30, 20 } },
        { 1, { 10, 40, 30, 46 } },
        { 2, { 4, 14, 10, 46 } },
        { 3, { 30, 14, 36, 46 } },
    };
    for (const auto& c : cases) {
        Device.Clear();
        Canvas.DrawSelectionBand(10, 20, 30, 40, 6, c.Side, false);
        const std::vector<TPoint> pixels = Pixels();
        // An assertion rather than an expectation, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(pixels.front(), (TPoint { c.Band.Left, c.Band.Top })) << c.Side;
        for (const TPoint p : pixels)
            EXPECT_TRUE(
                p.x >= c.Band.Left && p.x <= c.Band.Right && p.y >= c.Band.Top && p.y <= c.Band.Bottom)
                << c.Side << ": " << p.x << "," << p.y;
        // The containment check alone would accept a band that stops short, so at least one dot
        // must also lie on the last row.
        EXPECT_TRUE(
            std::any_of(pixels.begin(), pixels.end(), [&](TPoint p) { return p.y == c.Band.Bottom; }));
    }
    Device.Clear();
    // A side outside 0 to 3 draws nothing and logs no tool change either.
    Canvas.DrawSelectionBand(10, 20, 30, 40, 6, 4, false);
    EXPECT_TRUE(Device.Lines().empty());
}

TEST_F(CanvasTest, SelectionBandStaysInsideTheDevice)
{
    // The device is 8 by 4 pixels and its right and bottom edges are exclusive, so x = 8 is not
    // drawn.
    TRecordingCanvas small(nullptr, { 0, 0, 8, 4 });
    PCanvas canvas(&small);
    // The band is 4000000000 pixels wide, more than a 32-bit difference can hold, and starts at
    // row -4. Clipping has to come before the walk over the dots, and the pattern must keep its
    // phase: the first visible row still starts at x = 0.
    canvas.DrawSelectionBand(-2000000000, 2, 2000000000, 2, 6, 0, true);
    EXPECT_EQ(small.Text(),
        "SetPixel 0,0 clGray\nSetPixel 4,0 clGray\nSetPixel 2,1 clGray\nSetPixel 6,1 clGray\n"
        "SetPixel 0,2 clGray\nSetPixel 4,2 clGray\n");
}

TEST_F(CanvasTest, ExclusiveOrFeedbackRestoresTheTools)
{
    Canvas.SetZoomFactor({ 200, 100 });
    Device.Pen().Width = 3;
    const TPen pen = Device.Pen();
    // The NOT-XOR pen mode makes a second identical draw erase the first, which is how feedback is
    // removed from the screen. The highlight sets its own width of 1, while the dotted calls below
    // keep the width of 3.
    Canvas.DrawHighlightRect(10, 10, 20, 20);
    EXPECT_EQ(Device.Text(),
        "Pen width=1 color=clBlack style=dash mode=notxor\n"
        "Brush color=clWhite style=solid\n"
        "Rectangle 16,16,46,46\n");
    EXPECT_EQ(Device.Pen(), pen);
    Device.Clear();
    Canvas.DrawDottedRect(0, 0, 5, 5);
    // A clear brush is set to check that the dotted line, which draws with a solid black one, puts
    // the style back.
    Device.Brush().Style = bsClear;
    Canvas.DrawDottedLine(0, 0, 5, 5);
    EXPECT_EQ(Device.Text(),
        "Pen width=3 color=clBlack style=dot mode=notxor\n"
        "Brush color=clWhite style=solid\n"
        "Rectangle 0,0,10,10\n"
        "MoveTo 0,0\n"
        "Pen width=3 color=clWhite style=dot mode=notxor\n"
        "Brush color=clBlack style=solid\n"
        "LineTo 10,10\n");
    EXPECT_EQ(Device.Pen(), pen);
    EXPECT_EQ(Device.Brush().Style, bsClear);
}

TEST_F(CanvasTest, DottedPolylineDrawsOnlyRoutes)
{
    auto route = std::make_unique<PPoints>();
    route->Add({ 1, 1 });
    // One point makes no line, so the call must leave the log without a polyline; two points are
    // the least that draw.
    Canvas.DrawDottedPolyline(*route);
    EXPECT_TRUE(Calls().empty());
    route->Add({ 5, 1 });
    Canvas.DrawDottedPolyline(*route);
    EXPECT_EQ(Calls(), (std::vector<std::string> { "Polyline 1,1 5,1" }));
}

TEST_F(CanvasTest, ModelMissingMark)
{
    Device.Font().SetName("Arial");
    Device.Font().SetSize(12);
    Device.Font().SetStyle(fsItalic);
    Device.Pen().Color = clRed;
    // The mark keeps the font's name but takes its own size and drops the italic: 12 points would
    // give a height of -16, not the -13 in the log. The radius is 13 divided by the square root of
    // 2.
    Canvas.DrawModelMissingMark(50, 60);
    // w = 6, h = 13: r = nearest(9.19) = 9; the text at (50 - 3, 60 - 6).
    EXPECT_EQ(Device.Text(),
        "Font name=\"Arial\" height=-13 color=clBlack style=none\n"
        "TextWidth \"M\" = 6\n"
        "TextHeight \"M\" = 13\n"
        "Pen width=1 color=clBlack style=solid mode=copy\n"
        "Brush color=clWhite style=solid\n"
        "Ellipse 41,51,59,69\n"
        "TextOut 47,54 \"M\"\n");
    EXPECT_EQ(Device.Font().Size(), 12);
    EXPECT_EQ(Device.Font().Style(), fsItalic);
    EXPECT_EQ(Device.Pen().Color, clRed);
}

TEST_F(CanvasTest, FontRecordRoundTrip)
{
    Device.Font().SetName("Nanum");
    Device.Font().SetSize(11);
    Device.Font().SetColor(clNavy);
    Device.Font().SetStyle(fsBold | fsStrikeOut);
    const PFontRec saved = Canvas.SaveFont();
    EXPECT_EQ(saved.Size, 11);
    // Wipes the font between saving and restoring. Without this step the checks would pass even if
    // RestoreFont did nothing.
    Device.Font() = TFont();
    Canvas.RestoreFont(saved);
    EXPECT_EQ(Device.Font().Name(), "Nanum");
    EXPECT_EQ(Device.Font().Size(), 11);
    EXPECT_EQ(Device.Font().Color(), clNavy);
    EXPECT_EQ(Device.Font().Style(), fsBold | fsStrikeOut);
}

// A node with its text, an edge leaving it, the node's handles and a drop highlight,
// at 150 % with the origin moved: the log must stay exactly as recorded.
TEST_F(CanvasTest, SmallSceneMatchesItsRecording)
{
    Canvas.SetZoomFactor({ 150, 100 });
    Canvas.OriginX = -10;
    Canvas.OriginY = -20;
    Canvas.GetPen().Color = 0x800000;
    Canvas.GetBrush().Color = 0xC4FFFF;
    Canvas.Rectangle(20, 30, 121, 81);
    Canvas.TextOut(25, 35, "Class1");
    Canvas.MoveTo(20, 45);
    Canvas.LineTo(120, 45);
    auto route = std::make_unique<PPoints>();
    // The text form is "x,y" pairs separated by semicolons, here three points with one
    // right-angled bend.
    StrToPoints("121,55;200,55;200,120", *route);
    Canvas.GetPen().Style = psDot;
    route->Draw(Canvas);
    Canvas.GetPen().Style = psSolid;
    // The four corners in the order top left, top right, bottom left, bottom right. The order
    // matters because the log is compared line by line.
    for (const int32_t position : { 0, 5, 2, 7 })
        Canvas.DrawSelectionHandle(20, 30, 120, 80, 7, position, true, clBlack);
    for (int32_t i = 0; i < route->Count(); ++i)
        Canvas.DrawHandle(route->Point(i).x, route->Point(i).y, 3, true, clBlack);
    Canvas.DrawHighlightRect(19, 29, 120, 80);
    Canvas.DrawModelMissingMark(160, 100);

    // Opened in binary so that line ends are compared as stored. The assertion below makes an
    // unreadable file fail as such, not as a mismatch against empty text.
    std::ifstream golden(MORVANE_TEST_DATA_DIR "/canvas_scene.log", std::ios::binary);
    ASSERT_TRUE(golden.good());
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(Device.Text(), expected.str());
}

} // namespace
