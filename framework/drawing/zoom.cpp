/*
 * Scales coordinates between logical and device units, snapping on the logical side in both
 * directions: before scaling in ZoomXY, after dividing in UnzoomXY. The point and rectangle forms
 * pass each corner through these two.
 */
#include "framework/drawing/zoom.h"

#include "framework/drawing/plane_geometry.h"

namespace {

// Remainder truncated toward zero, so negative values snap toward zero too.
int32_t Snap(int32_t v, int32_t step)
{
    // Also keeps a step of 0 out of the remainder below.
    if (step <= 1)
        return v;
    return v - v % step;
}

} // namespace

void ZoomXY(const ZoomFactor& zoom, const GridFactor& grid, int32_t& x, int32_t& y)
{
    const double f = zoom.Scale();
    // With 17, a step of 5 and 150 %, 17 snaps to 15, and 22.5 rounds to 22. UnzoomXY turns 22
    // into 14.67, then 15.
    x = SaturatedRound(Snap(x, grid.Width) * f);
    y = SaturatedRound(Snap(y, grid.Height) * f);
}

void ZoomPoint(const ZoomFactor& zoom, const GridFactor& grid, TPoint& point)
{
    ZoomXY(zoom, grid, point.x, point.y);
}

void ZoomRect(const ZoomFactor& zoom, const GridFactor& grid, TRect& rect)
{
    ZoomXY(zoom, grid, rect.Left, rect.Top);
    ZoomXY(zoom, grid, rect.Right, rect.Bottom);
}

void UnzoomXY(const ZoomFactor& zoom, const GridFactor& grid, int32_t& x, int32_t& y)
{
    const double f = zoom.Scale();
    x = Snap(SaturatedRound(x / f), grid.Width);
    y = Snap(SaturatedRound(y / f), grid.Height);
}

void UnzoomPoint(const ZoomFactor& zoom, const GridFactor& grid, TPoint& point)
{
    UnzoomXY(zoom, grid, point.x, point.y);
}

void UnzoomRect(const ZoomFactor& zoom, const GridFactor& grid, TRect& rect)
{
    UnzoomXY(zoom, grid, rect.Left, rect.Top);
    UnzoomXY(zoom, grid, rect.Right, rect.Bottom);
}
