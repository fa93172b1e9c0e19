/*
 * Checks integer plane geometry on points, segments and rectangles against answers worked out by
 * hand. The larger groups are tables run through a loop that prints the input or a reason, so a
 * failing row can be found. y grows downward, so the bottom edge has the greater y and a positive
 * angle turns upward on the screen. Several cases sit at the ends of the 32-bit range, where a sum
 * or difference of two coordinates no longer fits int32_t. The tests share constants and case
 * types but no mutable state.
 */
#include "framework/drawing/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

// Serves the tables of both border functions, since they take the same box and point and differ in
// the rule that gives Expected.
struct BorderCase {
    TRect R;
    TPoint P;
    TPoint Expected;
};

TEST(PlaneGeometry, BorderCrossing)
{
    // The centre c is (50, 25), and a far P is answered by the place where the line from c to P
    // leaves the box. For (60, 200) the bottom edge lies 25 below c, so x = 50 + 10 * 25 / 175 =
    // 51.43.
    const TRect r { 0, 0, 100, 50 };
    const BorderCase cases[] = {
        { r, { 200, 25 }, { 100, 25 } }, // same row as the centre: rectilinear rule
        { r, { 150, 75 }, { 100, 50 } }, // the left candidate lies outside the c-P box
        { r, { 52, 26 }, { 50, 25 } }, // inside near the centre: the centre
        { r, { -50, -25 }, { 0, 0 } }, { r, { 50, -100 }, { 50, 0 } },
        { r, { 60, 200 }, { 51, 50 } }, // top (49, 0) is left of c; bottom 51.43 -> 51
    };
    for (const BorderCase& c : cases)
        EXPECT_EQ(GetBorderCrossing(c.R, c.P), c.Expected) << c.P.x << "," << c.P.y;
}

TEST(PlaneGeometry, BorderCrossingNeverAnswersTheEmptyPoint)
{
    // A box given with its corners swapped leaves the rectilinear rule without an
    // answer; the crossing falls back to the centre.
    const TRect swapped { 100, 0, 0, 50 };
    // P shares the centre's column, (100 + 0) / 2 = 50, which selects the rectilinear rule. No x
    // satisfies 100 <= x <= 0 and y = 500 is outside the rows, so that rule finds nothing.
    EXPECT_EQ(GetRectilinearBorderPoint(swapped, { 50, 500 }), NoBorderPoint);
    EXPECT_EQ(GetBorderCrossing(swapped, { 50, 500 }), (TPoint { 50, 25 }));
}

TEST(PlaneGeometry, BorderCrossingWithHugeSlopes)
{
    // The centre comes out at (0, 0), because the corner sums are -1 and halving goes toward zero.
    const TRect r { Min32 + 10, Min32 + 10, Max32 - 10, Max32 - 10 };
    // The slope is just under 1, so the crossing falls next to a corner; the test asks for a point
    // within the box, edges included, and not for an exact pixel.
    EXPECT_TRUE(IsPointInRect(r, GetBorderCrossing(r, { Max32, Max32 - 1 })));
    // The side candidates lie some 2^62 away and must not be converted.
    EXPECT_EQ(GetBorderCrossing(r, { 1, Max32 }), (TPoint { 1, Max32 - 10 }));
}

TEST(PlaneGeometry, RectilinearBorderPoint)
{
    // The column rule comes first: with x in 0..100, both ends included, P goes to the top edge if
    // it is above the box and otherwise to the bottom. Then the row rule does the same for the
    // left and right edges.
    const TRect r { 0, 0, 100, 50 };
    const BorderCase cases[] = {
        { r, { 150, 80 }, NoBorderPoint }, // off every edge's extension
        { r, { 150, 50 }, { 100, 50 } }, // on the bottom edge's line
        { r, { 40, 200 }, { 40, 50 } },
        { r, { 40, -7 }, { 40, 0 } },
        { r, { -9, 20 }, { 0, 20 } },
        { r, { 60, 20 }, { 60, 50 } }, // inside: rule 1 already sends it to the bottom
        { r, { 0, -30 }, { 0, 0 } }, // on the left edge's line
        { r, { -30, 0 }, { 0, 0 } },
    };
    for (const BorderCase& c : cases)
        EXPECT_EQ(GetRectilinearBorderPoint(c.R, c.P), c.Expected) << c.P.x << "," << c.P.y;
}

TEST(PlaneGeometry, ARealBorderPointAtTheSentinelIsTellable)
{
    // Column -100 meets the top edge at (-100, -100), which is the value of NoBorderPoint itself.
    // A caller comparing with the sentinel would take this for a miss, so the returned bool has to
    // decide.
    TPoint border;
    EXPECT_TRUE(TryGetRectilinearBorderPoint({ -100, -100, 0, 0 }, { -100, -300 }, border));
    EXPECT_EQ(border, NoBorderPoint);
    EXPECT_FALSE(TryGetRectilinearBorderPoint({ 0, 0, 100, 50 }, { 150, 80 }, border));
}

TEST(PlaneGeometry, PointNearness)
{
    // The second point minus the first must lie in -5 <= d < 5 on both axes, so +5 fails while -5
    // passes.
    EXPECT_FALSE(IsPointNear({ 10, 10 }, { 15, 10 }, 5));
    EXPECT_TRUE(IsPointNear({ 10, 10 }, { 5, 10 }, 5));
    // The axes are tested separately: offsets 4 and -4 pass although the straight distance is
    // 5.66.
    EXPECT_TRUE(ArePointsClose({ 10, 10 }, { 14, 6 }));
    EXPECT_FALSE(ArePointsClose({ 10, 10 }, { 10, 15 }));
    // The true difference is -4294967295. In 32 bits it would wrap to 1 and look near, so the
    // comparison needs a wider type.
    EXPECT_FALSE(IsPointNear({ Max32, Max32 }, { Min32, Min32 }, 5));
    EXPECT_TRUE(IsPointNear({ Max32, Max32 }, { Max32, Max32 }, 5));
}

TEST(PlaneGeometry, PointNearSegment)
{
    // With no length there is no direction to measure from, so a square of 5 on each side applies.
    // Unlike IsPointNear it includes both ends, and its corner (15, 15) passes at a distance of
    // 7.07.
    const TRect zero { 10, 10, 10, 10 };
    for (int dx = -5; dx <= 5; ++dx)
        for (int dy = -5; dy <= 5; ++dy)
            EXPECT_TRUE(IsPointNearSegment(zero, { 10 + dx, 10 + dy })) << dx << "," << dy;
    EXPECT_FALSE(IsPointNearSegment(zero, { 16, 10 }));

    const TRect diagonal { 0, 0, 100, 100 };
    EXPECT_TRUE(IsPointNearSegment(diagonal, { 50, 50 }));
    EXPECT_TRUE(IsPointNearSegment(diagonal, { 53, 47 })); // 4.24 from the line
    EXPECT_FALSE(IsPointNearSegment(diagonal, { 54, 46 })); // 5.66 from the line
    EXPECT_TRUE(IsPointNearSegment(diagonal, { 103, 103 })); // 4.24 beyond the end
    EXPECT_FALSE(IsPointNearSegment(diagonal, { 104, 104 }));
    // The limit itself is inclusive: 5 passes and 6 fails. The segment is 4294967295 long, so its
    // length does not fit int32_t and its square is close to 2^64.
    EXPECT_FALSE(IsPointNearSegment({ Min32, 0, Max32, 0 }, { 0, 6 }));
    EXPECT_TRUE(IsPointNearSegment({ Min32, 0, Max32, 0 }, { 0, 5 }));
}

TEST(PlaneGeometry, Collinear)
{
    // The test has a tolerance: the middle point may lie 2 off a line of length 100, but not 20.
    EXPECT_TRUE(AreCollinear({ 0, 0 }, { 50, 2 }, { 100, 0 }));
    EXPECT_FALSE(AreCollinear({ 0, 0 }, { 50, 20 }, { 100, 0 }));
    EXPECT_TRUE(AreCollinear({ 0, 0 }, { 100, 0 }, { 50, 0 })); // C between A and B
}

TEST(PlaneGeometry, SegmentToRect)
{
    // An axis-parallel segment would give an empty rectangle, so it is widened by one across its
    // direction: x = 10 becomes 9..11. Its length is kept and the ends are put in order. An
    // oblique segment gives its plain bounding box.
    EXPECT_EQ(SegmentToRect({ 10, 30 }, { 10, 5 }), (TRect { 9, 5, 11, 30 }));
    EXPECT_EQ(SegmentToRect({ 30, 10 }, { 5, 10 }), (TRect { 5, 9, 30, 11 }));
    EXPECT_EQ(SegmentToRect({ 30, 0 }, { 5, 10 }), (TRect { 5, 0, 30, 10 }));
}

struct IntersectCase {
    TRect R;
    TPoint E1, E2;
    bool Expected;
    const char* Why;
};

TEST(PlaneGeometry, SegmentIntersectsRect)
{
    // Right and bottom edges are excluded here. A vertical segment at x = 10 becomes 9..11 and
    // shares column 9 with an R of 0..10; at x = 11 it becomes 10..12 and shares none. For the
    // diagonal y = x, a corner's distance is |x - y| / sqrt(2), so (10, 8) gives 1.41 and misses
    // the band.
    const IntersectCase cases[] = {
        // Axis-parallel: the thin rectangle covers the pixel columns x - 1 and x.
        { { 0, 0, 10, 10 }, { 10, 5 }, { 10, 50 }, true, "vertical, column 9 in R" },
        { { 0, 0, 10, 10 }, { 11, 5 }, { 11, 50 }, false, "vertical, thin covers 10 and 11" },
        { { 12, 0, 20, 10 }, { 11, 5 }, { 11, 50 }, false, "vertical, R starts right of it" },
        { { 11, 0, 20, 10 }, { 11, 5 }, { 11, 50 }, true, "vertical, column 11" },
        { { 0, 0, 10, 10 }, { 5, 10 }, { 5, 40 }, false, "vertical, starts at R's excluded bottom" },
        { { 0, 0, 10, 10 }, { -20, 3 }, { 0, 3 }, false, "horizontal, ends at R's left edge" },
        { { 0, 0, 10, 10 }, { -20, 3 }, { 1, 3 }, true, "horizontal, reaches column 0" },
        { { 5, 5, 5, 20 }, { 0, 10 }, { 50, 10 }, false, "empty R" },
        { { 0, 20, 10, 0 }, { 5, 10 }, { 5, 40 }, true, "R given with swapped corners" },
        // Oblique: the segment widened by one pixel on each side.
        { { 40, 40, 60, 60 }, { 0, 0 }, { 100, 100 }, true, "diagonal through the box" },
        { { 40, 40, 60, 60 }, { 0, 100 }, { 100, 0 }, true, "other diagonal" },
        { { 0, 50, 40, 100 }, { 0, 0 }, { 100, 100 }, false, "corner (40,50) is 7.07 from the line" },
        { { 10, 0, 20, 10 }, { 0, 0 }, { 100, 100 }, true, "corner (10,10) on the line" },
        { { 10, 0, 20, 9 }, { 0, 0 }, { 100, 100 }, true, "corner (10,9) is 0.71 from the line" },
        { { 10, 0, 20, 8 }, { 0, 0 }, { 100, 100 }, false, "corner (10,8) is 1.41 from the line" },
        { { 101, 101, 110, 110 }, { 0, 0 }, { 100, 100 }, false, "beyond the end: no caps" },
        { { 0, 0, 10, 10 }, { 20, 0 }, { 30, 40 }, false, "beside the segment" },
        { { 0, 0, 100, 100 }, { 20, 30 }, { 40, 60 }, true, "segment inside R" },
        { { 0, 0, 100, 100 }, { -1000, 5 }, { 1000, 6 }, true, "long, shallow, crossing" },
        { { 0, 10, 100, 20 }, { 0, 0 }, { 50, 1 }, false, "shallow, above R" },
        { { 0, 0, 9, 9 }, { 10, 0 }, { 0, 10 }, true, "anti-diagonal across the box" },
    };
    for (const IntersectCase& c : cases)
        EXPECT_EQ(SegmentIntersectsRect(c.R, c.E1, c.E2), c.Expected) << c.Why;
}

TEST(PlaneGeometry, ObliqueBandIsOnePixelEachSide)
{
    // Single pixels beside the line y = x: a pixel square within 1 of the line meets
    // the band, the next one out does not, and an empty rectangle on the line neither.
    const TPoint e1 { 0, 0 }, e2 { 100, 100 };
    EXPECT_TRUE(SegmentIntersectsRect({ 50, 50, 51, 51 }, e1, e2));
    // The nearest corner is (52, 51), hence 1 / sqrt(2) = 0.71.
    EXPECT_TRUE(SegmentIntersectsRect({ 52, 50, 53, 51 }, e1, e2)); // 0.71 away
    EXPECT_FALSE(SegmentIntersectsRect({ 53, 50, 54, 51 }, e1, e2)); // 1.41 away
    // The same two pixels mirrored across the line, so that a band widened on one side alone would
    // be noticed.
    EXPECT_TRUE(SegmentIntersectsRect({ 50, 52, 51, 53 }, e1, e2));
    EXPECT_FALSE(SegmentIntersectsRect({ 50, 53, 51, 54 }, e1, e2));
    EXPECT_FALSE(SegmentIntersectsRect({ 50, 50, 50, 60 }, e1, e2));
}

TEST(PlaneGeometry, RectilinearCorner)
{
    // The corner takes the greater y and the x of the point with the smaller y, so it hangs below
    // on the screen. With equal y it coincides with the second point.
    EXPECT_EQ(RectilinearCorner({ 0, 0 }, { 10, 20 }), (TPoint { 0, 20 }));
    EXPECT_EQ(RectilinearCorner({ 0, 20 }, { 10, 0 }), (TPoint { 10, 20 }));
    EXPECT_EQ(RectilinearCorner({ 0, 5 }, { 10, 5 }), (TPoint { 10, 5 }));
}

// Alpha is added to the direction from A to B, and R is the length. Expected is an offset from A,
// not a position.
struct PolarCase {
    TPoint A, B;
    double Alpha, R;
    TPoint Expected;
};

TEST(PlaneGeometry, PolarOffset)
{
    // When A and B coincide the base direction is to the right. A length of 20.5 gives 20 in
    // either sign, and 10 along the diagonal is 7.07 on each axis, giving 7.
    constexpr double pi = std::numbers::pi;
    const PolarCase cases[] = {
        { { 0, 0 }, { 0, 0 }, pi / 2, 30, { 0, -30 } }, // straight up on the screen
        { { 0, 0 }, { 0, 0 }, 0, 30, { 30, 0 } },
        { { 0, 0 }, { 100, 0 }, 0, 20, { 20, 0 } }, // along A->B
        { { 100, 0 }, { 0, 0 }, 0, 20.5, { -20, 0 } }, // leftwards
        { { 0, 0 }, { 0, 100 }, 0, 20.5, { 0, 20 } }, // down the screen
        { { 0, 100 }, { 0, 0 }, 0, 20.5, { 0, -20 } }, // up the screen
        { { 0, 0 }, { 100, 0 }, pi / 2, 20.5, { 0, -20 } }, // a quarter turn counter-clockwise
        { { 0, 0 }, { 100, 0 }, -pi / 2, 20.5, { 0, 20 } },
        { { 10, 10 }, { 20, 20 }, 0, 10, { 7, 7 } },
    };
    for (const PolarCase& c : cases)
        EXPECT_EQ(PolarOffset(c.A, c.B, c.Alpha, c.R), c.Expected)
            << c.A.x << "," << c.A.y << " -> " << c.B.x << "," << c.B.y;
}

TEST(PlaneGeometry, AngleAndDistanceRoundTripThroughPolarOffset)
{
    // The places lie on both sides of the segment, and (40, 170) lies behind its start.
    const TRect segment { 100, 100, 200, 150 };
    const TPoint places[] = { { 130, 60 }, { 40, 170 }, { 220, 100 }, { 100, 180 } };
    for (const TPoint p : places) {
        double angle = 0, distance = 0;
        GetAngleAndDistance(segment, p, angle, distance);
        const TPoint o = PolarOffset({ 100, 100 }, { 200, 150 }, angle, distance);
        // PolarOffset returns whole pixels, so the start is added back and one pixel of error is
        // allowed.
        EXPECT_NEAR(100 + o.x, p.x, 1) << p.x << "," << p.y;
        EXPECT_NEAR(100 + o.y, p.y, 1) << p.x << "," << p.y;
    }
    double angle = 0, distance = 0;
    GetAngleAndDistance({ 0, 0, 10, 0 }, { 0, 5 }, angle, distance);
    EXPECT_DOUBLE_EQ(distance, 5);
    // Straight below the start the run is 0, and 0.00001 stands in for it in the division. The
    // result is about 0.000002 short of a quarter turn, which the tolerance of 1e-12 can tell from
    // an exact one. It is negative because the point lies below.
    EXPECT_NEAR(angle, -std::atan(5 / 0.00001), 1e-12);
}

TEST(PlaneGeometry, Distances)
{
    EXPECT_DOUBLE_EQ(PointDistance({ 0, 0 }, { 3, 4 }), 5);
    // A 32-bit subtraction would wrap to -1 and give a distance of 1.
    EXPECT_DOUBLE_EQ(PointDistance({ Min32, 0 }, { Max32, 0 }), 4294967295.0);
    // Horizontal segment, ends in either order.
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 100, 0 }, { 0, 0 }, { 50, 3 }), 3);
    // Past an end the distance runs to that end point: 3 beyond and 4 aside make 5.
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 100, 0 }, { 0, 0 }, { 103, 4 }), 5);
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 0, 0 }, { 100, 0 }, { -3, -4 }), 5);
    // Vertical.
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 100, 100 }, { 100, 0 }, { 100, 3 }), 0);
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 100, 0 }, { 100, 100 }, { 97, 104 }), 5);
    EXPECT_DOUBLE_EQ(DistanceToAxisSegment({ 100, 0 }, { 100, 100 }, { 90, 50 }), 10);
}

TEST(PlaneGeometry, Rectangles)
{
    int32_t x1 = 10, y1 = 0, x2 = 0, y2 = 10;
    // Each axis is put in order by itself: x is swapped here while y stays.
    NormalizeRect(x1, y1, x2, y2);
    EXPECT_EQ((TRect { x1, y1, x2, y2 }), (TRect { 0, 0, 10, 10 }));
    EXPECT_EQ(CombineRects({ 0, 5, 10, 20 }, { -5, 8, 7, 30 }), (TRect { -5, 5, 10, 30 }));
    EXPECT_EQ(RectCenter({ 0, 0, 101, 51 }), (TPoint { 50, 25 }));
    EXPECT_EQ(RectCenter({ -101, -51, 0, 0 }), (TPoint { -50, -25 })); // toward zero
    // The sum of two Max32 coordinates wraps to -2 in 32 bits, which would put the centre at -1.
    EXPECT_EQ(RectCenter({ Max32, Max32, Max32, Max32 }), (TPoint { Max32, Max32 }));
    // Right and bottom edges count as inside here, unlike in SegmentIntersectsRect.
    EXPECT_TRUE(IsPointInRect({ 0, 0, 10, 10 }, { 10, 10 }));
    EXPECT_FALSE(IsPointInRect({ 0, 0, 10, 10 }, { 11, 10 }));
}

TEST(PlaneGeometry, SaturatingConversions)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(SaturatedRound(2.5), 2);
    EXPECT_EQ(SaturatedRound(-2.5), -2);
    EXPECT_EQ(SaturatedRound(3.5), 4);
    // Converting a double beyond the target's range is undefined in C++, so the value is clamped
    // first; NaN, which has no nearest end, becomes 0.
    EXPECT_EQ(SaturatedRound(1e300), Max32);
    EXPECT_EQ(SaturatedRound(-1e300), Min32);
    EXPECT_EQ(SaturatedRound(std::nan("")), 0);
    EXPECT_EQ(SaturatedTrunc(-0.9), 0);
    EXPECT_EQ(SaturatedTrunc(1e20), Max32);
}

} // namespace
