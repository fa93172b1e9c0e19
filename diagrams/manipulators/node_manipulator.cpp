/*
 * Turns a mouse drag on a node into one move or resize request. BeginManipulation records the
 * modes, the minimum size, the box and the grabbed handle, which the later steps rely on, so it
 * must run first. Each ContinueManipulation changes only the working rectangle and writes the
 * distance really covered back through dx and dy. EndManipulation holds the rectangle inside the
 * diagram and fires at most one event; the view itself is not changed here.
 */
#include "diagrams/manipulators/node_manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/editing/grid_rule.h"
#include "diagrams/manipulators/containment_handling_proxy.h"
#include "diagrams/manipulators/node_handles.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/node_view.h"

#include <algorithm>

namespace {

enum class Edge { None, Low, High };

// Which edges a handle drags: left or right, top or bottom.
Edge HorizontalEdgeOf(int handle)
{
    // Handles 0 to 2 lie on the left and 5 to 7 on the right; 3, 4 and BodyHandle drag no
    // horizontal edge. NoHandle would count as left, so BeginManipulation replaces it beforehand.
    if (handle <= 2)
        return Edge::Low;
    return handle >= 5 && handle <= 7 ? Edge::High : Edge::None;
}

Edge VerticalEdgeOf(int handle)
{
    switch (handle) {
    case 0:
    case 3:
    case 5:
        return Edge::Low;
    case 2:
    case 4:
    case 7:
        return Edge::High;
    default:
        return Edge::None;
    }
}

int32_t Plus(int32_t a, int64_t b)
{
    // The second operand is 64 bits wide because callers pass differences of two coordinates,
    // which may not fit 32 bits.
    return Saturate(int64_t { a } + b);
}

// One coordinate of a resize: the grid rule, stopped by the minimum rectangle and the diagram.
int32_t DragEdge(Edge edge, int32_t origin, int32_t current, int32_t& delta, int32_t step, int32_t lowStop,
    int32_t highStop, int32_t limit)
{
    int32_t value = ApplyGridRule(origin, current, delta, step);
    // Only the stop on the dragged side counts, and the diagram's bound is applied last, so it
    // wins over the minimum size. A low edge the grid puts at 90 with a stop of 80 ends at 80; a
    // high edge with a stop of 80 and a limit of 60 ends at 60.
    if (edge == Edge::Low)
        value = std::max(std::min(value, lowStop), 0);
    else
        value = std::min(std::max(value, highStop), limit);
    // The stops may have cut the step short, so the delta is taken again from the final value:
    // from 70 to 80 it is 10, whatever the mouse asked for.
    delta = Saturate(int64_t { value } - current);
    return value;
}

// Shifts the span low..high back inside 0..limit whole; the far edge first, so a span longer
// than the limit keeps its low edge at 0.
void ShiftInside(int32_t& low, int32_t& high, int32_t limit)
{
    // With a limit of 100, the span 90..120 becomes 70..100. The span 0..150 first becomes
    // -50..100, then 0..150 again, so its high edge stays past the limit.
    if (high > limit) {
        low = Plus(low, -(int64_t { high } - limit));
        high = limit;
    }
    if (low < 0) {
        high = Plus(high, -int64_t { low });
        low = 0;
    }
}

} // namespace

bool PNodeManipulator::MovesIntoContainers() const
{
    // Depends on the handle the last BeginManipulation chose: a resize never changes the
    // container.
    return FHandle == BodyHandle;
}

uint8_t PNodeManipulator::SizingModeOf(const PNodeView& node) const
{
    return node.GetAutoResize() ? PNodeView::szNone : node.GetSizable();
}

void PNodeManipulator::BeginManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view)
{
    // Unchecked cast: the view handed in must be a node view.
    auto* node = static_cast<PNodeView*>(view);
    FMoveMode = node->GetMovable();
    FSizingMode = SizingModeOf(*node);
    FMinWidth = node->GetMinWidth();
    FMinHeight = node->GetMinHeight();
    // FInitial stays fixed for the whole drag, as the origin of the grid rule and the source of
    // the node's size; FWorking follows the mouse.
    FWorking = FInitial = node->GetBoundingBox(canvas);
    // The mouse point and the handles are in pixels, so a copy is zoomed for the hit test while
    // FWorking stays in diagram units.
    TRect zoomed = FWorking;
    ZoomRect(editor.GetZoomFactor(), NoGrid, zoomed);
    FHandle = NodeHandleAt(zoomed, FSizingMode, { x, y });
    // A press that meets no handle drags the body.
    if (FHandle == NoHandle)
        FHandle = BodyHandle;

    // The smallest rectangle, anchored at the corner or edge opposite the handle.
    const TRect& r = FInitial;
    // Both edges belong to the box, hence the 1: with Left 10 and a minimum width of 50 the right
    // edge may go down to 59, and from Right 59 the left edge may go up to 10.
    const int32_t minRight = Plus(r.Left, int64_t { FMinWidth } - 1);
    const int32_t minLeft = Plus(r.Right, 1 - int64_t { FMinWidth });
    const int32_t minBottom = Plus(r.Top, int64_t { FMinHeight } - 1);
    const int32_t minTop = Plus(r.Bottom, 1 - int64_t { FMinHeight });
    // A middle handle shares the rectangle of a corner. That is harmless because Resize reads the
    // stops of the dragged axis only: handle 4 uses the bottom and ignores minRight.
    switch (FHandle) {
    case 2:
        FMinimum = { minLeft, r.Top, r.Right, minBottom };
        break;
    case 4:
    case 6:
    case 7:
        FMinimum = { r.Left, r.Top, minRight, minBottom };
        break;
    case 5:
        FMinimum = { r.Left, minTop, minRight, r.Bottom };
        break;
    case 0:
    case 1:
    case 3:
        FMinimum = { minLeft, minTop, r.Right, r.Bottom };
        break;
    default:
        FMinimum = r;
        break;
    }
    if (FHandle != BodyHandle)
        editor.SetScreenCursor(NodeHandleCursor(FHandle));
}

void PNodeManipulator::DrawFeedback(PCustomDiagramEditor&, PCanvas& canvas)
{
    if (CanManipulate())
        canvas.DrawDottedRect(FWorking.Left, FWorking.Top, FWorking.Right, FWorking.Bottom);
}

void PNodeManipulator::ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy)
{
    if (FHandle == BodyHandle)
        MoveBody(editor, dx, dy);
    else
        Resize(editor, dx, dy);
}

void PNodeManipulator::MoveBody(const PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy)
{
    const GridFactor grid = editor.GetGridSize();
    // Kept to measure the real step at the end, after both the grid and the diagram's bounds have
    // had their say.
    const TRect before = FWorking;
    const bool horizontal = FMoveMode == PNodeView::mvHorizontal || FMoveMode == PNodeView::mvFree;
    const bool vertical = FMoveMode == PNodeView::mvVertical || FMoveMode == PNodeView::mvFree;
    if (horizontal) {
        FWorking.Left = ApplyGridRule(FInitial.Left, FWorking.Left, dx, grid.Width);
        // The right edge is derived from the left one and the initial width, so snapping cannot
        // change the node's size.
        FWorking.Right = Plus(FWorking.Left, int64_t { FInitial.Right } - FInitial.Left);
    }
    if (vertical) {
        FWorking.Top = ApplyGridRule(FInitial.Top, FWorking.Top, dy, grid.Height);
        FWorking.Bottom = Plus(FWorking.Top, int64_t { FInitial.Bottom } - FInitial.Top);
    }
    HoldInside(editor);
    // If Left was 100 and the bounds stop it at 120, dx becomes 20 even when the mouse moved 30.
    // An axis the mode forbids gives 0 unless HoldInside had to shift the box.
    dx = Saturate(int64_t { FWorking.Left } - before.Left);
    dy = Saturate(int64_t { FWorking.Top } - before.Top);
}

void PNodeManipulator::Resize(const PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy)
{
    const GridFactor grid = editor.GetGridSize();
    const bool horizontal = FSizingMode == PNodeView::szWidth || FSizingMode == PNodeView::szCorners
        || FSizingMode == PNodeView::szAll;
    const bool vertical = FSizingMode == PNodeView::szHeight || FSizingMode == PNodeView::szCorners
        || FSizingMode == PNodeView::szAll;
    const Edge xEdge = horizontal ? HorizontalEdgeOf(FHandle) : Edge::None;
    const Edge yEdge = vertical ? VerticalEdgeOf(FHandle) : Edge::None;
    // DragEdge snaps from the edge's initial position and corrects dx in place; an axis the handle
    // does not drag reports 0, so the caller does not count mouse travel that had no effect.
    if (xEdge == Edge::Low)
        FWorking.Left = DragEdge(xEdge, FInitial.Left, FWorking.Left, dx, grid.Width, FMinimum.Left,
            FMinimum.Right, editor.GetDiagramWidth());
    else if (xEdge == Edge::High)
        FWorking.Right = DragEdge(xEdge, FInitial.Right, FWorking.Right, dx, grid.Width, FMinimum.Left,
            FMinimum.Right, editor.GetDiagramWidth());
    else
        dx = 0;
    if (yEdge == Edge::Low)
        FWorking.Top = DragEdge(yEdge, FInitial.Top, FWorking.Top, dy, grid.Height, FMinimum.Top,
            FMinimum.Bottom, editor.GetDiagramHeight());
    else if (yEdge == Edge::High)
        FWorking.Bottom = DragEdge(yEdge, FInitial.Bottom, FWorking.Bottom, dy, grid.Height, FMinimum.Top,
            FMinimum.Bottom, editor.GetDiagramHeight());
    else
        dy = 0;
}

void PNodeManipulator::HoldInside(const PCustomDiagramEditor& editor)
{
    const int32_t width = editor.GetDiagramWidth(), height = editor.GetDiagramHeight();
    if (FHandle != BodyHandle) {
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds are reversed.
        FWorking.Left = std::clamp(FWorking.Left, 0, std::max(width, 0));
        FWorking.Right = std::clamp(FWorking.Right, 0, std::max(width, 0));
        FWorking.Top = std::clamp(FWorking.Top, 0, std::max(height, 0));
        FWorking.Bottom = std::clamp(FWorking.Bottom, 0, std::max(height, 0));
        return;
    }
    ShiftInside(FWorking.Left, FWorking.Right, width);
    ShiftInside(FWorking.Top, FWorking.Bottom, height);
}

TPoint PNodeManipulator::WorkingCentre() const
{
    return { Plus(FWorking.Left, (int64_t { FWorking.Right } - FWorking.Left) / 2),
        Plus(FWorking.Top, (int64_t { FWorking.Bottom } - FWorking.Top) / 2) };
}

void PNodeManipulator::EndManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t, int32_t, PView* view)
{
    // Done before the early returns, so the sizing cursor does not outlast the drag.
    editor.SetScreenCursor(TCursorKind::Default);
    if (!CanManipulate())
        return;
    HoldInside(editor);
    auto* node = static_cast<PNodeView*>(view);
    if (FHandle != BodyHandle) {
        Fire(Events().OnResizeNode, node, FWorking.Left, FWorking.Top, FWorking.Right, FWorking.Bottom);
        return;
    }
    // The move is measured from the view's present box to the held rectangle, not summed from the
    // mouse steps.
    const TRect box = node->GetBoundingBox(canvas);
    int32_t dx = Saturate(int64_t { FWorking.Left } - box.Left);
    int32_t dy = Saturate(int64_t { FWorking.Top } - box.Top);
    // HoldInside may have shifted the box along a forbidden axis, so that part is dropped here. A
    // node that can be sized but not moved leaves through the default case when dragged by its
    // body.
    switch (FMoveMode) {
    case PNodeView::mvHorizontal:
        dy = 0;
        break;
    case PNodeView::mvVertical:
        dx = 0;
        break;
    case PNodeView::mvFree:
        break;
    default:
        return;
    }
    // A drag that ends where it began reports nothing, and the container is not consulted.
    if (dx == 0 && dy == 0)
        return;
    PView* container = Containment().GetContainer();
    // The same container means a plain move; a different one, or nil for the diagram itself, goes
    // along with the event.
    if (container == node->GetContainerView())
        Fire(Events().OnMoveView, view, dx, dy);
    else
        Fire(Events().OnMoveViewInto, view, dx, dy, container);
}
