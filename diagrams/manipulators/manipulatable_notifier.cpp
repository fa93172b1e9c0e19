/*
 * Picks the cursor for a pointer that hovers over the diagram, by comparing it with the single
 * selected view. View coordinates are in diagram units and the pointer is in pixels, so handles
 * and ends are zoomed to pixels before the comparison. Nothing is kept between calls.
 */
#include "diagrams/manipulators/manipulatable_notifier.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/manipulators/node_handles.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

namespace {

// In screen pixels, so the reach around an end is the same at every zoom factor.
constexpr int32_t EndTolerance = 3;

TCursorKind HoverCursor(PCustomDiagramEditor& editor, PCanvas& canvas, TPoint pointer)
{
    const PDiagramView* diagramView = editor.GetDiagramView();
    if (!diagramView || diagramView->GetSelectedViewCount() != 1)
        return TCursorKind::Default;
    PView* view = diagramView->GetSelectedViewAt(0);
    if (auto* node = dynamic_cast<PNodeView*>(view)) {
        // A node that cannot be sized, or that sizes itself, shows no sizing cursor.
        if (node->GetSizable() == PNodeView::szNone || node->GetAutoResize())
            return TCursorKind::Default;
        TRect box = node->GetBoundingBox(canvas);
        ZoomRect(editor.GetZoomFactor(), NoGrid, box);
        return NodeHandleCursor(NodeHandleAt(box, node->GetSizable(), pointer));
    }
    if (auto* edge = dynamic_cast<PEdgeView*>(view)) {
        const PPoints& points = edge->GetPoints();
        // Without this, the last index below would be -1.
        if (points.Count() == 0)
            return TCursorKind::Default;
        // Each end is a copy, so zooming it leaves the edge's points alone.
        for (TPoint end : { points.Point(0), points.Point(points.Count() - 1) }) {
            ZoomPoint(editor.GetZoomFactor(), NoGrid, end);
            if (IsPointNear(end, pointer, EndTolerance))
                return TCursorKind::HandPoint;
        }
    }
    return TCursorKind::Default;
}

} // namespace

void PManipulatableNotifier::UpdateCursor(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y) const
{
    editor.SetScreenCursor(HoverCursor(editor, canvas, { x, y }));
}
