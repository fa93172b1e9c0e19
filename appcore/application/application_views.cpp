#include "appcore/application/command_executor.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/morvane_application.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/model/document.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/parasitic_view.h"
#include "platform/device/rect.h"

namespace {

// A text view keeps lines and answers its text with a line end after each.
std::string AsLines(std::string_view text)
{
    std::string lines = WithLineFeeds(text);
    if (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    return lines;
}

POrderedSet SetOf(PObject* element)
{
    POrderedSet set;
    set.Add(element);
    return set;
}

} // namespace

void PMorvaneApplication::ChangeViewAttribute(
    PView* view, const std::string& attributeName, const std::string& value)
{
    const POrderedSet views = SetOf(view);
    if (!AttributeDiffers(views, attributeName, value))
        return;
    CheckElementWritable(view);
    if (FCommandExecutor->ChangeViewsAttribute(views, attributeName, value))
        MarkModified(view);
}

void PMorvaneApplication::SetNoteText(PView* view, const std::string& text)
{
    const auto* textView = dynamic_cast<const PUMLCustomTextView*>(view);
    if (text.empty() || (textView && AsLines(textView->GetText()) == AsLines(text)))
        return;
    CheckElementWritable(view);
    if (FCommandExecutor->ChangeNoteViewStrings(SetOf(view), text))
        MarkModified(view);
}

void PMorvaneApplication::MoveView(PView* view, int32_t dx, int32_t dy)
{
    if (!view)
        return;
    CheckElementWritable(view);
    // Its own diagram: the active one may be another.
    if (FCommandExecutor->MoveViews(view->GetDiagramView(), SetOf(view), dx, dy))
        MarkModified(view);
}

void PMorvaneApplication::MoveParasiticView(PParasiticView* view, double alpha, double distance)
{
    CheckElementWritable(view);
    if (FCommandExecutor->MoveParasiticView(view, alpha, distance))
        MarkModified(view);
}

void PMorvaneApplication::ResizeNode(
    PNodeView* nodeView, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CheckElementWritable(nodeView);
    if (FCommandExecutor->ResizeNode(nodeView, TRect { left, top, right, bottom }))
        MarkModified(nodeView);
}

void PMorvaneApplication::ReshapeEdge(PEdgeView* edgeView, const PPoints& points)
{
    CheckElementWritable(edgeView);
    if (FCommandExecutor->ReshapeEdge(edgeView, points))
        MarkModified(edgeView);
}

void PMorvaneApplication::LayoutDiagram(PDiagramView* diagramView)
{
    if (!diagramView)
        return;
    CheckElementWritable(diagramView);
    if (FCommandExecutor->LayoutDiagram(diagramView))
        MarkModified(diagramView);
}
