#include "framework/drawing/points.h"
#include "framework/model/diagram.h"
#include "framework/tests/view_fixture.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/node_label_view.h"

namespace {

using ViewLinkTest = ViewTest;

// An edge or parasitic view that outlives the view it names must not keep the address.
TEST_F(ViewLinkTest, FreedEndsAndHostsAreForgotten)
{
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PNodeView* head = NewNode(300, 0, 101, 51);
    PEdgeView* edge = NewEdge(tail, head);
    PEdgeView* onEdge = NewEdge(tail, edge);
    PNodeLabelView* nodeLabel = New<PNodeLabelView>("NodeLabelView");
    nodeLabel->SetHostNode(head);
    PEdgeLabelView* edgeLabel = New<PEdgeLabelView>("EdgeLabelView");
    edgeLabel->SetHostEdge(edge);

    FreeObject(head);
    EXPECT_EQ(edge->GetHead(), nullptr);
    EXPECT_EQ(edge->GetTail(), tail);
    EXPECT_EQ(nodeLabel->GetHostNode(), nullptr);
    edge->Arrange(Canvas); // the stored route stays
    EXPECT_EQ(PointsText(*edge), "100,25;300,25");
    nodeLabel->Arrange(Canvas);

    FreeObject(edge);
    EXPECT_EQ(onEdge->GetHead(), nullptr);
    EXPECT_EQ(edgeLabel->GetHostEdge(), nullptr);
    edgeLabel->Arrange(Canvas);
    onEdge->Draw(Canvas);

    // The views that named the freed ones can go in any order afterwards.
    FreeObject(onEdge);
    FreeObject(tail);
}

TEST_F(ViewLinkTest, ChangingAnEndOrHostReleasesTheOldOne)
{
    PNodeView* first = NewNode(0, 0, 10, 10);
    PNodeView* second = NewNode(100, 0, 10, 10);
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    edge->SetHead(first);
    edge->SetTail(first);
    edge->SetHead(second);
    PNodeLabelView* label = New<PNodeLabelView>("NodeLabelView");
    label->SetHostNode(first);
    label->SetHostNode(second);
    FreeObject(first);
    EXPECT_EQ(edge->GetHead(), second);
    EXPECT_EQ(edge->GetTail(), nullptr);
    EXPECT_EQ(label->GetHostNode(), second);
    // Freed first, the edge and the label no longer reach the node.
    FreeObject(edge);
    FreeObject(label);
    EXPECT_NO_FATAL_FAILURE(FreeObject(second));
}

TEST_F(ViewLinkTest, FreeingADiagramWithEdgesLeavesNothingBehind)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* a = NewOwnedNode(diagramView, 0, 0, 101, 51);
    PNodeView* b = NewOwnedNode(diagramView, 300, 0, 101, 51);
    PEdgeView* edge = NewEdge(a, b);
    diagramView->InsertOwnedView(0, edge); // freed after its ends
    PEdgeLabelView* label = New<PEdgeLabelView>("EdgeLabelView");
    label->SetHostEdge(edge);
    diagramView->AddOwnedView(label); // freed before its host
    PEdgeView* outside = NewEdge(a, b); // on no diagram: outlives both ends
    FreeObject(diagramView->GetDiagram());
    EXPECT_EQ(outside->GetHead(), nullptr);
    EXPECT_EQ(outside->GetTail(), nullptr);
}

} // namespace
