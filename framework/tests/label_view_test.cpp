/*
 * Checks where labels are placed on a host node or edge, and how they handle text, size, selection
 * and attributes set by name. Arrange finds the host, takes an anchor point on it and puts the
 * label's centre at Distance from there, at angle Alpha, counter-clockwise on a screen whose y
 * grows downward. The host is the one set explicitly or, without one, the containing view if it is
 * of the right kind. Expected sizes rest on the test canvas, which measures these texts at 6 a
 * character and 13 high.
 */
#include "framework/drawing/points.h"
#include "framework/tests/view_fixture.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_label_view.h"
#include "platform/rtl/exceptions.h"

#include <numbers>

namespace {

using LabelViewTest = ViewTest;

// The centre of a parasitic view's box.
TPoint Centre(const PNodeView& view)
{
    // Halves are whole numbers: a 101 x 51 box at 0,0 has its centre at (50, 25).
    return { view.GetLeft() + view.GetWidth() / 2, view.GetTop() + view.GetHeight() / 2 };
}

// Gives the edge a route written as "x,y;x,y" and returns the same edge, so that it fits into a
// declaration.
PEdgeView* RouteOf(PEdgeView* edge, const char* text)
{
    PPoints points;
    StrToPoints(text, points);
    edge->AssignPoints(&points);
    return edge;
}

TEST_F(LabelViewTest, NodeLabelsHangAroundTheHostCentre)
{
    PNodeView* host = NewNode(0, 0, 101, 51); // centre (50, 25)
    // Alpha 0 points right and pi/2 points up: distance 40 takes y from 25 to 25 - 40 = -15.
    const struct {
        double Alpha;
        double Distance;
        TPoint Centre;
    } cases[] = {
        { 0, 0, { 50, 25 } },
        { std::numbers::pi / 2, 40, { 50, -15 } },
        { 0, 30, { 80, 25 } },
        { std::numbers::pi, 30, { 20, 25 } },
    };
    for (const auto& c : cases) {
        PNodeParasiticView* label = New<PNodeParasiticView>("NodeParasiticView");
        label->SetWidth(20);
        label->SetHeight(10);
        label->SetHostNode(host);
        label->SetAlpha(c.Alpha);
        label->SetDistance(c.Distance);
        // The centre is what gets placed, so a 20 x 10 label centred at (50, 25) has its corner at
        // (40, 20).
        label->Arrange(Canvas);
        EXPECT_EQ(Centre(*label), c.Centre) << c.Alpha << " " << c.Distance;
    }
}

TEST_F(LabelViewTest, NodeHostFallsBackToTheContainer)
{
    PNodeView* container = NewNode(0, 0, 101, 51);
    PNodeParasiticView* label = New<PNodeParasiticView>("NodeNodeView");
    container->AddContainedView(label);
    EXPECT_EQ(label->GetHost(), container);
    label->Arrange(Canvas);
    EXPECT_EQ(Centre(*label), (TPoint { 50, 25 }));
}

TEST_F(LabelViewTest, ParasiticViewWithoutHostKeepsItsPlace)
{
    PEdgeView* notANode = New<PEdgeView>("EdgeView");
    PNodeParasiticView* nodeLabel = New<PNodeParasiticView>("NodeParasiticView");
    // An edge cannot host a node label, so there is no anchor and Arrange leaves 7,9 as it is.
    notANode->AddContainedView(nodeLabel);
    nodeLabel->SetLeft(7);
    nodeLabel->SetTop(9);
    nodeLabel->Arrange(Canvas);
    EXPECT_EQ((TPoint { nodeLabel->GetLeft(), nodeLabel->GetTop() }), (TPoint { 7, 9 }));

    PEdgeParasiticView* edgeLabel = New<PEdgeParasiticView>("EdgeParasiticView");
    edgeLabel->SetLeft(3);
    edgeLabel->Arrange(Canvas);
    EXPECT_EQ(edgeLabel->GetLeft(), 3);
    edgeLabel->SetHostEdge(notANode); // a host without route places nothing either
    edgeLabel->Arrange(Canvas);
    EXPECT_EQ(edgeLabel->GetLeft(), 3);
}

TEST_F(LabelViewTest, EdgeLabelsAnchorAtTheirPosition)
{
    // With an odd number of points the middle anchor is the middle point. With an even number it
    // lies halfway between the two middle ones: 100 and 200 give 150, and distance 10 makes 160.
    // At the ends Alpha 0 points along the edge to the neighbouring point, so a tail label at
    // distance 20 sits at (20, 0), and a quarter turn takes it to (0, -20). A route of one point
    // has no direction, and Alpha 0 then means right: 30 + 10 = 40.
    const struct {
        const char* Route;
        EdgePositionKind Position;
        double Alpha;
        double Distance;
        TPoint Centre;
    } cases[] = {
        // The middle of three points is point 1, measured from the direction 1 -> 2.
        { "0,0;100,0;100,100", epMiddle, 0, 20, { 100, 20 } },
        { "0,0;100,0;100,100", epMiddle, std::numbers::pi / 2, 20, { 120, 0 } },
        // Four points: the middle of points 1 and 2.
        { "0,0;100,0;100,100;200,100", epMiddle, 0, 0, { 100, 50 } },
        { "0,0;100,0;200,0;300,0", epMiddle, 0, 10, { 160, 0 } },
        // 20 from the head end along the last segment, toward the previous point.
        { "0,0;100,0;100,100", epHead, 0, 20, { 100, 80 } },
        { "0,0;100,0;100,100", epTail, 0, 20, { 20, 0 } },
        { "0,0;100,0;100,100", epTail, std::numbers::pi / 2, 20, { 0, -20 } },
        { "30,40", epHead, 0, 10, { 40, 40 } },
        { "30,40", epMiddle, 0, 0, { 30, 40 } },
        { "0,0;10,0", epMiddle, 0, 0, { 5, 0 } },
    };
    for (const auto& c : cases) {
        PEdgeView* host = RouteOf(New<PEdgeView>("EdgeView"), c.Route);
        PEdgeParasiticView* label = New<PEdgeParasiticView>("EdgeParasiticView");
        label->SetWidth(20);
        label->SetHeight(10);
        label->SetHostEdge(host);
        label->SetEdgePosition(c.Position);
        label->SetAlpha(c.Alpha);
        label->SetDistance(c.Distance);
        label->Arrange(Canvas);
        EXPECT_EQ(Centre(*label), c.Centre) << c.Route << " " << c.Position << " " << c.Alpha;
    }
}

TEST_F(LabelViewTest, EdgeLabelFollowsItsContainerEdge)
{
    PEdgeView* host = RouteOf(New<PEdgeView>("EdgeView"), "0,0;100,0");
    PEdgeLabelView* label = New<PEdgeLabelView>("EdgeLabelView");
    host->AddContainedView(label);
    label->SetText("ab");
    label->SetEdgePosition(epTail);
    label->Arrange(Canvas); // placed with the old size, then sized to the text
    // The anchor is the tail at (0, 0), and -25 is half of the size the label had before its text
    // was measured. The last two numbers are width and height.
    EXPECT_EQ((TRect { label->GetLeft(), label->GetTop(), label->GetWidth(), label->GetHeight() }),
        (TRect { -25, -25, 12, 13 }));
    // Now the new size is centred: 12 / 2 and 13 / 2 both give 6. After a text change it takes a
    // second Arrange to reach the final place.
    label->Arrange(Canvas);
    EXPECT_EQ((TPoint { label->GetLeft(), label->GetTop() }), (TPoint { -6, -6 }));
}

TEST_F(LabelViewTest, EdgePositionTexts)
{
    EXPECT_EQ(EdgePositionKindToStr(epHead), "epHead");
    EXPECT_EQ(EdgePositionKindToStr(epMiddle), "epMiddle");
    EXPECT_EQ(EdgePositionKindToStr(epTail), "epTail");
    // A value outside the three kinds gives an empty text instead of raising.
    EXPECT_EQ(EdgePositionKindToStr(static_cast<EdgePositionKind>(3)), "");
    EXPECT_EQ(StrToEdgePositionKind("epTail"), epTail);
    // Reading matches case, and an unknown text falls back to epHead without an error, so a
    // misspelt position ends up at the head.
    EXPECT_EQ(StrToEdgePositionKind("EPMIDDLE"), epHead);
    EXPECT_EQ(StrToEdgePositionKind(""), epHead);
    PEdgeLabelView* label = New<PEdgeLabelView>("EdgeLabelView");
    EXPECT_EQ(label->MOF_GetAttribute("EdgePosition"), "epHead");
    label->MOF_SetAttribute("EdgePosition", "epMiddle");
    EXPECT_EQ(label->GetEdgePosition(), epMiddle);
}

TEST_F(LabelViewTest, AlphaAndDistanceCrossAsRealText)
{
    PNodeLabelView* label = New<PNodeLabelView>("NodeLabelView");
    label->SetAlpha(std::numbers::pi / 2);
    const std::string text = label->MOF_GetAttribute("Alpha");
    // Written with 15 significant digits: 1.5707963267948966 rounds to 1.57079632679490, and the
    // closing zero is dropped. Reading it back does not give exactly pi/2, but writes the same
    // text again, so repeated round trips do not drift.
    EXPECT_EQ(text, "1.5707963267949");
    label->MOF_SetAttribute("Alpha", text);
    EXPECT_EQ(label->MOF_GetAttribute("Alpha"), text);
    label->MOF_SetAttribute("Distance", "12,5"); // either decimal mark reads
    EXPECT_EQ(label->GetDistance(), 12.5);
    EXPECT_EQ(label->MOF_GetAttribute("Distance"), "12.5");
    // A text that is no number raises and leaves the old value in place.
    EXPECT_THROW(label->MOF_SetAttribute("Alpha", "north"), EConvertError);
    EXPECT_EQ(label->MOF_GetAttribute("Alpha"), text);
    EXPECT_EQ(label->MOF_GetAttribute("Text"), "");
    label->MOF_SetAttribute("Text", "이름");
    EXPECT_EQ(label->GetText(), "이름");
}

TEST_F(LabelViewTest, HostsByReflectionAreTypeChecked)
{
    PNodeLabelView* nodeLabel = New<PNodeLabelView>("NodeLabelView");
    PEdgeLabelView* edgeLabel = New<PEdgeLabelView>("EdgeLabelView");
    PNodeView* node = NewNode(0, 0, 10, 10);
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    nodeLabel->MOF_SetReference("HostNode", node);
    edgeLabel->MOF_SetReference("HostEdge", edge);
    EXPECT_EQ(nodeLabel->MOF_GetReference("HostNode"), node);
    EXPECT_EQ(edgeLabel->MOF_GetReference("HostEdge"), edge);
    // A view of the wrong kind raises and the earlier host stays, as the check on GetHostNode
    // shows.
    EXPECT_THROW(nodeLabel->MOF_SetReference("HostNode", edge), EInvalidCast);
    EXPECT_THROW(edgeLabel->MOF_SetReference("HostEdge", node), EInvalidCast);
    EXPECT_EQ(nodeLabel->GetHostNode(), node);
    // Nil passes the type check and clears the host.
    nodeLabel->MOF_SetReference("HostNode", nullptr);
    EXPECT_EQ(nodeLabel->GetHostNode(), nullptr);
}

TEST_F(LabelViewTest, LabelModesAfterConstruction)
{
    // A plain label is fixed and not selectable, while a node label can be selected and moved
    // freely. Neither can be resized by hand, as the size comes from the text.
    PLabelView* free = New<PLabelView>("LabelView");
    EXPECT_FALSE(free->GetSelectable());
    EXPECT_EQ(free->GetMovable(), PNodeView::mvFixed);
    EXPECT_EQ(free->GetSizable(), PNodeView::szNone);
    PNodeLabelView* nodeLabel = New<PNodeLabelView>("NodeLabelView");
    EXPECT_TRUE(nodeLabel->GetSelectable());
    EXPECT_EQ(nodeLabel->GetMovable(), PNodeView::mvFree);
    EXPECT_EQ(nodeLabel->GetSizable(), PNodeView::szNone);
}

TEST_F(LabelViewTest, FreeLabelCannotBeSelected)
{
    PDiagramView* diagramView = NewDiagramView();
    PLabelView* label = New<PLabelView>("LabelView");
    diagramView->AddOwnedView(label);
    // Neither the direct call nor SelectAll may select the label; the view's own count must stay
    // at 0 too.
    label->SetSelected(true);
    diagramView->SelectAll();
    EXPECT_FALSE(label->GetSelected());
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
}

TEST_F(LabelViewTest, FreeLabelGrowsToItsTextAndTakesItsHeight)
{
    PLabelView* label = New<PLabelView>("LabelView");
    label->SetText("abcdefghij"); // 60 wide
    label->Arrange(Canvas);
    EXPECT_EQ(label->GetWidth(), 60);
    EXPECT_EQ(label->GetHeight(), 13);
    label->SetText("ab");
    label->Arrange(Canvas);
    EXPECT_EQ(label->GetWidth(), 60); // the width only grows
    // The minimum width follows the current text, 2 x 6 = 12, although the width stays at 60.
    EXPECT_EQ(label->GetMinWidth(), 12);
}

TEST_F(LabelViewTest, TextAlignmentAppliesOnlyWhenTheTextFits)
{
    // The box starts at 10,20 and is 50 x 50; "abc" is 18 x 13. Centred, the text starts at 10 +
    // (50 - 18) / 2 = 26 and 20 + (50 - 13) / 2 = 38, rounded down. At the far side it ends one
    // short of the box: 10 + 50 - 18 - 1 = 41 and 20 + 50 - 13 - 1 = 56. Text wider than the box
    // starts at its left edge whatever the horizontal alignment, so its beginning stays readable.
    const struct {
        const char* Text;
        uint8_t Horizontal;
        uint8_t Vertical;
        const char* Call;
    } cases[] = {
        { "abc", 0, 0, "TextOut 10,20 \"abc\"" },
        { "abc", 1, 1, "TextOut 26,38 \"abc\"" },
        { "abc", 2, 2, "TextOut 41,56 \"abc\"" },
        { "abcdefghij", 2, 0, "TextOut 10,20 \"abcdefghij\"" }, // 60 wide in a 50 box
        { "abcdefghij", 1, 0, "TextOut 10,20 \"abcdefghij\"" },
    };
    for (const auto& c : cases) {
        PLabelView* label = New<PLabelView>("LabelView");
        label->SetLeft(10);
        label->SetTop(20);
        label->SetWidth(50);
        label->SetHeight(50);
        label->SetText(c.Text);
        label->SetHorizontalAlignment(c.Horizontal);
        label->SetVerticalAlignment(c.Vertical);
        // Drops the calls of earlier cases; the text is the last call of a draw.
        Device.Clear();
        // Drawn without Arrange, which would widen the label to 60 for the long text and so make
        // it fit.
        label->DrawObject(Canvas);
        EXPECT_EQ(Calls().back(), c.Call) << c.Text << " " << int(c.Horizontal);
    }
}

} // namespace
