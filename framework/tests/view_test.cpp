/*
 * Tests the base view, node and diagram view classes through their own calls and through the MOF
 * calls, which reach the same data by name. Most tests build a small tree with the fixture's
 * helpers, change one end of a link or a selection, and check the other end as well. Hit tests go
 * through the shared Canvas, so its zoom factor affects the checks that follow. A node's box ends
 * at left + width - 1.
 */
#include "framework/model/diagram.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/tests/view_fixture.h"
#include "platform/rtl/exceptions.h"

#include <climits>

namespace {

using ViewBaseTest = ViewTest;

TEST_F(ViewBaseTest, StartsWithTheDefaults)
{
    PView* view = New<PView>("View");
    EXPECT_TRUE(view->GetVisible());
    EXPECT_TRUE(view->GetEnabled());
    EXPECT_TRUE(view->GetSelectable());
    EXPECT_FALSE(view->GetSelected());
    EXPECT_EQ(view->GetLineColor(), clBlack);
    EXPECT_EQ(view->GetFillColor(), clWhite);
    EXPECT_EQ(view->GetFontFace(), "Tahoma");
    EXPECT_EQ(view->GetFontSize(), 8);
    EXPECT_EQ(view->GetFontStyle(), 0);
    EXPECT_EQ(view->GetBoundingBox(Canvas), EmptyViewBox);
}

TEST_F(ViewBaseTest, ContainsPointCountsTheHandlesOfASelectedView)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* node = NewNode(0, 0, 101, 51); // box (0, 0, 100, 50)
    diagramView->AddOwnedView(node);
    // Selection adds 7 on each side, so (0, 0, 100, 50) grows to (-7, -7, 107, 57). The left edge
    // belongs to the box and the right one does not: -7 is inside, -8 and 108 are outside.
    const struct {
        bool Selected;
        TPoint Point;
        bool Inside;
    } cases[] = {
        { true, { 105, 55 }, true }, { true, { 108, 55 }, false }, { true, { -7, -7 }, true },
        { true, { -8, 0 }, false }, { false, { 105, 55 }, false }, { false, { 108, 55 }, false },
        { false, { 0, 0 }, true }, { false, { 99, 49 }, true },
        { false, { 100, 25 }, false }, // the right edge counts as outside
    };
    for (const auto& c : cases) {
        // Set in every row, also to false, because the node keeps the state of the row before.
        node->SetSelected(c.Selected);
        EXPECT_EQ(node->ContainsPoint(Canvas, c.Point), c.Inside)
            << c.Selected << " " << c.Point.x << "," << c.Point.y;
    }
}

TEST_F(ViewBaseTest, SelectedBoxGrowsInDevicePixels)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* node = NewOwnedNode(diagramView, 0, 0, 101, 51);
    node->SetSelected(true);
    Canvas.SetZoomFactor({ 200, 100 }); // the point is zoomed with the box
    EXPECT_TRUE(node->ContainsPoint(Canvas, { 103, 53 })); // (206, 106) < (207, 107)
    // 104 zooms to 208, past the edge at 200 + 7 = 207. Growing before the zoom would put that
    // edge at 214 and take the point in.
    EXPECT_FALSE(node->ContainsPoint(Canvas, { 104, 25 }));
}

TEST_F(ViewBaseTest, EmptyBoxesNeitherHitNorOverflow)
{
    PDiagramView* diagramView = NewDiagramView();
    PView* view = New<PView>("View");
    diagramView->AddOwnedView(view);
    // An empty box must stay empty when selected, or the margin would make a target around
    // nothing. At 400 percent the extreme points below leave the 32-bit range if scaled without a
    // guard.
    view->SetSelected(true);
    Canvas.SetZoomFactor({ 400, 100 });
    for (const TPoint p :
        { TPoint { 0, 0 }, TPoint { INT32_MAX, INT32_MAX }, TPoint { INT32_MIN, INT32_MIN } })
        EXPECT_FALSE(view->ContainsPoint(Canvas, p));
    EXPECT_FALSE(view->OverlapsRect(Canvas, { INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX }));
    view->ShowHighlight(Canvas);
    EXPECT_TRUE(Device.Lines().empty());
}

TEST_F(ViewBaseTest, OverlapsRectGrowsASelectedBoxByFive)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* node = NewOwnedNode(diagramView, 0, 0, 101, 51);
    const TRect nearby { 104, 0, 120, 10 }; // 4 right of the box
    EXPECT_FALSE(node->OverlapsRect(Canvas, nearby));
    // Sorted, this is (100, 0, 120, 10). It shares just the column x = 100 with the box and still
    // counts, though ContainsPoint treats that edge as outside.
    EXPECT_TRUE(node->OverlapsRect(Canvas, { 120, 10, 100, 0 })); // any corner order
    node->SetSelected(true);
    // The margin here is 5 and not the 7 of ContainsPoint: the right edge moves from 100 to 105,
    // past 104.
    EXPECT_TRUE(node->OverlapsRect(Canvas, nearby));
}

TEST_F(ViewBaseTest, UnselectableViewStaysOutOfTheSelection)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* node = NewOwnedNode(diagramView, 0, 0, 10, 10);
    node->SetSelectable(false);
    // Ignored without an error; the view's flag and the diagram view's list both stay clear.
    node->SetSelected(true);
    EXPECT_FALSE(node->GetSelected());
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
    diagramView->SelectAll();
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
}

TEST_F(ViewBaseTest, DeselectAllEmptiesTheSelectionEvenOfUnselectableViews)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* a = NewOwnedNode(diagramView, 0, 0, 10, 10);
    PNodeView* b = NewOwnedNode(diagramView, 20, 0, 10, 10);
    diagramView->SelectAll();
    ASSERT_EQ(diagramView->GetSelectedViewCount(), 2);
    // Turned off once b is selected: the rule that refuses selecting must not block deselecting,
    // or b would stay in the list.
    b->SetSelectable(false);
    diagramView->DeselectAll();
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
    EXPECT_FALSE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
}

TEST_F(ViewBaseTest, SelectAllWalksIntoSubViewsPastUnselectableOnes)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* outer = NewOwnedNode(diagramView, 0, 0, 100, 100);
    PNodeView* middle = NewNode(10, 10, 50, 50);
    PNodeView* inner = NewNode(20, 20, 10, 10);
    outer->AddContainedView(middle);
    middle->AddContainedView(inner);
    middle->SetSelectable(false);
    // The walk leaves out middle but still goes down into it, and takes a view before its
    // children, hence outer, then inner.
    diagramView->SelectAll();
    ASSERT_EQ(diagramView->GetSelectedViewCount(), 2);
    EXPECT_EQ(diagramView->GetSelectedViewAt(0), outer);
    EXPECT_EQ(diagramView->GetSelectedViewAt(1), inner);
}

TEST_F(ViewBaseTest, SelectInRectTakesEveryVisibleEnabledViewItMeets)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* a = NewNode(0, 0, 10, 10);
    PNodeView* b = NewNode(100, 0, 10, 10);
    PNodeView* c = NewNode(200, 0, 10, 10);
    PNodeView* hidden = NewNode(0, 0, 10, 10);
    for (PView* v : { a, b, c, hidden })
        diagramView->AddOwnedView(v);
    hidden->SetVisible(false);
    c->SetSelected(true);
    // The unsorted corners mean x from -5 to 105 and y from 5 to 20. That meets a (0 to 9) and b
    // (100 to 109) but not c at 200. hidden has the same box as a, so visibility alone keeps it
    // out.
    diagramView->SelectInRect(Canvas, 105, 20, -5, 5);
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_TRUE(c->GetSelected()); // already selected views stay so
    EXPECT_FALSE(hidden->GetSelected());
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 3);
}

// The owned list is the stacking order: index 0 is the back, the last index the front, and hit
// tests prefer the front. Point (20, 20) lies in both boxes, so the order alone decides.
TEST_F(ViewBaseTest, BringToFrontMakesTheViewFoundFirst)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* below = NewOwnedNode(diagramView, 0, 0, 50, 50);
    PNodeView* above = NewOwnedNode(diagramView, 10, 10, 50, 50);
    EXPECT_EQ(diagramView->GetViewAt(Canvas, 20, 20), above);
    below->BringToFront();
    EXPECT_EQ(diagramView->GetOwnedViewAt(1), below);
    EXPECT_EQ(diagramView->GetViewAt(Canvas, 20, 20), below);
    EXPECT_EQ(diagramView->FindOwnedViewAt(Canvas, 20, 20), below);
    below->SendToBack();
    EXPECT_EQ(diagramView->GetOwnedViewAt(0), below);
    EXPECT_EQ(diagramView->GetViewAt(Canvas, 500, 500), nullptr);
}

TEST_F(ViewBaseTest, GetViewAtFindsTheInnermostView)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* outer = NewOwnedNode(diagramView, 0, 0, 100, 100);
    PNodeView* inner = NewNode(20, 20, 10, 10);
    outer->AddContainedView(inner);
    // GetViewAt goes down to the deepest visible view under the point; FindOwnedViewAt stops at
    // the views the diagram view owns directly.
    EXPECT_EQ(diagramView->GetViewAt(Canvas, 25, 25), inner);
    EXPECT_EQ(diagramView->FindOwnedViewAt(Canvas, 25, 25), outer);
    inner->SetVisible(false);
    EXPECT_EQ(diagramView->GetViewAt(Canvas, 25, 25), outer);
}

TEST_F(ViewBaseTest, FontStyleTextSetsExactlyTheGivenBits)
{
    PView* view = New<PView>("View");
    // Bold is on beforehand, so a setter that merely added bits would fail at the text 0.
    view->SetFontStyle(fsBold);
    view->MOF_SetAttribute("FontStyle", "0");
    EXPECT_EQ(view->GetFontStyle(), 0);
    view->MOF_SetAttribute("FontStyle", "5");
    EXPECT_EQ(view->GetFontStyle(), fsBold | fsUnderline);
    EXPECT_EQ(view->MOF_GetAttribute("FontStyle"), "5");
}

TEST_F(ViewBaseTest, AttributesCrossAsText)
{
    PView* view = New<PView>("View");
    EXPECT_EQ(view->MOF_GetAttribute("LineColor"), "clBlack");
    EXPECT_EQ(view->MOF_GetAttribute("FillColor"), "clWhite");
    // Colours are $00BBGGRR with red in the low byte, which is why the decimal 255 below is clRed.
    // A colour with a known name is written back by name, this one as eight hex digits.
    view->MOF_SetAttribute("FillColor", "$00C4FFFF");
    EXPECT_EQ(view->GetFillColor(), 0xC4FFFF);
    EXPECT_EQ(view->MOF_GetAttribute("FillColor"), "$00C4FFFF");
    view->MOF_SetAttribute("FontColor", "255");
    EXPECT_EQ(view->GetFontColor(), clRed);
    view->MOF_SetAttribute("FontFace", "Gulim");
    view->MOF_SetAttribute("FontSize", "11");
    view->MOF_SetAttribute("Visible", "False");
    EXPECT_EQ(view->GetFontFace(), "Gulim");
    EXPECT_EQ(view->MOF_GetAttribute("FontSize"), "11");
    EXPECT_EQ(view->MOF_GetAttribute("Visible"), "False");
    EXPECT_EQ(view->MOF_GetAttribute("Enabled"), "True");
    // Text that is no number raises before the field changes, so the 11 set above survives.
    EXPECT_THROW(view->MOF_SetAttribute("FontSize", "big"), EConvertError);
    EXPECT_EQ(view->GetFontSize(), 11);
    EXPECT_THROW(view->MOF_GetAttribute("fontsize"), EMetaAttributeNotExist);
}

TEST_F(ViewBaseTest, ColourNamesOfLaterLibrariesLoad)
{
    PView* view = New<PView>("View");
    view->MOF_SetAttribute("FillColor", "clMenuBar");
    EXPECT_EQ(view->GetFillColor(), clMenuBar);
    EXPECT_EQ(view->MOF_GetAttribute("FillColor"), "clMenuBar");
    // A name we do not know keeps the colour instead of failing the whole load.
    view->MOF_SetAttribute("LineColor", "clRed");
    EXPECT_NO_THROW(view->MOF_SetAttribute("LineColor", "clWebSnow"));
    EXPECT_EQ(view->GetLineColor(), clRed);
    // Without the cl prefix the text does not pass as an unknown colour name, so it raises instead
    // of keeping the old colour.
    EXPECT_THROW(view->MOF_SetAttribute("LineColor", "snow"), EConvertError);
}

TEST_F(ViewBaseTest, TakeFromParentCopiesTheParentValue)
{
    PView* parent = New<PView>("View");
    PView* child = New<PView>("View");
    PView* grandchild = New<PView>("View");
    parent->AddSubView(child);
    child->AddSubView(grandchild);
    parent->SetFillColor(clYellow);
    child->SetFillColorFromParent(true);
    grandchild->SetFillColorFromParent(true);
    EXPECT_EQ(grandchild->GetFillColor(), clYellow); // the rule repeats up the parents
    EXPECT_EQ(child->MOF_GetAttribute("FillColor"), "clYellow");
    // Ending the link keeps the copied yellow, so the parent's later red does not arrive. The
    // grandchild still takes from the child and stays yellow with it.
    child->SetFillColorFromParent(false);
    parent->SetFillColor(clRed);
    EXPECT_EQ(child->GetFillColor(), clYellow); // the copy stayed in the own field
    EXPECT_EQ(grandchild->GetFillColor(), clYellow);
    EXPECT_EQ(parent->GetFillColor(), clRed);
}

TEST_F(ViewBaseTest, OwnedViewLeavesItsContainerCompletely)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* container = NewOwnedNode(diagramView, 0, 0, 100, 100);
    PNodeView* view = NewNode(10, 10, 10, 10);
    container->AddContainedView(view);
    ASSERT_EQ(view->GetParent(), container);
    // The move has to clear the container's contained list, its sub view list and the view's
    // parent. An entry left behind would give the view two owners, each of which could free it.
    diagramView->AddOwnedView(view);
    EXPECT_EQ(container->GetContainedViewCount(), 0);
    EXPECT_EQ(container->GetSubViewCount(), 0);
    EXPECT_EQ(view->GetContainerView(), nullptr);
    EXPECT_EQ(view->GetParent(), nullptr);
    EXPECT_EQ(view->GetOwnerDiagramView(), diagramView);

    view->SetContainerView(container); // and back into the container
    EXPECT_EQ(diagramView->IndexOfOwnedView(view), -1);
    EXPECT_EQ(view->GetOwnerDiagramView(), nullptr);
    // A contained view has no direct owner, so GetDiagramView finds the diagram view through the
    // container.
    EXPECT_EQ(view->GetDiagramView(), diagramView);
    EXPECT_EQ(container->IndexOfContainedView(view), 0);
}

TEST_F(ViewBaseTest, ContainmentRefusesCycles)
{
    PNodeView* a = NewNode(0, 0, 100, 100);
    PNodeView* b = NewNode(0, 0, 50, 50);
    a->AddContainedView(b);
    // These three calls would close a loop: across two levels, on the view itself, and through the
    // plain sub view list. They change nothing and do not raise. A loop would keep a recursive
    // walk such as Move from ending.
    b->AddContainedView(a);
    a->AddContainedView(a);
    b->AddSubView(a);
    EXPECT_EQ(a->GetContainerView(), nullptr);
    EXPECT_EQ(b->GetContainedViewCount(), 0);
    EXPECT_EQ(b->GetSubViewCount(), 0);
    EXPECT_TRUE(b->IsNestedIn(a));
    EXPECT_FALSE(a->IsNestedIn(b));
    EXPECT_FALSE(a->IsNestedIn(a));
    EXPECT_FALSE(b->CanContainView(a)); // and the base accepts no kind anyway
    // a holds one view, so inserting is possible at 0 and 1 and deleting at 0. A bad index raises,
    // unlike a refused link.
    EXPECT_THROW(a->InsertContainedView(5, NewNode(0, 0, 1, 1)), EListError);
    EXPECT_THROW(a->DeleteContainedView(3), EListError);
}

// A diagram view is itself a view: it must not become a part of a view it owns, nor a part
// of any view while a diagram owns it, or freeing would free it twice and drawing would not
// end. Files reach these links through the "ContainerView" and "OwnerDiagramView" references.
TEST_F(ViewBaseTest, OwnershipRefusesCyclesThroughDiagramViews)
{
    PDiagramView* loose = New<PDiagramView>("DiagramView");
    PNodeView* node = NewOwnedNode(loose, 0, 0, 100, 100);
    PNodeView* inner = NewNode(10, 10, 10, 10);
    node->AddContainedView(inner);
    // inner sits in node, which loose owns, so the check has to climb through containers and
    // owners alike to see the loop.
    loose->MOF_SetReference("ContainerView", inner);
    node->AddSubView(loose);
    EXPECT_EQ(loose->GetContainerView(), nullptr);
    EXPECT_EQ(loose->GetParent(), nullptr);
    EXPECT_EQ(inner->GetContainedViewCount(), 0);
    EXPECT_EQ(node->GetSubViewCount(), 1);

    PDiagramView* looseOwned = New<PDiagramView>("DiagramView");
    loose->AddOwnedView(looseOwned);
    looseOwned->AddOwnedView(loose);
    EXPECT_EQ(looseOwned->GetOwnedViewCount(), 0);
    EXPECT_EQ(loose->GetOwnerDiagramView(), nullptr);

    PDiagramView* surface = NewDiagramView();
    // No loop here: the link is refused because surface already belongs to its diagram, which
    // would free it as well.
    surface->MOF_SetReference("OwnerDiagramView", loose);
    inner->AddContainedView(surface);
    EXPECT_EQ(loose->IndexOfOwnedView(surface), -1);
    EXPECT_EQ(surface->GetContainerView(), nullptr);

    // Becoming a diagram's view takes it out of the view that owned it.
    surface->GetDiagram()->SetDiagramView(looseOwned);
    EXPECT_EQ(looseOwned->GetOwnerDiagramView(), nullptr);
    EXPECT_EQ(loose->IndexOfOwnedView(looseOwned), -1);
}

TEST_F(ViewBaseTest, ReflectiveContainedViews)
{
    PNodeView* container = NewNode(0, 0, 100, 100);
    PNodeView* first = NewNode(0, 0, 1, 1);
    PNodeView* second = NewNode(0, 0, 1, 1);
    container->MOF_AddCollectionItem("ContainedViews", second);
    container->MOF_InsertCollectionItem("ContainedViews", 0, first);
    EXPECT_EQ(container->MOF_GetCollectionCount("ContainedViews"), 2);
    EXPECT_EQ(container->MOF_GetCollectionItem("ContainedViews", 0), first);
    EXPECT_EQ(container->MOF_IndexOfCollectionItem("ContainedViews", second), 1);
    EXPECT_EQ(second->MOF_GetReference("ContainerView"), container);
    // Deleting by index unlinks the view on both sides without freeing it; first is still read
    // below.
    container->MOF_DeleteCollectionItem("ContainedViews", 0);
    EXPECT_EQ(first->GetContainerView(), nullptr);
    EXPECT_EQ(first->GetParent(), nullptr);
    container->MOF_ClearCollection("ContainedViews");
    EXPECT_EQ(container->GetSubViewCount(), 0);
    PModel* model = New<PModel>("Model");
    EXPECT_THROW(container->MOF_AddCollectionItem("ContainedViews", model), EInvalidCast);
}

// Either end can make or change the link and the other follows. A view has one model at a time, so
// joining a new one takes it off the old model's list.
TEST_F(ViewBaseTest, ModelLinkIsTwoWay)
{
    PModel* first = New<PModel>("Model");
    PModel* second = New<PModel>("Model");
    PView* view = New<PView>("View");
    view->SetModel(first);
    EXPECT_EQ(first->GetViewAt(0), view);
    view->MOF_SetReference("Model", second);
    EXPECT_EQ(first->GetViewCount(), 0);
    EXPECT_EQ(second->IndexOfView(view), 0);
    first->AddView(view);
    EXPECT_EQ(view->GetModel(), first);
    EXPECT_EQ(second->GetViewCount(), 0);
    first->RemoveView(view);
    EXPECT_EQ(view->GetModel(), nullptr);
}

TEST_F(ViewBaseTest, DiagramLinkIsTwoWay)
{
    PDiagramView* diagramView = NewDiagramView();
    PDiagram* diagram = diagramView->GetDiagram();
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->GetDiagramView(), diagramView);
    PDiagramView* other = New<PDiagramView>("DiagramView");
    // A diagram has one view, so taking it over must also clear the link held by the former view,
    // diagramView.
    other->SetDiagram(diagram);
    EXPECT_EQ(diagram->GetDiagramView(), other);
    EXPECT_EQ(diagramView->GetDiagram(), nullptr);
    diagram->SetDiagramView(nullptr);
    EXPECT_EQ(other->GetDiagram(), nullptr);
}

TEST_F(ViewBaseTest, MoveShiftsTheWholeSubtree)
{
    PNodeView* outer = NewNode(0, 0, 100, 100);
    PNodeView* inner = NewNode(10, 10, 10, 10);
    outer->AddContainedView(inner);
    // The far edges start at 0 + 100 - 1 = 99 and end at 99 + 5 = 104 and 99 - 3 = 96. inner has
    // absolute coordinates, so it must be shifted too: 10 to 19 across becomes 15 to 24.
    outer->Move(Canvas, 5, -3);
    EXPECT_EQ(outer->GetBoundingBox(Canvas), (TRect { 5, -3, 104, 96 }));
    EXPECT_EQ(inner->GetBoundingBox(Canvas), (TRect { 15, 7, 24, 16 }));
}

TEST_F(ViewBaseTest, DiagramExtentFarFromTheOriginIsItsOwn)
{
    PDiagramView* diagramView = NewDiagramView();
    EXPECT_EQ(diagramView->GetBoundingBox(Canvas), EmptyDiagramBox);
    // The extent starts from the first box, not from the origin, which would give (0, 0, 20100,
    // 30050) instead.
    diagramView->AddOwnedView(NewNode(20000, 30000, 101, 51));
    diagramView->AddOwnedView(New<PView>("View")); // no geometry: adds nothing
    EXPECT_EQ(diagramView->GetBoundingBox(Canvas), (TRect { 20000, 30000, 20100, 30050 }));
    diagramView->SelectAll();
    EXPECT_EQ(diagramView->GetSelectionBounds(Canvas), (TRect { 20000, 30000, 20100, 30050 }));
    // The point lies inside the extent and the node, yet the diagram view does not count itself as
    // hit.
    EXPECT_FALSE(diagramView->ContainsXY(Canvas, 20010, 30010));
}

TEST_F(ViewBaseTest, SelectedViewLeavesTheSelectionWhenFreedOrDisconnected)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* freed = NewOwnedNode(diagramView, 0, 0, 10, 10);
    PNodeView* deleted = NewOwnedNode(diagramView, 0, 0, 10, 10);
    diagramView->SelectAll();
    // Freeing must also take the view off the selected list, or a dangling pointer would stay
    // there.
    FreeObject(freed);
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 1);
    deleted->Disconnect();
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 0);
    EXPECT_EQ(deleted->GetOwnerDiagramView(), nullptr);
    FreeObject(deleted); // disconnected: nothing else owns it
}

TEST_F(ViewBaseTest, ViewOutlivingItsDiagramViewForgetsTheSelection)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* view = NewOwnedNode(diagramView, 0, 0, 10, 10);
    view->SetSelected(true);
    diagramView->RemoveOwnedView(view); // the selection is not touched
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 1);
    // Freeing the diagram ends its diagram view too, which must clear the flag of the views still
    // on its list. Otherwise a later SetSelected would reach an object that is gone.
    FreeObject(diagramView->GetDiagram());
    EXPECT_FALSE(view->GetSelected());
    view->SetSelected(true);
    EXPECT_TRUE(view->GetSelected());
    view->SetSelected(false); // no diagram view to reach any more
}

TEST_F(ViewBaseTest, ReflectiveSelectedViewsIsReadOnly)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* view = NewOwnedNode(diagramView, 0, 0, 10, 10);
    view->MOF_SetAttribute("Selected", "True");
    EXPECT_EQ(diagramView->MOF_GetCollectionCount("SelectedViews"), 1);
    EXPECT_EQ(diagramView->MOF_GetCollectionItem("SelectedViews", 0), view);
    // The collection can be counted and read by index, but a search answers -1 even for a view it
    // holds.
    EXPECT_EQ(diagramView->MOF_IndexOfCollectionItem("SelectedViews", view), -1);
    // These three changes are ignored without raising; the selection changes through the view's
    // Selected attribute, as above.
    diagramView->MOF_ClearCollection("SelectedViews");
    diagramView->MOF_RemoveCollectionItem("SelectedViews", view);
    diagramView->MOF_DeleteCollectionItem("SelectedViews", 0);
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 1);
    EXPECT_TRUE(diagramView->CanCopyViews());
    EXPECT_TRUE(diagramView->CanDeleteViews());
    // The base class says no even to a view it owns: AddOwnedView does not enforce this answer.
    EXPECT_FALSE(diagramView->CanOwnView(view));
}

TEST_F(ViewBaseTest, OwnedViewsByReflectionAndByIndex)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* a = NewNode(0, 0, 10, 10);
    PNodeView* b = NewNode(0, 0, 10, 10);
    diagramView->MOF_AddCollectionItem("OwnedViews", b);
    diagramView->MOF_InsertCollectionItem("OwnedViews", 0, a);
    EXPECT_EQ(diagramView->GetOwnedViewAt(0), a);
    EXPECT_EQ(b->MOF_GetReference("OwnerDiagramView"), diagramView);
    // Two views are held, so 0 and 1 are valid and the count itself is already out of range.
    EXPECT_THROW(diagramView->DeleteOwnedView(2), EListError);
    diagramView->MOF_DeleteCollectionItem("OwnedViews", 0);
    EXPECT_EQ(a->GetOwnerDiagramView(), nullptr);
    b->SetOwnerDiagramView(nullptr);
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 0);
    a->MOF_SetReference("OwnerDiagramView", diagramView);
    // Clearing releases the views without freeing them, so a can still be asked for its owner.
    diagramView->ClearOwnedViews();
    EXPECT_EQ(a->GetOwnerDiagramView(), nullptr);
}

// Keeps the visited elements in order, so that a test can compare the path and not just the
// number.
class CountingVisitor : public PVisitor {
public:
    std::vector<PElement*> Seen;
    void Visit(PElement* element) override { Seen.push_back(element); }
};

TEST_F(ViewBaseTest, VisitingGoesThroughOwnedAndSubViews)
{
    PDiagramView* diagramView = NewDiagramView();
    PNodeView* outer = NewOwnedNode(diagramView, 0, 0, 100, 100);
    PNodeView* inner = NewNode(10, 10, 10, 10);
    outer->AddContainedView(inner);
    CountingVisitor visitor;
    // An element is visited before the elements below it, from the diagram down to the sub views.
    diagramView->GetDiagram()->Accept(visitor);
    EXPECT_EQ(
        visitor.Seen, (std::vector<PElement*> { diagramView->GetDiagram(), diagramView, outer, inner }));
}

} // namespace
