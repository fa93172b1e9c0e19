/*
 * Lays out and draws the participants of a sequence diagram: object boxes, their lifelines and the
 * activation bars on them. An object places its name compartment and hangs the lifeline beneath
 * it; the lifeline in turn stretches the object when activations reach past its bottom. Lifelines
 * keep no list of messages: the diagram's views are scanned on each request and their ends
 * compared with the lifeline. Activations find the bar they nest in through the lifeline and grow
 * around bars that start within them, so the geometry of one depends on the current geometry of
 * others.
 */
#include "diagrams/views/generated/uml_activation_view.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "diagrams/views/generated/uml_custom_seq_object_view.h"
#include "diagrams/views/generated/uml_life_line_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_seq_classifier_role_view.h"
#include "diagrams/views/generated/uml_seq_object_view.h"
#include "diagrams/views/message_parts.h"
#include "diagrams/views/object_view_parts.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_destroy_action.h"

#include <algorithm>

namespace {

// Calls f with every message view the diagram of the view owns, in drawing order.
template <class F> void ForEachMessageView(const PView& view, F f)
{
    const PDiagramView* diagram = view.GetDiagramView();
    if (!diagram)
        return;
    for (int i = 0; i < diagram->GetOwnedViewCount(); ++i)
        if (auto* message = dynamic_cast<PUMLCustomSeqMessageView*>(diagram->GetOwnedViewAt(i)))
            f(*message);
}

bool IsDestroyedBy(const PUMLCustomSeqMessageView& message)
{
    return dynamic_cast<const PUMLDestroyAction*>(MessageActionOf(message.GetModel())) != nullptr;
}

// The edge must have at least one point; the activation's ArrangeObject checks the count before
// each call.
int32_t LastY(const PEdgeView& edge)
{
    return edge.GetPoints().Point(edge.GetPoints().Count() - 1).y;
}

} // namespace

PUMLLifeLineView::PUMLLifeLineView()
{
    SetMovable(mvFixed);
    SetSizable(szHeight);
    SetSelectable(false);
}

// Searches the visible activations of messages that end here and returns the innermost, the one
// that starts furthest down. The range is half open: with bars from 100 to 160 and 120 to 140, y
// 125 gives the second, 150 the first and 160 null.
PUMLActivationView* PUMLLifeLineView::FindActivationAt(int32_t y) const
{
    PUMLActivationView* found = nullptr;
    ForEachMessageView(*this, [&](const PUMLCustomSeqMessageView& message) {
        PUMLActivationView* activation = message.GetActivation();
        if (message.GetHead() == this && activation && activation->GetVisible() && activation->GetTop() <= y
            && y < activation->GetBottom() && (!found || activation->GetTop() > found->GetTop()))
            found = activation;
    });
    return found;
}

void PUMLLifeLineView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.GetPen().Style = psDot;
    const int32_t x = GetLeft() + GetWidth() / 2, bottom = GetBottom();
    canvas.MoveTo(x, GetTop());
    canvas.LineTo(x, bottom);
    bool destroyed = false;
    ForEachMessageView(*this, [&](const PUMLCustomSeqMessageView& message) {
        destroyed = destroyed || (message.GetHead() == this && IsDestroyedBy(message));
    });
    if (!GetModel() || !destroyed)
        return;
    // The cross needs a solid pen again and is centred on the line's end: with x 50 and bottom 300
    // it spans 40 to 60 and 290 to 310.
    canvas.GetPen().Style = psSolid;
    canvas.MoveTo(x - 10, bottom - 10);
    canvas.LineTo(x + 10, bottom + 10);
    canvas.MoveTo(x + 10, bottom - 10);
    canvas.LineTo(x - 10, bottom + 10);
}

void PUMLLifeLineView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    SetMinWidth(1);
    SetMinHeight(50);
    SetWidth(1);
    auto* object = dynamic_cast<PNodeView*>(GetParent());
    if (!object)
        return;
    // The object reaches 20 below the lowest activation on its lifeline; it never shrinks.
    int32_t y = object->GetBottom();
    // Messages sent from this lifeline count as well as those received. With the object's bottom
    // at 300 and an activation ending at 320 the object grows to 340; equal bottoms change
    // nothing.
    ForEachMessageView(*this, [&](const PUMLCustomSeqMessageView& message) {
        if ((message.GetHead() == this || message.GetTail() == this) && message.GetActivation())
            y = std::max(y, message.GetActivation()->GetBottom());
    });
    if (object->GetBottom() < y)
        object->SetBottom(y + 20);
}

// The line is only 1 wide, so a band of 10 around it takes hits: for a left of 50, x from 45 to
// 54.
bool PUMLLifeLineView::ContainsPoint(PCanvas&, TPoint point)
{
    return GetLeft() - 5 <= point.x && point.x < GetLeft() + 5 && GetTop() <= point.y
        && point.y < GetBottom();
}

void PUMLCustomSeqObjectView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetLifeLine(NewSubView<PUMLLifeLineView>("UMLLifeLineView", GetModel()));
}

void PUMLCustomSeqObjectView::DrawObject(PCanvas& canvas)
{
    DrawInstanceShape(canvas, *this);
}

void PUMLCustomSeqObjectView::DrawNoModelMark(PCanvas& canvas)
{
    const int32_t nameHeight = GetNameCompartment() ? GetNameCompartment()->GetHeight() : GetHeight();
    canvas.DrawModelMissingMark(GetLeft() + GetWidth() * 3 / 4, GetTop() + nameHeight / 4);
}

void PUMLCustomSeqObjectView::ArrangeObject(PCanvas&)
{
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    const int32_t lifeLineHeight = GetLifeLine() ? GetLifeLine()->GetMinHeight() : 0;
    if (IsActorShown(GetModel())) {
        SetMinWidth(std::max(name->GetMinWidth(), 26));
        SetMinHeight(name->GetMinHeight() + lifeLineHeight + 55);
        Span(*name, GetLeft(), GetTop() + 55, GetRight());
    } else {
        SetMinWidth(std::max(30, name->GetMinWidth()));
        // The name takes at least 40, so a name minimum of 30 and a lifeline minimum of 50 give
        // 90.
        SetMinHeight(std::max(40, name->GetMinHeight()) + lifeLineHeight);
        Span(*name, GetLeft(), GetTop(), GetRight());
        name->SetHeight(40);
    }
    PlaceLifeLine();
}

// Same layout as for an actor, with the icon's height in place of the fixed 55; the minimum width
// is left as it is.
void PUMLCustomSeqObjectView::ArrangeForIcon(PCanvas&)
{
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    SetMinHeight(
        name->GetMinHeight() + GetIconHeight() + (GetLifeLine() ? GetLifeLine()->GetMinHeight() : 0));
    Span(*name, GetLeft(), GetTop() + GetIconHeight(), GetRight());
    PlaceLifeLine();
}

// Call it once the name compartment has its place, since the lifeline's top is taken from the
// name's bottom and its bottom from the object.
void PUMLCustomSeqObjectView::PlaceLifeLine()
{
    PUMLLifeLineView* lifeLine = GetLifeLine();
    if (!lifeLine || !GetNameCompartment())
        return;
    lifeLine->SetTop(GetNameCompartment()->GetBottom() + 1);
    lifeLine->SetLeft(GetLeft() + GetWidth() / 2);
    lifeLine->SetBottom(GetBottom());
}

void PUMLSeqObjectView::InitializeView()
{
    PUMLCustomSeqObjectView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsUnderline, true);
}

std::string PUMLSeqObjectView::ComposeNameText() const
{
    return PUMLCustomSeqObjectView::ComposeNameText() + ClassifierSuffix(GetModel());
}

void PUMLSeqClassifierRoleView::InitializeView()
{
    PUMLCustomSeqObjectView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
}

void PUMLSeqClassifierRoleView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomSeqObjectView::Update();
    ShowAbstractness(*this);
}

std::string PUMLSeqClassifierRoleView::ComposeNameText() const
{
    // The "/" shows even for a role without a name.
    return "/" + PUMLCustomSeqObjectView::ComposeNameText() + ClassifierSuffix(GetModel());
}

PUMLActivationView::PUMLActivationView()
{
    SetMinWidth(14);
    SetMinHeight(20);
    SetWidth(14);
    SetHeight(20);
    SetSizable(szHeight);
    SetMovable(mvFixed);
}

void PUMLActivationView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
}

// The search for the outer bar looks one above this bar's current top, which lies outside its own
// range, so it cannot find itself.
void PUMLActivationView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    SetMinWidth(14);
    SetMinHeight(20);
    auto* message = dynamic_cast<PUMLCustomSeqMessageView*>(GetParent());
    PUMLLifeLineView* lifeLine = message ? message->HeadLifeLine() : nullptr;
    if (!lifeLine || message->GetPoints().Count() == 0)
        return;
    // Nested in the activation it starts in: each level 7 further right.
    const PUMLActivationView* outer = lifeLine->FindActivationAt(GetTop() - 1);
    SetTop(LastY(*message));
    SetWidth(14);
    if (!GetVisible()) {
        SetLeft(outer ? outer->GetLeft() : lifeLine->GetLeft());
        return;
    }
    // On a lifeline at 100 the 14 wide bar sits from 93 to 107, centred on the line; a bar nested
    // in it starts at 100.
    SetLeft(outer ? outer->GetLeft() + 7 : lifeLine->GetLeft() - 7);
    // Reaches 3 below the activations nested in it.
    int32_t y = GetTop() + 20;
    // Bars that start inside this one push its bottom down, never up. For a top of 100 and an
    // inner bottom of 150 it ends at 153 or lower; with nothing inside it ends no higher than 123.
    ForEachMessageView(*lifeLine, [&](const PUMLCustomSeqMessageView& other) {
        const PUMLActivationView* inner = other.GetActivation();
        if (&other == message || other.GetHead() != lifeLine || !inner || !inner->GetVisible()
            || other.GetPoints().Count() == 0)
            return;
        const int32_t start = LastY(other);
        if (GetTop() <= start && start < GetBottom())
            y = std::max(y, inner->GetBottom());
    });
    if (GetBottom() < y + 3)
        SetBottom(y + 3);
}
