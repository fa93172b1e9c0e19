/*
 * Feeds scripted mouse steps to the creation tools and checks what they ask for. A tool doesn't
 * make the element itself: it passes on a kind, an argument, a start point and an end point, which
 * the host records as a line such as "CreateElement Class 0 700,500,600,420". A refused connection
 * gives "ToolFinished" instead. Run names the tool, plays the steps and returns the recorded
 * lines. One fixture works with two class boxes, the other with objects on a sequence diagram.
 */
#include "diagrams/handlers/create_handler.h"
#include "diagrams/handlers/create_handler_table.h"
#include "diagrams/handlers/select_handler.h"
#include "diagrams/testing/editing/editing_fixture.h"
#include "diagrams/views/generated/uml_activation_view.h"
#include "diagrams/views/generated/uml_note_view.h"
#include "diagrams/views/generated/uml_seq_object_view.h"
#include "diagrams/views/generated/uml_state_view.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Lines = std::vector<std::string>;

// Two class views stand ready, A at 100,100 and B at 300,100. Tests press at 150,130 to hit A and
// at 350,130 to hit B, while 700,500 lies on empty space.
class CreateHandlerTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        A = AddClass("A", 100, 100);
        B = AddClass("B", 300, 100);
    }

    // Finds a tool by its exact name and throws if there is none, which ends the test with the
    // name in the message. The cast is unchecked, so pass names of creation tools only, not
    // "SelectHandler".
    PCreateHandler& Tool(const std::string& name) const
    {
        for (int i = 0; i < Processor->GetHandlerCount(); ++i)
            if (Processor->GetHandlerAt(i)->GetName() == name)
                return static_cast<PCreateHandler&>(*Processor->GetHandlerAt(i));
        throw std::runtime_error("no tool " + name);
    }

    PNodeView* A = nullptr;
    PNodeView* B = nullptr;
};

TEST_F(CreateHandlerTest, EveryToolHasItsHandlerInTableOrder)
{
    const auto table = CreateHandlerTable();
    // The sizes are asserted, not just expected, because the loop below indexes both lists. The
    // processor has one handler more than the table, the select handler at index 0, so table row i
    // belongs to handler i + 1.
    ASSERT_EQ(table.size(), 55u);
    ASSERT_EQ(Processor->GetHandlerCount(), 56);
    EXPECT_EQ(Processor->GetHandlerAt(0)->GetName(), "SelectHandler");
    std::set<std::string_view> names;
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& tool
            = static_cast<const PCreateHandler&>(*Processor->GetHandlerAt(static_cast<int>(i) + 1));
        EXPECT_EQ(tool.GetName(), table[i].Name);
        EXPECT_EQ(tool.GetKind(), table[i].Kind);
        EXPECT_EQ(tool.GetArgument(), table[i].Argument);
        EXPECT_EQ(tool.GetLineFeedback(), table[i].LineFeedback);
        EXPECT_EQ(tool.GetHighlightClasses().size(), table[i].FramesStates ? 1u : 0u);
        names.insert(table[i].Name);
    }
    // A set drops duplicates, so equal sizes mean unique names. Lookup by name depends on that, as
    // Tool stops at the first match.
    EXPECT_EQ(names.size(), table.size());
    // These rows repeat some settings as literals. The loop above compares handlers with the table
    // and would not notice a wrong value in the table itself.
    struct Row {
        const char* Name;
        const char* Kind;
        bool Line;
        bool Frames;
        int32_t Argument;
    };
    for (const Row& row : { Row { "TextCreateHandler", "Text", false, false, 0 },
             Row { "NoteLinkCreateHandler", "NoteLink", true, false, 0 },
             Row { "DirectedAssociationHandler", "Association", true, false, 1 },
             Row { "CompositionHandler", "Association", true, false, 3 },
             Row { "ReverseMessageCreateHandler", "Message", true, false, 5 },
             Row { "ActivityCreateHandler", "ActionState", false, false, 0 },
             Row { "InitialStateCreateHandler", "Pseudostate", false, true, 1 },
             Row { "SynchronizationCreateHandler", "Pseudostate", true, true, 2 },
             Row { "DecisionCreateHandler", "Pseudostate", false, false, 0 },
             Row { "SwimlaneCreateHandler", "Swimlane", true, false, 0 } }) {
        const PCreateHandler& tool = Tool(row.Name);
        EXPECT_EQ(tool.GetKind(), row.Kind) << row.Name;
        EXPECT_EQ(tool.GetLineFeedback(), row.Line) << row.Name;
        EXPECT_EQ(tool.GetHighlightClasses().empty(), !row.Frames) << row.Name;
        EXPECT_EQ(tool.GetArgument(), row.Argument) << row.Name;
    }
    EXPECT_EQ(Tool("StateCreateHandler").GetHighlightClasses().front(), &PUMLStateView::ClassInfo);
}

TEST_F(CreateHandlerTest, TheActiveHandlerIsChosenByName)
{
    EXPECT_EQ(Processor->GetActiveHandler(), nullptr);
    // Without an active handler nothing happens.
    Editor->MouseDown(TMouseButton::Left, ssLeft, 700, 500);
    Editor->MouseUp(TMouseButton::Left, 0, 700, 500);
    EXPECT_TRUE(Host->Events.empty());
    // Blanks around the name are ignored.
    Processor->SetActiveHandler("  ClassCreateHandler ");
    EXPECT_EQ(Processor->GetActiveHandler()->GetName(), "ClassCreateHandler");
    // An unknown name keeps the handler that was active before; it neither clears it nor throws.
    Processor->SetActiveHandler("NoSuchHandler");
    EXPECT_EQ(Processor->GetActiveHandler()->GetName(), "ClassCreateHandler");
    Processor->SetActiveHandler("SelectHandler");
    EXPECT_EQ(Processor->GetActiveHandler(), static_cast<PHandler*>(&Processor->GetSelectHandler()));
}

TEST_F(CreateHandlerTest, ATooldraggedUpAndLeftRequestsThePointsInDragOrder)
{
    // The end point lies above and to the left of the start and is passed on that way. The tool
    // doesn't sort the corners, so whoever receives the request must cope with it.
    EXPECT_EQ(Run("ClassCreateHandler", { Press(700, 500), DragTo(600, 420), Release(600, 420) }),
        Lines { "CreateElement Class 0 700,500,600,420" });
}

TEST_F(CreateHandlerTest, BoxesSnapToTheGridAndLinesEndWhereThePointerIs)
{
    Editor->SetGridSize(10, 10);
    // Snapping rounds down to the grid of 10: 703,508 becomes 700,500 and 757,566 becomes 750,560,
    // not the nearer 760,570.
    EXPECT_EQ(Run("ClassCreateHandler", { Press(703, 508), DragTo(757, 566), Release(757, 566) }),
        Lines { "CreateElement Class 0 700,500,750,560" });
    // For a line the start is still snapped, 153,137 to 150,130, but the end stays exactly at
    // 357,133.
    EXPECT_EQ(Run("AggregationHandler", { Press(153, 137), DragTo(357, 133), Release(357, 133) }),
        Lines { "CreateElement Association 2 150,130,357,133" });
}

TEST_F(CreateHandlerTest, AToolHeldInsideTheDiagram)
{
    // The pointer goes as far as 1300,900, yet the requested corner stops at 1000,800.
    EXPECT_EQ(Run("NoteCreateHandler", { Press(900, 700), DragTo(1300, 900), Release(1300, 900) }),
        Lines { "CreateElement Note 0 900,700,1000,800" });
}

TEST_F(CreateHandlerTest, AnAssociationToEmptySpaceIsRefusedWithoutAMessage)
{
    // Starts on A and ends on no view at all. The tool just finishes, in contrast to the next
    // test, where two views are hit and the user is told.
    EXPECT_EQ(Run("AssociationCreateHandler", { Press(150, 130), DragTo(700, 500), Release(700, 500) }),
        Lines { "ToolFinished" });
    EXPECT_TRUE(Messages.Requests.empty());
}

TEST_F(CreateHandlerTest, ARefusedConnectionBetweenTwoViewsIsShown)
{
    auto* note = New<PUMLNoteView>("UMLNoteView");
    note->SetLeft(500);
    note->SetTop(100);
    Diagram->AddOwnedView(note);
    EXPECT_EQ(Run("GeneralizationCreateHandler", { Press(150, 130), DragTo(520, 120), Release(520, 120) }),
        Lines { "ToolFinished" });
    ASSERT_EQ(Messages.Requests.size(), 1u);
    // The message names A by its model. The note has been given no model here and appears as its
    // class name in brackets.
    EXPECT_NE(Messages.Requests[0].Text.find("[ A , (UMLNoteView) ]"), std::string::npos)
        << Messages.Requests[0].Text;
    EXPECT_EQ(Messages.Requests[0].Buttons, unsigned { mbOK });
    EXPECT_TRUE(Messages.Requests[0].Caption.empty());
}

TEST_F(CreateHandlerTest, AnAllowedConnectionIsRequested)
{
    EXPECT_EQ(Run("AssociationCreateHandler", { Press(150, 130), DragTo(350, 130), Release(350, 130) }),
        Lines { "CreateElement Association 0 150,130,350,130" });
}

TEST_F(CreateHandlerTest, AfterTheToolAddedOneViewItsQuickDialogIsAsked)
{
    // The host carries the creation out, as the application would.
    Processor->OnCreateElement
        = [this](const std::string&, int32_t, int32_t x1, int32_t y1, int32_t, int32_t) {
              Host->Events.push_back("created");
              AddClass("New", x1, y1);
          };
    // The dialog is asked for at the release point. The extra parentheses keep the macro from
    // splitting the list at its comma.
    EXPECT_EQ(Run("ClassCreateHandler", { Press(700, 500), DragTo(760, 540), Release(760, 540) }),
        (Lines { "created", "QuickDialog nil 760,540" }));
    // Nothing made, no dialog.
    Processor->OnCreateElement = nullptr;
    // With no callback no view is added, so there is no dialog request either.
    EXPECT_EQ(Run("ClassCreateHandler", { Press(700, 500), Release(700, 500) }), Lines {});
}

TEST_F(CreateHandlerTest, OtherButtonsAreIgnored)
{
    EXPECT_EQ(Run("ClassCreateHandler",
                  { Press(700, 500, 0, TMouseButton::Right), Release(700, 500, 0, TMouseButton::Right),
                      Press(700, 500, 0, TMouseButton::Middle), Release(700, 500, 0, TMouseButton::Middle) }),
        Lines {});
}

TEST_F(CreateHandlerTest, FeedbackIsErasedAsOftenAsItIsDrawn)
{
    for (const char* tool : { "ClassCreateHandler", "AssociationCreateHandler" })
        for (const auto& steps : { std::vector<TMouseStep> { Press(700, 500), Release(700, 500) },
                 std::vector<TMouseStep> { Press(700, 500), DragTo(720, 520), Release(720, 520) },
                 std::vector<TMouseStep> {
                     Press(700, 500), DragTo(720, 520), DragTo(740, 560), Release(740, 560) } }) {
            // Each combination starts from an empty recording, otherwise the figures of earlier
            // runs would be counted again.
            Recording.Clear();
            Run(tool, steps);
            int figures = 0;
            // Box tools draw with Rectangle and line tools with LineTo. The condition covers both
            // comparisons before the choice between 1 and 0, so a line adds at most one.
            for (const std::string& line : Recording.Lines())
                figures += line.rfind("Rectangle", 0) == 0 || line.rfind("LineTo", 0) == 0 ? 1 : 0;
            // Every step but the press and the release is a drag, and each drag draws the figure
            // once and erases it once. Four steps hold two drags and give 4 figures; a press with
            // an immediate release gives 0.
            EXPECT_EQ(figures, 2 * (static_cast<int>(steps.size()) - 2)) << tool << " " << steps.size();
        }
}

TEST_F(CreateHandlerTest, StateToolsFrameTheStateUnderThePointer)
{
    // The state covers 500 to 600 across and 300 to 380 down, so 550,340 and 560,350 are inside it
    // and 700,600 is outside.
    auto* state = New<PUMLStateView>("UMLStateView");
    state->SetLeft(500);
    state->SetTop(300);
    state->SetWidth(100);
    state->SetHeight(80);
    Diagram->AddOwnedView(state);
    PCreateHandler& tool = Tool("StateCreateHandler");
    Run("StateCreateHandler", { HoverAt(550, 340) });
    EXPECT_EQ(tool.GetHighlightedView(), state);
    // Over the same state nothing is drawn again.
    Recording.Clear();
    Run("StateCreateHandler", { HoverAt(560, 350) });
    EXPECT_TRUE(Recording.Lines().empty());
    Run("StateCreateHandler", { HoverAt(700, 600) });
    EXPECT_EQ(tool.GetHighlightedView(), nullptr);
    // The frame goes when the tool creates.
    Run("StateCreateHandler", { HoverAt(550, 340) });
    // The press happens with the frame showing, set by the hover just before. The tool has to drop
    // it, or it would remain after the creation.
    Run("StateCreateHandler", { Press(550, 340), Release(550, 340) });
    EXPECT_EQ(tool.GetHighlightedView(), nullptr);
    // A tool without frames leaves states alone.
    Run("TextCreateHandler", { HoverAt(550, 340) });
    EXPECT_EQ(Tool("TextCreateHandler").GetHighlightedView(), nullptr);
}

// Two objects on a sequence diagram; the first has an activation bar on its lifeline.
class StimulusToolTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // Must come before AddObject, which adds its views to the current Diagram.
        UseDiagram("UMLSequenceDiagramView");
        First = AddObject("a", 100);
        Second = AddObject("b", 400);
        // The bar covers 145 to 159 across and 200 to 300 down, within the first object. A press
        // at 150,250 or a release at 150,260 therefore hits the bar and not just the object behind
        // it.
        auto* activation = New<PUMLActivationView>("UMLActivationView");
        activation->SetLeft(145);
        activation->SetTop(200);
        activation->SetWidth(14);
        activation->SetHeight(100);
        First->AddSubView(activation);
    }

    // Each object view is 100 wide and reaches from 50 to 450 down, so with lefts of 100 and 400 a
    // point at 450,250 falls on the second one.
    PUMLSeqObjectView* AddObject(const std::string& name, int32_t left)
    {
        auto* view = New<PUMLSeqObjectView>("UMLSeqObjectView");
        view->SetModel(NewOwned<PUMLObject>(nullptr, "UMLObject", name));
        view->SetLeft(left);
        view->SetTop(50);
        view->SetWidth(100);
        view->SetHeight(400);
        Diagram->AddOwnedView(view);
        return view;
    }

    PUMLSeqObjectView* First = nullptr;
    PUMLSeqObjectView* Second = nullptr;
};

TEST_F(StimulusToolTest, AStimulusFromAnActivationJoinsItsObject)
{
    EXPECT_EQ(Run("StimulusCreateHandler", { Press(150, 250), DragTo(450, 250), Release(450, 250) }),
        Lines { "CreateElement Stimulus 0 150,250,450,250" });
    // The reverse tool differs by its argument, 5. The points are still given in the order of the
    // drag, here ending on the bar.
    EXPECT_EQ(Run("ReverseStimulusCreateHandler", { Press(450, 260), DragTo(150, 260), Release(150, 260) }),
        Lines { "CreateElement Stimulus 5 450,260,150,260" });
}

} // namespace
