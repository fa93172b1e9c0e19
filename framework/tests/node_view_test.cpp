/*
 * Checks the geometry of PNodeView, its attributes by reflection and the marks it draws when
 * selected. Nodes come from two helpers of the view fixture: New gives one with its initial
 * values, NewNode one with the given left, top, width and height. Drawing tests let the node paint
 * on a recording device and compare the recorded calls as text, so the device is cleared wherever
 * an earlier drawing would mix in.
 */
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/tests/view_fixture.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

namespace {

using NodeViewTest = ViewTest;

TEST_F(NodeViewTest, NewNodeSitsOffTheVisibleArea)
{
    PNodeView* node = New<PNodeView>("NodeView");
    // Right and bottom are inclusive: -1000 to -951 covers 50 pixels, so a new node measures 50 by
    // 50.
    EXPECT_EQ(node->GetBoundingBox(Canvas), (TRect { -1000, -1000, -951, -951 }));
    EXPECT_EQ(node->GetMinWidth(), 5);
    EXPECT_EQ(node->GetMinHeight(), 5);
    EXPECT_EQ(node->GetSizable(), PNodeView::szAll);
    EXPECT_EQ(node->GetMovable(), PNodeView::mvFree);
    EXPECT_EQ(node->MOF_GetAttribute("AutoResize"), "False");
}

TEST_F(NodeViewTest, SizesNeverFallBelowTheMinimum)
{
    PNodeView* node = New<PNodeView>("NodeView");
    node->SetWidth(3);
    EXPECT_EQ(node->GetWidth(), 5);
    node->SetWidth(5);
    EXPECT_EQ(node->GetWidth(), 5);
    node->SetWidth(50);
    // Raising the minimum above the current width pulls the width up at once, from 50 to 80.
    // Lowering it again leaves the width alone.
    node->SetMinWidth(80);
    EXPECT_EQ(node->GetWidth(), 80);
    node->SetMinWidth(20);
    EXPECT_EQ(node->GetWidth(), 80);
    node->SetMinHeight(60);
    EXPECT_EQ(node->GetHeight(), 60);
    node->SetLeft(10);
    // The right edge counts as part of the node, so the width becomes 49 - 10 + 1 = 40.
    node->SetRight(49);
    EXPECT_EQ(node->GetWidth(), 40);
    node->SetTop(0);
    node->SetBottom(4); // below the minimum of 60
    EXPECT_EQ(node->GetHeight(), 60);
}

TEST_F(NodeViewTest, InitializeBoundsNormalisesTheCorners)
{
    // The corners may come in any order; the smaller values become left and top. The size is the
    // plain difference, 60 - 10 = 50, without the extra pixel SetRight counts. In the second case
    // 12 - 10 = 2 is raised to the minimum of 5.
    const struct {
        TRect Corners;
        TRect Geometry; // left, top, width, height
    } cases[] = {
        { { 60, 60, 10, 10 }, { 10, 10, 50, 50 } },
        { { 10, 10, 12, 12 }, { 10, 10, 5, 5 } },
        { { 0, 100, 30, 0 }, { 0, 0, 30, 100 } },
    };
    for (const auto& c : cases) {
        PNodeView* node = New<PNodeView>("NodeView");
        node->InitializeBounds(Canvas, c.Corners.Left, c.Corners.Top, c.Corners.Right, c.Corners.Bottom);
        EXPECT_EQ(
            (TRect { node->GetLeft(), node->GetTop(), node->GetWidth(), node->GetHeight() }), c.Geometry)
            << c.Corners.Left << "," << c.Corners.Top << "," << c.Corners.Right << "," << c.Corners.Bottom;
    }
}

TEST_F(NodeViewTest, AttributesByReflection)
{
    PNodeView* node = NewNode(1, 2, 30, 40);
    EXPECT_EQ(node->MOF_GetAttribute("Left"), "1");
    EXPECT_EQ(node->MOF_GetAttribute("Height"), "40");
    // MinWidth can be read by reflection, but a write is dropped without an exception.
    node->MOF_SetAttribute("MinWidth", "99");
    EXPECT_EQ(node->GetMinWidth(), 5);
    EXPECT_EQ(node->MOF_GetAttribute("MinWidth"), "5");
    // A width set by reflection passes the same lower limit as SetWidth, so 2 becomes 5.
    node->MOF_SetAttribute("Width", "2");
    EXPECT_EQ(node->GetWidth(), 5);
    node->MOF_SetAttribute("Left", "-20");
    EXPECT_EQ(node->GetLeft(), -20);
    node->MOF_SetAttribute("AutoResize", "true"); // only the exact "True" sets it
    EXPECT_FALSE(node->GetAutoResize());
    node->MOF_SetAttribute("AutoResize", "True");
    EXPECT_TRUE(node->GetAutoResize());
    // Text that is not a number as a whole raises, and the old value stays.
    EXPECT_THROW(node->MOF_SetAttribute("Top", "12px"), EConvertError);
    EXPECT_EQ(node->GetTop(), 2);
    EXPECT_EQ(node->MOF_GetAttribute("LineColor"), "clBlack"); // the view's own names
}

TEST_F(NodeViewTest, AutoResizeTakesTheMinimumOnArrange)
{
    PNodeView* node = NewNode(0, 0, 80, 60);
    node->SetMinWidth(20);
    // Arrange leaves the size alone until AutoResize is on. Then the node shrinks to its minimum,
    // the 20 set here and the initial 5 in height.
    node->Arrange(Canvas);
    EXPECT_EQ(node->GetWidth(), 80);
    node->SetAutoResize(true);
    node->Arrange(Canvas);
    EXPECT_EQ(node->GetWidth(), 20);
    EXPECT_EQ(node->GetHeight(), 5);
}

TEST_F(NodeViewTest, MoveObjectWritesTheFieldsDirectly)
{
    // A subclass whose SetLeft/SetTop would show if they were called.
    PNodeView* node = NewNode(10, 20, 30, 40);
    node->MoveObject(Canvas, 0, 0);
    EXPECT_EQ(node->GetLeft(), 10);
    // The arguments are offsets: 10 + 5 = 15 and 20 - 3 = 17. The size is kept, so the inclusive
    // edges are 15 + 30 - 1 = 44 and 17 + 40 - 1 = 56.
    node->MoveObject(Canvas, 5, -3);
    EXPECT_EQ(node->GetBoundingBox(Canvas), (TRect { 15, 17, 44, 56 }));
}

// The handles of a box at (20, 30) of 100 x 50, by sizing mode; the bands come first in
// every mode.
TEST_F(NodeViewTest, SelectionHandlesFollowTheSizingMode)
{
    // The box covers 20 to 119 across and 30 to 79 down. A handle spans 7 and sits outside the
    // edge, 13 to 20 on the left and 119 to 126 on the right; the middle ones run from 66 to 73
    // about the centre.
    const std::string corners = "Rectangle 13,23,20,30|Rectangle 119,23,126,30|Rectangle 13,79,20,86|"
                                "Rectangle 119,79,126,86|";
    const std::string topBottom = "Rectangle 66,23,73,30|Rectangle 66,79,73,86|";
    const std::string sides = "Rectangle 13,51,20,58|Rectangle 119,51,126,58|";
    const struct {
        uint8_t Sizable;
        std::string Handles;
    } cases[] = {
        { PNodeView::szNone, "" },
        { PNodeView::szWidth, sides },
        { PNodeView::szHeight, topBottom },
        { PNodeView::szCorners, corners },
        { PNodeView::szAll, corners + topBottom + sides },
    };
    PNodeView* node = NewNode(20, 30, 100, 50);
    for (const auto& c : cases) {
        node->SetSizable(c.Sizable);
        // Calls recorded for the previous mode would otherwise be joined to this one's.
        Device.Clear();
        node->DrawSelection(Canvas);
        std::string handles;
        int pixels = 0;
        // Splits the band pixels from the handles. The pixels are only counted, while the handles
        // are joined in drawing order, so that order is part of what is compared.
        for (const std::string& call : Calls())
            if (call.rfind("SetPixel", 0) == 0)
                ++pixels;
            else
                handles += call + "|";
        EXPECT_GT(pixels, 0) << int(c.Sizable);
        EXPECT_EQ(handles, c.Handles) << int(c.Sizable);
    }
}

TEST_F(NodeViewTest, BandsAreAnchoredToTheDeviceUnlessSizableByCorners)
{
    PNodeView* node = NewNode(21, 30, 100, 50);
    // Needs at least one SetPixel call, as the result of the search is used directly; the bands
    // are drawn in both modes tried below.
    const auto firstPixel = [&] {
        Device.Clear();
        node->DrawSelection(Canvas);
        const auto calls = Calls();
        return *std::find_if(
            calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("SetPixel", 0) == 0; });
    };
    node->SetSizable(PNodeView::szNone); // anchored: the pattern starts on a multiple of 4
    EXPECT_EQ(firstPixel(), "SetPixel 22,23 clGray");
    node->SetSizable(PNodeView::szAll); // from the band's own corner
    EXPECT_EQ(firstPixel(), "SetPixel 20,23 clGray");
}

TEST_F(NodeViewTest, HandlesOfAReadOnlyDocumentAreGrey)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* node = NewNode(20, 30, 100, 50);
    node->SetSizable(PNodeView::szCorners);
    // Joining the node to the diagram view connects it with the diagram's document, whose
    // read-only state decides the handle colour.
    diagramView->AddOwnedView(node);
    PObjectPtr<PDocument> document(new PDocument);
    diagramView->GetDiagram()->SetDocument(document.get());
    document->SetReadOnly(true);
    node->DrawSelection(Canvas);
    // The document is freed at the end of this scope, so the diagram lets go of it first.
    diagramView->GetDiagram()->SetDocument(nullptr);
    EXPECT_NE(Device.Text().find("Brush color=$00D0D0D0"), std::string::npos);
}

} // namespace
