/*
 * Checks the arithmetic behind the diagram map without any window. PlanDiagramMap joins the steps:
 * the extent to show, the map size for it, the scale in percent and the viewport at that scale.
 * The other functions limit a drag of the viewport and turn it into an editor scroll.
 */
#include "diagrams/frames/diagram_map_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagramMapGeometryTest, TheMapIs200PixelsUpTo20000AndAHundredthBeyond)
{
    // The longer side gets 200 and the shorter one follows in proportion, rounded to the nearest:
    // 400 * 200 / 600 gives 133 and 300 * 200 / 900 gives 67. An extent of 0 x 0 counts as a
    // square instead of dividing by zero.
    const struct {
        int32_t Width;
        int32_t Height;
        TPoint Size;
    } cases[] = {
        { 30000, 15000, { 300, 150 } },
        { 15000, 30000, { 150, 300 } },
        { 20000, 10000, { 200, 100 } },
        { 20001, 20001, { 200, 200 } },
        { 600, 400, { 200, 133 } },
        { 400, 600, { 133, 200 } },
        { 500, 500, { 200, 200 } },
        { 300, 900, { 67, 200 } },
        { 0, 0, { 200, 200 } },
        { 0, 500, { 0, 200 } },
    };
    for (const auto& row : cases) {
        const TPoint size = MapSize(row.Width, row.Height);
        EXPECT_EQ(size.x, row.Size.x) << row.Width << " x " << row.Height;
        EXPECT_EQ(size.y, row.Size.y) << row.Width << " x " << row.Height;
    }
}

TEST(DiagramMapGeometryTest, TheExtentReachesPastTheDrawingOrToTheVisibleAreaWithinThePaintBox)
{
    // Each side takes the larger of drawing plus 100 and visible area, then stops at the paint
    // box: 400 + 100 stays under 800, 1400 + 100 gives 1500, and 4950 + 100 is cut to 5000.
    EXPECT_EQ(MapExtent({ 10, 10, 400, 300 }, { 0, 0, 800, 600 }, 5000, 5000), (TRect { 0, 0, 800, 600 }));
    EXPECT_EQ(MapExtent({ 10, 10, 1400, 300 }, { 0, 0, 800, 600 }, 5000, 5000), (TRect { 0, 0, 1500, 600 }));
    EXPECT_EQ(
        MapExtent({ 10, 10, 4950, 4990 }, { 0, 0, 800, 600 }, 5000, 5000), (TRect { 0, 0, 5000, 5000 }));
}

TEST(DiagramMapGeometryTest, ScaleAndViewport)
{
    // 1900 + 100 and 900 + 100 give the extent, 200 * 100 / 2000 the scale of 10, and 10 % of the
    // visible area the viewport.
    const TDiagramMapPlan plan = PlanDiagramMap({ 0, 0, 1900, 900 }, { 500, 200, 1300, 800 }, 5000, 5000);
    EXPECT_EQ(plan.Extent, (TRect { 0, 0, 2000, 1000 }));
    EXPECT_EQ(plan.Width, 200);
    EXPECT_EQ(plan.Height, 100);
    EXPECT_EQ(plan.Scale, 10);
    EXPECT_EQ(plan.Viewport, (TRect { 50, 20, 130, 80 }));
    // A tiny map of a huge diagram keeps a scale of at least 1 %; an empty extent divides by 1.
    EXPECT_EQ(MapScale(200, 100000), 1);
    EXPECT_EQ(MapScale(200, 0), 20000);
}

TEST(DiagramMapGeometryTest, TheViewportStaysWithinTheZoomedDiagram)
{
    // Zoom 100, drawing area 2000 x 1000 at scale 10: the viewport may reach 200 x 100.
    const int32_t right = MapViewportLimit(100, 2000, 10);
    const int32_t bottom = MapViewportLimit(100, 1000, 10);
    EXPECT_EQ(right, 200);
    EXPECT_EQ(bottom, 100);
    const TRect viewport { 50, 20, 130, 80 };
    // From 50,20 the viewport can go back by 50 and 20 at most. Forward it has 200 - 130 = 70 and
    // 100 - 80 = 20.
    const struct {
        int32_t Dx;
        int32_t Dy;
        TPoint Move;
    } cases[] = {
        { 10, 5, { 10, 5 } },
        { -80, -30, { -50, -20 } },
        { 100, 50, { 70, 20 } },
        { 0, 0, { 0, 0 } },
    };
    for (const auto& row : cases)
        EXPECT_EQ(ClampViewportMove(viewport, row.Dx, row.Dy, right, bottom), row.Move)
            << row.Dx << ", " << row.Dy;
    EXPECT_EQ(MapViewportLimit(200, 2000, 10), 400) << "the zoom widens the reach";
    // A viewport larger than the diagram keeps its top-left corner at the origin.
    EXPECT_EQ(ClampViewportMove({ 0, 0, 300, 150 }, 5, 5, 200, 100), (TPoint { 0, 0 }));
}

TEST(DiagramMapGeometryTest, MapMovesBecomeEditorScrolls)
{
    EXPECT_EQ(MapToEditorDistance(7, 10), 70);
    EXPECT_EQ(MapToEditorDistance(-7, 10), -70);
    // 300 / 7 is 42.86, and the fraction is dropped. A scale of 0 below counts as 1.
    EXPECT_EQ(MapToEditorDistance(3, 7), 42);
    EXPECT_EQ(MapToEditorDistance(5, 0), 500);
}

} // namespace
