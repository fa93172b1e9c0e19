/*
 * Plays mouse presses, drags and releases against nodes, labels, edges and sequence messages, and
 * compares the requests that come out with expected lines of text. Almost all input goes through
 * the "SelectHandler", which hands the gesture on to whatever manipulates the selected view. A
 * request to move, resize or reroute is recorded and not carried out, so one test can drag the
 * same view repeatedly from the same start. The fixtures build on each other: two classes, then an
 * association between them. Statechart and sequence diagrams have fixtures of their own.
 */
#include "diagrams/manipulators/containment_handling_proxy.h"
#include "diagrams/manipulators/edge_manipulator.h"
#include "diagrams/manipulators/manipulator_binder.h"
#include "diagrams/manipulators/node_handles.h"
#include "diagrams/manipulators/select_handler_events.h"
#include "diagrams/testing/editing/editing_fixture.h"
#include "diagrams/views/generated/uml_col_stimulus_view.h"
#include "diagrams/views/generated/uml_life_line_view.h"
#include "diagrams/views/generated/uml_link_view.h"
#include "diagrams/views/generated/uml_seq_object_view.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_label_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

// The zoomed box of a view at (100, 100) of 100 x 60 and its handle centres.
constexpr TRect Box { 100, 100, 199, 159 };
// Handles are numbered by column, left to right, and from top to bottom within a column; the
// middle column has only a top and a bottom. Each centre lies three pixels outside the box: 100 -
// 3 = 97 and 199 + 3 = 202. The middles are halved as integers, so (100 + 199) / 2 gives 149.
constexpr TPoint HandleCentres[] = { { 97, 97 }, { 97, 129 }, { 97, 162 }, { 149, 97 }, { 149, 162 },
    { 202, 97 }, { 202, 129 }, { 202, 162 } };

TEST(NodeHandlesTest, EachSizingModeOffersItsHandles)
{
    // Indexed by sizing mode: 0 offers nothing, 1 the left and right sides, 2 the top and bottom,
    // 3 the corners, 4 all eight.
    const std::vector<int> offered[] = { {}, { 1, 6 }, { 3, 4 }, { 0, 2, 5, 7 }, { 0, 1, 2, 3, 4, 5, 6, 7 } };
    for (uint8_t mode = 0; mode <= 4; ++mode)
        for (int handle = 0; handle < 8; ++handle) {
            const bool offers
                = std::find(offered[mode].begin(), offered[mode].end(), handle) != offered[mode].end();
            // The point is the exact centre of a handle, so a mode that does not offer it must
            // answer NoHandle and not a neighbour.
            const int found = NodeHandleAt(Box, mode, HandleCentres[handle]);
            EXPECT_EQ(found, offers ? handle : NoHandle) << int { mode } << " " << handle;
            EXPECT_EQ(NodeHandleCentre(Box, handle), HandleCentres[handle]);
        }
    // Three pixels of tolerance, the far side excluded.
    EXPECT_EQ(NodeHandleAt(Box, 4, { 94, 94 }), 0);
    // Handle 0 is centred on 97 and takes x from 94 up to but not including 100, so 100 is the
    // first miss.
    EXPECT_EQ(NodeHandleAt(Box, 4, { 100, 97 }), NoHandle);
    EXPECT_EQ(NodeHandleAt(Box, 4, { 150, 130 }), NoHandle);
}

// The handles of the tiny box have their centres at 97, 100 and 104 on both axes. The point (99,
// 99) is therefore within reach of handles 0, 1 and 3 at once, and the sizing mode decides which
// of them compete.
TEST(NodeHandlesTest, WhereHandlesOverlapCornersComeFirstThenTheSides)
{
    // A box two pixels wide: the top-left corner, the left middle and the top middle overlap.
    const TRect tiny { 100, 100, 101, 101 };
    EXPECT_EQ(NodeHandleAt(tiny, 4, { 99, 99 }), 0);
    // Mode 1 has no corners and no top handle, which leaves the left side; mode 2 in the next line
    // leaves the top.
    EXPECT_EQ(NodeHandleAt(tiny, 1, { 99, 99 }), 1);
    EXPECT_EQ(NodeHandleAt(tiny, 2, { 99, 99 }), 3);
    EXPECT_EQ(NodeHandleCursor(0), TCursorKind::SizeNWSE);
    EXPECT_EQ(NodeHandleCursor(5), TCursorKind::SizeNESW);
    EXPECT_EQ(NodeHandleCursor(6), TCursorKind::SizeWE);
    EXPECT_EQ(NodeHandleCursor(4), TCursorKind::SizeNS);
    // The body is not a sizing handle and keeps the plain pointer.
    EXPECT_EQ(NodeHandleCursor(BodyHandle), TCursorKind::Default);
}

// Base for the node and edge tests: A fills Box exactly, and B stands to its right at the same
// height, from x = 300 to 399.
class ManipulatorTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        A = AddClass("A", 100, 100);
        B = AddClass("B", 300, 100);
    }

    // A drag of the selected view from one point to another.
    Lines Drag(PView* view, TPoint from, TPoint to)
    {
        // Selecting first keeps a "SelectView" line out of the result and makes the handles of the
        // view available to the press.
        Select({ view });
        return Run("SelectHandler", { Press(from.x, from.y), DragTo(to.x, to.y), Release(to.x, to.y) });
    }

    PNodeView* A = nullptr;
    PNodeView* B = nullptr;
};

// Checks for each mode and position that the cursor shown on hover promises what a drag from that
// point then does.
TEST_F(ManipulatorTest, GrabbingAndHoverAgreeForEverySizingMode)
{
    // The first index is the sizing mode, the second the position. A handle changes only the sides
    // it touches: in mode 4, handle 2 at the bottom left turns 100,100,199,159 into
    // 110,100,199,169. Where the mode does not offer the handle, the entry is a plain move.
    const char* expected[][9] = {
        // Handles 0 to 7, then the body, each dragged by (10, 10).
        { "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10",
            "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10" },
        { "MoveView A 10,10", "ResizeNode A 110,100,199,159", "MoveView A 10,10", "MoveView A 10,10",
            "MoveView A 10,10", "MoveView A 10,10", "ResizeNode A 100,100,209,159", "MoveView A 10,10",
            "MoveView A 10,10" },
        { "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10", "ResizeNode A 100,110,199,159",
            "ResizeNode A 100,100,199,169", "MoveView A 10,10", "MoveView A 10,10", "MoveView A 10,10",
            "MoveView A 10,10" },
        { "ResizeNode A 110,110,199,159", "MoveView A 10,10", "ResizeNode A 110,100,199,169",
            "MoveView A 10,10", "MoveView A 10,10", "ResizeNode A 100,110,209,159", "MoveView A 10,10",
            "ResizeNode A 100,100,209,169", "MoveView A 10,10" },
        { "ResizeNode A 110,110,199,159", "ResizeNode A 110,100,199,159", "ResizeNode A 110,100,199,169",
            "ResizeNode A 100,110,199,159", "ResizeNode A 100,100,199,169", "ResizeNode A 100,110,209,159",
            "ResizeNode A 100,100,209,159", "ResizeNode A 100,100,209,169", "MoveView A 10,10" },
    };
    for (uint8_t mode = 0; mode <= 4; ++mode) {
        A->SetSizable(mode);
        // Position 8 stands for the body and has no entry in HandleCentres, so it gets a point of
        // its own inside the box.
        for (int handle = 0; handle <= 8; ++handle) {
            const TPoint at = handle == 8 ? TPoint { 150, 130 } : HandleCentres[handle];
            Select({ A });
            Run("SelectHandler", { HoverAt(at.x, at.y) });
            const int offered = NodeHandleAt(Box, mode, at);
            EXPECT_EQ(Editor->Cursor, NodeHandleCursor(offered)) << int { mode } << " " << handle;
            // Off the body and off every offered handle the press misses the view.
            const bool hits = handle == 8 || offered != NoHandle || IsPointInRect(Box, at)
                || A->ContainsPoint(Editor->GetCanvas(), at);
            // An entry passed over here is not compared, so its "MoveView" text in the table
            // counts only where the press reaches the view.
            if (!hits)
                continue;
            EXPECT_EQ(Drag(A, at, { at.x + 10, at.y + 10 }), Lines { expected[mode][handle] })
                << int { mode } << " " << handle;
        }
    }
}

// The pointer moves by 2, 3 and -1 from a left of 13. 13 + 2 = 15 only reaches the next line, so
// nothing is reported. 13 + 3 = 16 snaps back to 15, a move of 2. 13 - 1 = 12 snaps to 10, a move
// of -3.
TEST_F(ManipulatorTest, ABodyOffTheGridKeepsItsPlaceUpToTheNextLine)
{
    Editor->SetGridSize(5, 5);
    A->SetLeft(13);
    EXPECT_EQ(Drag(A, { 40, 130 }, { 42, 130 }), Lines {});
    EXPECT_EQ(Drag(A, { 40, 130 }, { 43, 130 }), Lines { "MoveView A 2,0" });
    EXPECT_EQ(Drag(A, { 40, 130 }, { 39, 130 }), Lines { "MoveView A -3,0" });
}

// Only the dragged sides stop; the opposite ones hold still. Right and bottom belong to the box,
// so a width of 40 leaves left at 199 - 40 + 1 = 160 or right at 100 + 40 - 1 = 139. A height of
// 30 leaves bottom at 100 + 30 - 1 = 129.
TEST_F(ManipulatorTest, ShrinkingStopsAtTheMinimumSize)
{
    A->SetMinWidth(40);
    A->SetMinHeight(30);
    EXPECT_EQ(Drag(A, { 97, 129 }, { 300, 129 }), Lines { "ResizeNode A 160,100,199,159" });
    EXPECT_EQ(Drag(A, { 202, 162 }, { 20, 20 }), Lines { "ResizeNode A 100,100,139,129" });
    EXPECT_EQ(Drag(A, { 97, 162 }, { 300, 20 }), Lines { "ResizeNode A 160,100,199,129" });
}

TEST_F(ManipulatorTest, ABodyStopsAtTheEdgesOfTheDiagram)
{
    // The pointer travels 1150, but the right side at 199 may go no further than 1000, which
    // leaves 801. Upwards the top at 100 can give only 100 of the 120 asked for.
    EXPECT_EQ(Drag(A, { 150, 130 }, { 1300, 130 }), Lines { "MoveView A 801,0" });
    EXPECT_EQ(Drag(A, { 150, 130 }, { 150, 10 }), Lines { "MoveView A 0,-100" });
}

TEST_F(ManipulatorTest, AClickOnAHandleReportsTheRectangleAndAClickOnTheBodyNothing)
{
    // A grabbed handle reports its rectangle on release even when nothing changed, while a body
    // reports only a move that is not zero.
    EXPECT_EQ(Drag(A, { 202, 162 }, { 202, 162 }), Lines { "ResizeNode A 100,100,199,159" });
    EXPECT_EQ(Drag(A, { 150, 130 }, { 150, 130 }), Lines {});
    EXPECT_EQ(Editor->Cursor, TCursorKind::Default);
}

// Each mode drops the part of the drag it forbids. If nothing is left, as with a purely vertical
// drag in mvHorizontal, no request is raised at all.
TEST_F(ManipulatorTest, MoveModesLimitTheMove)
{
    const struct {
        uint8_t Mode;
        TPoint To;
        Lines Events;
    } cases[] = {
        { PNodeView::mvHorizontal, { 170, 160 }, { "MoveView A 20,0" } },
        { PNodeView::mvHorizontal, { 150, 160 }, {} },
        { PNodeView::mvVertical, { 170, 160 }, { "MoveView A 0,30" } },
        { PNodeView::mvFixed, { 170, 160 }, {} },
        { PNodeView::mvFree, { 170, 160 }, { "MoveView A 20,30" } },
    };
    for (const auto& c : cases) {
        A->SetMovable(c.Mode);
        EXPECT_EQ(Drag(A, { 150, 130 }, c.To), c.Events) << int { c.Mode };
    }
}

// Checks a round trip: the drop is reported as an angle and a distance from the host, and
// arranging the label with these two values must bring it back to the drop point.
TEST_F(ManipulatorTest, ALabelDraggedAroundItsNodeLandsWhereItWasDropped)
{
    auto* label = New<PNodeLabelView>("NodeLabelView");
    label->SetHostNode(A);
    label->SetLeft(250);
    label->SetTop(110);
    label->SetWidth(20);
    label->SetHeight(10);
    A->AddSubView(label);
    double alpha = 0, distance = 0;
    // Replaces the recording callback, because the test needs the exact numbers and not a line of
    // text.
    Processor->OnMoveParasiticView = [&](PParasiticView*, double a, double d) {
        alpha = a;
        distance = d;
    };
    Drag(label, { 255, 115 }, { 305, 55 });
    // The label's centre starts at (259, 114) and moves by (50, -60) to (309, 54). The distance
    // runs from there to the centre of A at (149, 129), about 176.7.
    EXPECT_NEAR(distance, std::hypot(309 - 149, 54 - 129), 1e-6);
    label->SetAlpha(alpha);
    label->SetDistance(distance);
    label->Arrange(Editor->GetCanvas());
    // 250 + 50 = 300, and for the top 110 - 60 = 50. One unit of tolerance allows for rounding on
    // the way from angle to whole coordinates.
    EXPECT_NEAR(label->GetLeft(), 300, 1);
    EXPECT_NEAR(label->GetTop(), 50, 1);
    // A press and release without moving reports nothing.
    distance = -1;
    // The -1 set before is a value no distance can have, so it survives only if the callback is
    // not called.
    Drag(label, { 305, 55 }, { 305, 55 });
    EXPECT_EQ(distance, -1);
}

// An association from A to B along y = 130, and C below.
class EdgeManipulatorTest : public ManipulatorTest {
protected:
    // C covers 300 to 399 by 300 to 359, clear of the line, so it can serve as a drop target. The
    // route is set by hand to give the tests exact points to press on.
    void SetUp() override
    {
        ManipulatorTest::SetUp();
        C = AddClass("C", 300, 300);
        E = AddAssociation("E", A, B);
        Route(E, { { 199, 130 }, { 300, 130 } });
    }

    // Replaces the whole route, tail end first. Tests that change the head or the line style call
    // it afterwards, so that the drag starts from known points.
    static void Route(PEdgeView* edge, std::initializer_list<TPoint> points)
    {
        PPoints route;
        for (const TPoint p : points)
            route.Add(p);
        edge->SetPoints(route);
    }

    PNodeView* C = nullptr;
    PEdgeView* E = nullptr;
};

TEST_F(EdgeManipulatorTest, AnObliqueEndDroppedOnAnotherViewReconnects)
{
    // The other end starts from its view's centre.
    EXPECT_EQ(Drag(E, { 300, 130 }, { 350, 320 }), Lines { "ReconnectEdge E (149,129)(350,320) C head" });
    // Points are listed from tail to head, so the dropped tail comes first here, followed by the
    // centre of B at (349, 129). The last word names the end that changes its view.
    EXPECT_EQ(Drag(E, { 199, 130 }, { 350, 310 }), Lines { "ReconnectEdge E (350,310)(349,129) C tail" });
}

// The view under the drop decides: the end's present view means a new shape, another view a
// reconnection, and empty space cancels the whole gesture.
TEST_F(EdgeManipulatorTest, AnEndDroppedOnItsOwnViewReshapesAndOnNothingDoesNothing)
{
    EXPECT_EQ(Drag(E, { 300, 130 }, { 330, 140 }), Lines { "ReshapeEdge E (149,129)(330,140)" });
    EXPECT_EQ(Drag(E, { 300, 130 }, { 700, 600 }), Lines {});
    EXPECT_EQ(Editor->Cursor, TCursorKind::Default);
}

// Dropped just inside its own view, next to its own line, the end lands on the view: the
// line itself is no target for its own end.
TEST_F(EdgeManipulatorTest, AnEndDroppedNextToItsOwnLineLandsOnTheViewBelow)
{
    // The ends snap onto the line's own row, where a click finds the line first.
    ASSERT_EQ(Editor->GetDiagramView()->FindOwnedViewAt(Editor->GetCanvas(), 303, 130), E);
    // These asserts make sure the scene is the awkward one. The route spans x from 199 to 300, yet
    // a hit test three units beyond either end, inside A or B, still answers E.
    ASSERT_EQ(Editor->GetDiagramView()->FindOwnedViewAt(Editor->GetCanvas(), 196, 130), E);
    // The pointer is released at y = 131, but the reported end has y = 130, level with the line.
    EXPECT_EQ(Drag(E, { 300, 130 }, { 303, 131 }), Lines { "ReshapeEdge E (149,129)(303,130)" });
    EXPECT_EQ(Drag(E, { 199, 130 }, { 196, 131 }), Lines { "ReshapeEdge E (196,130)(349,129)" });
}

TEST_F(EdgeManipulatorTest, APressBetweenPointsAddsOne)
{
    // The new point goes between the two ends and follows the pointer, while both ends are taken
    // at the centres of their views.
    EXPECT_EQ(Drag(E, { 250, 130 }, { 250, 200 }), Lines { "ReshapeEdge E (149,129)(250,200)(349,129)" });
}

// Calls the manipulator directly, since a press this far from the line would not reach it through
// the handler. Begin must cope with finding no segment, and Continue and End must then stay
// without effect.
TEST_F(EdgeManipulatorTest, APressOffEverySegmentGrabsNothing)
{
    PSelectHandlerEvents events;
    int requests = 0;
    // Counts both requests an edge drag can lead to, so neither can slip through unnoticed.
    events.OnReshapeEdge = [&](PEdgeView*, const PPoints&) { ++requests; };
    events.OnReconnectEdge = [&](PEdgeView*, const PPoints&, PView*, bool) { ++requests; };
    PContainmentHandlingProxy containment;
    PManipulatorBinder binder(events, containment);
    // The cast is unchecked and relies on the binder answering an edge view with an edge
    // manipulator.
    auto* manipulator = static_cast<PEdgeManipulator*>(binder.GetManipulator(E));
    PCanvas& canvas = Editor->GetCanvas();
    manipulator->Begin(*Editor, E, 250, 400, canvas);
    EXPECT_EQ(manipulator->GetGrabbedIndex(), -1);
    // Still the two points of the route: a miss must not insert one, unlike a press between
    // points.
    EXPECT_EQ(manipulator->GetWorkingPoints().Count(), 2);
    manipulator->Continue(*Editor, E, 260, 420, canvas);
    manipulator->End(*Editor, E, canvas);
    EXPECT_EQ(requests, 0);
}

// A segment moves only across its own direction. The vertical one takes the 20 units in x and
// ignores the 10 in y, so both its points go to x = 270 and the outer ends stay.
TEST_F(EdgeManipulatorTest, DraggingTheMiddleSegmentOfARectilinearLineMovesItAlone)
{
    E->SetHead(C);
    E->SetLineStyle(lsRectilinear);
    Route(E, { { 199, 130 }, { 250, 130 }, { 250, 330 }, { 300, 330 } });
    EXPECT_EQ(
        Drag(E, { 250, 200 }, { 270, 210 }), Lines { "ReshapeEdge E (199,130)(270,130)(270,330)(300,330)" });
}

// Moving the first segment would pull the tail off its place, so an extra point keeps (199, 130)
// and a short vertical piece joins it to the moved segment.
TEST_F(EdgeManipulatorTest, DraggingTheFirstSegmentAddsOneElbowSoTheTailStays)
{
    E->SetHead(C);
    E->SetLineStyle(lsRectilinear);
    Route(E, { { 199, 130 }, { 250, 130 }, { 250, 330 }, { 300, 330 } });
    Select({ E });
    // Two drag steps show that the elbow is added once and not again with each step. The segment
    // ends at 130 + 15 = 145, and the sideways unit is ignored.
    EXPECT_EQ(
        Run("SelectHandler", { Press(220, 130), DragTo(220, 140), DragTo(221, 145), Release(221, 145) }),
        Lines { "ReshapeEdge E (199,130)(199,145)(250,145)(250,330)(300,330)" });
    // The last segment: the elbow goes after it, the head stays.
    EXPECT_EQ(Drag(E, { 280, 330 }, { 280, 300 }),
        Lines { "ReshapeEdge E (199,130)(250,130)(250,300)(300,300)(300,330)" });
}

// The tail goes to (180, 140), and its neighbour takes over y = 140 to keep the first segment
// horizontal. The neighbour's x stays at 250, so the next segment remains vertical.
TEST_F(EdgeManipulatorTest, ARectilinearEndTakesItsNeighbourAlong)
{
    E->SetHead(C);
    E->SetLineStyle(lsRectilinear);
    Route(E, { { 199, 130 }, { 250, 130 }, { 250, 330 }, { 300, 330 } });
    EXPECT_EQ(
        Drag(E, { 199, 130 }, { 180, 140 }), Lines { "ReshapeEdge E (180,140)(250,140)(250,330)(300,330)" });
}

// (301, 131) is one unit off the head at (300, 130) and still counts as the end; the middle of the
// line does not.
TEST_F(EdgeManipulatorTest, HoverOverAnEndOfTheSelectedEdgeShowsTheHand)
{
    Select({ E });
    Run("SelectHandler", { HoverAt(301, 131) });
    EXPECT_EQ(Editor->Cursor, TCursorKind::HandPoint);
    Run("SelectHandler", { HoverAt(250, 130) });
    EXPECT_EQ(Editor->Cursor, TCursorKind::Default);
}

// The same round trip as for the label, but with a link as host: the reported angle and distance
// must reproduce the drop.
TEST_F(ManipulatorTest, ACollaborationMessageDraggedBesideItsLinkStaysWhereItWasDropped)
{
    UseDiagram("UMLCollaborationDiagramView");
    auto* x = NewOwned<PUMLObject>(nullptr, "UMLObject", "x");
    auto* y = NewOwned<PUMLObject>(nullptr, "UMLObject", "y");
    auto* model = New<PUMLLink>("UMLLink");
    // The link needs an end for each object, because the stimulus below names the same two as
    // sender and receiver.
    for (PUMLObject* object : { x, y }) {
        auto* end = New<PUMLLinkEnd>("UMLLinkEnd");
        end->SetInstance(object);
        model->AddConnection(end);
    }
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    stimulus->SetSender(x);
    stimulus->SetReceiver(y);
    stimulus->SetCommunicationLink(model);
    auto* link = New<PUMLLinkView>("UMLLinkView");
    link->SetModel(model);
    PPoints route;
    route.Add({ 100, 100 });
    route.Add({ 300, 100 });
    link->SetPoints(route);
    Diagram->AddOwnedView(link);
    auto* arrow = New<PUMLColStimulusView>("UMLColStimulusView");
    arrow->SetModel(stimulus);
    arrow->InitializeView();
    arrow->SetHostEdge(link);
    // acos(-1) is pi, so the angle is a right angle and the message starts 30 units beside the
    // horizontal link.
    arrow->SetAlpha(std::acos(-1) / 2);
    arrow->SetDistance(30);
    Diagram->AddOwnedView(arrow);
    arrow->Arrange(Editor->GetCanvas());
    arrow->Arrange(Editor->GetCanvas());
    // The box is read only after arranging, since the place of the message follows from its host,
    // angle and distance.
    const TRect box = arrow->GetBoundingBox(Editor->GetCanvas());
    const TPoint centre = RectCenter(box);
    double alpha = 0, distance = 0;
    Processor->OnMoveParasiticView = [&](PParasiticView*, double a, double d) {
        alpha = a;
        distance = d;
    };
    Drag(arrow, centre, { centre.x + 40, centre.y - 25 });
    // The distance starts at 0, so another value proves that the callback ran. Without it the
    // checks below would mean nothing.
    ASSERT_NE(distance, 0);
    arrow->SetAlpha(alpha);
    arrow->SetDistance(distance);
    arrow->Arrange(Editor->GetCanvas());
    const TPoint moved = RectCenter(arrow->GetBoundingBox(Editor->GetCanvas()));
    EXPECT_NEAR(moved.x, centre.x + 40, 1);
    EXPECT_NEAR(moved.y, centre.y - 25, 1);
}

} // namespace

// A statechart with two composite states S and T side by side; T holds the state U.
class ContainmentTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        UseDiagram("UMLStatechartDiagramView");
        S = AddState("S", 50, 50, 100, 80, nullptr);
        T = AddState("T", 300, 50, 300, 300, nullptr);
        U = AddState("U", 350, 150, 100, 80, T);
    }

    // Nests the model and the view alike, so both hierarchies agree. With a null container the
    // view goes straight onto the diagram. A container must have a composite state as its model,
    // as the cast does not check it.
    PNodeView* AddState(
        const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height, PNodeView* in)
    {
        auto* model = NewOwned<PUMLCompositeState>(nullptr, "UMLCompositeState", name);
        if (in)
            static_cast<PUMLCompositeState*>(in->GetModel())->AddSubvertex(model);
        auto* view = New<PNodeView>("UMLStateView");
        view->SetModel(model);
        view->SetLeft(left);
        view->SetTop(top);
        view->SetWidth(width);
        view->SetHeight(height);
        if (in)
            in->AddContainedView(view);
        else
            Diagram->AddOwnedView(view);
        return view;
    }

    Lines Drag(std::initializer_list<PView*> views, TPoint from, TPoint to)
    {
        Select(views);
        return Run("SelectHandler", { Press(from.x, from.y), DragTo(to.x, to.y), Release(to.x, to.y) });
    }

    PNodeView* S = nullptr;
    PNodeView* T = nullptr;
    PNodeView* U = nullptr;
};

// The target is what lies under the pointer at the drop: (520, 290) is in T but outside U. A drop
// within the present container stays a plain move, and "nil" stands for leaving T for the diagram
// itself.
TEST_F(ContainmentTest, AViewDroppedOnAContainerMovesIntoIt)
{
    EXPECT_EQ(Drag({ S }, { 100, 90 }, { 520, 290 }), Lines { "MoveViewInto S 420,200 T" });
    EXPECT_EQ(Drag({ U }, { 400, 190 }, { 420, 200 }), Lines { "MoveView U 20,10" });
    EXPECT_EQ(Drag({ U }, { 400, 190 }, { 700, 500 }), Lines { "MoveViewInto U 300,310 nil" });
}

TEST_F(ContainmentTest, AStateNeverMovesIntoItsOwnSubstate)
{
    EXPECT_FALSE(PContainmentHandlingProxy::CanMoveInto(T, U));
    EXPECT_TRUE(PContainmentHandlingProxy::CanMoveInto(S, T));
    // The diagram does not count as a container here, although a view may still be dropped on its
    // empty space.
    EXPECT_FALSE(PContainmentHandlingProxy::CanMoveInto(S, Diagram));
    // Dragged by its top edge over U, T stays where it is in the hierarchy.
    EXPECT_EQ(Drag({ T }, { 500, 60 }, { 400, 200 }), Lines { "MoveView T -100,140" });
}

TEST_F(ContainmentTest, AGroupMovesIntoAContainerOnlyFromOneContainer)
{
    // R lies directly on the diagram like S, so the two share a container and can move into T
    // together.
    auto* R = AddState("R", 50, 200, 100, 80, nullptr);
    EXPECT_EQ(Drag({ S, R }, { 100, 90 }, { 420, 300 }), Lines { "MoveSelectedViewsInto 320,210 T" });
    // S and U lie in different containers: the group just moves.
    EXPECT_EQ(Drag({ S, U }, { 100, 90 }, { 420, 300 }), Lines { "MoveSelectedViews 320,210" });
    // The frame around T is taken away again.
    Recording.Clear();
    Drag({ S, R }, { 100, 90 }, { 420, 300 });
    int frames = 0;
    for (const std::string& line : Recording.Lines())
        frames += line == "Rectangle 297,47,603,353" ? 1 : 0;
    // The frame is drawn in exclusive-or, so a second drawing removes it and an even count leaves
    // nothing behind. T covers 300,50 to 599,349, and the frame lies just outside that.
    EXPECT_EQ(frames % 2, 0);
}

// Three objects on a sequence diagram and a stimulus from the first to the second.
class SeqMessageManipulatorTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        UseDiagram("UMLSequenceDiagramView");
        // The objects start at x = 100, 400 and 700 and are 100 wide, which puts their middles at
        // 150, 450 and 750. The message route and the drop points below use these values.
        for (int i = 0; i < 3; ++i) {
            auto* object = New<PUMLSeqObjectView>("UMLSeqObjectView");
            object->SetModel(
                NewOwned<PUMLObject>(nullptr, "UMLObject", std::string(1, static_cast<char>('a' + i))));
            object->SetLeft(100 + 300 * i);
            object->SetTop(50);
            object->SetWidth(100);
            object->SetHeight(400);
            auto* lifeLine = New<PUMLLifeLineView>("UMLLifeLineView");
            object->SetLifeLine(lifeLine);
            Diagram->AddOwnedView(object);
            LifeLines.push_back(lifeLine);
        }
        Message = New<PEdgeView>("UMLSeqStimulusView");
        Message->SetModel(NewOwned<PUMLStimulus>(nullptr, "UMLStimulus", "m"));
        // The message joins life lines and not the objects themselves, so a drop has to find a
        // life line to reconnect.
        Message->SetTail(LifeLines[0]);
        Message->SetHead(LifeLines[1]);
        Message->SetLineStyle(lsRectilinear);
        PPoints route;
        route.Add({ 150, 200 });
        route.Add({ 450, 200 });
        Message->SetPoints(route);
        Diagram->AddOwnedView(Message);
    }

    Lines Drag(TPoint from, TPoint to)
    {
        Select({ Message });
        return Run("SelectHandler", { Press(from.x, from.y), DragTo(to.x, to.y), Release(to.x, to.y) });
    }

    std::vector<PView*> LifeLines;
    PEdgeView* Message = nullptr;
};

TEST_F(SeqMessageManipulatorTest, AMessageMovesUpAndDownOrChangesItsEnd)
{
    // Grabbed in the middle, the message follows only the 40 units downwards; the 10 sideways are
    // ignored.
    EXPECT_EQ(Drag({ 300, 200 }, { 310, 240 }), Lines { "ReshapeEdge m (150,240)(450,240)" });
    // Both ends take y = 210, so the message stays horizontal although only its head was dragged.
    EXPECT_EQ(Drag({ 450, 200 }, { 750, 210 }),
        Lines { "ReconnectEdge m (150,210)(750,210) UMLLifeLineView head" });
    EXPECT_EQ(Drag({ 450, 200 }, { 460, 205 }), Lines { "ReshapeEdge m (150,205)(460,205)" });
    // The tail is dropped where there is no life line, which cancels the drag.
    EXPECT_EQ(Drag({ 150, 200 }, { 1200, 200 }), Lines {});
    EXPECT_EQ(Drag({ 300, 200 }, { 300, 200 }), Lines {});
}
