#include "diagrams/views/generated/uml_custom_col_message_view.h"
#include "diagrams/views/message_arrow.h"
#include "diagrams/views/message_parts.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_label_view.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_association_role.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

struct PMessageLabelPlacement {
    double Distance;
    double Alpha;
};
constexpr PMessageLabelPlacement MessageNamePlacement { 10, std::numbers::pi / 2 },
    MessageStereotypePlacement { 25, std::numbers::pi / 2 },
    MessagePropertyPlacement { 10, std::numbers::pi / 2 };

// The labels are placed by their message around its arrow, so they name no host node: a
// host would place them around the message's box again whenever they are drawn.
PNodeLabelView* NewMessageLabel(const PMessageLabelPlacement& placement, PModel* model)
{
    auto* label = NewSubView<PNodeLabelView>("NodeLabelView", model);
    label->SetDistance(placement.Distance);
    label->SetAlpha(placement.Alpha);
    return label;
}

void ShowWhen(PNodeLabelView* label, bool shown)
{
    if (label)
        label->SetVisible(shown && !label->GetText().empty());
}

// A new property label starts hidden, so that showing it the first time makes room for it
// above it, as showing it later does.
PNodeLabelView* NewPropertyLabel(PModel* model)
{
    PNodeLabelView* label = NewMessageLabel(MessagePropertyPlacement, model);
    label->SetVisible(false);
    return label;
}

void SetText(PNodeLabelView* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

enum class PArrowDirection { TowardEndZero, TowardEndOne, Unknown };

// The arrow points away from the sender: toward the end-0 side of the link unless end 0 is
// the sender. A stimulus without a link, a message without a connection and any other model
// have no direction.
PArrowDirection DirectionOf(const PModel* model)
{
    if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(model)) {
        const PUMLLink* link = stimulus->GetCommunicationLink();
        if (!link)
            return PArrowDirection::Unknown;
        const PUMLLinkEnd* end = link->GetConnectionAt(0);
        return end && end->GetInstance() == stimulus->GetSender() ? PArrowDirection::TowardEndOne
                                                                  : PArrowDirection::TowardEndZero;
    }
    if (const auto* message = dynamic_cast<const PUMLMessage*>(model)) {
        const PUMLAssociationRole* connection = message->GetCommunicationConnection();
        if (!connection)
            return PArrowDirection::Unknown;
        const PUMLAssociationEnd* end = connection->GetConnectionAt(0);
        return end && end->GetParticipant() == message->GetSender() ? PArrowDirection::TowardEndOne
                                                                    : PArrowDirection::TowardEndZero;
    }
    return PArrowDirection::Unknown;
}

TPoint Truncated(double x, double y)
{
    return { SaturatedTrunc(x), SaturatedTrunc(y) };
}

TPoint Offset(TPoint p, TPoint by)
{
    return { Saturate(int64_t { p.x } + by.x), Saturate(int64_t { p.y } + by.y) };
}

} // namespace

PUMLCustomColMessageView::PUMLCustomColMessageView()
{
    SetEdgePosition(epMiddle);
    SetSelectable(true);
    SetSizable(szNone);
    SetMovable(mvFree);
}

TPoint PUMLCustomColMessageView::GetArrowTip() const
{
    return FArrowTip;
}

TPoint PUMLCustomColMessageView::GetArrowBack() const
{
    return FArrowBack;
}

void PUMLCustomColMessageView::InitializeView()
{
    PEdgeNodeView::InitializeView();
    SetNameLabel(NewMessageLabel(MessageNamePlacement, GetModel()));
    SetStereotypeLabel(NewMessageLabel(MessageStereotypePlacement, GetModel()));
    SetPropertyLabel(NewPropertyLabel(GetModel()));
}

void PUMLCustomColMessageView::AfterLoad(PObjectReader& reader)
{
    PEdgeNodeView::AfterLoad(reader);
    // Files written before property labels existed lack one.
    if (!GetPropertyLabel())
        SetPropertyLabel(NewPropertyLabel(GetModel()));
}

void PUMLCustomColMessageView::CalcArrow()
{
    const PEdgeView* host = GetHost();
    TPoint p, q;
    // A host without a segment (a damaged file) leaves the arrow where it was.
    if (!host || !GetMessageSegment(host->GetPoints(), p, q))
        return;
    const double f = DirectionAngle(p, q);
    const double cx = (static_cast<double>(p.x) + q.x) / 2 + GetDistance() * std::cos(GetAlpha() + f);
    const double cy = (static_cast<double>(p.y) + q.y) / 2 - GetDistance() * std::sin(GetAlpha() + f);
    const double ux = 20 * std::cos(f), uy = -20 * std::sin(f);
    double tx = cx - ux, ty = cy - uy, bx = cx + ux, by = cy + uy;
    switch (DirectionOf(GetModel())) {
    case PArrowDirection::TowardEndOne:
        std::swap(tx, bx);
        std::swap(ty, by);
        break;
    case PArrowDirection::TowardEndZero:
        break;
    case PArrowDirection::Unknown:
        tx = ty = bx = by = 0;
        break;
    }
    FArrowTip = Truncated(tx, ty);
    FArrowBack = Truncated(bx, by);

    // Wings 12 long at 22.5 degrees on each side, opening toward the back point.
    const double divisor = static_cast<double>(FArrowBack.x) - FArrowTip.x + 0.00001;
    double a = std::atan((static_cast<double>(FArrowBack.y) - FArrowTip.y) / divisor);
    if (divisor < 0)
        a += 3.141592;
    FWing1 = Offset(FArrowTip, Truncated(12 * std::cos(a - 0.392699), 12 * std::sin(a - 0.392699)));
    FWing2 = Offset(FArrowTip, Truncated(12 * std::cos(a + 0.392699), 12 * std::sin(a + 0.392699)));

    SetLeft(std::min(FArrowTip.x, FArrowBack.x));
    SetTop(std::min(FArrowTip.y, FArrowBack.y));
    SetRight(std::max(FArrowTip.x, FArrowBack.x));
    SetBottom(std::max(FArrowTip.y, FArrowBack.y));
}

void PUMLCustomColMessageView::MoveObject(PCanvas& canvas, int32_t dx, int32_t dy)
{
    PEdgeNodeView::MoveObject(canvas, dx, dy);
    // The arrow stays where its link, angle and distance put it.
    CalcArrow();
}

void PUMLCustomColMessageView::ArrangeObject(PCanvas& canvas)
{
    PEdgeNodeView::ArrangeObject(canvas);
    PNodeLabelView* name = GetNameLabel();
    PNodeLabelView* stereotype = GetStereotypeLabel();
    PNodeLabelView* property = GetPropertyLabel();
    const bool propertyWasShown = property && property->GetVisible();
    ShowWhen(name, true);
    ShowWhen(stereotype, true);
    ShowWhen(property, GetShowProperty());
    CalcArrow();
    SetWidth(Saturate(std::abs(int64_t { FArrowBack.x } - FArrowTip.x)));
    SetHeight(Saturate(std::abs(int64_t { FArrowBack.y } - FArrowTip.y)));
    // A property label just shown takes the name's place; the name and the stereotype make
    // room above it.
    if (!propertyWasShown && property && property->GetVisible() && name && name->GetDistance() < 25) {
        if (stereotype && stereotype->GetDistance() <= name->GetDistance() + 15)
            stereotype->SetDistance(stereotype->GetDistance() + 15);
        name->SetDistance(name->GetDistance() + 15);
    }
    for (PNodeLabelView* label : { name, stereotype, property }) {
        if (!label)
            continue;
        const TPoint centre
            = Offset(FArrowBack, PolarOffset(FArrowBack, FArrowTip, label->GetAlpha(), label->GetDistance()));
        label->SetLeft(centre.x - label->GetWidth() / 2);
        label->SetTop(centre.y - label->GetHeight() / 2);
    }
    Update();
}

void PUMLCustomColMessageView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.GetBrush().Color = clWhite;
    const PUMLAction* action = MessageActionOf(GetModel());
    canvas.GetPen().Style = IsReturnAction(action) ? psDot : psSolid;
    canvas.MoveTo(FArrowTip.x, FArrowTip.y);
    canvas.LineTo(FArrowBack.x, FArrowBack.y);
    canvas.GetPen().Style = psSolid;
    const TPoint head[] = { FWing1, FArrowTip, FWing2 };
    if (HasOpenArrowHead(action)) {
        canvas.Polyline(head);
        return;
    }
    canvas.GetBrush().Color = GetLineColor();
    canvas.Polygon(head);
    canvas.GetBrush().Color = GetFillColor();
}

void PUMLCustomColMessageView::DrawSelection(PCanvas& canvas)
{
    const bool enabled = !IsReadOnly();
    canvas.DrawHandle(FArrowTip.x, FArrowTip.y, 3, enabled, clBlack);
    canvas.DrawHandle(FArrowBack.x, FArrowBack.y, 3, enabled, clBlack);
}

void PUMLCustomColMessageView::Update()
{
    PModel* model = GetModel();
    if (!model)
        return;
    PEdgeNodeView::Update();
    const PMessageLabelTexts texts = MessageLabelTexts(model, MessageDiagramSettingsOf(*this));
    SetText(GetNameLabel(), texts.Name);
    SetText(GetStereotypeLabel(), texts.Stereotype);
    SetText(GetPropertyLabel(), texts.Property);
}

TRect PUMLCustomColMessageView::GetBoundingBox(PCanvas& canvas)
{
    TRect box = PEdgeNodeView::GetBoundingBox(canvas);
    for (PNodeLabelView* label : { GetNameLabel(), GetStereotypeLabel(), GetPropertyLabel() })
        if (label && label->GetVisible())
            box = CombineRects(box, label->GetBoundingBox(canvas));
    return box;
}

bool PUMLCustomColMessageView::ContainsPoint(PCanvas&, TPoint point)
{
    return IsPointNearSegment({ FArrowTip.x, FArrowTip.y, FArrowBack.x, FArrowBack.y }, point);
}
