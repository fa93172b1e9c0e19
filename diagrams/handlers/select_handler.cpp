/*
 * Turns the press, drag and release of a mouse gesture into selection and move requests. MouseDown
 * finds the view under the press and picks FState; MouseMove and MouseUp switch on that state and
 * do nothing for Idle and ShiftClicked beyond the final reset. The rubber band and the moving
 * rectangle share FDrawn, which says whether an outline is on the canvas now and so must be erased
 * before the next one. Group moves are measured between snapped points, while hit tests and the
 * rubber band use raw ones. FContainment is armed at the press, follows the container under the
 * pointer and is ended at the release.
 */
#include "diagrams/handlers/select_handler.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/manipulators/manipulator.h"
#include "framework/core/ordered_set.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <algorithm>

namespace {

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds cross. With a width of 800, an x of 950 gives 800 and an x of -20 gives 0.
TPoint Clamped(TPoint p, const PCustomDiagramEditor& editor)
{
    return { std::clamp(p.x, 0, std::max(editor.GetDiagramWidth(), 0)),
        std::clamp(p.y, 0, std::max(editor.GetDiagramHeight(), 0)) };
}

// The 64-bit offsets make the sums 64-bit too, so nothing wraps before Saturate brings the result
// back to a coordinate.
void ShiftRect(TRect& r, int64_t dx, int64_t dy)
{
    r.Left = Saturate(r.Left + dx);
    r.Right = Saturate(r.Right + dx);
    r.Top = Saturate(r.Top + dy);
    r.Bottom = Saturate(r.Bottom + dy);
}

// Whether every selected view lies in the same container (or all at the top).
bool ShareOneContainer(const PDiagramView& diagramView)
{
    // Needs at least one selected view; PressLeft calls it with two or more.
    const PView* container = diagramView.GetSelectedViewAt(0)->GetContainerView();
    for (int i = 1; i < diagramView.GetSelectedViewCount(); ++i)
        if (diagramView.GetSelectedViewAt(i)->GetContainerView() != container)
            return false;
    return true;
}

// Built anew at each step of a group drag, so it follows the selection as it stands then.
POrderedSet SelectedViews(const PDiagramView& diagramView)
{
    POrderedSet views;
    for (int i = 0; i < diagramView.GetSelectedViewCount(); ++i)
        views.Add(diagramView.GetSelectedViewAt(i));
    return views;
}

} // namespace

// The binder receives references to the handler and to its proxy, so FContainment must stay
// declared before FBinder: members are built in that order and destroyed in the reverse one.
PSelectHandler::PSelectHandler()
    : PHandler("SelectHandler")
    , FBinder(*this, FContainment)
{
}

PSelectHandler::~PSelectHandler() = default;

void PSelectHandler::DrawBand(PCanvas& canvas, const TRect& r)
{
    canvas.DrawDottedRect(r.Left, r.Top, r.Right, r.Bottom);
}

void PSelectHandler::RegisterOverlay(PCustomDiagramEditor& editor, const TRect& r)
{
    // Without auto-scrolling the band drawn directly on the canvas is enough.
    if (!editor.IsAutoScrolling())
        return;
    // The callback reads this member when it paints, not when it is set, so it shows the latest
    // rectangle stored here. It captures the handler itself, which must be alive whenever the
    // callback runs.
    FOverlayRect = r;
    editor.OnPaintOverlay
        = [this](PCustomDiagramEditor&, PCanvas& canvas) { DrawBand(canvas, FOverlayRect); };
}

// Mixes two units: x and y are editor coordinates, FPress is already in diagram units. MouseDown
// must therefore set FPress before calling this.
PView* PSelectHandler::FindHitView(PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y) const
{
    PDiagramView* diagramView = editor.GetDiagramView();
    if (diagramView->GetSelectedViewCount() == 1) {
        PView* selected = diagramView->GetSelectedViewAt(0);
        // A press inside the box of the selected node goes on to ViewUnderPoint, so another view
        // found there can still be picked. A selected edge has no such test and wins wherever it
        // contains the point.
        if (dynamic_cast<PNodeView*>(selected)) {
            // Just outside the box, on its handles.
            TRect box = selected->GetBoundingBox(canvas);
            // The bounds are zoomed without a grid to make them comparable with x and y.
            ZoomRect(editor.GetZoomFactor(), NoGrid, box);
            if (!IsPointInRect(box, { x, y }) && selected->ContainsPoint(canvas, FPress))
                return selected;
        } else if (dynamic_cast<PEdgeView*>(selected) && selected->ContainsPoint(canvas, FPress))
            return selected;
    }
    return ViewUnderPoint(diagramView, canvas, FPress);
}

void PSelectHandler::MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
    TShiftState shift, int32_t x, int32_t y)
{
    PDiagramView* diagramView = editor.GetDiagramView();
    // A middle press leaves all state as it was.
    if (button == TMouseButton::Middle || !diagramView)
        return;
    // Comes before FindHitView, which reads FPress. FCurrent starts at the same point, so a rubber
    // band released without a move is an area of no size.
    FPress = FCurrent = editor.UnzoomPoint(x, y, NoGrid);
    // Equal at the start; their difference at the release is the distance the group has moved.
    FPressSnapped = FLastSnapped = editor.UnzoomPoint(x, y, editor.GetGridSize());
    FDrawn = false;
    FDoubleClick = false;
    FManipulator = nullptr;
    // A drag tracks containers only when it arms the proxy itself.
    FContainment.End();
    FHitView = FindHitView(editor, canvas, x, y);
    if (button == TMouseButton::Left)
        PressLeft(editor, canvas, shift, x, y);
    else
        PressRight(*diagramView);
    SetHighlightedView(nullptr);
}

void PSelectHandler::PressLeft(
    PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y)
{
    // The old selection survives the press on empty space: whether it is dropped depends on Shift
    // at the release.
    if (!FHitView) {
        FState = RubberBand;
        return;
    }
    const bool withShift = HasShift(shift, ssShift);
    if (withShift)
        Fire(FHitView->GetSelected() ? OnDeselectView : OnSelectAdditionalView, FHitView);
    else if (!FHitView->GetSelected())
        Fire(OnSelectView, FHitView);
    // What the host made of the selection decides.
    const PDiagramView& diagramView = *editor.GetDiagramView();
    // Counted after the events, as the request may have changed the selection. Shift-clicking one
    // of two selected views leaves one and gives ShiftClicked, so no drag starts; Shift-clicking
    // the last one leaves none and gives Idle.
    const int count = diagramView.GetSelectedViewCount();
    if (count > 0 && withShift)
        FState = ShiftClicked;
    else if (count == 1) {
        FState = Manipulating;
        // Only remembered here; the dialog is requested at the release, once the manipulator has
        // ended.
        FDoubleClick = HasShift(shift, ssDouble | ssLeft);
        // May be nil, in which case the state is still Manipulating and the later steps skip the
        // manipulator.
        FManipulator = FBinder.GetManipulator(FHitView);
        if (FManipulator) {
            FManipulator->Begin(editor, FHitView, x, y, canvas);
            if (FManipulator->MovesIntoContainers())
                FContainment.Begin();
        }
    } else if (count == 0)
        FState = Idle;
    else {
        FState = MovingSelection;
        FMovingRect = editor.GetDiagramView()->GetSelectionBounds(canvas);
        // Views from different containers can still be dragged together, but with the proxy
        // unarmed DropSelection requests a plain move.
        if (ShareOneContainer(diagramView))
            FContainment.Begin();
    }
}

// A view that is already selected keeps the whole selection, so a right click on one of several
// leaves them all selected.
void PSelectHandler::PressRight(PDiagramView& diagramView)
{
    if (!FHitView) {
        // The host selects the diagram itself.
        diagramView.DeselectAll();
        Fire(OnSelectArea, FPress.x, FPress.y, FPress.x, FPress.y);
    } else if (!FHitView->GetSelected())
        Fire(OnSelectView, FHitView);
    // No drag follows a right press.
    FState = Idle;
}

void PSelectHandler::MouseMove(
    PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y)
{
    // With the left button up this is hovering, which changes the cursor and leaves the gesture's
    // state alone.
    if (!HasShift(shift, ssLeft)) {
        FNotifier.UpdateCursor(editor, canvas, x, y);
        return;
    }
    if (!editor.GetDiagramView())
        return;
    const TPoint raw = editor.UnzoomPoint(x, y, NoGrid);
    switch (FState) {
    case RubberBand:
        DragRubberBand(editor, canvas, raw);
        break;
    case MovingSelection:
        DragSelection(editor, canvas, raw, editor.UnzoomPoint(x, y, editor.GetGridSize()));
        break;
    case Manipulating:
        if (!FManipulator)
            break;
        FManipulator->Continue(editor, FHitView, x, y, canvas);
        // Until the manipulator's point has left its start no container is tracked, so a plain
        // click does not mark one.
        if (FManipulator->MovesIntoContainers()
            && FManipulator->GetCurrentPoint() != FManipulator->GetStartPoint())
            FContainment.TrackOne(canvas, FHitView, ViewUnderPoint(editor.GetDiagramView(), canvas, raw));
        break;
    default:
        break;
    }
}

void PSelectHandler::DragRubberBand(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw)
{
    // The first move has nothing to erase.
    if (FDrawn)
        DrawBand(canvas, { FPress.x, FPress.y, FCurrent.x, FCurrent.y });
    // Replaced only after the old band is erased, because erasing needs the exact corners it was
    // drawn with. The corners stay unordered while dragging: Right may be less than Left.
    FCurrent = Clamped(raw, editor);
    const TRect band { FPress.x, FPress.y, FCurrent.x, FCurrent.y };
    DrawBand(canvas, band);
    FDrawn = true;
    RegisterOverlay(editor, band);
}

void PSelectHandler::DragSelection(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw, TPoint snapped)
{
    PDiagramView& diagramView = *editor.GetDiagramView();
    // The container is looked up with the raw point, so the grid does not shift which view counts
    // as being under the pointer.
    FContainment.TrackMany(canvas, SelectedViews(diagramView), ViewUnderPoint(&diagramView, canvas, raw));
    // A step from the previous move, not from the press; widened to 64 bits so the subtraction
    // cannot overflow.
    const int64_t dx = int64_t { snapped.x } - FLastSnapped.x, dy = int64_t { snapped.y } - FLastSnapped.y;
    FLastSnapped = snapped;
    if (FDrawn)
        DrawBand(canvas, FMovingRect);
    FDrawn = true;
    ShiftRect(FMovingRect, dx, dy);
    // Held inside the diagram. The last point moves by the overshoot the same way as the
    // group, so the pointer has to come back that far before the group follows it again.
    const int64_t width = editor.GetDiagramWidth(), height = editor.GetDiagramHeight();
    // With a width of 500, a box at 420 to 480 and a snapped x going from 100 to 150, the shift
    // gives 470 to 530. The overshoot of 30 puts the box at 440 to 500 and the last x at 120, so
    // the recorded move is the 20 really made.
    if (FMovingRect.Right > width) {
        const int64_t over = FMovingRect.Right - width;
        ShiftRect(FMovingRect, -over, 0);
        FLastSnapped.x = Saturate(FLastSnapped.x - over);
    }
    // Checked after the right side, so a group wider than the diagram ends with its left edge at 0
    // and hangs over on the right.
    if (FMovingRect.Left < 0) {
        const int64_t over = -int64_t { FMovingRect.Left };
        ShiftRect(FMovingRect, over, 0);
        FLastSnapped.x = Saturate(FLastSnapped.x + over);
    }
    if (FMovingRect.Bottom > height) {
        const int64_t over = FMovingRect.Bottom - height;
        ShiftRect(FMovingRect, 0, -over);
        FLastSnapped.y = Saturate(FLastSnapped.y - over);
    }
    // As with the left side, the top wins when the group is taller than the diagram.
    if (FMovingRect.Top < 0) {
        const int64_t over = -int64_t { FMovingRect.Top };
        ShiftRect(FMovingRect, 0, over);
        FLastSnapped.y = Saturate(FLastSnapped.y + over);
    }
    DrawBand(canvas, FMovingRect);
    RegisterOverlay(editor, FMovingRect);
}

void PSelectHandler::MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
    TShiftState shift, int32_t x, int32_t y)
{
    if (button != TMouseButton::Left || !editor.GetDiagramView())
        return;
    const TPoint raw = editor.UnzoomPoint(x, y, NoGrid);
    switch (FState) {
    case RubberBand: {
        TRect band { FPress.x, FPress.y, FCurrent.x, FCurrent.y };
        if (FDrawn)
            DrawBand(canvas, band);
        // Ordered only after the erase above, which has to repeat the corners as drawn; the event
        // then gets Left and Top as the smaller values.
        NormalizeRect(band.Left, band.Top, band.Right, band.Bottom);
        if (!HasShift(shift, ssShift))
            editor.GetDiagramView()->DeselectAll();
        Fire(OnSelectArea, band.Left, band.Top, band.Right, band.Bottom);
        break;
    }
    case MovingSelection:
        DropSelection(editor, canvas, shift);
        break;
    case Manipulating:
        EndManipulation(editor, canvas, raw);
        break;
    default:
        break;
    }
    // Cleared last, since the branches above still read FDrawn and FManipulator.
    FDrawn = false;
    FManipulator = nullptr;
    FState = Idle;
}

void PSelectHandler::DropSelection(PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift)
{
    // FDrawn tells a drag from a click: the first move in this state sets it, even when the
    // snapped point stays put.
    if (FDrawn)
        DrawBand(canvas, FMovingRect);
    else if (!HasShift(shift, ssShift))
        // A click on one of several selected views leaves it alone selected.
        Fire(OnSelectView, FHitView);
    FContainment.Hide(canvas);
    // A group brought back to its starting point requests no move.
    if (FLastSnapped != FPressSnapped) {
        const int32_t dx = Saturate(int64_t { FLastSnapped.x } - FPressSnapped.x);
        const int32_t dy = Saturate(int64_t { FLastSnapped.y } - FPressSnapped.y);
        const PDiagramView& diagramView = *editor.GetDiagramView();
        // An armed proxy means the selected views share a container, so the first one speaks for
        // all. Dropping them where they already are is a plain move.
        const PView* first = diagramView.GetSelectedViewAt(0);
        PView* container = FContainment.GetContainer();
        if (FContainment.GetArmed() && first && container != first->GetContainerView())
            Fire(OnMoveSelectedViewsInto, dx, dy, container);
        else
            Fire(OnMoveSelectedViews, dx, dy);
    }
    // Comes after the container has been read and the request fired.
    FContainment.End();
}

void PSelectHandler::EndManipulation(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint raw)
{
    if (FManipulator) {
        // The mark is hidden before End, but the proxy stays armed until End has returned.
        if (FManipulator->MovesIntoContainers())
            FContainment.Hide(canvas);
        FManipulator->End(editor, FHitView, canvas);
        if (FContainment.GetArmed())
            FContainment.End();
    }
    if (FDoubleClick) {
        // Diagram units, as the tools report the point of a new view.
        Fire(OnQuickDialog, FHitView, raw.x, raw.y);
        FDoubleClick = false;
    }
}
