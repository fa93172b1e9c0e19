// Automatic layout leaves room along each edge for the labels hung at its ends: after Graphviz
// (in-process) has placed two classes, each association end's role name and multiplicity lie
// by their own end, clear of the other end's, and the classes keep the canvas's margin. Labels
// hung beside an edge keep that margin as well.
#include "diagrams/layout/diagram_layout.h"
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/edge_label_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds views backed by real models, since the label texts come from names, multiplicities and
// guards, and offers the box arithmetic used to compare where they end up.
class LayoutLabelsTest : public ViewDrawingTest {
protected:
    PUMLClassView* ClassAt(const std::string& name, int32_t left, int32_t top)
    {
        auto* view = ViewOf<PUMLClassView>("UMLClassView", Element<PUMLClass>("UMLClass", name), left, top);
        Arrange(*view);
        return view;
    }

    // The participant is the model behind the class view. The cast is unchecked, so the view must
    // already have a classifier as its model, as those made by ClassAt do.
    PUMLAssociationEnd* NewEnd(PUMLAssociation* association, PUMLClassView* participant,
        const std::string& name, const std::string& multiplicity)
    {
        auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
        end->SetParticipant(static_cast<PUMLClassifier*>(participant->GetModel()));
        end->SetName(name);
        end->SetMultiplicity(multiplicity);
        association->AddConnection(end);
        return end;
    }

    // Builds the model with both ends first, then the view upon it. The tail's end is added before
    // the head's, in step with SetTail and SetHead, so customer and 1 belong to the tail, orders
    // and 0..* to the head. All four texts are filled in, which gives the test two labels at each
    // end.
    PUMLAssociationView* Association(PUMLClassView* tail, PUMLClassView* head)
    {
        auto* association = New<PUMLAssociation>("UMLAssociation");
        NewEnd(association, tail, "customer", "1");
        NewEnd(association, head, "orders", "0..*");
        auto* view = New<PUMLAssociationView>("UMLAssociationView");
        view->SetModel(association);
        view->SetTail(tail);
        view->SetHead(head);
        view->InitializeView();
        Diagram->AddOwnedView(view);
        view->Update();
        view->InitializeBounds(Canvas, 0, 0, 0, 0);
        Arrange(*view);
        return view;
    }

    static TRect Box(const PNodeView* view)
    {
        return { view->GetLeft(), view->GetTop(), view->GetRight(), view->GetBottom() };
    }
    // The comparisons are strict, so boxes that merely touch do not overlap: a right side of 10
    // against a left side of 10 is clear.
    static bool Overlap(const TRect& a, const TRect& b)
    {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }
};

TEST_F(LayoutLabelsTest, EachEndsLabelsStayByTheirOwnEnd)
{
    PUMLClassView* customer = ClassAt("Customer", 300, 300);
    PUMLClassView* order = ClassAt("Order", 600, 300);
    PUMLAssociationView* association = Association(customer, order);
    // The second round starts from the positions the first one left, with a new layout object, so
    // the result must not depend on where the classes stood.
    for (const bool leftToRight : { false, true }) {
        PDiagramLayout layout;
        layout.LayoutDiagram(*Diagram, true, leftToRight);
        // Views are arranged again after the layout, before any label box is read.
        Arrange(*customer);
        Arrange(*order);
        Arrange(*association);
        const std::vector<PEdgeLabelView*> tail
            = { association->GetTailRoleNameLabel(), association->GetTailMultiplicityLabel() };
        const std::vector<PEdgeLabelView*> head
            = { association->GetHeadRoleNameLabel(), association->GetHeadMultiplicityLabel() };
        const PPoints& route = association->GetPoints();
        // Stops here if the route is too short for its two ends to be different points.
        ASSERT_GE(route.Count(), 2);
        const TPoint tailEnd = route.Point(0), headEnd = route.Point(route.Count() - 1);
        for (const PEdgeLabelView* t : tail) {
            // A hidden label would make the overlap check meaningless, so visibility is required
            // first.
            ASSERT_TRUE(t->GetVisible());
            for (const PEdgeLabelView* h : head) {
                ASSERT_TRUE(h->GetVisible());
                EXPECT_FALSE(Overlap(Box(t), Box(h))) << (leftToRight ? "left to right" : "top to bottom");
            }
        }
        // Each label nearer its own end than the other.
        const auto centre = [](const PNodeView* v) {
            return TPoint { (v->GetLeft() + v->GetRight()) / 2, (v->GetTop() + v->GetBottom()) / 2 };
        };
        // Being apart is not enough: two pairs of labels that had changed places would also be
        // clear of each other. Comparing the distances to both route ends rules that out.
        for (const PEdgeLabelView* t : tail)
            EXPECT_LT(PointDistance(centre(t), tailEnd), PointDistance(centre(t), headEnd));
        for (const PEdgeLabelView* h : head)
            EXPECT_LT(PointDistance(centre(h), headEnd), PointDistance(centre(h), tailEnd));
        for (const PUMLClassView* node : { customer, order }) {
            EXPECT_GE(node->GetLeft(), PDiagramLayout::LeftMargin);
            EXPECT_GE(node->GetTop(), PDiagramLayout::TopMargin);
        }
    }
}

// A transition's long text hangs beside its edge, centred on a point by the edge's middle: at
// the drawing's left edge it would reach past the canvas, where it can be neither seen nor
// picked. The drawing moves on so that the labels keep the margin the states get, and no
// further than that.
TEST_F(LayoutLabelsTest, LabelsBesideAnEdgeKeepTheCanvasMargin)
{
    // Must come before the states and transitions are made, because transition adds its view to
    // whichever diagram this member holds at that moment.
    Diagram = New<PDiagramView>("UMLStatechartDiagramView");
    Diagram->SetCanvas(&Canvas);
    const auto state = [&](const std::string& name) {
        auto* view = ViewOf<PUMLStateView>("UMLStateView", Element<PUMLState>("UMLState", name), 400, 400);
        Arrange(*view);
        return view;
    };
    // Follows the same order as Association: a complete model, both ends of the view, then adding,
    // updating and arranging. Source and target take the models behind the state views by an
    // unchecked cast, so these must be state vertices.
    const auto transition = [&](PUMLStateView* source, PUMLStateView* target, const std::string& name,
                                const std::string& guard) {
        auto* model = New<PUMLTransition>("UMLTransition");
        model->SetName(name);
        model->SetGuardCondition(guard);
        model->SetSource(static_cast<PUMLStateVertex*>(source->GetModel()));
        model->SetTarget(static_cast<PUMLStateVertex*>(target->GetModel()));
        auto* view = New<PUMLTransitionView>("UMLTransitionView");
        view->SetModel(model);
        view->SetTail(source);
        view->SetHead(target);
        view->InitializeView();
        Diagram->AddOwnedView(view);
        view->Update();
        view->InitializeBounds(Canvas, 0, 0, 0, 0);
        Arrange(*view);
        return view;
    };
    PUMLStateView* available = state("Available");
    PUMLStateView* onLoan = state("OnLoan");
    PUMLStateView* overdue = state("Overdue");
    // The transition with the long name and guard stands last, because the width check below looks
    // at back().
    const std::vector<PUMLTransitionView*> transitions = { transition(available, onLoan, "lend", ""),
        transition(onLoan, overdue, "dueDatePassed", "today > dueDate") };
    for (const bool leftToRight : { false, true }) {
        SCOPED_TRACE(leftToRight ? "left to right" : "top to bottom");
        PDiagramLayout layout;
        layout.LayoutDiagram(*Diagram, true, leftToRight);
        // Goes over every owned view, states and edges alike, so that all boxes are up to date
        // before they are joined.
        for (int i = 0; i < Diagram->GetOwnedViewCount(); ++i)
            Arrange(*Diagram->GetOwnedViewAt(i));
        // Guards the test itself: a label centred on its point reaches more than 100 units to
        // either side at this width, whereas a short one might keep the margin without any shift.
        ASSERT_GT(transitions.back()->GetNameLabel()->GetWidth(), 200) << "the long text is measured";
        TRect drawn = EmptyDiagramBox;
        for (const PUMLTransitionView* view : transitions) {
            ASSERT_TRUE(view->GetNameLabel()->GetVisible());
            drawn = UnionBoxes(drawn, Box(view->GetNameLabel()));
        }
        // The states count as well, since either a state or a label may be the outermost box.
        for (const PUMLStateView* view : { available, onLoan, overdue })
            drawn = UnionBoxes(drawn, Box(view));
        // At least one side must sit exactly on the margin. With both margins at 10, left 10 and
        // top 34 pass, while left 15 and top 12 fail because the drawing moved too far. The two
        // checks below make sure that neither side falls short.
        EXPECT_EQ(
            std::min(drawn.Left, drawn.Top), std::min(PDiagramLayout::LeftMargin, PDiagramLayout::TopMargin));
        EXPECT_GE(drawn.Left, PDiagramLayout::LeftMargin);
        EXPECT_GE(drawn.Top, PDiagramLayout::TopMargin);
    }
}

// Edges whose ends carry no text ask for no more room than Graphviz's own.
TEST_F(LayoutLabelsTest, AnEdgeWithoutLabelsNeedsNoRoom)
{
    auto* generalization = New<PEdgeView>("UMLGeneralizationView");
    // This edge has neither ends nor label texts, and the answer is 0 rather than the default
    // separation.
    EXPECT_EQ(PDiagramLayout::LabelRoom(*generalization, false), 0);
    PUMLClassView* customer = ClassAt("Customer", 300, 300);
    PUMLClassView* order = ClassAt("Order", 600, 300);
    PUMLAssociationView* association = Association(customer, order);
    // The flag tells whether ranks run from left to right. The room is measured along the edge, so
    // label heights count when ranks are stacked and label widths when they stand side by side.
    EXPECT_GT(PDiagramLayout::LabelRoom(*association, false), PDiagramLayout::DefaultRankSeparation);
    EXPECT_GT(PDiagramLayout::LabelRoom(*association, true), PDiagramLayout::LabelRoom(*association, false))
        << "the labels are wider than high";
}

} // namespace
