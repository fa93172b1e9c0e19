#include "appcore/commands/view_geometry_commands.h"
#include "appcore/factory/uml_factory.h"
#include "appcore/tests/command_fixture.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_state_view.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_package.h"

#include <gtest/gtest.h>

namespace {

// A state drawn with a substate inside, on a statechart diagram. A state pushes its substates
// inside while it is drawn, outside the history; moves of the substates are commands.
class NestedStateMoveTest : public DiagramCommandTest {
protected:
    void SetUp() override
    {
        DiagramCommandTest::SetUp();
        View = Diagram(Model(Package, "StateMachine"), "StatechartDiagram");
        Outer = dynamic_cast<PUMLStateView*>(
            UMLFactory().CreateModelAndView(View, 100, 100, 400, 300, "State", 0));
        ASSERT_NE(Outer, nullptr);
        // Made at a point inside the outer state, so it becomes its substate.
        Inner
            = dynamic_cast<PNodeView*>(UMLFactory().CreateModelAndView(View, 180, 180, 180, 180, "State", 0));
        ASSERT_NE(Inner, nullptr);
        ASSERT_EQ(Inner->GetContainerView(), Outer);
        Draw();
    }

    void Draw()
    {
        View->Draw(Canvas);
        Device.Clear();
    }

    // Every substate inside the area under the name, and a second drawing changes nothing.
    void ExpectSettledInside()
    {
        const int32_t nameBottom = Outer->GetTop() + Outer->GetNameCompartment()->GetHeight() + 6;
        EXPECT_GE(Inner->GetLeft(), Outer->GetLeft() + 5);
        EXPECT_GE(Inner->GetTop(), nameBottom);
        EXPECT_LE(Inner->GetRight(), Outer->GetRight() - 5);
        EXPECT_LE(Inner->GetBottom(), Outer->GetBottom() - 4);
        const TRect inner = Box(*Inner), outer = Box(*Outer);
        Draw();
        EXPECT_EQ(Box(*Inner), inner);
        EXPECT_EQ(Box(*Outer), outer);
    }

    static TRect Box(const PNodeView& view)
    {
        return { view.GetLeft(), view.GetTop(), view.GetRight(), view.GetBottom() };
    }

    bool Move(PView* view, int32_t dx, int32_t dy)
    {
        auto* move = new PMoveViewsCommand;
        POrderedSet views;
        views.Add(view);
        move->Initialize(View, views, dx, dy);
        return Run(move);
    }

    PDiagramView* View = nullptr;
    PUMLStateView* Outer = nullptr;
    PNodeView* Inner = nullptr;
};

TEST_F(NestedStateMoveTest, UndoingAMoveOverTheNameAndDrawingAgainKeepsTheSubstateInside)
{
    ExpectSettledInside();
    // Dragged up over the name and out to the left: drawing pushes it back in.
    ASSERT_TRUE(Move(Inner, -120, -90));
    Draw();
    ExpectSettledInside();
    Engine.Undo();
    Draw();
    ExpectSettledInside();
    Engine.Redo();
    Draw();
    ExpectSettledInside();
    Engine.Undo();
    Draw();
    ExpectSettledInside();
}

TEST_F(NestedStateMoveTest, MovingTheStateTakesItsSubstateAlongAndBack)
{
    const TRect inner = Box(*Inner), outer = Box(*Outer);
    ASSERT_TRUE(Move(Outer, 40, 25));
    Draw();
    EXPECT_EQ(Box(*Inner), (TRect { inner.Left + 40, inner.Top + 25, inner.Right + 40, inner.Bottom + 25 }));
    ExpectSettledInside();
    Engine.Undo();
    Draw();
    EXPECT_EQ(Box(*Inner), inner);
    EXPECT_EQ(Box(*Outer), outer);
}

} // namespace
