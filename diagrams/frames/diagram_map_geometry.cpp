/*
 * Integer arithmetic that turns an editor's drawing, visible area and paint box into the plan of a
 * small map, and map moves back into editor distances. PlanDiagramMap chains the steps: extent,
 * then size, then scale, then viewport. The functions keep no state.
 */
#include "diagrams/frames/diagram_map_geometry.h"

#include "platform/rtl/conversions.h"

#include <algorithm>

namespace {

constexpr int32_t kMargin = 100;
constexpr int32_t kSmallMapSide = 200;
constexpr int32_t kLargeExtent = 20000;

} // namespace

TRect MapExtent(
    const TRect& drawingBox, const TRect& visibleRect, int32_t paintBoxWidth, int32_t paintBoxHeight)
{
    // Drawing right 500, visible right 800, paint box 2000: max(600, 800) = 800, within the box.
    return { 0, 0, std::min(std::max(drawingBox.Right + kMargin, visibleRect.Right), paintBoxWidth),
        std::min(std::max(drawingBox.Bottom + kMargin, visibleRect.Bottom), paintBoxHeight) };
}

TPoint MapSize(int32_t extentWidth, int32_t extentHeight)
{
    // An empty extent would divide by zero below.
    const int32_t width = std::max(extentWidth, 1);
    const int32_t height = std::max(extentHeight, 1);
    const int32_t longer = std::max(width, height);
    const int32_t side = longer <= kLargeExtent ? kSmallMapSide : longer / 100;
    const double ratio = static_cast<double>(width) / height;
    // 1000 by 400 has ratio 2.5, so 200 by 80; a longer side of 30,000 gives 300.
    if (ratio > 1)
        return { side, RoundHalfEven(side / ratio) };
    return { RoundHalfEven(side * ratio), side };
}

int32_t MapScale(int32_t mapWidth, int32_t extentWidth)
{
    // 200 map pixels for 1000 give 20. The height plays no part, so one scale serves both axes.
    return std::max(mapWidth * 100 / std::max(extentWidth, 1), 1);
}

TRect ScaleToMap(const TRect& rect, int32_t scale)
{
    return { rect.Left * scale / 100, rect.Top * scale / 100, rect.Right * scale / 100,
        rect.Bottom * scale / 100 };
}

TDiagramMapPlan PlanDiagramMap(
    const TRect& drawingBox, const TRect& visibleRect, int32_t paintBoxWidth, int32_t paintBoxHeight)
{
    TDiagramMapPlan plan;
    plan.Extent = MapExtent(drawingBox, visibleRect, paintBoxWidth, paintBoxHeight);
    const TPoint size = MapSize(plan.Extent.Right - plan.Extent.Left, plan.Extent.Bottom - plan.Extent.Top);
    plan.Width = size.x;
    plan.Height = size.y;
    plan.Scale = MapScale(plan.Width, plan.Extent.Right - plan.Extent.Left);
    plan.Viewport = ScaleToMap(visibleRect, plan.Scale);
    return plan;
}

int32_t MapViewportLimit(int32_t zoomPercent, int32_t diagramSize, int32_t scale)
{
    // Multiplied in 64 bits against overflow: 150 % of 1000 is 1500, at scale 20 it is 300.
    return static_cast<int32_t>(int64_t { zoomPercent } * diagramSize / 100 * scale / 100);
}

// Right 180, limit 200, dx 50: cut to 20. With Left 0, Right 250 and the same limit, -50 is raised
// back to 0.
TPoint ClampViewportMove(
    const TRect& viewport, int32_t dx, int32_t dy, int32_t limitRight, int32_t limitBottom)
{
    dx = std::min(dx, limitRight - viewport.Right);
    dy = std::min(dy, limitBottom - viewport.Bottom);
    // The top-left corner wins over the far edges when the viewport is larger than the limit.
    dx = std::max(dx, -viewport.Left);
    dy = std::max(dy, -viewport.Top);
    return { dx, dy };
}

int32_t MapToEditorDistance(int32_t distance, int32_t scale)
{
    return distance * 100 / std::max(scale, 1);
}
