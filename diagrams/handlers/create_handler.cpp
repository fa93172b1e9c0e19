/*
 * Turns a press, moves and a release into at most one creation request. FStart, FCurrent and
 * FDrawn carry the drag from one mouse call to the next, and the feedback is erased by drawing it
 * again at the same point, so FCurrent has to stay the point last drawn. The release hands both
 * points to CreateElement, which tests relationships and then fires the event; the host's listener
 * does the actual creation.
 */
#include "diagrams/handlers/create_handler.h"

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/views/generated/uml_activation_view.h"
#include "diagrams/views/generated/uml_seq_classifier_role_view.h"
#include "diagrams/views/generated/uml_seq_object_view.h"
#include "diagrams/views/generated/uml_sequence_diagram_view.h"
#include "diagrams/views/generated/uml_sequence_role_diagram_view.h"
#include "diagrams/views/generated/uml_state_view.h"
#include "diagrams/views/relation_rules.h"
#include "framework/views/diagram_view.h"
#include "platform/ui/message_port.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Kinds that must pass the relation rules. This is separate from line feedback: Swimlane and the
// Pseudostate of the synchronization tool are drawn as lines but are not listed, so they are
// requested without a check.
constexpr std::array<std::string_view, 13> ConnectionKinds { "NoteLink", "Transition", "Dependency",
    "Association", "AssociationClass", "Generalization", "Link", "AssociationRole", "Stimulus", "Message",
    "Include", "Extend", "Realization" };

bool IsInstanceOfAny(const PView* view, const std::vector<const PClassInfo*>& classes)
{
    return std::any_of(classes.begin(), classes.end(),
        [&](const PClassInfo* c) { return view->GetClass().InheritsFrom(*c); });
}

// On sequence diagrams a stimulus or message that starts or ends on an activation bar joins
// the object or role that owns the bar.
PView* ActivationOwner(
    PDiagramView& diagramView, PCanvas& canvas, const std::string& kind, PView* end, TPoint at)
{
    if (!dynamic_cast<PUMLActivationView*>(end))
        return end;
    // Each kind counts only on its own type of sequence diagram; a Stimulus on any other diagram
    // keeps the activation as its end.
    const bool stimulus = kind == "Stimulus" && dynamic_cast<PUMLSequenceDiagramView*>(&diagramView);
    const bool message = kind == "Message" && dynamic_cast<PUMLSequenceRoleDiagramView*>(&diagramView);
    if (!stimulus && !message)
        return end;
    // May find nothing or a view of another type; the casts below then fail and the activation
    // itself stays the end.
    PView* owned = diagramView.FindOwnedViewAt(canvas, at.x, at.y);
    if (stimulus && dynamic_cast<PUMLSeqObjectView*>(owned))
        return owned;
    if (message && dynamic_cast<PUMLSeqClassifierRoleView*>(owned))
        return owned;
    return end;
}

} // namespace

bool IsConnectionKind(const std::string& kind)
{
    return std::find(ConnectionKinds.begin(), ConnectionKinds.end(), kind) != ConnectionKinds.end();
}

PCreateHandler::PCreateHandler(std::string name, std::string kind, bool lineFeedback,
    std::vector<const PClassInfo*> highlightClasses, int32_t argument)
    : PHandler(std::move(name))
    , FKind(std::move(kind))
    , FArgument(argument)
    , FLineFeedback(lineFeedback)
    , FHighlightClasses(std::move(highlightClasses))
{
}

void PCreateHandler::HideHighlight(PCanvas& canvas)
{
    // A framed view that was freed meanwhile reads as nil, so only a live one is redrawn.
    if (PView* framed = GetHighlightedView())
        framed->HideHighlight(canvas);
    SetHighlightedView(nullptr);
}

void PCreateHandler::HighlightContainer(PDiagramView* diagramView, PCanvas& canvas, int32_t x, int32_t y)
{
    PView* view = ViewUnderPoint(diagramView, canvas, { x, y });
    if (!dynamic_cast<PUMLStateView*>(view)) {
        HideHighlight(canvas);
        return;
    }
    // Moves within the same framed state change nothing, which avoids redrawing the frame on each
    // one.
    if (view == GetHighlightedView())
        return;
    HideHighlight(canvas);
    if (IsInstanceOfAny(view, FHighlightClasses)) {
        view->ShowHighlight(canvas);
        SetHighlightedView(view);
    }
}

void PCreateHandler::DrawFeedback(PCanvas& canvas, TPoint to) const
{
    if (FLineFeedback)
        canvas.DrawDottedLine(FStart.x, FStart.y, to.x, to.y);
    else
        canvas.DrawDottedRect(FStart.x, FStart.y, to.x, to.y);
}

void PCreateHandler::MouseDown(
    PCustomDiagramEditor& editor, PCanvas&, TMouseButton button, TShiftState, int32_t x, int32_t y)
{
    if (button != TMouseButton::Left)
        return;
    // Both points start equal, so a click without a move requests an element with the same start
    // and end.
    FStart = FCurrent = editor.UnzoomPoint(x, y, editor.GetGridSize());
    FDrawn = false;
}

void PCreateHandler::MouseMove(
    PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y)
{
    const TPoint snapped = editor.UnzoomPoint(x, y, editor.GetGridSize());
    HighlightContainer(editor.GetDiagramView(), canvas, snapped.x, snapped.y);
    // With the left button up the move is only a hover: the container has been framed and no drag
    // is drawn.
    if (!HasShift(shift, ssLeft))
        return;
    // The first move has nothing to erase.
    if (FDrawn)
        DrawFeedback(canvas, FCurrent);
    // The free end of a line follows the pointer without the grid, while its start stays snapped;
    // a rectangle snaps at both.
    const TPoint to = FLineFeedback ? editor.UnzoomPoint(x, y, NoGrid) : snapped;
    // Keeps the end inside the diagram: at a width of 1000, an x of 1040 becomes 1000 and -8
    // becomes 0. The inner max keeps the upper bound from falling below 0, which clamp does not
    // allow.
    FCurrent = { std::clamp(to.x, 0, std::max(editor.GetDiagramWidth(), 0)),
        std::clamp(to.y, 0, std::max(editor.GetDiagramHeight(), 0)) };
    DrawFeedback(canvas, FCurrent);
    FDrawn = true;
    if (editor.IsAutoScrolling()) {
        // The overlay reads this point when it paints, so it has its own copy, updated only by
        // moves made while scrolling.
        FOverlayPoint = FCurrent;
        editor.OnPaintOverlay
            = [this](PCustomDiagramEditor&, PCanvas& on) { DrawFeedback(on, FOverlayPoint); };
    }
}

void PCreateHandler::MouseUp(
    PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState, int32_t, int32_t)
{
    if (button != TMouseButton::Left)
        return;
    // Erases the last feedback before the request can change the diagram. The release position is
    // ignored; the last move's point counts.
    if (FDrawn)
        DrawFeedback(canvas, FCurrent);
    FDrawn = false;
    PDiagramView* diagramView = editor.GetDiagramView();
    if (!diagramView)
        return;
    // The request runs before the second count, so the difference shows what it added: 7 views
    // becoming 8 opens the quick dialog, while 7 (refused) or 9 does not.
    const int before = diagramView->GetOwnedViewCount();
    CreateElement(*diagramView, canvas, FStart, FCurrent);
    if (diagramView->GetOwnedViewCount() == before + 1)
        Fire(OnQuickDialog, nullptr, FCurrent.x, FCurrent.y);
}

void PCreateHandler::CreateElement(PDiagramView& diagramView, PCanvas& canvas, TPoint from, TPoint to)
{
    HideHighlight(canvas);
    if (IsConnectionKind(FKind)) {
        PView* tail
            = ActivationOwner(diagramView, canvas, FKind, ViewUnderPoint(&diagramView, canvas, from), from);
        PView* head
            = ActivationOwner(diagramView, canvas, FKind, ViewUnderPoint(&diagramView, canvas, to), to);
        std::string message;
        // Either end may be nil over empty space. A refusal with an empty message is silent but
        // still ends the tool.
        if (!CanConnectViews(&diagramView, FKind, tail, head, message)) {
            if (!message.empty())
                ShowMessageBox({ .Text = message, .Kind = TMessageKind::Plain });
            Fire(OnToolFinished, *this);
            return;
        }
    }
    // Sends the drag points themselves, as the resolved ends serve only the check. They are not
    // sorted: a drag from 200,150 to 80,40 arrives with x1 greater than x2.
    Fire(OnCreateElement, FKind, FArgument, from.x, from.y, to.x, to.y);
}
