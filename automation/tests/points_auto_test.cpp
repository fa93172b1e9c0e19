/*
 * Checks how the COM points object of an edge view edits the edge's route. The fixture draws an
 * association between two classes and keeps both the edge view and its points object, so tests can
 * compare the edge's own route with what the object reports. Edits go through a buffer: outside
 * BeginUpdate and EndUpdate an accepted edit reaches the edge at once as an undo step, while
 * inside the pair edits wait for EndUpdate and become one step. The other tests cover refused
 * edits, the capacity and an edge that has been freed.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/drawing/points.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <string>
#include <utility>
#include <vector>

using namespace MORVANE;

namespace {

using Route = std::vector<std::pair<int32_t, int32_t>>;

class PointsAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        PModel* a = Create("Class", "A");
        PModel* b = Create("Class", "B");
        // The association is made before the views; its edge is not created by hand but looked up
        // among the diagram's views once both classes are drawn.
        App->CreateModel(Project, "Association", 0, a, b, -1, nullptr);
        PDiagramView* diagramView = App->CreateDiagram(Project, "ClassDiagram", false)->GetDiagramView();
        App->CreateViewOf(diagramView, a, 0, 0);
        App->CreateViewOf(diagramView, b, 600, 0);
        for (int i = 0; i < diagramView->GetOwnedViewCount() && !Edge; ++i)
            Edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(i));
        ASSERT_NE(Edge, nullptr);
        ASSERT_EQ(Wrap<IEdgeView>(Edge)->put_LineStyle(MORVANE::lsOblique), S_OK);
        ASSERT_EQ(Wrap<IEdgeView>(Edge)->get_Points(Points.Receive()), S_OK);
        ASSERT_TRUE(Points);
    }
    void TearDown() override
    {
        Points = nullptr;
        AutomationTest::TearDown();
    }

    // The edge's own route.
    Route EdgeRoute() const
    {
        Route route;
        for (const TPoint& point : Edge->GetPoints().Items())
            route.emplace_back(point.x, point.y);
        return route;
    }
    // The route as the points object reports it.
    Route Reported() const
    {
        Route route;
        // Starts at -1, so a count that was not written gives an empty route.
        int32_t count = -1;
        EXPECT_EQ(Points->GetPointCount(&count), S_OK);
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            EXPECT_EQ(Points->GetPointX(i, &x), S_OK);
            EXPECT_EQ(Points->GetPointY(i, &y), S_OK);
            route.emplace_back(x, y);
        }
        return route;
    }
    // Three inner points between the two ends, as one change.
    void Bend()
    {
        const Route ends = EdgeRoute();
        ASSERT_EQ(ends.size(), 2u);
        ASSERT_EQ(Points->BeginUpdate(), S_OK);
        // Each insert goes in at index 1 and pushes the earlier ones back, so the points end up as
        // 200, 250, 300 between the ends, in one undo step.
        ASSERT_EQ(Points->InsertPoint(1, 300, 300), S_OK);
        ASSERT_EQ(Points->InsertPoint(1, 250, 250), S_OK);
        ASSERT_EQ(Points->InsertPoint(1, 200, 200), S_OK);
        ASSERT_EQ(Points->EndUpdate(), S_OK);
        ASSERT_EQ(EdgeRoute().size(), 5u);
    }

    PEdgeView* Edge = nullptr;
    ComPtr<IPoints> Points;
};

TEST_F(PointsAutoTest, EveryClientOfAnEdgeSharesOnePointsObject)
{
    ComPtr<IPoints> again;
    ASSERT_EQ(Wrap<IEdgeView>(Edge)->get_Points(again.Receive()), S_OK);
    EXPECT_EQ(again.Get(), Points.Get());
    // Inside an update the list may become empty, so the 0 read through the second pointer shows
    // that the buffer is shared too.
    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    ASSERT_EQ(Points->ClearPoints(), S_OK);
    int32_t count = -1;
    ASSERT_EQ(again->GetPointCount(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(PointsAutoTest, EditsOutsideAnUpdateAreOneStepEach)
{
    const Route ends = EdgeRoute();
    EXPECT_EQ(Reported(), ends);
    int steps = UndoCount();
    ASSERT_EQ(Points->InsertPoint(1, 300, 300), S_OK);
    EXPECT_EQ(UndoCount(), ++steps);
    EXPECT_EQ(EdgeRoute(), (Route { ends[0], { 300, 300 }, ends[1] }));
    ASSERT_EQ(Points->DeletePoint(1), S_OK);
    EXPECT_EQ(UndoCount(), ++steps);
    EXPECT_EQ(EdgeRoute(), ends);

    // The buffer now equals the edge: an EndUpdate without BeginUpdate records nothing.
    ASSERT_EQ(Points->EndUpdate(), S_OK);
    EXPECT_EQ(UndoCount(), steps);
}

// Clears the route twice. Outside an update the two ends stay and the edge changes at once;
// inside, the buffer becomes empty and the ends have to be added again before EndUpdate.
TEST_F(PointsAutoTest, ClearingKeepsTheEndsOutsideAnUpdateAndNothingInside)
{
    Bend();
    const Route bent = EdgeRoute();
    const int steps = UndoCount();
    ASSERT_EQ(Points->ClearPoints(), S_OK);
    EXPECT_EQ(EdgeRoute(), (Route { bent.front(), bent.back() }));
    EXPECT_EQ(UndoCount(), steps + 1);

    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    ASSERT_EQ(Points->ClearPoints(), S_OK);
    ASSERT_EQ(Points->AddPoint(bent.front().first, bent.front().second), S_OK);
    ASSERT_EQ(Points->AddPoint(bent.back().first, bent.back().second), S_OK);
    // Reads see the buffer during the update.
    EXPECT_EQ(Reported(), (Route { bent.front(), bent.back() }));
    // Undoes the earlier clearing, so the edge has five points again and the count is back at
    // steps. The buffer still holds two points, and EndUpdate commits those as a new step, giving
    // steps + 1.
    App->Undo();
    EXPECT_EQ(EdgeRoute(), bent);
    ASSERT_EQ(Points->EndUpdate(), S_OK);
    EXPECT_EQ(EdgeRoute(), (Route { bent.front(), bent.back() }));
    EXPECT_EQ(UndoCount(), steps + 1);
}

// BeginUpdate loads the buffer from the edge anew, so the inserted point is lost and EndUpdate
// finds nothing to commit.
TEST_F(PointsAutoTest, ASecondBeginUpdateDropsTheEditsBeforeIt)
{
    const Route ends = EdgeRoute();
    const int steps = UndoCount();
    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    ASSERT_EQ(Points->InsertPoint(1, 300, 300), S_OK);
    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    EXPECT_EQ(Reported(), ends);
    ASSERT_EQ(Points->EndUpdate(), S_OK);
    EXPECT_EQ(EdgeRoute(), ends);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(PointsAutoTest, IndexesOutsideTheListAndShortRoutesAreRefused)
{
    const Route ends = EdgeRoute();
    const int steps = UndoCount();
    int32_t value = 0;
    struct Case {
        const char* Call;
        std::function<HRESULT()> Run;
        const char* Error;
    };
    // With two points, reads and deletes take 0 to 1, while an insert takes 0 to 2, since index 2
    // appends.
    const Case cases[] = {
        { "GetPointX(2)", [&] { return Points->GetPointX(2, &value); },
            "Point index 2 is out of range (0 to 1)" },
        { "GetPointY(-1)", [&] { return Points->GetPointY(-1, &value); },
            "Point index -1 is out of range (0 to 1)" },
        { "InsertPoint(3)", [&] { return Points->InsertPoint(3, 1, 1); },
            "Point index 3 is out of range (0 to 2)" },
        { "DeletePoint(2)", [&] { return Points->DeletePoint(2); },
            "Point index 2 is out of range (0 to 1)" },
        { "DeletePoint(0) of two", [&] { return Points->DeletePoint(0); },
            "An edge needs at least two points" },
        // Two points: nothing that may go.
        { "ClearPoints of two", [&] { return Points->ClearPoints(); }, "An edge needs at least two points" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Run(), E_INVALIDARG) << c.Call;
        EXPECT_EQ(ErrorText(), c.Error) << c.Call;
        EXPECT_EQ(EdgeRoute(), ends) << c.Call;
    }
    // A bracket that empties the route ends, but commits nothing.
    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    ASSERT_EQ(Points->ClearPoints(), S_OK);
    // An empty route is refused, the edge keeps its points, and the buffer goes back to the edge's
    // route, so later reads give the two ends.
    EXPECT_EQ(Points->EndUpdate(), E_INVALIDARG);
    EXPECT_EQ(EdgeRoute(), ends);
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(Reported(), ends);
}

// Guards against a refused point staying in the buffer: once the document can be written again, an
// EndUpdate would otherwise commit it.
TEST_F(PointsAutoTest, ARefusedEditIsNotCommittedByALaterEndUpdate)
{
    const Route ends = EdgeRoute();
    const int steps = UndoCount();
    Project->GetDocument()->SetReadOnly(true);
    EXPECT_EQ(Points->AddPoint(300, 300), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_READONLY));
    Project->GetDocument()->SetReadOnly(false);
    ASSERT_EQ(Points->EndUpdate(), S_OK);
    EXPECT_EQ(EdgeRoute(), ends);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(PointsAutoTest, AFullListTakesNoMorePoints)
{
    ASSERT_EQ(Points->BeginUpdate(), S_OK);
    int32_t count = 0;
    ASSERT_EQ(Points->GetPointCount(&count), S_OK);
    // Fills the list from two points up to the capacity of 1024, which takes 1022 inserts between
    // the ends.
    for (; count < PPoints::Capacity; ++count)
        ASSERT_EQ(Points->InsertPoint(1, count, count), S_OK);
    EXPECT_EQ(Points->AddPoint(1, 1), E_INVALIDARG);
    EXPECT_EQ(ErrorText(), "The point list is full (1024 points)");
    EXPECT_EQ(Points->InsertPoint(0, 1, 1), E_INVALIDARG);
    ASSERT_EQ(Points->GetPointCount(&count), S_OK);
    EXPECT_EQ(count, PPoints::Capacity);
}

TEST_F(PointsAutoTest, PointsOfAFreedEdgeFail)
{
    PModel* association = Edge->GetModel();
    App->DeleteModel(association);
    // The history keeps a deleted edge for undo, so clearing it is what frees the edge. The points
    // object lives on through the test's reference and has to answer with an error.
    App->ClearHistory();
    int32_t count = -1;
    EXPECT_EQ(Points->GetPointCount(&count), E_UNEXPECTED);
    EXPECT_EQ(Points->AddPoint(1, 1), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The edge of these points no longer exists");
}

} // namespace
