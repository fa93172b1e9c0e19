/*
 * Drags a sequence message as a level line between two points. BeginManipulation copies the ends
 * and notes which one was grabbed; each step moves both ends vertically and only the grabbed one
 * sideways. The release reports a new shape, or a new lifeline for the grabbed end.
 */
#include "diagrams/manipulators/uml_custom_seq_message_manipulator.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "diagrams/views/generated/uml_custom_seq_object_view.h"
#include "diagrams/views/generated/uml_life_line_view.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"

void PUMLCustomSeqMessageManipulator::BeginManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t x, int32_t y, PView* view)
{
    const auto& message = static_cast<PEdgeView&>(*view);
    const PPoints& points = message.GetPoints();
    FTail = points.Point(0);
    // An empty route asks for index 0 rather than -1.
    FHead = points.Point(points.Count() > 0 ? points.Count() - 1 : 0);
    FGrabbed = message.GetPointAt(canvas, editor.UnzoomPoint(x, y, NoGrid));
}

void PUMLCustomSeqMessageManipulator::DrawFeedback(PCustomDiagramEditor&, PCanvas& canvas)
{
    // Both ends are drawn at the head's height, so the line is level even if the stored heights
    // differ.
    canvas.DrawDottedLine(FTail.x, FHead.y, FHead.x, FHead.y);
}

void PUMLCustomSeqMessageManipulator::ContinueManipulation(PCustomDiagramEditor&, int32_t& dx, int32_t& dy)
{
    // With the tail grabbed, ends at 10, 50 and 90, 50 and a step of 5, 3 become 15, 53 and 90,
    // 53. With no end grabbed, dx is set to 0 because the message cannot slide sideways.
    FTail.y = Saturate(int64_t { FTail.y } + dy);
    FHead.y = Saturate(int64_t { FHead.y } + dy);
    if (FGrabbed == 0)
        FTail.x = Saturate(int64_t { FTail.x } + dx);
    else if (FGrabbed > 0)
        FHead.x = Saturate(int64_t { FHead.x } + dx);
    else
        dx = 0;
}

void PUMLCustomSeqMessageManipulator::EndManipulation(
    PCustomDiagramEditor& editor, PCanvas& canvas, int32_t, int32_t, PView* view)
{
    if (!GetMoved())
        return;
    auto* message = static_cast<PEdgeView*>(view);
    PPoints points;
    points.Add(FTail);
    points.Add(FHead);
    if (FGrabbed < 0) {
        Fire(Events().OnReshapeEdge, message, points);
        return;
    }
    const bool tail = FGrabbed == 0;
    const TPoint end = tail ? FTail : FHead;
    PDiagramView* diagramView = editor.GetDiagramView();
    // An end dropped on anything but a sequence object fires nothing, so the vertical move is not
    // reported either.
    auto* object = dynamic_cast<PUMLCustomSeqObjectView*>(
        diagramView ? FindDropTarget(*diagramView, canvas, message, end) : nullptr);
    if (!object)
        return;
    PView* lifeLine = object->GetLifeLine();
    // Back on its own lifeline the end needs no reconnection, only the new points.
    if (lifeLine != (tail ? message->GetTail() : message->GetHead()))
        Fire(Events().OnReconnectEdge, message, points, lifeLine, tail);
    else
        Fire(Events().OnReshapeEdge, message, points);
}
