/*
 * Edits views, either one passed in or the current selection, by way of undoable commands. The
 * usual path is to leave early when nothing would change, check the values and that the elements
 * may be written, hand the work to FCommandExecutor, and mark the elements modified only when it
 * answers true. The checks' results are not looked at, so a check can stop an edit only by
 * raising, and it has to stand before the executor call. The methods for the selection take the
 * set once and use it for the check, the command and the marking.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/morvane_application.h"
#include "appcore/application/view_numbers.h"
#include "appcore/commands/view_order_commands.h"
#include "diagrams/selection/selection_manager.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/parasitic_view.h"
#include "nls/messages/message_table.h"
#include "platform/device/drawing_tools.h"
#include "platform/device/rect.h"

namespace {

// A text view keeps lines and answers its text with a line end after each.
std::string AsLines(std::string_view text)
{
    std::string lines = WithLineFeeds(text);
    // Drops one line end at most: "a\nb\n" becomes equal to "a\nb", while "a\n\n" keeps one and
    // still differs from "a". The empty test guards back(), which is undefined on an empty string.
    if (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    return lines;
}

} // namespace

void PMorvaneApplication::ChangeViewAttribute(
    PView* view, const std::string& attributeName, const std::string& value)
{
    // The check takes a reference, so it needs a view to look at. It comes first, so the text is
    // checked even when the value turns out to be unchanged.
    if (view)
        CheckViewAttributeText(*view, attributeName, value);
    const POrderedSet views = SetOf(view);
    if (!AttributeDiffers(views, attributeName, value))
        return;
    // Asked after the comparison, so setting a value the view already has returns quietly for a
    // read-only view too and adds no undo entry.
    CheckElementWritable(view);
    if (FCommandExecutor->ChangeViewsAttribute(views, attributeName, value))
        MarkModified(view);
}

void PMorvaneApplication::SetNoteText(PView* view, const std::string& text)
{
    // The cast gives null for another kind of view, and the comparison is then skipped and the
    // command runs. Empty text counts as no change.
    const auto* textView = dynamic_cast<const PUMLCustomTextView*>(view);
    if (text.empty() || (textView && AsLines(textView->GetText()) == AsLines(text)))
        return;
    CheckElementWritable(view);
    if (FCommandExecutor->ChangeNoteViewStrings(SetOf(view), text))
        MarkModified(view);
}

void PMorvaneApplication::MoveView(PView* view, int32_t dx, int32_t dy)
{
    // Must precede the call below, which asks the view for its diagram.
    if (!view)
        return;
    CheckElementWritable(view);
    CheckViewMove(SetOf(view), dx, dy);
    // Its own diagram: the active one may be another.
    if (FCommandExecutor->MoveViews(view->GetDiagramView(), SetOf(view), dx, dy))
        MarkModified(view);
}

void PMorvaneApplication::MoveViewInto(PView* view, int32_t dx, int32_t dy, PView* container)
{
    if (!view)
        return;
    PModel* model = view->GetModel();
    PModel* containerModel = container ? container->GetModel() : nullptr;
    // The list type is spelled out because views and models are different pointer types, from
    // which a bare braced list could not be deduced. Without a container its last two entries are
    // null.
    for (const PElement* element :
        std::initializer_list<const PElement*> { view, model, container, containerModel })
        CheckElementWritable(element);
    // A container that cannot hold the view would leave everything as it was: say so.
    if (container && !container->CanContainView(view))
        throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    CheckViewMove(SetOf(view), dx, dy);
    // Its own diagram: the active one may be another.
    if (!FCommandExecutor->MoveViewsChangingContainer(view->GetDiagramView(), SetOf(view), dx, dy, container))
        return;
    // The same four elements as were checked above, so whatever is marked here has passed the
    // write check. The container entries may again be null.
    MarkModified({ view, model, container, containerModel });
}

void PMorvaneApplication::ReconnectEdge(
    PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEnd)
{
    if (!edgeView)
        return;
    // The relationship and the ends it joins change in the model too, whose documents may
    // differ from the diagram's.
    PView* oldEndView = tailEnd ? edgeView->GetTail() : edgeView->GetHead();
    // Filled before the command runs: afterwards the edge would answer its new end, and the model
    // of the old end could no longer be found for marking.
    POrderedSet changed;
    changed.Add(edgeView);
    changed.Add(edgeView->GetModel());
    changed.Add(newEndView ? newEndView->GetModel() : nullptr);
    changed.Add(oldEndView ? oldEndView->GetModel() : nullptr);
    CheckElementsWritable(changed);
    if (FCommandExecutor->ReconnectEdge(edgeView, points, newEndView, tailEnd))
        MarkAllModified(changed);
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
    // No diagram means nothing to do, so null returns before the write check.
    if (!diagramView)
        return;
    CheckElementWritable(diagramView);
    if (FCommandExecutor->LayoutDiagram(diagramView))
        MarkModified(diagramView);
}

void PMorvaneApplication::LayoutActiveDiagram()
{
    // Checked like any other diagram: none, or a read-only one, is refused there.
    LayoutDiagram(GetActiveDiagramView());
}

// ---- the selected views --------------------------------------------------------------------

void PMorvaneApplication::SetSelectedViewsAttribute(
    const std::string& attributeName, const std::string& value)
{
    // One set serves the comparison, the check, the command and the marking, so all four speak of
    // the same views.
    const POrderedSet views = SelectedViews();
    if (!AttributeDiffers(views, attributeName, value))
        return;
    CheckElementsWritable(views);
    if (FCommandExecutor->ChangeViewsAttribute(views, attributeName, value))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedLineColor(TColor color)
{
    const POrderedSet views = SelectedViews();
    // The comparison works on attribute text, hence ColorToString; the command itself takes the
    // colour value.
    if (!AttributeDiffers(views, "LineColor", ColorToString(color)))
        return;
    CheckElementsWritable(views);
    if (FCommandExecutor->ChangeViewsLineColor(views, color))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedFillColor(TColor color)
{
    const POrderedSet views = SelectedViews();
    if (!AttributeDiffers(views, "FillColor", ColorToString(color)))
        return;
    CheckElementsWritable(views);
    if (FCommandExecutor->ChangeViewsFillColor(views, color))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedFont(const TFont& font, int parts)
{
    // Parts is a bit mask in which 2 stands for the size. With 3 (face and size) the size is
    // checked; with 4 (bold and italic) 4 & 2 is 0, and whatever size the font carries is ignored.
    if (parts & 2)
        CheckViewFontSize(font.Size());
    const POrderedSet views = SelectedViews();
    // There is no comparison with the present font here, unlike in the setters for face and size
    // alone, so applying the same font again still reaches the executor.
    CheckElementsWritable(views);
    if (FCommandExecutor->ChangeViewsFont(views, font, parts))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedFontFace(const std::string& faceName)
{
    const POrderedSet views = SelectedViews();
    if (!AttributeDiffers(views, "FontFace", faceName))
        return;
    CheckElementsWritable(views);
    // Only the name is filled in. Part 1 below limits the command to the face, so the default size
    // and style of this font must not reach the views.
    TFont font;
    font.SetName(faceName);
    if (FCommandExecutor->ChangeViewsFont(views, font, 1))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedFontSize(int size)
{
    // Checked before the selection is read, so a bad size is refused whatever is selected.
    CheckViewFontSize(size);
    const POrderedSet views = SelectedViews();
    if (!AttributeDiffers(views, "FontSize", std::to_string(size)))
        return;
    CheckElementsWritable(views);
    // Only the size is filled in, matching part 2 below; passing more parts would apply this
    // font's defaults as well.
    TFont font;
    font.SetSize(size);
    if (FCommandExecutor->ChangeViewsFont(views, font, 2))
        MarkAllModified(views);
}

void PMorvaneApplication::SetSelectedLineStyle(LineStyleKind lineStyle)
{
    // Asks for edge views only, so a node selected along with them is neither checked nor marked.
    const POrderedSet edges = SelectedViews(&PEdgeView::ClassInfo);
    if (!AttributeDiffers(edges, "LineStyle", LineStyleKindToStr(lineStyle)))
        return;
    CheckElementsWritable(edges);
    if (FCommandExecutor->ChangeEdgesLineStyle(edges, lineStyle))
        MarkAllModified(edges);
}

void PMorvaneApplication::MoveSelectedViews(int32_t dx, int32_t dy)
{
    POrderedSet views = SelectedViews();
    CheckElementsWritable(views);
    // Follows the write check on purpose: a nested view goes along with its container, so it has
    // to be writable although it is no longer moved by itself.
    RemoveNestedViews(views);
    CheckViewMove(views, dx, dy);
    if (FCommandExecutor->MoveViews(GetActiveDiagramView(), views, dx, dy))
        MarkAllModified(views);
}

void PMorvaneApplication::MoveSelectedViewsInto(int32_t dx, int32_t dy, PView* container)
{
    POrderedSet views = SelectedViews();
    // Taken before the nested views leave the set: their elements move too.
    POrderedSet models;
    CollectViewModels(views, models);
    PModel* containerModel = container ? container->GetModel() : nullptr;
    CheckElementsWritable(views);
    CheckElementsWritable(models);
    CheckElementWritable(container);
    CheckElementWritable(containerModel);
    RemoveNestedViews(views);
    CheckViewMove(views, dx, dy);
    if (!FCommandExecutor->MoveViewsChangingContainer(GetActiveDiagramView(), views, dx, dy, container))
        return;
    // Gathers both sets as elements, since the sets hold plain objects. The nested views have left
    // by now, but their models are still in the second set.
    std::vector<const PElement*> touched;
    for (const POrderedSet* set : { &views, &models })
        for (PObject* object : *set)
            touched.push_back(dynamic_cast<const PElement*>(object));
    // Both are null when the views move out of every container, so the list may hold null entries.
    touched.insert(touched.end(), { container, containerModel });
    MarkModified(touched);
}

void PMorvaneApplication::SendToBack()
{
    const POrderedSet views = SelectedViews();
    // No comparison comes first, so the command decides whether the order changes.
    CheckElementsWritable(views);
    if (FCommandExecutor->SendToBack(views))
        MarkAllModified(views);
}

void PMorvaneApplication::BringToFront()
{
    const POrderedSet views = SelectedViews();
    CheckElementsWritable(views);
    if (FCommandExecutor->BringToFront(views))
        MarkAllModified(views);
}

// The shared body of the eight methods below, which differ only in the mode they pass. It works on
// node views alone, so selected edges are left out of the check, the command and the marking.
void PMorvaneApplication::AlignSelected(int mode)
{
    const POrderedSet views = SelectedViews(&PNodeView::ClassInfo);
    CheckElementsWritable(views);
    if (FCommandExecutor->AlignViews(views, mode))
        MarkAllModified(views);
}

void PMorvaneApplication::AlignLeft()
{
    AlignSelected(PAlignViewsCommand::amLeft);
}

void PMorvaneApplication::AlignRight()
{
    AlignSelected(PAlignViewsCommand::amRight);
}

void PMorvaneApplication::AlignMiddle()
{
    // The names cross over: this method passes amCentre and AlignCenter passes amMiddle. Go by the
    // constant when looking for the behaviour in the command.
    AlignSelected(PAlignViewsCommand::amCentre);
}

void PMorvaneApplication::AlignTop()
{
    AlignSelected(PAlignViewsCommand::amTop);
}

void PMorvaneApplication::AlignBottom()
{
    AlignSelected(PAlignViewsCommand::amBottom);
}

void PMorvaneApplication::AlignCenter()
{
    AlignSelected(PAlignViewsCommand::amMiddle);
}

void PMorvaneApplication::SpaceEvenlyHorizontally()
{
    // Spreading is one more mode of the align command, so it has the same node filter, write check
    // and single undo step as the alignments.
    AlignSelected(PAlignViewsCommand::amSpreadHorizontally);
}

void PMorvaneApplication::SpaceEvenlyVertically()
{
    AlignSelected(PAlignViewsCommand::amSpreadVertically);
}
