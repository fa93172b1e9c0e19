/*
 * Keeps the rectangle of a box-shaped view and changes it for sizing, moving, arranging and
 * selection drawing. Positions and sizes pass through StoredViewCoordinate before they are stored,
 * and sizes are then raised to the minimums. Right and bottom are not stored but derived from
 * position and size, with sums in 64 bits so that large coordinates cannot wrap.
 */
#include "framework/views/node_view.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/view_limits.h"
#include "platform/rtl/conversions.h"

#include <algorithm>

MORVANE_DEFINE_CLASS(PNodeView, PView)

int32_t PNodeView::GetRight() const
{
    // The corner is inclusive: left 10 and width 50 give right 59.
    return Saturate(int64_t { FLeft } + FWidth - 1);
}

int32_t PNodeView::GetBottom() const
{
    return Saturate(int64_t { FTop } + FHeight - 1);
}

void PNodeView::SetLeft(int32_t x)
{
    FLeft = StoredViewCoordinate(x);
}

void PNodeView::SetTop(int32_t y)
{
    FTop = StoredViewCoordinate(y);
}

void PNodeView::SetWidth(int32_t w)
{
    if (w == FWidth)
        return;
    // The minimum is applied last, so it wins over the stored-coordinate limit.
    FWidth = std::max(StoredViewCoordinate(w), FMinWidth);
}

void PNodeView::SetHeight(int32_t h)
{
    if (h == FHeight)
        return;
    FHeight = std::max(StoredViewCoordinate(h), FMinHeight);
}

void PNodeView::SetRight(int32_t x)
{
    // The left edge stays and the width changes: with left 10, a right of 59 gives width 50.
    SetWidth(Saturate(int64_t { x } - FLeft + 1));
}

void PNodeView::SetBottom(int32_t y)
{
    SetHeight(Saturate(int64_t { y } - FTop + 1));
}

void PNodeView::MoveTo(PCanvas& canvas, int32_t left, int32_t top)
{
    // Going through Move instead of SetLeft and SetTop is what carries the sub-views along.
    Move(canvas, Saturate(int64_t { left } - FLeft), Saturate(int64_t { top } - FTop));
}

void PNodeView::SetMinWidth(int32_t m)
{
    if (m == FMinWidth)
        return;
    FMinWidth = m;
    // Raising the minimum widens a narrower view at once; lowering it leaves the width alone.
    // SetWidth is virtual, so derived views take part in the change.
    if (FWidth < m)
        SetWidth(m);
}

void PNodeView::SetMinHeight(int32_t m)
{
    if (m == FMinHeight)
        return;
    FMinHeight = m;
    if (FHeight < m)
        SetHeight(m);
}

void PNodeView::DrawSelection(PCanvas& canvas)
{
    // True for szNone, szWidth and szHeight, the modes that draw no corner handles.
    const bool anchor = FSizable != szCorners && FSizable != szAll;
    // One unit outside the box, since left and top themselves belong to the view.
    const int32_t left = Saturate(int64_t { FLeft } - 1), top = Saturate(int64_t { FTop } - 1);
    const int32_t right = GetRight(), bottom = GetBottom();
    constexpr int32_t bandWidth = 6;
    canvas.DrawSelectionBand(left, top, right, top, bandWidth, 0, anchor);
    canvas.DrawSelectionBand(left, top, left, bottom, bandWidth, 2, anchor);
    canvas.DrawSelectionBand(right, top, right, bottom, bandWidth, 3, anchor);
    canvas.DrawSelectionBand(left, bottom, right, bottom, bandWidth, 1, anchor);
    if (FSizable == szNone)
        return;

    // A read-only view still shows its handles, but they are passed as not enabled.
    const bool enabled = !IsReadOnly();
    const auto handle = [&](int32_t position) {
        canvas.DrawSelectionHandle(FLeft, FTop, right, bottom, 7, position, enabled, clBlack);
    };
    if (FSizable == szCorners || FSizable == szAll)
        for (const int32_t position : { 0, 5, 2, 7 })
            handle(position);
    if (FSizable == szAll || FSizable == szHeight) {
        handle(3);
        handle(4);
    }
    if (FSizable == szAll || FSizable == szWidth) {
        handle(1);
        handle(6);
    }
}

void PNodeView::MoveObject(PCanvas&, int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Writes the fields directly, so overrides of SetLeft and SetTop do not run; Move shifts the
    // sub-views itself.
    FLeft = StoredViewCoordinate(int64_t { FLeft } + dx);
    FTop = StoredViewCoordinate(int64_t { FTop } + dy);
}

void PNodeView::ArrangeObject(PCanvas&)
{
    if (!FAutoResize)
        return;
    // The size collapses to the minimums, so a derived view that fits its content must set those
    // before calling this.
    SetWidth(FMinWidth);
    SetHeight(FMinHeight);
}

void PNodeView::InitializeBounds(PCanvas&, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The corners may come in any order: x from 60 to 10 gives left 10 and width 50, hence right
    // 59. Two equal corners give the minimum size.
    NormalizeRect(x1, y1, x2, y2);
    FLeft = StoredViewCoordinate(x1);
    FTop = StoredViewCoordinate(y1);
    // Not x2 - x1 + 1: the second corner lies just outside.
    FWidth = std::max(FMinWidth, StoredViewCoordinate(int64_t { x2 } - x1));
    FHeight = std::max(FMinHeight, StoredViewCoordinate(int64_t { y2 } - y1));
}

TRect PNodeView::GetBoundingBox(PCanvas&)
{
    return { FLeft, FTop, GetRight(), GetBottom() };
}
