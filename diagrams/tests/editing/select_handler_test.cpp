/*
 * Feeds mouse steps to the "SelectHandler" and checks the requests it raises, the selection left
 * behind and the state it ends in. A table covers whole gestures from press to release. The tests
 * after it stop in the middle of a gesture to look at the state, the moving rectangle, the cursor
 * or the drawn feedback. The handler keeps its state between runs, so a gesture may be split over
 * several of them, and each run returns only the requests of its own steps.
 */
#include "diagrams/handlers/select_handler.h"
#include "diagrams/testing/editing/editing_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Three classes in a row: A at 100, B at 300, C at 500, each 100 x 60 from y = 100.
class SelectHandlerTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        A = AddClass("A", 100, 100);
        B = AddClass("B", 300, 100);
        C = AddClass("C", 500, 100);
    }

    // The handler the mouse steps go to, so its state can be read between two runs.
    PSelectHandler& Handler() const { return Processor->GetSelectHandler(); }

    PNodeView* A = nullptr;
    PNodeView* B = nullptr;
    PNodeView* C = nullptr;
};

// One gesture with the selection before and after it. Name also becomes part of the test's name.
struct SelectCase {
    const char* Name;
    // Views selected before, by name.
    std::vector<std::string> Before;
    // The steps must end with a release, because the test expects the handler to be idle
    // afterwards.
    std::vector<TMouseStep> Steps;
    Lines Events;
    std::vector<std::string> After;
};

// A click on empty space appears as an area without size, 700,500,700,500, which meets no view and
// so clears the selection. The band 480,80,620,180 meets only C, since B ends at x = 399. The
// diagram ends at 1000 by 800, which is where the long band is cut off.
const SelectCase SelectCases[] = {
    { "click on one of three selected views leaves it alone selected", { "A", "B", "C" },
        { Press(350, 130), Release(350, 130) }, { "SelectView B" }, { "B" } },
    { "shift click on a selected view removes it", { "A", "B", "C" },
        { Press(350, 130, ssShift), Release(350, 130, ssShift) }, { "DeselectView B" }, { "A", "C" } },
    { "shift click on another view adds it", { "A" },
        { Press(350, 130, ssShift), Release(350, 130, ssShift) }, { "SelectAdditionalView B" },
        { "A", "B" } },
    { "click on an unselected view selects it", { "A" }, { Press(350, 130), Release(350, 130) },
        { "SelectView B" }, { "B" } },
    { "right click on empty space selects the diagram", { "A", "B" },
        { Press(700, 500, 0, TMouseButton::Right), Release(700, 500, 0, TMouseButton::Right) },
        { "SelectArea 700,500,700,500" }, {} },
    { "right click on a view selects it", { "A" },
        { Press(350, 130, 0, TMouseButton::Right), Release(350, 130, 0, TMouseButton::Right) },
        { "SelectView B" }, { "B" } },
    { "right click on a selected view keeps the selection", { "A", "B" },
        { Press(350, 130, 0, TMouseButton::Right), Release(350, 130, 0, TMouseButton::Right) }, {},
        { "A", "B" } },
    { "rubber band selects what it meets", { "A" }, { Press(480, 80), DragTo(620, 180), Release(620, 180) },
        { "SelectArea 480,80,620,180" }, { "C" } },
    { "rubber band with Shift keeps the earlier selection", { "A" },
        { Press(480, 80, ssShift), DragTo(620, 180, ssShift), Release(620, 180, ssShift) },
        { "SelectArea 480,80,620,180" }, { "A", "C" } },
    { "rubber band drawn up and to the left is normalised", {},
        { Press(620, 180), DragTo(480, 80), Release(480, 80) }, { "SelectArea 480,80,620,180" }, { "C" } },
    { "rubber band past the diagram stops at its edge", {},
        { Press(900, 700), DragTo(1200, 900), Release(1200, 900) }, { "SelectArea 900,700,1000,800" }, {} },
    { "click on empty space selects the diagram", { "A" }, { Press(700, 500), Release(700, 500) },
        { "SelectArea 700,500,700,500" }, {} },
    { "double click on empty space does nothing special", {},
        { Press(700, 500), Release(700, 500), Press(700, 500, ssDouble), Release(700, 500) },
        { "SelectArea 700,500,700,500", "SelectArea 700,500,700,500" }, {} },
    { "double click on a view asks for its quick dialog after the release", {},
        { Press(150, 130), Release(150, 130), Press(152, 131, ssDouble), Release(152, 131) },
        { "SelectView A", "QuickDialog A 152,131" }, { "A" } },
    { "drag of the selected view moves it", { "A" }, { Press(150, 130), DragTo(190, 150), Release(190, 150) },
        { "MoveView A 40,20" }, { "A" } },
    { "drag of an unselected view selects and moves it", { "B" },
        { Press(150, 130), DragTo(160, 130), Release(160, 130) }, { "SelectView A", "MoveView A 10,0" },
        { "A" } },
    { "drag of one of several moves them all", { "A", "B" },
        { Press(150, 130), DragTo(170, 160), Release(170, 160) }, { "MoveSelectedViews 20,30" },
        { "A", "B" } },
    { "shift drag on a view moves nothing", { "A" },
        { Press(350, 130, ssShift), DragTo(380, 160, ssShift), Release(380, 160, ssShift) },
        { "SelectAdditionalView B" }, { "A", "B" } },
    { "middle button does nothing", { "A" },
        { Press(350, 130, 0, TMouseButton::Middle), Release(350, 130, 0, TMouseButton::Middle) }, {},
        { "A" } },
};

// Joins the fixture with the table, so every case starts from three fresh classes.
class SelectHandlerTable : public SelectHandlerTest, public ::testing::WithParamInterface<SelectCase> { };

TEST_P(SelectHandlerTable, RequestsAndSelection)
{
    const SelectCase& c = GetParam();
    std::vector<PView*> before;
    // A name other than "A" or "B" is taken as C.
    for (const std::string& name : c.Before)
        before.push_back(name == "A" ? A : name == "B" ? B : C);
    Diagram->DeselectAll();
    // Sets the selection on the views directly, so that no request from the preparation mixes with
    // those of the steps.
    for (PView* view : before)
        view->SetSelected(true);
    EXPECT_EQ(Run("SelectHandler", c.Steps), c.Events);
    EXPECT_EQ(SelectedNames(), c.After);
    // A state left over from one gesture would change the meaning of the next press.
    EXPECT_EQ(Handler().GetState(), PSelectHandler::Idle);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectHandlerTable, ::testing::ValuesIn(SelectCases),
    [](const ::testing::TestParamInfo<SelectCase>& info) {
        // Test names may hold only letters, digits and underscores, so everything else is
        // replaced. The cast matters because isalnum is undefined for negative char values. Two
        // names must not become equal through the replacement.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(SelectHandlerTest, StatesFollowWhatThePressFinds)
{
    struct StateCase {
        std::vector<PView*> Before;
        TMouseStep Step;
        PSelectHandler::TState State;
    };
    // One selected view under the press is manipulated, several are moved as a group. Shift on a
    // selected view removes it at once and leaves nothing to drag, so the state stays Idle, as it
    // does after a right press.
    const StateCase cases[] = {
        { {}, Press(700, 500), PSelectHandler::RubberBand },
        { { A }, Press(350, 130, ssShift), PSelectHandler::ShiftClicked },
        { { A }, Press(150, 130), PSelectHandler::Manipulating },
        { { A }, Press(150, 130, ssShift), PSelectHandler::Idle },
        { { A, B }, Press(150, 130), PSelectHandler::MovingSelection },
        { { A, B }, Press(150, 130, 0, TMouseButton::Right), PSelectHandler::Idle },
    };
    for (const StateCase& c : cases) {
        Diagram->DeselectAll();
        for (PView* view : c.Before)
            view->SetSelected(true);
        // Only the press is sent, which leaves the gesture open and its state readable.
        Run("SelectHandler", { c.Step });
        EXPECT_EQ(Handler().GetState(), c.State) << c.Step.X << "," << c.Step.Shift;
        // Ends the gesture with the same place, shift state and button, so the next case starts
        // from Idle.
        Run("SelectHandler", { Release(c.Step.X, c.Step.Y, c.Step.Shift, c.Step.Button) });
    }
}

TEST_F(SelectHandlerTest, TheQuickDialogWaitsForTheRelease)
{
    Run("SelectHandler", { Press(150, 130), Release(150, 130) });
    // The second press only notes that the dialog is wanted; nothing is requested until the button
    // is up.
    EXPECT_EQ(Run("SelectHandler", { Press(150, 130, ssDouble) }), Lines {});
    EXPECT_EQ(Run("SelectHandler", { Release(150, 130) }), Lines { "QuickDialog A 150,130" });
    // The flag is spent.
    EXPECT_EQ(Run("SelectHandler", { Press(150, 130), Release(150, 130) }), Lines {});
}

// Mouse steps are in pixels. At 200 percent, (300, 260) is the diagram point (150, 130), which
// lies in A.
TEST_F(SelectHandlerTest, TheQuickDialogPointIsInDiagramUnits)
{
    Editor->SetZoomPercent(200);
    Run("SelectHandler", { Press(300, 260), Release(300, 260) });
    EXPECT_EQ(Run("SelectHandler", { Press(300, 260, ssDouble), Release(300, 260) }),
        Lines { "QuickDialog A 150,130" });
}

// The group is held at the edge while the pointer runs on, and the way back has to use up that
// surplus first. Otherwise the step from 20 to 40 would already push the group 20 units to the
// right, and it would no longer lie under the pointer as it did at the press.
TEST_F(SelectHandlerTest, AGroupPastTheLeftEdgeFollowsOnlyWhenThePointerIsBack)
{
    Select({ A, B });
    Run("SelectHandler", { Press(150, 130), DragTo(20, 130) });
    // A would reach -30: the group stops at 0, 30 units short of the pointer.
    EXPECT_EQ(Handler().GetMovingRect().Left, 0);
    Run("SelectHandler", { DragTo(40, 130) });
    EXPECT_EQ(Handler().GetMovingRect().Left, 0);
    // At 50 the pointer is exactly where left = 0 belongs: 150 - 100. From here on the group
    // follows again, so 60 gives 10.
    Run("SelectHandler", { DragTo(50, 130) });
    EXPECT_EQ(Handler().GetMovingRect().Left, 0);
    Run("SelectHandler", { DragTo(60, 130) });
    EXPECT_EQ(Handler().GetMovingRect().Left, 10);
    // The reported move is the final one from the start, 10 - 100 = -90, whatever path led there.
    EXPECT_EQ(Run("SelectHandler", { Release(60, 130) }), Lines { "MoveSelectedViews -90,0" });
}

TEST_F(SelectHandlerTest, AGroupPastTheBottomEdgeFollowsOnlyWhenThePointerIsBack)
{
    Select({ A, B });
    // The bottom (159) would pass 800 by 59: the pointer at 771 stands for 800.
    Run("SelectHandler", { Press(150, 130), DragTo(150, 830) });
    EXPECT_EQ(Handler().GetMovingRect().Bottom, 800);
    Run("SelectHandler", { DragTo(150, 780) });
    // 780 is still beyond 771, so the group does not move yet.
    EXPECT_EQ(Handler().GetMovingRect().Bottom, 800);
    Run("SelectHandler", { DragTo(150, 760) });
    // 760 is 11 short of 771, and 800 - 11 = 789. This agrees with the move reported below, 159 +
    // 630.
    EXPECT_EQ(Handler().GetMovingRect().Bottom, 789);
    EXPECT_EQ(Run("SelectHandler", { Release(150, 760) }), Lines { "MoveSelectedViews 0,630" });
}

TEST_F(SelectHandlerTest, TheGroupMovesOnTheGrid)
{
    Editor->SetGridSize(10, 10);
    Select({ A, B });
    // The pointer moves by 24 and 17, but the group moves by whole grid steps, which takes A from
    // (100, 100) to (120, 110).
    EXPECT_EQ(Run("SelectHandler", { Press(153, 131), DragTo(177, 148), Release(177, 148) }),
        Lines { "MoveSelectedViews 20,10" });
}

TEST_F(SelectHandlerTest, ThePressOnTheHandlesOfTheSelectedViewGrabsIt)
{
    // Just outside A's box, over its bottom-right handle, while C lies elsewhere: A resizes.
    Select({ A });
    // Right and bottom follow the drag by 30 and 20, to 229 and 179, while the top left corner
    // stays.
    EXPECT_EQ(Run("SelectHandler", { Press(202, 162), DragTo(232, 182), Release(232, 182) }),
        Lines { "ResizeNode A 100,100,229,179" });
}

// The handles belong to a selected view, so A is selected first. (150, 97) is one pixel off the
// centre of the top handle and still within its reach.
TEST_F(SelectHandlerTest, HoverShowsTheCursorOfTheHandleUnderThePointer)
{
    Select({ A });
    Run("SelectHandler", { HoverAt(97, 97) });
    EXPECT_EQ(Editor->Cursor, TCursorKind::SizeNWSE);
    Run("SelectHandler", { HoverAt(150, 97) });
    EXPECT_EQ(Editor->Cursor, TCursorKind::SizeNS);
    Run("SelectHandler", { HoverAt(150, 130) });
    EXPECT_EQ(Editor->Cursor, TCursorKind::Default);
}

TEST_F(SelectHandlerTest, FeedbackIsErasedAsOftenAsItIsDrawn)
{
    // Every exclusive-or figure drawn is drawn again to erase it, also when the band never
    // moved or moved once.
    const std::vector<std::vector<TMouseStep>> drags = {
        { Press(700, 500), Release(700, 500) },
        { Press(700, 500), DragTo(750, 550), Release(750, 550) },
        { Press(700, 500), DragTo(750, 550), DragTo(760, 570), Release(760, 570) },
    };
    for (const auto& steps : drags) {
        // Starts each drag with an empty recording, so the counts do not add up over the cases.
        Recording.Clear();
        Run("SelectHandler", steps);
        int rectangles = 0;
        // rfind with position 0 matches only at the start of the line, so it works as a test for
        // the prefix.
        for (const std::string& line : Recording.Lines())
            rectangles += line.rfind("Rectangle", 0) == 0 ? 1 : 0;
        EXPECT_EQ(rectangles % 2, 0) << steps.size();
        // All steps but the press and the release are moves, and each move costs one drawing and
        // one erasing. Two steps give 0 rectangles, three give 2 and four give 4.
        EXPECT_EQ(rectangles, 2 * (static_cast<int>(steps.size()) - 2)) << steps.size();
    }
}

TEST_F(SelectHandlerTest, WhileScrollingByItselfTheBandIsAnOverlay)
{
    // The drag to x = 900 leaves the visible 800 units, which is the condition for scrolling.
    Editor->Visible = { 0, 0, 800, 600 };
    Run("SelectHandler", { Press(700, 500), DragTo(900, 500) });
    EXPECT_FALSE(Editor->OnPaintOverlay);
    // The timer is ticked by hand, so the test does not depend on real time. Until this first tick
    // the band is not an overlay.
    Editor->GetScrollTimer().Tick();
    // Stops the test if no callback is set, because it is called a few lines below.
    ASSERT_TRUE(Editor->OnPaintOverlay);
    Recording.Clear();
    Editor->OnPaintOverlay(*Editor, Editor->GetCanvas());
    ASSERT_EQ(Recording.Lines().empty(), false);
    // The release has to take the overlay away, or the band would be painted again after the
    // gesture is over.
    Run("SelectHandler", { Release(800, 500) });
    EXPECT_FALSE(Editor->OnPaintOverlay);
}

} // namespace
