/*
 * Drags an edge on a private copy of its points and turns the result into one reshape or reconnect
 * request. The press chooses the grabbed index and part, each move edits FWorking and reports the
 * delta it really applied, and the release tidies the points and fires the event. FInitial is the
 * shape the drag started from; it must keep the same indices as FWorking, because snapping and the
 * straightness of end segments are judged against it.
 */
#include "diagrams/manipulators/edge_manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/editing/grid_rule.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"

#include <algorithm>

// On false the oblique line's end keeps the point it already has.
bool PEdgeManipulator::GetEndBox(PEdgeView& edge, PCanvas& canvas, bool tail, TRect& box) const
{
    PView* end = tail ? edge.GetTail() : edge.GetHead();
    if (!end)
        return false;
    box = end->GetBoundingBox(canvas);
    return !IsEmptyBox(box);
}

void PEdgeManipulator::BeginManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view)
{
    auto& edge = static_cast<PEdgeView&>(*view);
    FLineStyle = edge.GetLineStyle();
    FWorking.Assign(&edge.GetPoints());
    FElbowAdded = false;
    const TPoint press = editor.UnzoomPoint(x, y, NoGrid);
    FGrabbed = edge.GetPointAt(canvas, press);
    const int32_t last = FWorking.Count() - 1;
    // The part is settled here, before a segment can replace a grabbed index of -1, so a press on
    // segment 0 stays an inner drag and is not taken for the tail end. The test for an index above
    // 0 matters for an edge without points, where the index and last are both -1.
    FPart = FGrabbed == 0 ? TailEndPart : (FGrabbed == last && FGrabbed > 0 ? HeadEndPart : InnerPart);
    if (FLineStyle == lsOblique)
        BeginOblique(edge, canvas, press);
    else
        BeginRectilinear(edge, canvas, press);
    editor.SetScreenCursor(
        FGrabbed >= 0 && FPart != InnerPart ? TCursorKind::HandPoint : TCursorKind::Default);
    // Copied only now, so that it includes the recentred ends and any point added by the press.
    FInitial.Assign(&FWorking);
}

void PEdgeManipulator::BeginOblique(PEdgeView& edge, PCanvas& canvas, TPoint press)
{
    const int32_t last = FWorking.Count() - 1;
    TRect box;
    // Only ends that are not grabbed move to their box centre; a grabbed end starts from its own
    // point.
    if (FGrabbed != 0 && last >= 0 && GetEndBox(edge, canvas, true, box))
        FWorking.SetPoint(0, RectCenter(box));
    if (FGrabbed != last && last >= 0 && GetEndBox(edge, canvas, false, box))
        FWorking.SetPoint(last, RectCenter(box));
    if (FGrabbed >= 0)
        return;
    // Off every segment nothing is grabbed: no point may go in at the front.
    const int segment = edge.GetSegmentAt(canvas, press);
    // A press on segment 1, between points 1 and 2, becomes the new point 2. If the list refuses
    // the insertion, nothing is grabbed and the drag has no effect.
    if (segment >= 0 && FWorking.Insert(segment + 1, press))
        FGrabbed = segment + 1;
}

void PEdgeManipulator::BeginRectilinear(PEdgeView& edge, PCanvas& canvas, TPoint press)
{
    // Between points the segment under the press is grabbed, by the index of its first point.
    if (FGrabbed < 0)
        FGrabbed = edge.GetSegmentAt(canvas, press);
}

void PEdgeManipulator::DrawFeedback(PCustomDiagramEditor&, PCanvas& canvas)
{
    if (FGrabbed >= 0)
        canvas.DrawDottedPolyline(FWorking);
}

void PEdgeManipulator::Set(int32_t index, TPoint point)
{
    FWorking.SetPoint(index, point);
}

TPoint PEdgeManipulator::DragPoint(
    const PCustomDiagramEditor& editor, int32_t index, int32_t& dx, int32_t& dy)
{
    const GridFactor grid = editor.GetGridSize();
    const TPoint origin = FInitial.Point(index), before = FWorking.Point(index);
    TPoint p;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    p.x = std::clamp(
        ApplyGridRule(origin.x, before.x, dx, grid.Width), 0, std::max(editor.GetDiagramWidth(), 0));
    p.y = std::clamp(
        ApplyGridRule(origin.y, before.y, dy, grid.Height), 0, std::max(editor.GetDiagramHeight(), 0));
    // Reports the step after snapping and clamping: from x 490 in a diagram 500 wide, a proposed
    // 520 is held at 500 and dx becomes 10.
    dx = Saturate(int64_t { p.x } - before.x);
    dy = Saturate(int64_t { p.y } - before.y);
    Set(index, p);
    return p;
}

void PEdgeManipulator::InsertElbow()
{
    const int32_t n = FWorking.Count();
    // Doubles the first point so that one copy stays while the other moves. Dragging the head of
    // (0,0) (100,0) down by 30 with no snapping gives (0,0) (0,30) (100,30). The grabbed index
    // goes up by one because the insertion lies before it.
    if ((FPart == InnerPart && FGrabbed == 0) || (FPart == HeadEndPart && n == 2)) {
        const TPoint first = FWorking.Point(0);
        if (FWorking.Insert(0, first) && FInitial.Insert(0, first))
            ++FGrabbed;
        FElbowAdded = true;
    } else if ((FPart == InnerPart && FGrabbed == n - 2) || (FPart == TailEndPart && n == 2)) {
        // The mirrored case at the far end: the copy goes in right after the grabbed point, so the
        // index stays and the last point keeps its place. Both lists get the copy to keep their
        // indices matched.
        const TPoint next = FWorking.Point(FGrabbed + 1);
        FWorking.Insert(FGrabbed + 1, next);
        FInitial.Insert(FGrabbed + 1, next);
        FElbowAdded = true;
    }
}

void PEdgeManipulator::ContinueManipulation(PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy)
{
    // Zeroed deltas tell the caller that nothing moved, so its total stays at zero and the release
    // sends no request.
    if (FGrabbed < 0 || FGrabbed >= FWorking.Count()) {
        dx = dy = 0;
        return;
    }
    if (FLineStyle == lsOblique) {
        DragPoint(editor, FGrabbed, dx, dy);
        return;
    }
    // Waits for a real movement, so a plain click adds no elbow.
    if (!FElbowAdded && (dx != 0 || dy != 0))
        InsertElbow();
    if (FPart != InnerPart) {
        const TPoint p = DragPoint(editor, FGrabbed, dx, dy);
        const int32_t neighbour = FPart == HeadEndPart ? FGrabbed - 1 : FGrabbed + 1;
        if (neighbour < 0 || neighbour >= FWorking.Count())
            return;
        // The end segment stays straight: the neighbour shares what it shared at the start.
        TPoint q = FWorking.Point(neighbour);
        if (FInitial.Point(neighbour).x == FInitial.Point(FGrabbed).x)
            q.x = p.x;
        if (FInitial.Point(neighbour).y == FInitial.Point(FGrabbed).y)
            q.y = p.y;
        Set(neighbour, q);
        return;
    }
    if (FGrabbed + 1 >= FWorking.Count()) {
        dx = dy = 0;
        return;
    }
    // A vertical segment moves across horizontally, a horizontal one vertically.
    const bool vertical = FWorking.Point(FGrabbed).x == FWorking.Point(FGrabbed + 1).x;
    // Only the coordinate across the segment may change: (50,10) (50,90) dragged by 20, 5 without
    // snapping becomes (70,10) (70,90).
    if (vertical)
        dy = 0;
    else
        dx = 0;
    const TPoint p = DragPoint(editor, FGrabbed, dx, dy);
    // The second point takes the shared coordinate from the first instead of being snapped on its
    // own, which keeps the segment straight.
    TPoint q = FWorking.Point(FGrabbed + 1);
    (vertical ? q.x : q.y) = vertical ? p.x : p.y;
    Set(FGrabbed + 1, q);
}

void PEdgeManipulator::EndManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t totalDx, int32_t totalDy, PView* view)
{
    editor.SetScreenCursor(TCursorKind::Default);
    // The totals are applied movement, so a drag that ends where it began changes nothing either.
    if (FGrabbed < 0 || (totalDx == 0 && totalDy == 0))
        return;
    if (FLineStyle == lsOblique)
        FWorking.RemoveRedundantPoints();
    else
        FWorking.RemoveRedundantRectilinearPoints();
    auto* edge = static_cast<PEdgeView*>(view);
    if (FPart == InnerPart) {
        Fire(Events().OnReshapeEdge, edge, FWorking);
        return;
    }
    const bool tail = FPart == TailEndPart;
    // The end is looked up by position in the list, since the clean-up above may have removed
    // points and made the grabbed index stale.
    const TPoint end = FWorking.Point(tail ? 0 : FWorking.Count() - 1);
    PDiagramView* diagramView = editor.GetDiagramView();
    PView* target = diagramView ? FindDropTarget(*diagramView, canvas, edge, end) : nullptr;
    if (!target)
        return;
    // Dropped on the view it is already attached to, the end only changes shape; on another view
    // the tail flag says which end to reconnect.
    if (target == (tail ? edge->GetTail() : edge->GetHead()))
        Fire(Events().OnReshapeEdge, edge, FWorking);
    else
        Fire(Events().OnReconnectEdge, edge, FWorking, target, tail);
}
