/*
 * Ends a label's drag by expressing its dropped centre as an angle and a distance from its host.
 * The dragging is inherited from the node manipulator; at the release FinishMove settles the
 * working rectangle, GetReferenceLine supplies the line to measure from, and one event carries the
 * result.
 */
#include "diagrams/manipulators/parasitic_manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_parasitic_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_parasitic_view.h"

bool PParasiticManipulator::GetReferenceLine(PView* view, TPoint& a, TPoint& b) const
{
    if (auto* label = dynamic_cast<PNodeParasiticView*>(view)) {
        const PNodeView* host = label->GetHost();
        if (!host)
            return false;
        // A node host gives a single point, its centre, as both ends: a box from 10, 20 to 50, 40
        // gives 30, 30 twice.
        a = b = { static_cast<int32_t>((int64_t { host->GetLeft() } + host->GetRight()) / 2),
            static_cast<int32_t>((int64_t { host->GetTop() } + host->GetBottom()) / 2) };
        return true;
    }
    if (auto* label = dynamic_cast<PEdgeParasiticView*>(view)) {
        const PEdgeView* host = label->GetHost();
        // The anchor the label's arrange uses, so the label lands where it was dropped.
        return host && GetEdgeAnchorLine(host->GetPoints(), label->GetEdgePosition(), a, b);
    }
    return false;
}

bool PParasiticManipulator::FinishMove(PCustomDiagramEditor& editor)
{
    editor.SetScreenCursor(TCursorKind::Default);
    if (!GetMoved() || !CanManipulate())
        return false;
    HoldInside(editor);
    return true;
}

void PParasiticManipulator::EndManipulation(
    PCustomDiagramEditor& editor, PCanvas&, int32_t, int32_t, PView* view)
{
    TPoint a, b;
    // FinishMove stands first because it must reset the cursor even when there is no line, and
    // because WorkingCentre below reads the rectangle it has held inside.
    if (!FinishMove(editor) || !GetReferenceLine(view, a, b))
        return;
    double alpha = 0, distance = 0;
    GetAngleAndDistance({ a.x, a.y, b.x, b.y }, WorkingCentre(), alpha, distance);
    Fire(Events().OnMoveParasiticView, static_cast<PParasiticView*>(view), alpha, distance);
}
