/*
 * Runs the steps common to every drag and leaves the shape-specific work to the derived class's
 * overrides. Begin, Continue and End must come in that order, as they share the start point, the
 * current point and the moved flag.
 */
#include "diagrams/manipulators/manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"

PManipulator::PManipulator(PSelectHandlerEvents& events, PContainmentHandlingProxy& containment)
    : FEvents(events)
    , FContainment(containment)
{
}

PManipulator::~PManipulator() = default;

void PManipulator::Begin(PCustomDiagramEditor& editor, PView* view, int32_t x, int32_t y, PCanvas& canvas)
{
    BeginManipulation(editor, canvas, x, y, view);
    FMoved = false;
    FStart = FCurrent = editor.UnzoomPoint(x, y, NoGrid);
}

void PManipulator::Continue(PCustomDiagramEditor& editor, PView*, int32_t x, int32_t y, PCanvas& canvas)
{
    const TPoint point = editor.UnzoomPoint(x, y, NoGrid);
    int32_t dx = Saturate(int64_t { point.x } - FCurrent.x);
    int32_t dy = Saturate(int64_t { point.y } - FCurrent.y);
    // The old feedback must be erased before the shape changes, or it would stay on screen; on the
    // first movement there is none yet.
    if (FMoved)
        DrawFeedback(editor, canvas);
    else if (dx != 0 || dy != 0)
        FMoved = true;
    ContinueManipulation(editor, dx, dy);
    // Advances by the applied delta, so what snapping held back counts in the next move: pointer
    // 100 to 107 with 5 applied leaves 105.
    FCurrent = { Saturate(int64_t { FCurrent.x } + dx), Saturate(int64_t { FCurrent.y } + dy) };
    if (!FMoved)
        return;
    DrawFeedback(editor, canvas);
    // The callback holds this object, which must exist whenever the overlay is painted.
    if (editor.IsAutoScrolling())
        editor.OnPaintOverlay
            = [this](PCustomDiagramEditor& sender, PCanvas& on) { DrawFeedback(sender, on); };
}

void PManipulator::End(PCustomDiagramEditor& editor, PView* view, PCanvas& canvas)
{
    if (FMoved)
        DrawFeedback(editor, canvas);
    EndManipulation(editor, canvas, Saturate(int64_t { FCurrent.x } - FStart.x),
        Saturate(int64_t { FCurrent.y } - FStart.y), view);
}

PView* PManipulator::FindDropTarget(
    PDiagramView& diagramView, PCanvas& canvas, const PView* dragged, TPoint point)
{
    for (int i = diagramView.GetOwnedViewCount() - 1; i >= 0; --i) {
        PView* view = diagramView.GetOwnedViewAt(i);
        if (view != dragged && view->GetVisible() && view->GetSelectable()
            && view->ContainsXY(canvas, point.x, point.y))
            return view;
    }
    return nullptr;
}
