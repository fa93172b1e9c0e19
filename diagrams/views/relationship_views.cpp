/*
 * Gives relationship lines their line style, end styles and labels, and places the qualifier boxes
 * of associations. Constructors set the starting style, InitializeView creates the labels and
 * boxes, Update fills them from the model, and ArrangeObject adjusts what depends on the geometry
 * or on the views at the ends. The overrides call the base class first and then add to or replace
 * its result. The label and end helpers accept nil, so an edge with a missing end can still be
 * updated.
 */
#include "diagrams/views/feature_texts.h"
#include "diagrams/views/generated/uml_association_class_view.h"
#include "diagrams/views/generated/uml_association_view.h"
#include "diagrams/views/generated/uml_dependency_view.h"
#include "diagrams/views/generated/uml_extend_view.h"
#include "diagrams/views/generated/uml_general_node_view.h"
#include "diagrams/views/generated/uml_generalization_view.h"
#include "diagrams/views/generated/uml_include_view.h"
#include "diagrams/views/generated/uml_link_view.h"
#include "diagrams/views/generated/uml_note_link_view.h"
#include "diagrams/views/generated/uml_qualifier_compartment_view.h"
#include "diagrams/views/generated/uml_realization_view.h"
#include "diagrams/views/property_text.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_label_view.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_dependency.h"
#include "umlmodel/generated/uml_interface.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"
#include "umlmodel/uml_text.h"

#include <cstdlib>
#include <numbers>

namespace {

// End styles of PEdgeView.
constexpr uint8_t esNone = 0, esArrow = 1, esHollowTriangle = 3;

// Head and tail entries of one kind have opposite angles, and at each end the multiplicity has the
// opposite sign to the role name and the property, which keeps it apart from them. Change a sign
// at one end only together with its partner.
constexpr PEdgeLabelPlacement HeadRoleName { epHead, 30, -std::numbers::pi / 6 },
    TailRoleName { epTail, 30, std::numbers::pi / 6 }, HeadMultiplicity { epHead, 25, std::numbers::pi / 6 },
    TailMultiplicity { epTail, 25, -std::numbers::pi / 6 },
    HeadProperty { epHead, 40, -std::numbers::pi / 4 }, TailProperty { epTail, 40, std::numbers::pi / 4 };
// The same placements as the association role names, used for the end names of links.
constexpr PEdgeLabelPlacement HeadEnd { epHead, 30, -std::numbers::pi / 6 },
    TailEnd { epTail, 30, std::numbers::pi / 6 };

// The tail style is left alone; an association sets its own in Update.
void SetLineAndHead(PEdgeView& edge, bool dotted, uint8_t headStyle)
{
    edge.SetDotted(dotted);
    edge.SetHeadEndStyle(headStyle);
}

// End 0 lies at the tail, end 1 at the head. A damaged file may leave an association or a
// link with fewer ends: a missing one is nil and shows nothing.
template <class End, class Relationship> End* EndOf(const PModel* model, int index)
{
    // A nil model or one of another class fails the cast and counts as having no ends.
    const auto* relationship = dynamic_cast<const Relationship*>(model);
    return relationship ? relationship->GetConnectionAt(index) : nullptr;
}

void ShowText(PEdgeLabelView* label, const std::string& text, bool visible)
{
    if (!label)
        return;
    // The text is replaced even when the label gets hidden, so no outdated text stays in it.
    label->SetText(text);
    label->SetVisible(visible);
}

// "+name" with the end's visibility; shown only for a named end.
template <class End> void ShowEndName(PEdgeLabelView* label, const End* end)
{
    // An unnamed end still yields its visibility symbol as text, so whether to show the label must
    // be decided by the name and not by the text.
    ShowText(label, end ? VisibilityToSymbol(end->GetVisibility()) + end->GetName() : std::string(),
        end && !end->GetName().empty());
}

// An arrowhead at the only navigable end; a diamond at an end with an aggregation, the
// arrowhead beyond it when there is one.
uint8_t AssociationEndStyle(bool arrow, UMLAggregationKind aggregation)
{
    // 5 and 6 are the plain diamonds of an aggregate and a composite end, 7 and 8 the same with
    // the arrowhead. A composite end that is the only navigable one therefore gives 8.
    switch (aggregation) {
    case akAggregate:
        return arrow ? 7 : 5;
    case akComposite:
        return arrow ? 8 : 6;
    case akNone:
        break;
    }
    return arrow ? esArrow : esNone;
}

// Sets the parts of one end anew on each update, including their visibility, so a qualifier, name
// or multiplicity removed from the model disappears from the view too. A nil end hides them all.
void ShowAssociationEnd(const PUMLAssociationView& view, const PUMLAssociationEnd* end,
    PUMLQualifierCompartmentView* qualifiers, PEdgeLabelView* roleName, PEdgeLabelView* multiplicity,
    PEdgeLabelView* property)
{
    if (qualifiers) {
        qualifiers->SetVisible(end && end->GetQualifierCount() > 0);
        qualifiers->Update();
    }
    ShowEndName(roleName, end);
    // The condition is passed on each update, so the underline also goes away when the end stops
    // having classifier scope.
    SetLabelStyle(roleName, fsUnderline, end && end->GetTargetScope() == skClassifier);
    ShowText(
        multiplicity, end ? end->GetMultiplicity() : std::string(), end && !end->GetMultiplicity().empty());
    // GetPropertyText drops empty extras, so an end that is not ordered adds no item for it, and
    // an end without any item gives an empty text that hides the label.
    const std::string text = end
        ? GetPropertyText(end,
            { end->GetOrdering() == okOrdered ? "ordered" : "", ChangeabilityItem(end->GetChangeability()) })
        : std::string();
    ShowText(property, text, view.GetShowProperty() && !text.empty());
}

// Puts the qualifier box on the node's border where the line leaves it toward the
// reference point, overlapping the border by 2, and ends the line at the box. False when
// the box has no place: no node, or a reference point inside the node, which the line
// does not leave.
bool PlaceQualifier(
    PCanvas& canvas, PNodeView& box, PView* node, TPoint reference, PPoints& points, int32_t endIndex)
{
    // Sized first: a new box placed at its old size sat off the border until the next arrange.
    box.SetWidth(box.GetMinWidth());
    box.SetHeight(box.GetMinHeight());
    // Where this or the next test returns false, only the box's size has changed; its position and
    // the line's end point stay as they were.
    if (!node)
        return false;
    const TRect n = node->GetBoundingBox(canvas);
    if (IsEmptyBox(n) || IsPointInRect(n, reference))
        return false;
    const TPoint c = GetBorderCrossing(n, reference);
    // The longer distance from the crossing to the reference decides the side, and a tie counts as
    // sideways. A crossing at (100, 50) and a reference at (130, 200) are 30 and 150 apart, so the
    // box goes above or below the node. The 64-bit operands keep the subtraction of 32-bit
    // coordinates from overflowing.
    const bool vertical = std::abs(int64_t { reference.x } - c.x) < std::abs(int64_t { reference.y } - c.y);
    const int32_t w = box.GetWidth(), h = box.GetHeight();
    // The cases are right, top, left and bottom. With n.Right 200, c.y 50 and a box 20 high, the
    // right case puts the box at left 199 and top 40. On the left side, n.Left 100 and a width of
    // 30 give 72, so the box covers 72 to 101 and shares columns 100 and 101 with the node.
    if (!vertical && reference.x >= c.x) {
        box.SetLeft(n.Right - 1);
        box.SetTop(c.y - h / 2);
    } else if (vertical && c.y >= reference.y) {
        box.SetLeft(c.x - w / 2);
        box.SetTop(n.Top - h + 2);
    } else if (!vertical) {
        box.SetLeft(n.Left - w + 2);
        box.SetTop(c.y - h / 2);
    } else {
        box.SetLeft(c.x - w / 2);
        box.SetTop(n.Bottom - 1);
    }
    // Must follow the placement above, because the line's new end is computed from the box's new
    // rectangle.
    points.SetPoint(endIndex, GetBorderCrossing(box.GetBoundingBox(canvas), reference));
    return true;
}

// Stands the qualifier boxes in for the end views while it lives.
class TEndStandIns {
public:
    // The original ends are read in the initializer list, before the body replaces them. A nil
    // argument leaves that end in place.
    TEndStandIns(PEdgeView& edge, PView* tail, PView* head)
        : FEdge(edge)
        , FTail(edge.GetTail())
        , FHead(edge.GetHead())
    {
        if (tail)
            edge.SetTail(tail);
        if (head)
            edge.SetHead(head);
    }
    // Not copyable, since a second object would put the ends back a second time.
    TEndStandIns(const TEndStandIns&) = delete;
    TEndStandIns& operator=(const TEndStandIns&) = delete;
    // Also runs when an exception leaves the scope, so the edge does not stay attached to its own
    // qualifier box. Both ends are put back, whether or not they were replaced.
    ~TEndStandIns()
    {
        FEdge.SetTail(FTail);
        FEdge.SetHead(FHead);
    }

private:
    // None of the three is owned; the edge must outlive this object.
    PEdgeView& FEdge;
    PView* FTail;
    PView* FHead;
};

} // namespace

PUMLGeneralizationView::PUMLGeneralizationView()
{
    SetLineAndHead(*this, false, esHollowTriangle);
}

PUMLRealizationView::PUMLRealizationView()
{
    SetLineAndHead(*this, true, esHollowTriangle);
}

void PUMLRealizationView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralEdgeView::ArrangeObject(canvas);
    // Set again at every arrange: an interface may have turned into a circle or back.
    SetLineAndHead(*this, true, esHollowTriangle);
    // Only a supplier that is an interface, with the head view displayed as an icon, gets the
    // plain solid line. Every other combination keeps the dotted triangle style set just before,
    // including a head that is no general node view.
    const auto* realization = dynamic_cast<const PUMLDependency*>(GetModel());
    const auto* head = dynamic_cast<const PUMLGeneralNodeView*>(GetHead());
    if (realization && head && head->GetStereotypeDisplay() == sdkIcon
        && dynamic_cast<const PUMLInterface*>(realization->GetSupplier()))
        SetLineAndHead(*this, false, esNone);
}

PUMLDependencyView::PUMLDependencyView()
{
    SetLineAndHead(*this, true, esArrow);
}

PUMLIncludeView::PUMLIncludeView()
{
    SetLineAndHead(*this, true, esArrow);
}

void PUMLIncludeView::Update()
{
    // Without a model the labels keep what they last showed.
    if (!GetModel())
        return;
    PUMLGeneralEdgeView::Update();
    // Set after the base update, so the fixed keyword prevails over whatever text the base class
    // gave the label.
    ShowText(GetStereotypeLabel(), "<<include>>", true);
}

PUMLExtendView::PUMLExtendView()
{
    SetLineAndHead(*this, true, esArrow);
}

void PUMLExtendView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralEdgeView::Update();
    // Follows the base update for the same reason as in PUMLIncludeView.
    ShowText(GetStereotypeLabel(), "<<extend>>", true);
}

void PUMLAssociationView::InitializeView()
{
    PUMLGeneralEdgeView::InitializeView();
    PUMLAssociationEnd* tail = EndOf<PUMLAssociationEnd, PUMLAssociation>(GetModel(), 0);
    PUMLAssociationEnd* head = EndOf<PUMLAssociationEnd, PUMLAssociation>(GetModel(), 1);
    // Each label and box is created with the model end it belongs to; crossing head and tail here
    // would tie it to the opposite end.
    SetHeadRoleNameLabel(NewEdgeLabel(*this, HeadRoleName, head));
    SetTailRoleNameLabel(NewEdgeLabel(*this, TailRoleName, tail));
    SetHeadPropertyLabel(NewEdgeLabel(*this, HeadProperty, head));
    SetTailPropertyLabel(NewEdgeLabel(*this, TailProperty, tail));
    SetHeadMultiplicityLabel(NewEdgeLabel(*this, HeadMultiplicity, head));
    SetTailMultiplicityLabel(NewEdgeLabel(*this, TailMultiplicity, tail));
    SetHeadQualifierCompartment(
        NewSubView<PUMLQualifierCompartmentView>("UMLQualifierCompartmentView", head));
    SetTailQualifierCompartment(
        NewSubView<PUMLQualifierCompartmentView>("UMLQualifierCompartmentView", tail));
}

void PUMLAssociationView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralEdgeView::Update();
    const PUMLAssociationEnd* tail = EndOf<PUMLAssociationEnd, PUMLAssociation>(GetModel(), 0);
    const PUMLAssociationEnd* head = EndOf<PUMLAssociationEnd, PUMLAssociation>(GetModel(), 1);
    const bool tailNavigable = tail && tail->GetIsNavigable(), headNavigable = head && head->GetIsNavigable();
    // An arrowhead needs exactly one navigable end, so two navigable ends look the same as none.
    // With only the head navigable and no aggregation, the tail gets esNone and the head esArrow.
    // A missing end counts as not navigable.
    SetTailEndStyle(
        AssociationEndStyle(tailNavigable && !headNavigable, tail ? tail->GetAggregation() : akNone));
    SetHeadEndStyle(
        AssociationEndStyle(headNavigable && !tailNavigable, head ? head->GetAggregation() : akNone));
    ShowAssociationEnd(*this, head, GetHeadQualifierCompartment(), GetHeadRoleNameLabel(),
        GetHeadMultiplicityLabel(), GetHeadPropertyLabel());
    ShowAssociationEnd(*this, tail, GetTailQualifierCompartment(), GetTailRoleNameLabel(),
        GetTailMultiplicityLabel(), GetTailPropertyLabel());
}

void PUMLAssociationView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralEdgeView::ArrangeObject(canvas);
    PPoints& points = GetPoints();
    const int32_t n = points.Count();
    // The reference points below, Point(1) and Point(n - 2), need at least two points.
    if (n < 2)
        return;
    PUMLQualifierCompartmentView* head = GetHeadQualifierCompartment();
    PUMLQualifierCompartmentView* tail = GetTailQualifierCompartment();
    // The reference for each box is the neighbouring point of the line. On a line of two points
    // that is the opposite end, so once the head box is placed, the tail box is aimed at the
    // line's new head point and not at the old one. IsShown is tested first because the box is
    // dereferenced after it.
    const bool headPlaced
        = IsShown(head) && PlaceQualifier(canvas, *head, GetHead(), points.Point(n - 2), points, n - 1);
    const bool tailPlaced
        = IsShown(tail) && PlaceQualifier(canvas, *tail, GetTail(), points.Point(1), points, 0);
    if (!headPlaced && !tailPlaced)
        return;
    // The line runs to the boxes, not to the nodes behind them.
    const TEndStandIns standIns(*this, tailPlaced ? tail : nullptr, headPlaced ? head : nullptr);
    // Must run while standIns is alive; once it is destroyed the edge's ends are the nodes again.
    RecalcPoints(canvas);
}

PUMLAssociationClassView::PUMLAssociationClassView()
{
    SetLineAndHead(*this, true, esNone);
}

void PUMLLinkView::InitializeView()
{
    PUMLGeneralEdgeView::InitializeView();
    // Connection 1 goes with the head label and 0 with the tail label, the same pairing that
    // Update uses.
    SetHeadEndLabel(NewEdgeLabel(*this, HeadEnd, EndOf<PUMLLinkEnd, PUMLLink>(GetModel(), 1)));
    SetTailEndLabel(NewEdgeLabel(*this, TailEnd, EndOf<PUMLLinkEnd, PUMLLink>(GetModel(), 0)));
}

void PUMLLinkView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralEdgeView::Update();
    ShowEndName(GetTailEndLabel(), EndOf<PUMLLinkEnd, PUMLLink>(GetModel(), 0));
    ShowEndName(GetHeadEndLabel(), EndOf<PUMLLinkEnd, PUMLLink>(GetModel(), 1));
}

PUMLNoteLinkView::PUMLNoteLinkView()
{
    SetLineAndHead(*this, true, esNone);
}

// Draws nothing, so a note link without a model carries no mark for it.
void PUMLNoteLinkView::DrawNoModelMark(PCanvas&) { }
