/*
 * Checks how an edge view computes, changes, hit-tests and draws its route. Most cases place node
 * boxes, put in a route as text, call Arrange and compare the resulting points as text, so the
 * expected strings are the exact integer coordinates. Others skip the nodes and test a bare edge
 * with a given route. Drawing is checked through the calls recorded by the fixture's device, and
 * the reflection cases set the same state by attribute name.
 */
#include "framework/core/log_manager.h"
#include "framework/drawing/points.h"
#include "framework/model/model.h"
#include "framework/tests/view_fixture.h"
#include "platform/rtl/exceptions.h"

#include <string>
#include <vector>

namespace {

using EdgeViewTest = ViewTest;

// Replaces the points and nothing else: the ends are not fitted to the boxes until the test calls
// an arrange method. An empty text leaves the edge with no points.
void SetRoute(PEdgeView& edge, const char* text)
{
    PPoints points;
    StrToPoints(text, points);
    edge.AssignPoints(&points);
}

TEST_F(EdgeViewTest, NewObliqueEdgeLeavesAndEntersTheBoxes)
{
    // Right and bottom are inclusive, so a width of 101 starting at 0 ends at 100. The centres are
    // (50, 25) and (350, 25), and the line between them is cut at x = 100 and x = 300.
    PNodeView* tail = NewNode(0, 0, 101, 51); // (0, 0, 100, 50)
    PNodeView* head = NewNode(300, 0, 101, 51); // (300, 0, 400, 50)
    PEdgeView* edge = NewEdge(tail, head);
    EXPECT_EQ(PointsText(*edge), "100,25;300,25");
    EXPECT_EQ(edge->GetLineStyle(), lsOblique);
    EXPECT_EQ(edge->GetHeadEndStyle(), 0);
    EXPECT_FALSE(edge->GetDotted());
}

TEST_F(EdgeViewTest, NewRectilinearEdgeIsElbowed)
{
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PNodeView* head = NewNode(300, 200, 101, 51);
    PEdgeView* edge = NewEdge(tail, head, lsRectilinear);
    // The line between the centres (50, 25) and (350, 225) crosses the tail's bottom at x = 87.5
    // and the head's top at x = 312.5, which are rounded to 88 and 312. The corner (88, 200) goes
    // in between them, with the vertical part first.
    EXPECT_EQ(PointsText(*edge), "88,50;88,200;312,200");
    edge->Arrange(Canvas); // the head end comes to the head's top-left corner, at a right angle
    EXPECT_EQ(PointsText(*edge), "88,50;88,200;300,200");
}

TEST_F(EdgeViewTest, StraightRectilinearRoutesMeetTheEndsAtRightAngles)
{
    PNodeView* tail = NewNode(0, 0, 101, 51); // (0, 0, 100, 50)
    PNodeView* head = NewNode(300, 0, 101, 51); // (300, 0, 400, 50)
    PEdgeView* edge = NewEdge(tail, head, lsRectilinear);
    const struct {
        const char* Route;
        const char* Arranged;
    } cases[] = {
        { "100,25;300,25", "100,25;300,25" }, { "60,40;320,40", "100,40;300,40" },
        // Off every edge's extension of both boxes: routed afresh.
        { "200,100;250,150", "100,25;300,25" },
        { "0,0;400,50", "100,50;300,50" }, // along the line of both bottom edges
    };
    // One edge serves for all cases, since SetRoute replaces the whole route. A route that still
    // crosses both boxes keeps its line: at y = 40 the ends move to 100 and 300.
    for (const auto& c : cases) {
        SetRoute(*edge, c.Route);
        edge->Arrange(Canvas);
        EXPECT_EQ(PointsText(*edge), c.Arranged) << c.Route;
    }
    // The head is now (300, 200, 400, 250) and no longer level with the tail, so the fresh route
    // needs a corner. It is the same route that a new rectilinear edge gets after its first
    // arrange.
    head->Move(Canvas, 0, 200);
    SetRoute(*edge, "200,100;250,150");
    edge->Arrange(Canvas);
    EXPECT_EQ(PointsText(*edge), "88,50;88,200;300,200");
}

TEST_F(EdgeViewTest, SelfLoopLeavesTheTopAndComesBackIntoTheRightSide)
{
    PNodeView* node = NewNode(100, 100, 80, 40); // (100, 100, 179, 139)
    // These starts have 0, 1, 2 and 3 points, too few for a loop to keep, so they all end in the
    // same standard loop. It leaves from the middle of the top, 139, and comes back at the middle
    // of the right side, 119, both halves cut off from 139.5 and 119.5.
    for (const char* start : { "", "139,139", "1,1;2,2", "139,119;139,80;208,80" }) {
        PEdgeView* loop = New<PEdgeView>("EdgeView");
        loop->SetTail(node);
        loop->SetHead(node);
        // Set while the edge has no points, because switching to rectilinear adds corners to an
        // existing route and would change the start under test.
        loop->SetLineStyle(lsRectilinear);
        SetRoute(*loop, start);
        loop->ArrangeRectilinear(Canvas);
        EXPECT_EQ(PointsText(*loop), "139,100;139,80;208,80;208,119;179,119") << start;
    }
}

TEST_F(EdgeViewTest, SelfLoopKeepsTheUsersShapeFromFourPoints)
{
    PNodeView* node = NewNode(100, 100, 80, 40);
    PEdgeView* loop = NewEdge(node, node, lsRectilinear);
    // Five points whose ends already lie on the top side, y = 100, and the right side, x = 179, so
    // arranging has nothing to move.
    SetRoute(*loop, "120,100;120,60;230,60;230,130;179,130");
    loop->Arrange(Canvas);
    EXPECT_EQ(PointsText(*loop), "120,100;120,60;230,60;230,130;179,130");
}

// A loop cannot stay oblique: Arrange changes the style as well as the points. Setting the style
// alone does take effect, so between the two calls the edge reports lsOblique.
TEST_F(EdgeViewTest, SelfLoopSwitchesBackToRectilinear)
{
    PNodeView* node = NewNode(100, 100, 80, 40);
    PEdgeView* loop = NewEdge(node, node);
    loop->Arrange(Canvas);
    EXPECT_EQ(loop->GetLineStyle(), lsRectilinear);
    EXPECT_EQ(PointsText(*loop), "139,100;139,80;208,80;208,119;179,119");
    loop->SetLineStyle(lsOblique);
    EXPECT_EQ(loop->GetLineStyle(), lsOblique); // until the next arrange
    loop->Arrange(Canvas);
    EXPECT_EQ(loop->GetLineStyle(), lsRectilinear);
    // Whatever the second arrange made of the points, each segment must be horizontal or vertical.
    for (int32_t i = 0; i + 1 < loop->GetPoints().Count(); ++i) {
        const TPoint a = loop->GetPoints().Point(i), b = loop->GetPoints().Point(i + 1);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << PointsText(*loop);
    }
}

TEST_F(EdgeViewTest, SwitchingStylesElbowsOrKeepsThePoints)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    SetRoute(*edge, "0,0;10,20");
    edge->SetLineStyle(lsRectilinear);
    // The diagonal gets a corner below its start, going vertical first. The switch back to oblique
    // does not take the corner out again.
    EXPECT_EQ(PointsText(*edge), "0,0;0,20;10,20");
    edge->SetLineStyle(lsOblique);
    EXPECT_EQ(PointsText(*edge), "0,0;0,20;10,20");
    edge->MOF_SetAttribute("LineStyle", "lsOblique");
    EXPECT_EQ(edge->MOF_GetAttribute("LineStyle"), "lsOblique");
    edge->MOF_SetAttribute("LineStyle", "oblique"); // anything else is rectilinear
    EXPECT_EQ(edge->GetLineStyle(), lsRectilinear);
}

// The two directions are not symmetric. A value outside the enumeration gives an empty text, while
// a text that does not match exactly, case included, gives lsRectilinear.
TEST_F(EdgeViewTest, LineStyleTexts)
{
    EXPECT_EQ(LineStyleKindToStr(lsRectilinear), "lsRectilinear");
    EXPECT_EQ(LineStyleKindToStr(lsOblique), "lsOblique");
    EXPECT_EQ(LineStyleKindToStr(static_cast<LineStyleKind>(7)), "");
    EXPECT_EQ(StrToLineStyleKind("lsOblique"), lsOblique);
    EXPECT_EQ(StrToLineStyleKind("LSOBLIQUE"), lsRectilinear);
}

TEST_F(EdgeViewTest, ObliqueRouteKeepsInnerPointsAndClipsTheEnds)
{
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PNodeView* head = NewNode(300, 0, 101, 51);
    PEdgeView* edge = NewEdge(tail, head);
    SetRoute(*edge, "0,0;50,25;200,200;0,0");
    edge->Arrange(Canvas); // (50, 25) lies inside the tail box and goes
    // Each end is cut on the line from the box centre to the nearest inner point that is left,
    // here (200, 200). From (50, 25) it crosses y = 50 at 50 + 25 * 150 / 175 = 71.4, and from
    // (350, 25) at 328.6, giving 71 and 329.
    EXPECT_EQ(PointsText(*edge), "71,50;200,200;329,50");
    head->Move(Canvas, 0, 100);
    edge->Arrange(Canvas);
    // The head's centre is now (350, 125), and the line to (200, 200) passes exactly through the
    // box corner (300, 150).
    EXPECT_EQ(PointsText(*edge), "71,50;200,200;300,150");
}

// The target edge runs from (100, 25) to (300, 25), so its middle is (200, 25). Node c is centred
// at x = 200, which makes the connection vertical and the result equal in both styles. That end is
// not clipped, as there is no box around it.
TEST_F(EdgeViewTest, EndOnAnEdgeMeetsItsMiddleSegment)
{
    PNodeView* a = NewNode(0, 0, 101, 51);
    PNodeView* b = NewNode(300, 0, 101, 51);
    PNodeView* c = NewNode(150, 200, 101, 51);
    PEdgeView* target = NewEdge(a, b);
    PEdgeView* edge = NewEdge(c, target);
    edge->Arrange(Canvas);
    EXPECT_EQ(PointsText(*edge), "200,200;200,25");
    edge->SetLineStyle(lsRectilinear);
    edge->Arrange(Canvas);
    EXPECT_EQ(PointsText(*edge), "200,200;200,25");
}

// A route needs two points to have ends. With none or one, both styles start over from the box
// centres and ignore the stray point.
TEST_F(EdgeViewTest, ShortRoutesAreRebuiltFromTheEnds)
{
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PNodeView* head = NewNode(300, 0, 101, 51);
    for (const LineStyleKind style : { lsOblique, lsRectilinear })
        for (const char* route : { "", "7,7" }) {
            PEdgeView* edge = New<PEdgeView>("EdgeView");
            edge->SetTail(tail);
            edge->SetHead(head);
            edge->SetLineStyle(style);
            SetRoute(*edge, route);
            edge->Arrange(Canvas);
            EXPECT_EQ(PointsText(*edge), "100,25;300,25") << style << " " << route;
        }
}

TEST_F(EdgeViewTest, EdgeWithAMissingEndKeepsItsRouteAndShowsTheMark)
{
    PModel* model = New<PModel>("Model");
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    edge->SetModel(model);
    edge->SetTail(tail); // the head reference was never resolved
    SetRoute(*edge, "100,25;200,25;200,125");
    edge->Draw(Canvas);
    EXPECT_EQ(PointsText(*edge), "100,25;200,25;200,125");
    const auto calls = Calls();
    // Guards the front() below, which is undefined on an empty list, and asks for at least one
    // call besides the route itself.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "Polyline 100,25 200,25 200,125");
    // The ellipse is centred on (200, 25), the middle point of the route, with a radius of 9.
    EXPECT_NE(Device.Text().find("Ellipse 191,16,209,34"), std::string::npos) << Device.Text();
}

// An empty route must get through drawing and hit tests without reading a first or last point. The
// index queries answer -1 and the box is the empty one.
TEST_F(EdgeViewTest, EdgeWithoutPointsDrawsNothingAndHitsNothing)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    edge->Draw(Canvas);
    edge->DrawSelection(Canvas);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(edge->GetBoundingBox(Canvas), EmptyViewBox);
    EXPECT_EQ(edge->GetSegmentAt(Canvas, { 0, 0 }), -1);
    EXPECT_EQ(edge->GetPointAt(Canvas, { 0, 0 }), -1);
    EXPECT_FALSE(edge->OverlapsRect(Canvas, { -10, -10, 10, 10 }));
}

TEST_F(EdgeViewTest, SegmentHits)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    const struct {
        LineStyleKind Style;
        TPoint Point;
        int Segment;
    } cases[] = {
        { lsRectilinear, { 100, 3 }, 1 }, // distance 3 to the first, 0 to the second
        { lsRectilinear, { 50, 5 }, 0 },
        { lsRectilinear, { 50, 6 }, -1 },
        { lsRectilinear, { 104, 50 }, 1 },
        { lsOblique, { 100, 3 }, 1 }, // the last matching segment wins
        { lsOblique, { 50, -5 }, 0 },
        { lsOblique, { 50, 50 }, -1 },
    };
    for (const auto& c : cases) {
        edge->SetLineStyle(c.Style);
        SetRoute(*edge, "0,0;100,0;100,100");
        EXPECT_EQ(edge->GetSegmentAt(Canvas, c.Point), c.Segment)
            << c.Style << " " << c.Point.x << "," << c.Point.y;
        // ContainsPoint has to agree with the segment search, otherwise a click could select an
        // edge without finding a segment on it.
        EXPECT_EQ(edge->ContainsPoint(Canvas, c.Point), c.Segment >= 0);
    }
}

TEST_F(EdgeViewTest, PointHitFindsTheLastClosePoint)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    SetRoute(*edge, "0,0;4,0;100,0");
    // (2, 1) is equally far from the first two points, and the later one wins. (-4, 0) is within
    // reach of the first only, and (50, 0) lies on the line but near no point.
    EXPECT_EQ(edge->GetPointAt(Canvas, { 2, 1 }), 1);
    EXPECT_EQ(edge->GetPointAt(Canvas, { -4, 0 }), 0);
    EXPECT_EQ(edge->GetPointAt(Canvas, { 50, 0 }), -1);
}

TEST_F(EdgeViewTest, RectangleBetweenSegmentsDoesNotOverlap)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    SetRoute(*edge, "0,0;100,0;100,100");
    EXPECT_EQ(edge->GetBoundingBox(Canvas), (TRect { 0, 0, 101, 101 }));
    // The rectangle lies inside the bounding box yet stays 20 away from both segments, so a test
    // of the box alone would be wrong. The next one is crossed by the segment at x = 100.
    EXPECT_FALSE(edge->OverlapsRect(Canvas, { 20, 20, 80, 80 }));
    EXPECT_TRUE(edge->OverlapsRect(Canvas, { 90, 20, 110, 30 }));
}

TEST_F(EdgeViewTest, TrimDropsInnerPointsInsideTheEnds)
{
    PNodeView* tail = NewNode(0, 0, 101, 51);
    PNodeView* head = NewNode(300, 0, 101, 51);
    PEdgeView* edge = NewEdge(tail, head);
    SetRoute(*edge, "50,25;150,100;60,30;200,200;350,20;250,250;390,40");
    edge->TrimPointsInsideEnds(Canvas);
    // From the tail side, everything between the first point and the last one inside the tail
    // goes, so (150, 100) is dropped along with (60, 30). The head side mirrors this with (350,
    // 20) and (250, 250). The two end points stay although they lie inside the boxes.
    EXPECT_EQ(PointsText(*edge), "50,25;200,200;390,40");
    SetRoute(*edge, "50,25;60,30;150,100;350,20");
    edge->RemovePointsInsideTail(Canvas);
    // Here the first point goes too, so the route begins with the first point outside the tail.
    EXPECT_EQ(PointsText(*edge), "150,100;350,20");
}

TEST_F(EdgeViewTest, MovingShiftsEveryPoint)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    SetRoute(*edge, "0,0;10,20");
    edge->Move(Canvas, 5, -5);
    EXPECT_EQ(PointsText(*edge), "5,-5;15,15");
}

TEST_F(EdgeViewTest, PointsByReflectionLoseNothingOnABadText)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    edge->MOF_SetAttribute("Points", "1,2;3,4");
    EXPECT_EQ(edge->MOF_GetAttribute("Points"), "1,2;3,4");
    // The empty part between the two semicolons is an error. The old route survives because the
    // text is rejected before the edge's points are replaced, whereas an empty text is valid and
    // clears them.
    EXPECT_THROW(edge->MOF_SetAttribute("Points", "5,6;;7,8"), EConvertError);
    EXPECT_EQ(edge->MOF_GetAttribute("Points"), "1,2;3,4");
    edge->MOF_SetAttribute("Points", "");
    EXPECT_EQ(edge->GetPoints().Count(), 0);
}

TEST_F(EdgeViewTest, LongRoutesByReflectionKeepWhatFits)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    std::vector<std::string> lines;
    PLogManager::LogEvent previous = GlobalLogManager().OnLog;
    GlobalLogManager().OnLog = [&](PLogManager&, const std::string& line) { lines.push_back(line); };
    std::string text;
    for (int i = 0; i < 1100; ++i)
        text += std::to_string(i) + "," + std::to_string(i) + ";";
    // A stored route of more points than a list holds keeps the first ones: the load goes on.
    EXPECT_NO_THROW(edge->MOF_SetAttribute("Points", text));
    // The handler writes into a local vector through a reference, so the previous one must be back
    // before this test ends.
    GlobalLogManager().OnLog = previous;
    EXPECT_EQ(edge->GetPoints().Count(), PPoints::Capacity);
    EXPECT_EQ(edge->GetPoints().Point(1023), (TPoint { 1023, 1023 }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("has more than 1024 points"), std::string::npos);
    // Switching such a route to rectilinear elbows what fits instead of raising.
    edge->MOF_SetAttribute("Points", "0,0;10,10;20,20");
    edge->MOF_SetAttribute("LineStyle", "lsOblique");
    // The text is cut before 700,700 and so holds 700 points, which fit. The 699 diagonals between
    // them would need a corner each, 1399 points in all, so the switch below runs into the
    // capacity of 1024.
    edge->MOF_SetAttribute("Points", text.substr(0, text.find("700,700;")));
    EXPECT_NO_THROW(edge->MOF_SetAttribute("LineStyle", "lsRectilinear"));
    EXPECT_EQ(edge->MOF_GetAttribute("LineStyle"), "lsRectilinear");
    EXPECT_EQ(edge->GetPoints().Count(), PPoints::Capacity);
}

TEST_F(EdgeViewTest, EndsByReflectionMustBeViews)
{
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    PNodeView* node = NewNode(0, 0, 10, 10);
    edge->MOF_SetReference("Head", node);
    EXPECT_EQ(edge->MOF_GetReference("Head"), node);
    // The wrong type is refused before anything is stored, so the tail is still null afterwards.
    // Null itself is accepted and clears an end.
    EXPECT_THROW(edge->MOF_SetReference("Tail", New<PModel>("Model")), EInvalidCast);
    EXPECT_EQ(edge->GetTail(), nullptr);
    edge->MOF_SetReference("Head", nullptr);
    EXPECT_EQ(edge->GetHead(), nullptr);
}

// Style 1 at the head of a left-to-right edge: wings of 11 at 22.5 degrees, pointing back.
// The far tip of the diamond truncates to 21 from the end (the angle is 3.141592, not pi).
TEST_F(EdgeViewTest, EndDecorations)
{
    const struct {
        uint8_t Style;
        const char* Calls;
    } cases[] = {
        { 1, "Polyline 90,4 100,0 90,-4|" },
        { 2, "Polygon 90,4 100,0 90,-4|" },
        { 3, "Polygon 80,8 100,0 80,-8|" },
        { 5, "Polygon 90,4 100,0 90,-4 79,0|" },
        { 8, "Polygon 90,4 100,0 90,-4 79,0|Polyline 69,4 79,0 69,-4|" },
        { 9, "" },
    };
    PEdgeView* edge = New<PEdgeView>("EdgeView");
    SetRoute(*edge, "0,0;100,0");
    for (const auto& c : cases) {
        edge->SetHeadEndStyle(c.Style);
        // The device collects calls across draws, so without this the decoration of the style
        // before would be counted again.
        Device.Clear();
        edge->DrawObject(Canvas);
        std::string calls;
        // The route's own line starts at 0,0 and is left out by this prefix test, so only the
        // decoration is compared.
        for (const std::string& call : Calls())
            if (call.rfind("Polyline 0,0", 0) != 0)
                calls += call + "|";
        EXPECT_EQ(calls, c.Calls) << int(c.Style);
    }
}

} // namespace
