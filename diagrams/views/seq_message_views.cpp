/*
 * Builds, routes and refreshes a message of a sequence diagram: an edge between two lifelines that
 * owns an activation bar and three labels. Arrange places the activation before the edge itself;
 * ArrangeObject then recomputes the route from the lifelines and the activations found on them,
 * and refreshes labels and line style from the model. The stored points carry the message's height
 * and direction from one routing to the next, while the x positions are derived anew from the
 * lifelines.
 */
#include "diagrams/views/generated/uml_activation_view.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "diagrams/views/generated/uml_life_line_view.h"
#include "diagrams/views/message_parts.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/views/edge_label_view.h"

#include <numbers>

namespace {

// Name and stereotype share an angle at distances 10 and 25, so they stack on one side of the
// line; the property label takes the opposite angle and lies on the other side.
constexpr PEdgeLabelPlacement SequenceNamePlacement { epMiddle, 10, std::numbers::pi / 2 },
    SequenceStereotypePlacement { epMiddle, 25, std::numbers::pi / 2 },
    SequencePropertyPlacement { epMiddle, 10, -std::numbers::pi / 2 };

void ShowByText(PEdgeLabelView* label)
{
    if (label)
        label->SetVisible(!label->GetText().empty());
}

void SetText(PEdgeLabelView* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

PUMLCustomSeqMessageView::PUMLCustomSeqMessageView()
{
    SetLineStyle(lsRectilinear);
}

PUMLLifeLineView* PUMLCustomSeqMessageView::TailLifeLine() const
{
    return dynamic_cast<PUMLLifeLineView*>(GetTail());
}

PUMLLifeLineView* PUMLCustomSeqMessageView::HeadLifeLine() const
{
    return dynamic_cast<PUMLLifeLineView*>(GetHead());
}

void PUMLCustomSeqMessageView::InitializeView()
{
    PEdgeView::InitializeView();
    SetActivation(NewSubView<PUMLActivationView>("UMLActivationView", nullptr));
    SetNameLabel(NewEdgeLabel(*this, SequenceNamePlacement, GetModel()));
    SetStereotypeLabel(NewEdgeLabel(*this, SequenceStereotypePlacement, GetModel()));
    SetPropertyLabel(NewEdgeLabel(*this, SequencePropertyPlacement, GetModel()));
}

void PUMLCustomSeqMessageView::AfterLoad(PObjectReader& reader)
{
    PEdgeView::AfterLoad(reader);
    // Files written before property labels existed lack one.
    if (!GetPropertyLabel())
        SetPropertyLabel(NewEdgeLabel(*this, SequencePropertyPlacement, GetModel()));
}

void PUMLCustomSeqMessageView::SetPoints(const PPoints& points)
{
    PEdgeView::SetPoints(points);
    // The activation's top follows the first point, so a moved message takes its activation along;
    // the activation's own ArrangeObject then settles on the last point, which is lower for a
    // message to itself.
    if (GetActivation() && points.Count() > 0)
        GetActivation()->SetTop(points.Point(0).y);
}

void PUMLCustomSeqMessageView::InitializeBounds(PCanvas&, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    SetLineStyle(lsRectilinear);
    PPoints points;
    if (GetHead() && GetHead() == GetTail()) {
        // A message to itself starts as four equal points, the number RouteBetweenLifeLines later
        // spreads into a loop.
        for (int i = 0; i < 4; ++i)
            points.Add({ x1, y1 });
    } else {
        const PUMLLifeLineView* tail = TailLifeLine();
        const PUMLLifeLineView* head = HeadLifeLine();
        points.Add({ tail ? tail->GetRight() : x1, y1 });
        points.Add({ head ? head->GetLeft() : x2, y2 });
    }
    SetPoints(points);
}

void PUMLCustomSeqMessageView::Arrange(PCanvas& canvas)
{
    if (PUMLActivationView* activation = GetActivation())
        activation->ArrangeObject(canvas);
    if (PEdgeLabelView* label = GetPropertyLabel())
        label->SetVisible(GetShowProperty() && !label->GetText().empty());
    PEdgeView::Arrange(canvas);
}

void PUMLCustomSeqMessageView::ArrangeObject(PCanvas&)
{
    ShowByText(GetNameLabel());
    ShowByText(GetStereotypeLabel());
    SetLineStyle(lsRectilinear);
    RouteBetweenLifeLines();
    Update();
}

void PUMLCustomSeqMessageView::RouteBetweenLifeLines()
{
    const PUMLLifeLineView* tail = TailLifeLine();
    const PUMLLifeLineView* head = HeadLifeLine();
    // A message whose ends are no lifelines (a damaged file) keeps its stored route.
    if (!tail || !head)
        return;
    PPoints& points = GetPoints();
    const int32_t n = points.Count();
    // Copied by value before Clear, since points refers to the stored route itself.
    const TPoint first = n > 0 ? points.Point(0) : TPoint { tail->GetRight(), tail->GetTop() };
    const int32_t y0 = first.y;
    const PUMLActivationView* sender = tail->FindActivationAt(y0);
    const PUMLActivationView* receiver = head->FindActivationAt(n > 0 ? points.Point(n - 1).y : y0);
    // The receiving end meets the message's own activation when an activation is there.
    const PUMLActivationView* own = receiver ? GetActivation() : nullptr;
    points.Clear();
    if (GetHead() == GetTail()) {
        // With the sender's right edge at 107 and y0 at 100 the loop runs (107, 100), (137, 100),
        // (137, 120) and back left to the activation or lifeline at 120.
        const int32_t x = sender ? sender->GetRight() : tail->GetRight();
        points.Add({ x, y0 });
        points.Add({ x + 30, y0 });
        points.Add({ x + 30, y0 + 20 });
        points.Add({ own ? own->GetRight() : tail->GetRight(), y0 + 20 });
        return;
    }
    // The direction is read from the stored first segment; the order of the lifelines decides when
    // fewer than two points exist. Both new points get y0, so the message is level.
    const bool leftToRight = n >= 2 ? first.x < points.Point(1).x : tail->GetLeft() < head->GetLeft();
    if (leftToRight) {
        points.Add({ sender ? sender->GetRight() : tail->GetRight(), y0 });
        points.Add({ own ? own->GetLeft() : head->GetLeft(), y0 });
    } else {
        points.Add({ sender ? sender->GetLeft() : tail->GetLeft(), y0 });
        points.Add({ own ? own->GetRight() : head->GetRight(), y0 });
    }
}

void PUMLCustomSeqMessageView::Update()
{
    PModel* model = GetModel();
    if (!model)
        return;
    PEdgeView::Update();
    const PMessageDiagramSettings settings = MessageDiagramSettingsOf(*this);
    const PMessageLabelTexts texts = MessageLabelTexts(model, settings);
    SetText(GetNameLabel(), texts.Name);
    SetText(GetStereotypeLabel(), texts.Stereotype);
    SetText(GetPropertyLabel(), texts.Property);
    const PUMLAction* action = MessageActionOf(model);
    // The visibility set here decides whether FindActivationAt sees the bar, so it also affects
    // where other messages attach.
    if (PUMLActivationView* activation = GetActivation())
        activation->SetVisible(settings.ShowActivation && ActivatesReceiver(action));
    SetDotted(IsReturnAction(action));
    SetHeadEndStyle(HasOpenArrowHead(action) ? 1 : 2);
}
