/*
 * Checks how the views of states, pseudostates, swimlanes and transitions size themselves, hold
 * substates, build their labels and draw. The fixture builds a model element with its view, a test
 * sets a size or position, and arranging or drawing then applies the rules for minimum sizes and
 * containment. Because drawing can itself move substates and enlarge their state, several tests
 * repeat it to show that the result has settled. One test runs moves through the undo engine,
 * where those shifts made by drawing are not part of the history.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/undo/command.h"
#include "framework/undo/undo_engine.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the lines of the log that start with the text.
int CountOf(const std::string& log, const std::string& start)
{
    int count = 0;
    // A match counts at the very start of the log or right after a line break, so the same word
    // inside a quoted text is left out. The search resumes one character on and ends at npos.
    for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1))
        count += at == 0 || log[at - 1] == '\n';
    return count;
}

// Moves views by an offset and back, as the editor's move command does.
class MoveCommand : public PCommand {
public:
    // The views are held by plain pointer and not deleted here, so they must stay alive as long as
    // the command can still be undone or redone.
    MoveCommand(PCanvas& canvas, std::vector<PView*> views, int32_t dx, int32_t dy)
        : FCanvas(canvas)
        , FViews(std::move(views))
        , FDx(dx)
        , FDy(dy)
    {
    }
    void Reexecute() override
    {
        for (PView* view : FViews)
            view->Move(FCanvas, FDx, FDy);
    }
    void Unexecute() override
    {
        // Undo shifts by the opposite offset from wherever the views stand now and restores no
        // saved position. If a drawing has pushed a view in between, it does not return to where
        // it began.
        for (PView* view : FViews)
            view->Move(FCanvas, -FDx, -FDy);
    }

protected:
    // Protected, so a test cannot put the command on the stack or delete it; it is made with new
    // and handed to the engine.
    ~MoveCommand() override = default;

private:
    PCanvas& FCanvas;
    std::vector<PView*> FViews;
    int32_t FDx, FDy;
};

class StateViewsTest : public ViewDrawingTest {
protected:
    PUMLStateView* StateView(const std::string& name, int32_t left = 10, int32_t top = 20)
    {
        return ViewOf<PUMLStateView>(
            "UMLStateView", Element<PUMLCompositeState>("UMLCompositeState", name), left, top);
    }

    PUMLPseudostateView* PseudostateView(UMLPseudostateKind kind, int32_t left = 10, int32_t top = 20)
    {
        auto* pseudostate = Element<PUMLPseudostate>("UMLPseudostate", "");
        pseudostate->SetPseudostateKind(kind);
        return ViewOf<PUMLPseudostateView>("UMLPseudostateView", pseudostate, left, top);
    }

    // The view becomes a substate of the state view, at (left, top).
    template <class V> V* Inside(PUMLStateView& state, V* view, int32_t left, int32_t top)
    {
        // The position is given on the diagram, not relative to the state.
        state.AddContainedView(view);
        view->SetLeft(left);
        view->SetTop(top);
        return view;
    }

    static TRect Box(const PNodeView& view)
    {
        return { view.GetLeft(), view.GetTop(), view.GetRight(), view.GetBottom() };
    }

    // Where the state keeps its substates: 5 inside the sides, under the name, 4 above the bottom.
    static TRect InnerArea(const PUMLStateView& state)
    {
        // For a state at 10,20 with a name 21 high, the area begins at 15,47.
        return { state.GetLeft() + 5, state.GetTop() + state.GetNameCompartment()->GetHeight() + 6,
            state.GetRight() - 5, state.GetBottom() - 4 };
    }

    // Shared edges count as held, since a substate may touch the border of the area.
    static bool Holds(const TRect& outer, const TRect& inner)
    {
        return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
            && inner.Bottom <= outer.Bottom;
    }

    PUMLAction* Action(const std::string& name)
    {
        // The action carries only its name; a prefix such as entry/ or do/ in the label comes from
        // the list of the state it is added to.
        auto* action = New<PUMLAction>("UMLUninterpretedAction");
        action->SetName(name);
        return action;
    }

    PUMLStateMachine* Machine(const std::string& name)
    {
        return Element<PUMLStateMachine>("UMLStateMachine", name);
    }
};

// The widest line, entry/open, has 10 characters of 7, plus 10, which gives 80. Two lines of 13
// plus 8 give 34, and with a name 21 high and a gap of 2 the state is 57 high: 20 to 76 in the
// log.
TEST_F(StateViewsTest, StateStacksNameAndInternalTransitions)
{
    auto* view = StateView("Idle");
    auto* state = static_cast<PUMLState*>(view->GetModel());
    state->AddEntryAction(Action("open"));
    state->AddDoActivity(Action("wait"));
    view->Update();
    Arrange(*view);
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    PUMLInternalTransitionCompartmentView* internal = view->GetInternalTransitionCompartment();
    EXPECT_EQ(internal->GetMinHeight(), 2 * 13 + 8);
    EXPECT_EQ(internal->GetMinWidth(), 10 * 7 + 10);
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + internal->GetMinHeight() + 2);
    EXPECT_EQ(view->GetMinWidth(), internal->GetMinWidth());
    EXPECT_EQ(Box(*internal),
        (TRect { view->GetLeft(), name->GetBottom() + 2, view->GetRight(), name->GetBottom() + 2 + 33 }));
    const std::string log = DrawLog(*view);
    EXPECT_NE(log.find("RoundRect 10,20,89,76 corner=20,20\n"), std::string::npos) << log;
    EXPECT_NE(log.find("TextOut 15,46 \"entry/open\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("TextOut 15,59 \"do/wait\"\n"), std::string::npos) << log;
}

// Kind names must match exactly, case included. Activity views, edges, unknown names and the empty
// name are refused.
TEST_F(StateViewsTest, StateHoldsStatesPseudostatesAndFinalStates)
{
    auto* view = StateView("Busy");
    for (const char* kind : { "UMLStateView", "UMLSubmachineStateView", "UMLPseudostateView",
             "UMLFinalStateView", "UMLCustomStateView" })
        EXPECT_TRUE(view->CanContainViewKind(kind)) << kind;
    for (const char* kind : { "UMLActionStateView", "UMLSwimlaneView", "UMLTransitionView", "UMLClassView",
             "umlstateview", "NoSuchView", "" })
        EXPECT_FALSE(view->CanContainViewKind(kind)) << kind;
}

// The push reaches past the edge of the inner area by a margin. The area starts at x 15 and the
// substate at 12, so it moves by 15 - 12 + 5 = 8 to 20; downwards the margin is 4. The state
// itself keeps its top left corner and grows only to the right and down.
TEST_F(StateViewsTest, SubstateOverTheNameIsPushedInsideAndTheStateGrows)
{
    auto* state = StateView("Busy", 10, 20);
    Arrange(*state);
    const TRect before = Box(*state);
    // Taken before any substate is added. Left and top stay valid for the later checks because
    // growth leaves that corner alone.
    const TRect inner = InnerArea(*state);
    // An initial state dropped over the top left corner of the name.
    auto* initial = Inside(*state, PseudostateView(pkInitial), 12, 22);
    Arrange(*state);
    EXPECT_EQ(initial->GetLeft(), inner.Left + 5);
    EXPECT_EQ(initial->GetTop(), inner.Top + 4);
    EXPECT_EQ(state->GetLeft(), before.Left);
    EXPECT_EQ(state->GetTop(), before.Top);
    EXPECT_EQ(state->GetBottom(), initial->GetBottom() + 4);
    EXPECT_GE(state->GetRight(), initial->GetRight() + 5);
    EXPECT_GT(state->GetBottom(), before.Bottom);

    // A substate out to the right and below: nothing moves, the state grows to hold it.
    auto* final = Inside(*state, New<PUMLFinalStateView>("UMLFinalStateView"), 200, 300);
    final->SetModel(Element<PUMLFinalState>("UMLFinalState", ""));
    Arrange(*state);
    EXPECT_EQ(final->GetLeft(), 200);
    EXPECT_EQ(final->GetTop(), 300);
    // A final state is 26 wide and high, so it ends at 225,325 and the state at 230,329.
    EXPECT_EQ(state->GetRight(), final->GetRight() + 5);
    EXPECT_EQ(state->GetBottom(), final->GetBottom() + 4);
    EXPECT_EQ(initial->GetLeft(), inner.Left + 5);
}

// A start exactly on the edge counts as inside, so atEdge stays. The offset is worked out from all
// substates together but applied only to those starting outside: here the leftmost is at the edge,
// which leaves just the margin of 5 to the right for the one above.
TEST_F(StateViewsTest, OnlySubstatesStartingOutsideTheInnerAreaMove)
{
    auto* state = StateView("Busy", 0, 0);
    state->SetWidth(300);
    state->SetHeight(300);
    Arrange(*state);
    const TRect inner = InnerArea(*state);
    auto* inside = Inside(*state, PseudostateView(pkJunction), inner.Left + 50, inner.Top + 50);
    // Above the inner area but well right of its left edge: pushed down, and right by
    // the left offset as well, which is 5 with the union starting at the edge.
    auto* above = Inside(*state, PseudostateView(pkJunction), inner.Left + 100, inner.Top - 10);
    auto* atEdge = Inside(*state, PseudostateView(pkJunction), inner.Left, inner.Top + 100);
    Arrange(*state);
    EXPECT_EQ(inside->GetLeft(), inner.Left + 50);
    EXPECT_EQ(inside->GetTop(), inner.Top + 50);
    EXPECT_EQ(atEdge->GetLeft(), inner.Left);
    EXPECT_EQ(above->GetLeft(), inner.Left + 105);
    EXPECT_EQ(above->GetTop(), inner.Top + 4);
}

// Everything starts at 0,0, over both names. One arrange of the outer state must settle both
// levels, whatever order the pushes happen in, and a second one must change nothing.
TEST_F(StateViewsTest, NestedStatesArePushedWithTheirSubstates)
{
    auto* outer = StateView("Outer", 0, 0);
    auto* middle = Inside(*outer, StateView("Middle"), 0, 0);
    auto* initial = Inside(*middle, PseudostateView(pkInitial), 0, 0);
    Arrange(*outer);
    EXPECT_TRUE(Holds(InnerArea(*middle), Box(*initial)));
    EXPECT_TRUE(Holds(InnerArea(*outer), Box(*middle)));
    const TRect settled = Box(*outer);
    Arrange(*outer);
    EXPECT_EQ(Box(*outer), settled);
}

// The state pushes a substate while drawing, outside the history; undoing the user's move
// and drawing again must still leave every substate inside and the drawing settled.
TEST_F(StateViewsTest, UndoingAMoveAndRedrawingLeavesTheStatesConsistent)
{
    auto* state = StateView("Busy", 100, 100);
    auto* initial = Inside(*state, PseudostateView(pkInitial), 150, 180);
    auto* final = Inside(*state, New<PUMLFinalStateView>("UMLFinalStateView"), 200, 180);
    final->SetModel(Element<PUMLFinalState>("UMLFinalState", ""));
    const auto draw = [&] {
        // Drawing arranges as well, which is when substates are pushed and the state grows. Only
        // positions matter here, so the log is dropped.
        Diagram->Draw(Canvas);
        Recording.Clear();
    };
    const auto consistent = [&] {
        const TRect inner = InnerArea(*state);
        // The two view types differ, and a braced list in a range for needs one element type,
        // hence the casts to the common base.
        for (PNodeView* sub : { static_cast<PNodeView*>(initial), static_cast<PNodeView*>(final) }) {
            EXPECT_TRUE(Holds(inner, Box(*sub))) << sub->GetLeft() << "," << sub->GetTop();
            EXPECT_EQ(sub->GetContainerView(), state);
        }
        // Drawing again changes nothing.
        const TRect a = Box(*initial), b = Box(*final), s = Box(*state);
        draw();
        EXPECT_EQ(Box(*initial), a);
        EXPECT_EQ(Box(*final), b);
        EXPECT_EQ(Box(*state), s);
    };
    draw();
    consistent();

    PEngine engine;
    // Over the name and out to the left: the drawing pushes it back in.
    ASSERT_TRUE(engine.Execute(new MoveCommand(Canvas, { initial }, -80, -75)));
    // The move takes initial from 150,180 to 70,105, left of the state at 100 and over its name,
    // so this drawing has to push it.
    draw();
    consistent();
    // The drawing left initial at x 105 + 5 = 110, so undo gives 110 + 80 = 190 and not the 150 it
    // started from. That is why consistent looks at containment instead of the old position.
    engine.Undo();
    draw();
    consistent();
    engine.Redo();
    draw();
    consistent();
    // Moving the state moves its substates with it, and undoing brings all back.
    const TRect initialBefore = Box(*initial), stateBefore = Box(*state);
    ASSERT_TRUE(engine.Execute(new MoveCommand(Canvas, { state }, 40, 30)));
    draw();
    consistent();
    EXPECT_EQ(initial->GetLeft(), initialBefore.Left + 40);
    // The substates travel with their state and nothing is pushed, so here undo must bring back
    // the exact boxes.
    engine.Undo();
    draw();
    consistent();
    EXPECT_EQ(Box(*initial), initialBefore);
    EXPECT_EQ(Box(*state), stateBefore);
}

// The arrange picks the direction by comparing width and height, then fixes the thickness at 6 and
// swaps the minimum sizes. At 100 x 20 the bar is horizontal, at least 70 x 6; at 70 x 90 it is
// vertical, at least 6 x 70.
TEST_F(StateViewsTest, SynchronizationBarTurnsVerticalWhenTallerThanWide)
{
    auto* bar = PseudostateView(pkSynchronization);
    bar->SetWidth(100);
    bar->SetHeight(20);
    Arrange(*bar);
    EXPECT_EQ(Box(*bar), (TRect { 10, 20, 109, 25 }));
    EXPECT_EQ(bar->GetMinWidth(), 70);
    EXPECT_EQ(bar->GetMinHeight(), 6);
    EXPECT_EQ(bar->GetSizable(), PNodeView::szAll);

    // Pulled down to 70 x 90: taller than wide, so a vertical bar 6 wide and at least 70 high.
    bar->SetWidth(70);
    bar->SetHeight(90);
    Arrange(*bar);
    EXPECT_EQ(bar->GetWidth(), 6);
    EXPECT_EQ(bar->GetHeight(), 90);
    EXPECT_EQ(bar->GetMinWidth(), 6);
    EXPECT_EQ(bar->GetMinHeight(), 70);
    EXPECT_EQ(DrawLog(*bar), R"log(Pen width=1 color=clBlack style=solid mode=copy
Brush color=clBlack style=solid
Rectangle 10,20,16,109
)log");
    // The minimum applies as soon as the height is set, with no arrange in between, so 20 becomes
    // 70.
    bar->SetHeight(20);
    EXPECT_EQ(bar->GetHeight(), 70);
    // Pulled out to 120 wide: a horizontal bar again.
    bar->SetWidth(120);
    // 120 wide against the 70 just enforced makes it wider than tall, so the bar turns back and
    // its height shrinks to 6.
    Arrange(*bar);
    EXPECT_EQ(Box(*bar), (TRect { 10, 20, 129, 25 }));
}

struct FixedSizeCase {
    UMLPseudostateKind Kind;
    int32_t Size;
};

// Each view is first given 100 x 60, so the arrange has to bring it back to its own size. These
// kinds also refuse resizing by hand, unlike the decision below.
TEST_F(StateViewsTest, PseudostatesKeepTheirFixedSizes)
{
    for (const FixedSizeCase& row :
        { FixedSizeCase { pkInitial, 20 }, FixedSizeCase { pkJunction, 15 }, FixedSizeCase { pkChoice, 15 },
            FixedSizeCase { pkDeepHistory, 26 }, FixedSizeCase { pkShallowHistory, 26 } }) {
        auto* view = PseudostateView(row.Kind);
        view->SetWidth(100);
        view->SetHeight(60);
        Arrange(*view);
        EXPECT_EQ(view->GetWidth(), row.Size) << row.Kind;
        EXPECT_EQ(view->GetHeight(), row.Size) << row.Kind;
        EXPECT_EQ(view->GetSizable(), PNodeView::szNone) << row.Kind;
    }
    auto* final
        = ViewOf<PUMLFinalStateView>("UMLFinalStateView", Element<PUMLFinalState>("UMLFinalState", ""));
    final->SetWidth(100);
    Arrange(*final);
    // 26 x 26 from 10,20, with the last pixel at 35,45.
    EXPECT_EQ(Box(*final), (TRect { 10, 20, 35, 45 }));
    EXPECT_EQ(final->GetSizable(), PNodeView::szNone);

    // A decision keeps the size it is given, never below 50 x 30.
    auto* decision = PseudostateView(pkDecision);
    decision->SetWidth(100);
    decision->SetHeight(60);
    Arrange(*decision);
    EXPECT_EQ(decision->GetWidth(), 100);
    EXPECT_EQ(decision->GetHeight(), 60);
    // Clamped when set, without another arrange.
    decision->SetWidth(10);
    EXPECT_EQ(decision->GetWidth(), 50);
}

// The line and fill colours differ so the log shows which one each shape uses: choice and decision
// take the fill colour, initial and junction are filled with the line colour, and history stays
// white. H* is centred in its circle of 26: (26 - 14) / 2 = 6 gives 16, and (26 - 13) / 2 = 6
// gives 26. The decision's polygon repeats its first point to close.
TEST_F(StateViewsTest, GoldenPseudostatesAndFinalState)
{
    std::string log;
    for (UMLPseudostateKind kind : { pkChoice, pkDeepHistory, pkInitial, pkJunction, pkDecision }) {
        auto* view = PseudostateView(kind);
        view->SetLineColor(clNavy);
        view->SetFillColor(clYellow);
        log += DrawLog(*view);
    }
    auto* final
        = ViewOf<PUMLFinalStateView>("UMLFinalStateView", Element<PUMLFinalState>("UMLFinalState", ""));
    log += DrawLog(*final);
    EXPECT_EQ(log, R"log(Pen width=1 color=clNavy style=solid mode=copy
Brush color=clYellow style=solid
Ellipse 10,20,24,34
Pen width=1 color=clNavy style=solid mode=copy
Brush color=clWhite style=solid
Ellipse 10,20,35,45
Font name="Tahoma" height=-11 color=clBlack style=bold
TextWidth "H*" = 14
TextHeight "H*" = 13
TextOut 16,26 "H*"
Pen width=1 color=clNavy style=solid mode=copy
Brush color=clNavy style=solid
Ellipse 10,20,29,39
Pen width=1 color=clNavy style=solid mode=copy
Brush color=clNavy style=solid
Ellipse 10,20,24,34
Pen width=1 color=clNavy style=solid mode=copy
Brush color=clYellow style=solid
Polygon 10,45 35,20 59,45 35,69 10,45
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Ellipse 10,20,35,45
Brush color=clBlack style=solid
Ellipse 15,25,30,40
)log");
}

// A view with no element behind it must still be able to draw. The text in the log is the mark for
// the missing model, as a choice has no text of its own.
TEST_F(StateViewsTest, ViewsWithoutModelMarkIt)
{
    auto* pseudostate = New<PUMLPseudostateView>("UMLPseudostateView");
    pseudostate->SetLeft(0);
    pseudostate->SetTop(0);
    const std::string log = DrawLog(*pseudostate);
    // Sized and drawn as a choice, the first kind.
    EXPECT_NE(log.find("Ellipse 0,0,14,14\n"), std::string::npos) << log;
    EXPECT_NE(log.find("TextOut"), std::string::npos) << log;
}

struct CornerCase {
    int32_t Width, Height, Corner;
};

// The corner is as high as the shape, and its width is the smaller of the height and a third of
// the width, rounded down. 90 x 20 gives 20 from the height, 60 x 30 gives 20 from the width, 120
// x 30 gives 30, and 61 / 3 is still 20.
TEST_F(StateViewsTest, ActionStateCornersFollowItsShape)
{
    auto* view
        = ViewOf<PUMLActionStateView>("UMLActionStateView", Element<PUMLActionState>("UMLActionState", "a"));
    for (const CornerCase& row : { CornerCase { 90, 20, 20 }, CornerCase { 60, 30, 20 },
             CornerCase { 120, 30, 30 }, CornerCase { 60, 60, 20 }, CornerCase { 61, 20, 20 } }) {
        // Lowered so that small rows such as 61 x 20 are not clamped. DrawObject is then called
        // directly, because an arrange would work out the minimum sizes again.
        view->SetMinWidth(5);
        view->SetMinHeight(5);
        view->SetWidth(row.Width);
        view->SetHeight(row.Height);
        Recording.Clear();
        view->DrawObject(Canvas);
        // The position is 10,20 and the edges are inclusive, hence 9 plus the width and 19 plus
        // the height.
        const std::string expected = "RoundRect 10,20," + std::to_string(9 + row.Width) + ","
            + std::to_string(19 + row.Height) + " corner=" + std::to_string(row.Corner) + ","
            + std::to_string(row.Height) + "\n";
        EXPECT_NE(Recording.Text().find(expected), std::string::npos) << Recording.Text();
    }
}

// Which rule applies depends on the height against a third of the width. For the short name 30 / 3
// = 10 is below 23, so a sixth of the width is added. The long one is 20 * 7 + 10 = 150 wide, and
// 23 / 2 = 11 is added.
TEST_F(StateViewsTest, ActionStateWidensForItsRoundedEnds)
{
    // "a": name 17 wide, so 30 x 23 from the general layout, then 30 / 6 = 5 more.
    auto* shortName
        = ViewOf<PUMLActionStateView>("UMLActionStateView", Element<PUMLActionState>("UMLActionState", "a"));
    Arrange(*shortName);
    EXPECT_EQ(shortName->GetMinHeight(), 23);
    EXPECT_EQ(shortName->GetMinWidth(), 35);
    // A long name: 23 is below a third of 150, so half the height more.
    auto* longName = ViewOf<PUMLActionStateView>(
        "UMLActionStateView", Element<PUMLActionState>("UMLActionState", std::string(20, 'x')));
    Arrange(*longName);
    EXPECT_EQ(longName->GetMinWidth(), 150 + 11);
}

// Without a submachine the include label is hidden and takes no room: the transitions follow right
// under the name. Once one is set, the same label object becomes visible and the layout opens a
// gap for it.
TEST_F(StateViewsTest, SubmachineStateWithoutSubmachineDrawsNoIncludeLabel)
{
    auto* state = Element<PUMLSubmachineState>("UMLSubmachineState", "Sub");
    auto* view = ViewOf<PUMLSubmachineStateView>("UMLSubmachineStateView", state);
    Arrange(*view);
    PLabelView* include = view->GetIncludeLabel();
    ASSERT_NE(include, nullptr);
    EXPECT_FALSE(include->GetVisible());
    EXPECT_EQ(include->GetText(), "");
    PUMLNameCompartmentView* name = view->GetNameCompartment();
    EXPECT_EQ(view->GetInternalTransitionCompartment()->GetTop(), name->GetBottom());
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 8 + 2 + 16);
    const std::string log = DrawLog(*view);
    // The mark's line is the only one: no separator.
    EXPECT_EQ(CountOf(log, "MoveTo"), 1) << log;
    EXPECT_EQ(CountOf(log, "TextOut"), 1) << log;

    state->SetSubmachine(Machine("Engine"));
    view->Update();
    Arrange(*view);
    EXPECT_TRUE(include->GetVisible());
    EXPECT_EQ(include->GetText(), "include / Engine");
    EXPECT_EQ(Box(*include),
        (TRect { view->GetLeft() + 5, name->GetBottom() + 6, view->GetRight() - 5, name->GetBottom() + 18 }));
    EXPECT_EQ(view->GetInternalTransitionCompartment()->GetTop(), name->GetBottom() + 13 + 10);
    // With a name 21 high this is 21 + 8 + 2 + 13 + 26 = 70, which the log shows as 20 to 89.
    // Without the label it was 21 + 8 + 2 + 16 = 47.
    EXPECT_EQ(view->GetMinHeight(), name->GetMinHeight() + 8 + 2 + 13 + 26);
    EXPECT_EQ(view->GetMinWidth(), 16 * 7 + 10);
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "Sub" = 21
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "include / Engine" = 112
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
RoundRect 10,20,131,89 corner=20,20
MoveTo 10,42
LineTo 131,42
Ellipse 105,73,111,79
MoveTo 111,76
LineTo 117,76
Ellipse 117,73,123,79
TextWidth "Sub" = 21
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "Sub" = 21
TextHeight "^_" = 13
TextWidth "Sub" = 21
TextHeight "^_" = 13
TextOut 60,24 "Sub"
TextWidth "include / Engine" = 112
TextHeight "^_" = 13
TextWidth "include / Engine" = 112
TextHeight "^_" = 13
TextOut 15,46 "include / Engine"
)log");
}

// A subactivity is rounded and widened like an action state: 98 + 10 = 108 for the label, plus 108
// / 6 = 18, makes 126. The corner is then 126 / 3 = 42 wide and as high as the shape, 62. Half of
// the 18 lies on each side, so the label starts at 10 + 9 + 5 = 24.
TEST_F(StateViewsTest, GoldenSubactivityState)
{
    auto* state = Element<PUMLSubactivityState>("UMLSubactivityState", "Fill");
    auto* view = ViewOf<PUMLSubactivityStateView>("UMLSubactivityStateView", state);
    Arrange(*view);
    EXPECT_FALSE(view->GetIncludeLabel()->GetVisible());
    state->SetSubmachine(Machine("Pour"));
    view->Update();
    // No arrange is called after the submachine is set; the logged drawing measures first and
    // already fits the new label.
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "Fill" = 28
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "include / Pour" = 98
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
RoundRect 10,20,135,81 corner=42,62
MoveTo 10,42
LineTo 134,42
RoundRect 100,67,108,73 corner=5,5
RoundRect 114,63,122,69 corner=5,5
MoveTo 108,69
LineTo 114,67
TextWidth "Fill" = 28
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "Fill" = 28
TextHeight "^_" = 13
TextWidth "Fill" = 28
TextHeight "^_" = 13
TextOut 59,24 "Fill"
TextWidth "include / Pour" = 98
TextHeight "^_" = 13
TextWidth "include / Pour" = 98
TextHeight "^_" = 13
TextOut 24,46 "include / Pour"
)log");
}

// A lane is a line with fixed width 10 and height 400, so the 40 set here does not last. The line
// is drawn at 200 + 4 = 204. The name sits outside, ending 5 left of the lane at 195, and its
// text, 49 wide, starts at 195 - 49 = 146.
TEST_F(StateViewsTest, SwimlaneHangsFromTheTopWithItsNameToTheLeft)
{
    auto* partition = Element<PUMLPartition>("UMLPartition", "Kitchen");
    auto* lane = ViewOf<PUMLSwimlaneView>("UMLSwimlaneView", partition, 200, 0);
    EXPECT_EQ(lane->GetMovable(), PNodeView::mvHorizontal);
    EXPECT_EQ(lane->GetSizable(), PNodeView::szNone);
    lane->SetWidth(40);
    Arrange(*lane);
    EXPECT_EQ(lane->GetWidth(), 10);
    EXPECT_EQ(lane->GetHeight(), 400);
    PLabelView* name = lane->GetNameLabel();
    EXPECT_EQ(name->GetText(), "Kitchen");
    EXPECT_EQ(name->GetTop(), 5);
    EXPECT_EQ(name->GetRight(), 195);
    EXPECT_FALSE(name->GetSelectable());
    EXPECT_EQ(name->GetHorizontalAlignment(), 2);
    EXPECT_EQ(DrawLog(*lane), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "Kitchen" = 49
TextHeight "^_" = 13
MoveTo 204,0
Pen width=2 color=clBlack style=solid mode=copy
LineTo 204,400
TextWidth "Kitchen" = 49
TextHeight "^_" = 13
TextWidth "Kitchen" = 49
TextHeight "^_" = 13
TextOut 146,5 "Kitchen"
)log");

    partition->SetName("Hall");
    // The new name reaches the label only through Update; the label object stays the same.
    lane->Update();
    EXPECT_EQ(name->GetText(), "Hall");
}

struct TransitionCase {
    const char* Name;
    std::vector<const char*> Triggers;
    const char* Guard;
    std::vector<const char*> Effects;
    const char* Label;
};

// The label joins name, triggers, guard and effects, leaving out what is empty. The colon appears
// when something follows the name, so t alone stays t. Triggers and guard each bring a blank after
// them even at the end, which is why some expected texts end in one.
TEST_F(StateViewsTest, TransitionLabels)
{
    const TransitionCase cases[] = {
        { "t", { "evt" }, "x > 0", { "doIt" }, "t : evt [ x > 0 ] / doIt" },
        { "", {}, "g", {}, "[ g ] " },
        { "t", {}, "", {}, "t" },
        { "", {}, "", {}, "" },
        { "", { "a", "b" }, "", {}, "a, b " },
        { "t", { "e" }, "", {}, "t : e " },
        { "", {}, "", { "x", "y" }, "/ x, y" },
        { "", { "e" }, "ok", { "x", "y" }, "e [ ok ] / x, y" },
    };
    for (const TransitionCase& row : cases) {
        auto* transition = Element<PUMLTransition>("UMLTransition", row.Name);
        for (const char* trigger : row.Triggers) {
            auto* event = New<PUMLEvent>("UMLSignalEvent");
            event->SetName(trigger);
            transition->AddTrigger(event);
        }
        transition->SetGuardCondition(row.Guard);
        for (const char* effect : row.Effects)
            transition->AddEffect(Action(effect));
        // The view is not added to the diagram, as the text depends on the model alone.
        auto* view = New<PUMLTransitionView>("UMLTransitionView");
        view->SetModel(transition);
        view->InitializeView();
        view->Update();
        EXPECT_EQ(view->GetNameLabel()->GetText(), row.Label);
    }
}

TEST_F(StateViewsTest, TransitionIsASolidLineWithAnOpenArrowhead)
{
    auto* transition = Element<PUMLTransition>("UMLTransition", "go");
    transition->SetStereotypeName("timed");
    auto* view = New<PUMLTransitionView>("UMLTransitionView");
    // Read before a model is set: the arrowhead and the solid line come with the view itself, not
    // with the transition.
    EXPECT_EQ(view->GetHeadEndStyle(), 1);
    EXPECT_EQ(view->GetTailEndStyle(), 0);
    EXPECT_FALSE(view->GetDotted());
    view->SetModel(transition);
    view->InitializeView();
    view->Update();
    EXPECT_EQ(view->GetStereotypeLabel()->GetText(), "<<timed>>");
    EXPECT_EQ(view->GetNameLabel()->GetText(), "go");
}

} // namespace
