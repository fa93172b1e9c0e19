/*
 * Drags a collaboration message by its body while showing only its arrow line. The inherited code
 * moves the working rectangle, and the two arrow points follow by the same steps; at the release
 * only the rectangle's centre counts, turned into a placement beside the link.
 */
#include "diagrams/manipulators/uml_custom_col_message_manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "diagrams/views/generated/uml_custom_col_message_view.h"
#include "diagrams/views/message_arrow.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

uint8_t PUMLCustomColMessageManipulator::SizingModeOf(const PNodeView&) const
{
    // Without handles every press grabs the body, so the inherited code never resizes.
    return PNodeView::szNone;
}

void PUMLCustomColMessageManipulator::BeginManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view)
{
    PParasiticManipulator::BeginManipulation(editor, canvas, x, y, view);
    const auto& message = static_cast<const PUMLCustomColMessageView&>(*view);
    FBack = message.GetArrowBack();
    FTip = message.GetArrowTip();
}

void PUMLCustomColMessageManipulator::DrawFeedback(PCustomDiagramEditor&, PCanvas& canvas)
{
    if (CanManipulate())
        canvas.DrawDottedLine(FBack.x, FBack.y, FTip.x, FTip.y);
}

void PUMLCustomColMessageManipulator::ContinueManipulation(
    PCustomDiagramEditor& editor, int32_t& dx, int32_t& dy)
{
    // The base runs first because it cuts dx and dy down to what the body really moved. If the
    // mouse asks for 7 and the body moves 5, the arrow moves 5 too and keeps its place beside it.
    PParasiticManipulator::ContinueManipulation(editor, dx, dy);
    FBack = { Saturate(int64_t { FBack.x } + dx), Saturate(int64_t { FBack.y } + dy) };
    FTip = { Saturate(int64_t { FTip.x } + dx), Saturate(int64_t { FTip.y } + dy) };
}

void PUMLCustomColMessageManipulator::EndManipulation(
    PCustomDiagramEditor& editor, PCanvas&, int32_t, int32_t, PView* view)
{
    if (!FinishMove(editor))
        return;
    auto& message = static_cast<PUMLCustomColMessageView&>(*view);
    const PEdgeView* link = message.GetHost();
    TPoint p, q;
    // A link without a middle segment gives the arrow no place.
    if (!link || !GetMessageSegment(link->GetPoints(), p, q))
        return;
    // Measured after FinishMove, so the centre is that of the rectangle already held inside the
    // diagram.
    const PMessagePlacement placement = ColMessagePlacementAt(link->GetPoints(), WorkingCentre());
    Fire(Events().OnMoveParasiticView, &message, placement.Alpha, placement.Distance);
}
