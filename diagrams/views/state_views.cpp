/*
 * Draws and sizes the views of a state diagram: plain and submachine states, pseudostates, final
 * states and the transitions between them. Update copies model text into labels and compartments,
 * ArrangeObject derives minimum sizes and positions, and DrawObject paints from the resulting
 * bounds. The state classes build on one another, each calling its base's ArrangeObject first and
 * adjusting the result. Pseudostates choose both size and shape by the kind in the model, so a new
 * kind needs a case in both switches.
 */
#include "diagrams/views/generated/uml_custom_state_view.h"
#include "diagrams/views/generated/uml_final_state_view.h"
#include "diagrams/views/generated/uml_internal_transition_compartment_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_pseudostate_view.h"
#include "diagrams/views/generated/uml_state_view.h"
#include "diagrams/views/generated/uml_submachine_state_view.h"
#include "diagrams/views/generated/uml_transition_view.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_action.h"
#include "umlmodel/generated/uml_event.h"
#include "umlmodel/generated/uml_pseudostate.h"
#include "umlmodel/generated/uml_state_machine.h"
#include "umlmodel/generated/uml_submachine_state.h"
#include "umlmodel/generated/uml_transition.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <class T> const T* ModelAs(const PView& view)
{
    return dynamic_cast<const T*>(view.GetModel());
}

bool HasActions(const PUMLState& state)
{
    return state.GetEntryActionCount() > 0 || state.GetDoActivityCount() > 0
        || state.GetExitActionCount() > 0;
}

void DrawRoundedBox(PCanvas& canvas, const PNodeView& view)
{
    view.ApplyPenAndBrush(canvas);
    canvas.RoundRect(view.GetLeft(), view.GetTop(), view.GetRight(), view.GetBottom(), 20, 20);
}

void DrawCircle(PCanvas& canvas, const PNodeView& view, int32_t inset = 0)
{
    canvas.Ellipse(
        view.GetLeft() + inset, view.GetTop() + inset, view.GetRight() - inset, view.GetBottom() - inset);
}

void FillWithLineColour(PCanvas& canvas, const PView& view)
{
    canvas.GetPen().Color = view.GetLineColor();
    canvas.GetPen().Style = psSolid;
    canvas.GetBrush().Color = view.GetLineColor();
    canvas.GetBrush().Style = bsSolid;
}

// The history mark: the text in the view's font made bold, centred on the view.
void DrawCentredText(PCanvas& canvas, const PNodeView& view, std::string_view text)
{
    // The bold font must be in place before the text is measured, or the centring would use other
    // widths. A text 10 wide in a view 26 wide starts 8 from the left.
    view.ApplyFont(canvas);
    canvas.GetFont().SetStyle(canvas.GetFont().Style() | fsBold);
    const int32_t x = view.GetLeft() + (view.GetWidth() - canvas.TextWidth(text)) / 2;
    const int32_t y = view.GetTop() + (view.GetHeight() - canvas.TextHeight(text)) / 2;
    canvas.TextOut(x, y, text);
}

// Not sizable, and exactly the given size.
void FixSize(PNodeView& view, int32_t width, int32_t height)
{
    view.SetSizable(PNodeView::szNone);
    view.SetMinWidth(width);
    view.SetMinHeight(height);
    view.SetWidth(width);
    view.SetHeight(height);
}

// A view without its model draws and sizes as the enumeration's first kind.
UMLPseudostateKind KindOf(const PUMLPseudostateView& view)
{
    const auto* pseudostate = ModelAs<PUMLPseudostate>(view);
    return pseudostate ? pseudostate->GetPseudostateKind() : pkChoice;
}

// Triggers, guard and effects: "evt1, evt2 [ guard ] / act1, act2".
std::string TransitionText(const PUMLTransition& transition)
{
    // Triggers e1 and e2, guard x > 0 and effect act give "e1, e2 [ x > 0 ] / act"; a trigger
    // alone gives its name and one space.
    std::string text;
    const int triggers = transition.GetTriggerCount();
    for (int i = 0; i < triggers; ++i) {
        const PUMLEvent* trigger = transition.GetTriggerAt(i);
        text += (trigger ? trigger->GetName() : std::string()) + (i + 1 < triggers ? ", " : " ");
    }
    if (!transition.GetGuardCondition().empty())
        text += "[ " + transition.GetGuardCondition() + " ] ";
    if (transition.GetEffectCount() > 0) {
        text += "/ ";
        for (int i = 0; i < transition.GetEffectCount(); ++i) {
            if (i > 0)
                text += ", ";
            if (const PUMLAction* effect = transition.GetEffectAt(i))
                text += effect->GetName();
        }
    }
    return text;
}

} // namespace

PUMLCustomStateView::PUMLCustomStateView()
{
    SetMinHeight(40);
    SetMinWidth(60);
}

void PUMLCustomStateView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetInternalTransitionCompartment(NewSubView<PUMLInternalTransitionCompartmentView>(
        "UMLInternalTransitionCompartmentView", GetModel()));
}

void PUMLCustomStateView::DrawObject(PCanvas& canvas)
{
    DrawRoundedBox(canvas, *this);
}

// Stacks the name over the internal transitions with a gap of 2: minimum heights of 20 and 30 give
// 52. A missing internal compartment counts as 0, but the gap stays.
void PUMLCustomStateView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    PUMLInternalTransitionCompartmentView* internal = GetInternalTransitionCompartment();
    SetMinWidth(std::max(name->GetMinWidth(), internal ? internal->GetMinWidth() : 0));
    SetMinHeight(name->GetMinHeight() + (internal ? internal->GetMinHeight() : 0) + 2);
    Span(*name, GetLeft(), GetTop(), GetRight());
    if (internal)
        Span(*internal, GetLeft(), name->GetBottom() + 2, GetRight());
}

void PUMLStateView::ArrangeObject(PCanvas& canvas)
{
    PUMLCustomStateView::ArrangeObject(canvas);
    if (GetContainedViewCount() == 0)
        return;
    // Substates are pushed inside and the state grows around them. This changes geometry
    // while drawing, outside the undo history, as moving a substate over the name expects.
    const int32_t nameHeight = GetNameCompartment() ? GetNameCompartment()->GetHeight() : 0;
    // The interior left for substates: a state from (0, 0) to (200, 150) with a name 20 high gives
    // 5, 26, 195 and 146.
    TRect inner { GetLeft() + 5, GetTop() + nameHeight + 6, GetRight() - 5, GetBottom() - 4 };
    TRect used = EmptyViewBox;
    for (int i = 0; i < GetContainedViewCount(); ++i)
        used = UnionBoxes(used, GetContainedViewAt(i)->GetBoundingBox(canvas));
    if (IsEmptyBox(used))
        return;
    // One shift is computed from the leftmost and topmost edges together. If used starts at left 2
    // and top 40 while inner starts at 5 and 26, dx is 8 and dy is 0, so the leftmost substate
    // ends up at 10.
    const int32_t dx = std::max(inner.Left - used.Left + 5, 0);
    const int32_t dy = std::max(inner.Top - used.Top + 4, 0);
    if (dx > 0 || dy > 0)
        for (int i = 0; i < GetContainedViewCount(); ++i) {
            PView* view = GetContainedViewAt(i);
            const TRect box = view->GetBoundingBox(canvas);
            // Only substates that cross the left or top border move; the others stay. Those that
            // move share one shift, so their layout among themselves is kept.
            if (!IsEmptyBox(box) && (box.Left < inner.Left || box.Top < inner.Top))
                view->Move(canvas, dx, dy);
        }
    // Boxes are measured again because the shift may have changed them. The union starts from the
    // present interior, so the state can grow to the right and down but does not shrink; the
    // margins 5 and 4 are those taken off above.
    for (int i = 0; i < GetContainedViewCount(); ++i)
        inner = UnionBoxes(inner, GetContainedViewAt(i)->GetBoundingBox(canvas));
    SetRight(inner.Right + 5);
    SetBottom(inner.Bottom + 4);
}

void PUMLStateView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomStateView::Update();
    if (PUMLInternalTransitionCompartmentView* internal = GetInternalTransitionCompartment())
        internal->Update();
}

bool PUMLStateView::CanContainViewKind(std::string_view metaClassName) const
{
    const PMetaClass* metaClass = GlobalMetaModel()->FindMetaClass(metaClassName);
    return metaClass
        && (metaClass->IsKindOf("UMLCustomStateView") || metaClass->IsKindOf("UMLPseudostateView")
            || metaClass->IsKindOf("UMLFinalStateView"));
}

void PUMLSubmachineStateView::InitializeView()
{
    PUMLCustomStateView::InitializeView();
    SetIncludeLabel(NewSubView<PLabelView>("LabelView", nullptr));
}

void PUMLSubmachineStateView::DrawObject(PCanvas& canvas)
{
    DrawRoundedBox(canvas, *this);
    if (const PLabelView* include = GetIncludeLabel(); include && include->GetVisible()) {
        canvas.MoveTo(GetLeft(), include->GetTop() - 4);
        canvas.LineTo(GetRight(), include->GetTop() - 4);
    }
    // For a right of 200 and a bottom of 100 the mark consists of circles at x 174 to 180 and 186
    // to 192, joined by a line at y 87, the middle of their height.
    const int32_t right = GetRight(), bottom = GetBottom();
    canvas.Ellipse(right - 26, bottom - 16, right - 20, bottom - 10);
    canvas.MoveTo(right - 20, bottom - 13);
    canvas.LineTo(right - 14, bottom - 13);
    canvas.Ellipse(right - 14, bottom - 16, right - 8, bottom - 10);
}

// Extends the minimums the base has just set: a height of 52 becomes 92 with an include label 14
// high, or 68 without one. The 16 added then is the room the mark in the bottom corner takes up.
void PUMLSubmachineStateView::ArrangeObject(PCanvas& canvas)
{
    PUMLCustomStateView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    PLabelView* include = GetIncludeLabel();
    const bool included = include && include->GetVisible();
    int32_t width = std::max(GetMinWidth(), 30), height = GetMinHeight();
    if (included) {
        width = std::max(width, include->GetMinWidth() + 10);
        height += include->GetMinHeight() + 26;
    } else
        height += 16;
    SetMinWidth(width);
    SetMinHeight(height);
    if (!name)
        return;
    if (included)
        Span(*include, GetLeft() + 5, name->GetBottom() + 6, GetRight() - 5);
    // This replaces the top set by the base. For a name bottom of 20 and a label 14 high the
    // compartment moves to 44, 4 below the label's end at 40.
    if (PUMLInternalTransitionCompartmentView* internal = GetInternalTransitionCompartment())
        internal->SetTop(included ? name->GetBottom() + include->GetHeight() + 10 : name->GetBottom());
}

void PUMLSubmachineStateView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralNodeView::Update();
    const auto* state = ModelAs<PUMLSubmachineState>(*this);
    if (PUMLInternalTransitionCompartmentView* internal = GetInternalTransitionCompartment())
        if (state && HasActions(*state))
            internal->Update();
    if (PLabelView* include = GetIncludeLabel()) {
        const PUMLStateMachine* submachine = state ? state->GetSubmachine() : nullptr;
        include->SetText(submachine ? "include / " + submachine->GetName() : std::string());
        // The visibility set here switches the dividing line in DrawObject and the extra room in
        // ArrangeObject.
        include->SetVisible(submachine != nullptr);
    }
}

void PUMLPseudostateView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    switch (KindOf(*this)) {
    case pkChoice:
        DrawCircle(canvas, *this);
        break;
    case pkDeepHistory:
    case pkShallowHistory:
        canvas.GetBrush().Color = clWhite;
        DrawCircle(canvas, *this);
        DrawCentredText(canvas, *this, KindOf(*this) == pkDeepHistory ? "H*" : "H");
        break;
    case pkSynchronization:
        FillWithLineColour(canvas, *this);
        // Width against height decides the direction, as in ArrangeObject, and equal sides give a
        // horizontal bar. The thickness is the same 6 that is fixed there.
        if (std::abs(GetWidth()) < std::abs(GetHeight()))
            canvas.Rectangle(GetLeft(), GetTop(), GetLeft() + 6, GetBottom());
        else
            canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetTop() + 6);
        break;
    case pkInitial:
        canvas.GetBrush().Color = GetLineColor();
        DrawCircle(canvas, *this);
        break;
    case pkJunction:
        FillWithLineColour(canvas, *this);
        DrawCircle(canvas, *this);
        break;
    case pkDecision: {
        const int32_t midX = GetLeft() + GetWidth() / 2, midY = GetTop() + GetHeight() / 2;
        // The first corner is repeated at the end to close the outline. A view of 50 by 30 at the
        // origin gives (0, 15), (25, 0), (50, 15), (25, 30) and (0, 15).
        const TPoint diamond[] { { GetLeft(), midY }, { midX, GetTop() }, { GetRight(), midY },
            { midX, GetBottom() }, { GetLeft(), midY } };
        canvas.Polygon(diamond);
        break;
    }
    }
}

void PUMLPseudostateView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    switch (KindOf(*this)) {
    case pkChoice:
    case pkJunction:
        FixSize(*this, 15, 15);
        break;
    case pkDeepHistory:
    case pkShallowHistory:
        FixSize(*this, 26, 26);
        break;
    case pkInitial:
        FixSize(*this, 20, 20);
        break;
    case pkSynchronization:
        // The bar keeps its length and the orientation its shape gives it; only its
        // thickness is fixed. Minimums change before the size, which they may not block.
        SetSizable(szAll);
        // Minimums of 70 along the bar and 6 across keep the result on the same side of this test
        // in the next pass: 10 by 90 becomes 6 by 90 and stays vertical.
        if (GetWidth() < GetHeight()) {
            SetMinWidth(6);
            SetMinHeight(70);
            SetWidth(6);
        } else {
            SetMinHeight(6);
            SetMinWidth(70);
            SetHeight(6);
        }
        break;
    case pkDecision:
        SetSizable(szAll);
        SetMinWidth(50);
        SetMinHeight(30);
        break;
    }
}

void PUMLPseudostateView::DrawNoModelMark(PCanvas& canvas)
{
    canvas.DrawModelMissingMark(GetLeft() + GetWidth() * 3 / 4, GetTop() + GetHeight() / 4);
}

void PUMLFinalStateView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.GetBrush().Color = clWhite;
    DrawCircle(canvas, *this);
    // The dot is painted over the white circle, so the order matters: at the fixed size of 26 an
    // inset of 5 on each side leaves a dot of 16 inside a ring.
    FillWithLineColour(canvas, *this);
    DrawCircle(canvas, *this, 5);
}

void PUMLFinalStateView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    FixSize(*this, 26, 26);
}

void PUMLFinalStateView::DrawNoModelMark(PCanvas& canvas)
{
    canvas.DrawModelMissingMark(GetLeft() + GetWidth() * 3 / 4, GetTop() + GetHeight() / 4);
}

PUMLTransitionView::PUMLTransitionView()
{
    SetHeadEndStyle(1);
    SetDotted(false);
}

void PUMLTransitionView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralEdgeView::Update();
    const auto* transition = ModelAs<PUMLTransition>(*this);
    // A model of another class leaves the label as the base update left it.
    if (!transition)
        return;
    const std::string& name = transition->GetName();
    const std::string text = TransitionText(*transition);
    // Name go and text "evt " give "go : evt "; when one part is empty the other stands alone
    // without the colon.
    if (PEdgeLabelView* label = GetNameLabel())
        label->SetText(name.empty() ? text : text.empty() ? name : name + " : " + text);
}
