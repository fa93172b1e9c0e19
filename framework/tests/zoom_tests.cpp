/*
 * Checks the conversions between logical and zoomed coordinates, mostly by table. Zooming snaps to
 * the grid and then scales; unzooming scales and then snaps, so the grid applies to logical
 * coordinates both ways. Results beyond 32 bits stop at the nearest limit.
 */
#include "framework/drawing/zoom.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>

namespace {

constexpr int32_t MaxInt32 = std::numeric_limits<int32_t>::max();
constexpr int32_t MinInt32 = std::numeric_limits<int32_t>::min();

struct ZoomCase {
    ZoomFactor Zoom;
    GridFactor Grid;
    TPoint In;
    TPoint Expected;
};

using Conversion = void (*)(const ZoomFactor&, const GridFactor&, TPoint&);

void Check(Conversion convert, std::span<const ZoomCase> cases)
{
    for (const ZoomCase& c : cases) {
        // The conversion writes into its argument, so a copy keeps c.In for the message.
        TPoint p = c.In;
        convert(c.Zoom, c.Grid, p);
        EXPECT_EQ(p, c.Expected) << c.Zoom.Numerator << "/" << c.Zoom.Denominator << " grid " << c.Grid.Width
                                 << "/" << c.Grid.Height << " on " << c.In.x << "," << c.In.y;
    }
}

TEST(Zoom, ZoomXY)
{
    // Halves round to the even neighbour. With a zero denominator the result is the limit with the
    // value's sign, or 0 when the product is 0.
    const ZoomCase cases[] = {
        { DefaultZoom, NoGrid, { 123, -45 }, { 123, -45 } },
        { { 150, 100 }, { 5, 5 }, { 7, -7 }, { 8, -8 } }, // snap to (5, -5); 7.5 -> 8, -7.5 -> -8
        { { 50, 100 }, NoGrid, { 5, 3 }, { 2, 2 } }, // 2.5 -> 2, 1.5 -> 2
        { { 200, 100 }, { 10, 4 }, { 19, 7 }, { 20, 8 } },
        { { 100, 100 }, { 0, -3 }, { 19, 7 }, { 19, 7 } }, // steps below 1 act as 1
        { { 300, 100 }, NoGrid, { MaxInt32, MinInt32 }, { MaxInt32, MinInt32 } }, // saturates
        { { 100, 0 }, NoGrid, { 5, -5 }, { MaxInt32, MinInt32 } },
        { { 0, 0 }, NoGrid, { 5, 0 }, { 0, 0 } },
    };
    Check(ZoomPoint, cases);
}

TEST(Zoom, UnzoomXY)
{
    // In the last row 100000 * 1000000 = 10^11 is far above the 32-bit limit, so x saturates.
    const ZoomCase cases[] = {
        { DefaultZoom, NoGrid, { 123, -45 }, { 123, -45 } },
        { { 200, 100 }, { 5, 5 }, { 23, 23 }, { 10, 10 } }, // 11.5 -> 12, snapped to 10
        { { 200, 100 }, { 5, 5 }, { -23, -27 }, { -10, -10 } }, // toward zero: -12 and -14 -> -10
        { { 150, 100 }, NoGrid, { 3, 9 }, { 2, 6 } },
        { { 100, 100 }, { -1, 0 }, { 7, 8 }, { 7, 8 } },
        { { 0, 100 }, NoGrid, { 5, -5 }, { MaxInt32, MinInt32 } },
        { { 1, 1000000 }, NoGrid, { 100000, 0 }, { MaxInt32, 0 } },
    };
    Check(UnzoomPoint, cases);
}

TEST(Zoom, RectanglesConvertBothCorners)
{
    TRect r { 10, 20, 31, 41 };
    ZoomRect({ 200, 100 }, { 10, 10 }, r);
    EXPECT_EQ(r, (TRect { 20, 40, 60, 80 }));
    // 31 was snapped to 30 before it became 60, so the way back gives 30: the grid drops the
    // remainder.
    UnzoomRect({ 200, 100 }, NoGrid, r);
    EXPECT_EQ(r, (TRect { 10, 20, 30, 40 }));
}

TEST(Zoom, IdentityAtDefaultZoomWithoutGrid)
{
    for (const int32_t v : { MinInt32, -1, 0, 1, 99, MaxInt32 }) {
        int32_t x = v, y = v;
        ZoomXY(DefaultZoom, NoGrid, x, y);
        EXPECT_EQ(x, v);
        EXPECT_EQ(y, v);
        UnzoomXY(DefaultZoom, NoGrid, x, y);
        EXPECT_EQ(x, v);
        EXPECT_EQ(y, v);
    }
}

} // namespace
