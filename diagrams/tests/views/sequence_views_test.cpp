/*
 * Checks the layout, labels, drawing and ordering of messages between the lifelines of sequence
 * diagrams. The fixture puts two roles at known places, adds message views between their lifelines
 * and arranges the diagram until it settles; the tests then compare exact pixels, label texts or
 * recorded drawing calls. Model and views depend on each other here: the height of an arrow
 * decides where its message stands in the model, and that place decides the number in the label.
 * Ends that attach to an activation, and the numbers after a move, need an arrange before they are
 * read.
 */
#include "diagrams/tests/views/interaction_views_test.h"
#include "diagrams/views/message_order.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"

#include <gtest/gtest.h>

namespace {

// Classifier roles a (lifeline at x 35) and b (at 225), 300 high, on a sequence role diagram.
class SequenceViewsTest : public InteractionViewsTest {
protected:
    SequenceViewsTest()
        : InteractionViewsTest("UMLSequenceRoleDiagram", "UMLSequenceRoleDiagramView")
    {
    }

    void SetUp() override
    {
        InteractionViewsTest::SetUp();
        // As the factory makes a diagram of this kind.
        SetSetting("ShowSequenceNumber", "True");
        SetSetting("ShowActivation", "True");
        A = Role("a", 10);
        B = Role("b", 200);
        ArrangeDiagram();
    }

    PUMLSeqClassifierRoleView* Role(const std::string& name, int32_t left)
    {
        auto* view = ViewOf<PUMLSeqClassifierRoleView>(
            "UMLSeqClassifierRoleView", Element<PUMLClassifierRole>("UMLClassifierRole", name), left);
        // The top is at 20, so a height of 300 puts the bottom edge at 20 + 300 - 1 = 319.
        view->SetHeight(300);
        return view;
    }

    // A message view from one role's lifeline to another's at height y, as the factory makes it.
    PUMLSeqMessageView* Arrow(
        PUMLModelElement* message, PUMLCustomSeqObjectView* from, PUMLCustomSeqObjectView* to, int32_t y)
    {
        auto* view = New<PUMLSeqMessageView>("UMLSeqMessageView");
        view->SetModel(message);
        view->InitializeView();
        view->SetTail(from->GetLifeLine());
        view->SetHead(to->GetLifeLine());
        // Both ends are set before the bounds, and no x is passed. When Arrow returns, a message
        // from a to b already runs from 35 to 225, while a message from a role to itself has four
        // points at x 0 until the first arrange.
        view->InitializeBounds(Canvas, 0, y, 0, y);
        Diagram->AddOwnedView(view);
        view->Update();
        return view;
    }

    // The diagram's own arrange before it draws: the messages reordered by their place, then
    // every view; three passes let parts placed after their own layout settle.
    void ArrangeDiagram()
    {
        for (int pass = 0; pass < 3; ++pass)
            Diagram->Arrange(Canvas);
        // Some tests read Recording right after drawing a single part, so nothing from these
        // passes may be left in front of it.
        Recording.Clear();
    }

    // As the editor moves a message from a to b up or down: both ends at the new height.
    static void MoveVertically(PUMLSeqMessageView& message, int32_t y)
    {
        // The x values suit an arrow to an activation that is not nested: a's lifeline at 35 and
        // the left edge on b, 225 - 7 = 218. What the tests rely on is y, which sets the order and
        // the top of the activation.
        PPoints points;
        points.Add({ 35, y });
        points.Add({ 218, y });
        message.SetPoints(points);
    }

    static std::string PointsOf(const PEdgeView& edge) { return PointsToStr(edge.GetPoints()); }

    // Right and bottom are the last pixels inside the view: left 10 and width 50 give right 59.
    static TRect Box(const PNodeView& view)
    {
        return { view.GetLeft(), view.GetTop(), view.GetRight(), view.GetBottom() };
    }

    PUMLSeqClassifierRoleView* A = nullptr;
    PUMLSeqClassifierRoleView* B = nullptr;
};

// Pins down the geometry the other tests build on. The name box is 50 wide, so the lifeline runs
// down its middle at 10 + 25 = 35, starting one below the box.
TEST_F(SequenceViewsTest, RolesStandAboveTheirLifeLines)
{
    ArrangeDiagram();
    EXPECT_EQ(A->GetNameCompartment()->GetNameLabel()->GetText(), "/a");
    EXPECT_EQ(A->GetNameCompartment()->GetNameLabel()->GetFontStyle(), fsBold);
    EXPECT_EQ(Box(*A->GetNameCompartment()), (TRect { 10, 20, 59, 59 }));
    EXPECT_EQ(Box(*A->GetLifeLine()), (TRect { 35, 60, 35, 319 }));
    // 40 for the name box and 50 for the shortest lifeline.
    EXPECT_EQ(A->GetMinHeight(), 40 + 50);
    EXPECT_FALSE(A->GetLifeLine()->GetSelectable());
    // A band 10 wide around the line, right and bottom edges outside.
    EXPECT_TRUE(A->GetLifeLine()->ContainsXY(Canvas, 30, 60));
    EXPECT_FALSE(A->GetLifeLine()->ContainsXY(Canvas, 40, 60));
    EXPECT_FALSE(A->GetLifeLine()->ContainsXY(Canvas, 35, 319));

    // A role without a name keeps its "/"; an abstract one is in italics.
    auto* order = Element<PUMLClass>("UMLClass", "Order");
    auto* role = static_cast<PUMLClassifierRole*>(B->GetModel());
    role->SetName("");
    role->SetBase(order);
    role->SetIsAbstract(true);
    // Text and font are read from the model on Update; no arrange is needed for them.
    B->Update();
    EXPECT_EQ(B->GetNameCompartment()->GetNameLabel()->GetText(), "/ : Order");
    EXPECT_EQ(B->GetNameCompartment()->GetNameLabel()->GetFontStyle(), fsBold | fsItalic);
}

// Fresh from Arrow, the head is on b's lifeline at 225. Once arranged, it stops at the left edge
// of the activation it starts, which is 14 wide: 225 - 7 = 218, up to 231.
TEST_F(SequenceViewsTest, ACallEndsAtTheActivationItStarts)
{
    PUMLSeqMessageView* call = Arrow(Message("UMLCallAction", "getName"), A, B, 100);
    EXPECT_EQ(PointsOf(*call), "35,100;225,100");
    ArrangeDiagram();
    EXPECT_EQ(call->GetNameLabel()->GetText(), "1 : getName()");
    EXPECT_EQ(call->GetLineStyle(), lsRectilinear);
    EXPECT_EQ(call->GetHeadEndStyle(), 2);
    EXPECT_FALSE(call->GetDotted());
    PUMLActivationView* activation = call->GetActivation();
    ASSERT_TRUE(activation->GetVisible());
    // Centred on the receiver's lifeline, at least 24 high.
    EXPECT_EQ(Box(*activation), (TRect { 218, 100, 231, 123 }));
    EXPECT_EQ(PointsOf(*call), "35,100;218,100");
    // The bottom edge does not belong to the activation: with a box from 100 to 123, height 122
    // finds it and 123 does not. The search covers one lifeline, so a has nothing at 110.
    EXPECT_EQ(B->GetLifeLine()->FindActivationAt(122), activation);
    EXPECT_EQ(B->GetLifeLine()->FindActivationAt(123), nullptr);
    EXPECT_EQ(B->GetLifeLine()->FindActivationAt(99), nullptr);
    EXPECT_EQ(A->GetLifeLine()->FindActivationAt(110), nullptr);

    // The answer goes back from the left of the activation to a's lifeline, dotted, with an
    // open head and no activation of its own.
    PUMLSeqMessageView* answer = Arrow(Message("UMLReturnAction", "name"), B, A, 115);
    ArrangeDiagram();
    EXPECT_TRUE(answer->GetDotted());
    EXPECT_EQ(answer->GetHeadEndStyle(), 1);
    EXPECT_FALSE(answer->GetActivation()->GetVisible());
    // Height 115 falls within the activation, so the tail leaves from the edge facing a, 218, and
    // not from the lifeline at 225.
    EXPECT_EQ(PointsOf(*answer), "218,115;35,115");
    EXPECT_EQ(answer->GetNameLabel()->GetText(), "2 : name()");
}

// An activation that begins while another runs on the same lifeline is shifted right by half its
// width. The inner one spans 110 to 133, so the outer one, which would end at 123 alone, is
// stretched to 136.
TEST_F(SequenceViewsTest, NestedActivationsStepRight)
{
    PUMLSeqMessageView* outer = Arrow(Message("UMLCallAction", "open"), A, B, 100);
    PUMLSeqMessageView* inner = Arrow(Message("UMLCallAction", "read"), A, B, 110);
    ArrangeDiagram();
    const PUMLActivationView* first = outer->GetActivation();
    const PUMLActivationView* second = inner->GetActivation();
    EXPECT_EQ(second->GetLeft(), first->GetLeft() + 7);
    EXPECT_EQ(Box(*second), (TRect { 225, 110, 238, 133 }));
    // The outer one reaches 3 below the one nested in it.
    EXPECT_EQ(first->GetBottom(), second->GetBottom() + 3);
    // Both activations cover 120; the search gives the nested one.
    EXPECT_EQ(B->GetLifeLine()->FindActivationAt(120), second);
    EXPECT_EQ(PointsOf(*inner), "35,110;225,110");

    // A call from inside the activation starts at its right edge.
    auto* c = Role("c", 400);
    PUMLSeqMessageView* onward = Arrow(Message("UMLCallAction", "fetch"), B, c, 120);
    ArrangeDiagram();
    EXPECT_EQ(onward->GetPoints().Point(0).x, second->GetRight());
}

// A loop has four points where a straight message has two. The activation starts where the loop
// comes back, at 150 + 20 = 170, and not at the height of the message, so the last point lies on
// its right edge, 231.
TEST_F(SequenceViewsTest, AMessageToItselfLoopsToTheRight)
{
    PUMLSeqMessageView* self = Arrow(Message("UMLCallAction", "check"), B, B, 150);
    EXPECT_EQ(PointsOf(*self), "0,150;0,150;0,150;0,150");
    ArrangeDiagram();
    ASSERT_EQ(self->GetPoints().Count(), 4);
    // 30 to the right and 20 down, back into the activation it starts.
    EXPECT_EQ(PointsOf(*self), "225,150;255,150;255,170;231,170");
    EXPECT_EQ(Box(*self->GetActivation()), (TRect { 218, 170, 231, 193 }));

    // A route of another length is made a loop again.
    PPoints points;
    for (const TPoint p : { TPoint { 225, 160 }, TPoint { 300, 160 }, TPoint { 300, 200 } })
        points.Add(p);
    // Three points cannot form the loop, so the arrange has to go back to four while keeping the
    // height of the first point, 160.
    self->SetPoints(points);
    ArrangeDiagram();
    EXPECT_EQ(self->GetPoints().Count(), 4);
    EXPECT_EQ(self->GetPoints().Point(0).y, 160);
}

// With activations off, arrows in either direction end on the receiver's lifeline itself, and the
// label loses its number and colon.
TEST_F(SequenceViewsTest, WithoutActivationsTheEndsMeetTheLifeLines)
{
    SetSetting("ShowActivation", "False");
    SetSetting("ShowSequenceNumber", "False");
    PUMLSeqMessageView* call = Arrow(Message("UMLCallAction", "getName"), A, B, 100);
    PUMLSeqMessageView* back = Arrow(Message("UMLCallAction", "put"), B, A, 130);
    ArrangeDiagram();
    EXPECT_FALSE(call->GetActivation()->GetVisible());
    EXPECT_EQ(PointsOf(*call), "35,100;225,100");
    EXPECT_EQ(PointsOf(*back), "225,130;35,130");
    EXPECT_EQ(call->GetNameLabel()->GetText(), "getName()");
}

// Head style 2 is filled and 1 is open. An asynchronous call differs from a plain one in its head
// alone and still starts an activation. Create and destroy show their own word in place of the
// stereotype set on the message.
TEST_F(SequenceViewsTest, ActionsChooseHeadsAndStereotypes)
{
    struct Case {
        const char* Action;
        bool Asynchronous;
        uint8_t Head;
        bool Dotted;
        bool Activation;
        const char* Stereotype;
    };
    const Case cases[] = {
        { "UMLCallAction", false, 2, false, true, "<<note>>" },
        { "UMLCallAction", true, 1, false, true, "<<note>>" },
        { "UMLSendAction", false, 1, false, false, "<<note>>" },
        { "UMLReturnAction", false, 1, true, false, "<<note>>" },
        { "UMLCreateAction", false, 2, false, true, "<<create>>" },
        { "UMLDestroyAction", false, 2, false, true, "<<destroy>>" },
        { "UMLUninterpretedAction", false, 2, false, false, "<<note>>" },
    };
    int32_t y = 80;
    for (const Case& c : cases) {
        PUMLMessage* message = Message(c.Action, "m");
        message->GetAction()->SetIsAsynchronous(c.Asynchronous);
        message->SetStereotypeName("note");
        // y grows before it is used, so the arrows stand from 110 to 290, above the lifelines' end
        // at 319. There is no arrange here: the Update inside Arrow must be enough for what is
        // checked.
        PUMLSeqMessageView* view = Arrow(message, A, B, y += 30);
        EXPECT_EQ(view->GetHeadEndStyle(), c.Head) << c.Action;
        EXPECT_EQ(view->GetDotted(), c.Dotted) << c.Action;
        EXPECT_EQ(view->GetActivation()->GetVisible(), c.Activation) << c.Action;
        EXPECT_EQ(view->GetStereotypeLabel()->GetText(), c.Stereotype) << c.Action;
    }
}

// Height rules, not the order in which messages were made. With close at 60 and open at 100, the
// arrange puts close at index 0 of the interaction, and both the numbers and the order of the
// views in the diagram follow.
TEST_F(SequenceViewsTest, MovingAMessageAboveAnotherRenumbersBoth)
{
    PUMLMessage* first = Message("UMLCallAction", "open");
    PUMLMessage* second = Message("UMLCallAction", "close");
    PUMLSeqMessageView* opening = Arrow(first, A, B, 100);
    PUMLSeqMessageView* closing = Arrow(second, A, B, 200);
    ArrangeDiagram();
    EXPECT_EQ(opening->GetNameLabel()->GetText(), "1 : open()");
    EXPECT_EQ(closing->GetNameLabel()->GetText(), "2 : close()");

    MoveVertically(*closing, 60);
    ArrangeDiagram();
    EXPECT_EQ(Interaction->GetMessageAt(0), second);
    EXPECT_EQ(closing->GetNameLabel()->GetText(), "1 : close()");
    EXPECT_EQ(opening->GetNameLabel()->GetText(), "2 : open()");
    EXPECT_LT(Diagram->IndexOfOwnedView(closing), Diagram->IndexOfOwnedView(opening));

    // Back below: the order follows again.
    MoveVertically(*closing, 250);
    ArrangeDiagram();
    EXPECT_EQ(Interaction->GetMessageAt(0), first);
    EXPECT_EQ(closing->GetNameLabel()->GetText(), "2 : close()");
    EXPECT_LT(Diagram->IndexOfOwnedView(opening), Diagram->IndexOfOwnedView(closing));
}

// A message without a view on this diagram has no height to sort by. It keeps index 0 and still
// counts in the numbering, so the first arrow shows 2.
TEST_F(SequenceViewsTest, MessagesNotOnTheDiagramKeepTheirPlaces)
{
    PUMLMessage* elsewhere = Message("UMLCallAction", "elsewhere");
    PUMLMessage* first = Message("UMLCallAction", "open");
    PUMLMessage* second = Message("UMLCallAction", "close");
    PUMLSeqMessageView* opening = Arrow(first, A, B, 100);
    PUMLSeqMessageView* closing = Arrow(second, A, B, 200);
    // Drawing again and again changes nothing.
    for (int draw = 0; draw < 3; ++draw) {
        ArrangeDiagram();
        EXPECT_EQ(Interaction->GetMessageAt(0), elsewhere);
        EXPECT_EQ(Interaction->GetMessageAt(1), first);
        EXPECT_EQ(Interaction->GetMessageAt(2), second);
    }
    EXPECT_EQ(opening->GetNameLabel()->GetText(), "2 : open()");

    // Moved above the other, the message takes its place; the one elsewhere stays first.
    MoveVertically(*closing, 60);
    ArrangeDiagram();
    EXPECT_EQ(Interaction->GetMessageAt(0), elsewhere);
    EXPECT_EQ(Interaction->GetMessageAt(1), second);
    EXPECT_EQ(Interaction->GetMessageAt(2), first);

    // Two messages at one place keep their order, draw after draw; so do a second view of a
    // message and a view without points.
    PUMLSeqMessageView* twin = Arrow(first, A, B, 60);
    // The twin shows the same message as opening but has no points, so it must not pull that
    // message upwards. closing then gets opening's points, a tie in which second stays ahead of
    // first.
    twin->GetPoints().Clear();
    closing->SetPoints(opening->GetPoints());
    for (int draw = 0; draw < 2; ++draw) {
        ArrangeDiagram();
        EXPECT_EQ(Interaction->GetMessageAt(1), second);
        EXPECT_EQ(Interaction->GetMessageAt(2), first);
    }
}

TEST_F(SequenceViewsTest, StimuliFollowTheDiagramInTheirInstanceSet)
{
    auto* set = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    auto* diagramView = New<PDiagramView>("UMLSequenceDiagramView");
    auto* diagram = New<PDiagram>("UMLSequenceDiagram");
    diagram->SetDiagramView(diagramView);
    diagram->MOF_SetAttribute("ShowSequenceNumber", "True");
    // ViewOf and ArrangeDiagram are used on this diagram from here on, so the switch comes before
    // the object views are made.
    Diagram = diagramView;
    auto* x = ViewOf<PUMLSeqObjectView>("UMLSeqObjectView", Element<PUMLObject>("UMLObject", "x"));
    auto* y = ViewOf<PUMLSeqObjectView>("UMLSeqObjectView", Element<PUMLObject>("UMLObject", "y"), 200);
    PUMLStimulus* stimuli[2] {};
    PUMLSeqStimulusView* views[2] {};
    for (int i = 0; i < 2; ++i) {
        stimuli[i] = New<PUMLStimulus>("UMLStimulus");
        stimuli[i]->SetName(i == 0 ? "s" : "t");
        stimuli[i]->SetAction(New<PUMLSendAction>("UMLSendAction"));
        set->AddParticipatingStimulus(stimuli[i]);
        auto* view = New<PUMLSeqStimulusView>("UMLSeqStimulusView");
        view->SetModel(stimuli[i]);
        view->InitializeView();
        view->SetTail(x->GetLifeLine());
        view->SetHead(y->GetLifeLine());
        // The first stimulus stands at 200 and the second at 100, against their order in the set,
        // so the arrange has to swap them.
        view->InitializeBounds(Canvas, 0, 200 - i * 100, 0, 200 - i * 100);
        Diagram->AddOwnedView(view);
        views[i] = view;
    }
    ArrangeDiagram();
    EXPECT_EQ(set->GetParticipatingStimulusAt(0), stimuli[1]);
    EXPECT_EQ(views[1]->GetNameLabel()->GetText(), "1 : t()");
    EXPECT_EQ(views[0]->GetNameLabel()->GetText(), "2 : s()");
}

// A height of 100 would end b at 119, above the bottom of the activation at 173, so the arrange
// stretches it to 20 below that. With the call moved up to 90 the activation ends at 113, yet b
// stays at 193.
TEST_F(SequenceViewsTest, LifeLinesGrowBelowTheLowestActivationAndNeverShrink)
{
    PUMLSeqMessageView* call = Arrow(Message("UMLCallAction", "deep"), A, B, 150);
    ArrangeDiagram();
    ASSERT_EQ(call->GetActivation()->GetBottom(), 173);
    B->SetHeight(100);
    ArrangeDiagram();
    EXPECT_EQ(B->GetBottom(), 173 + 20);
    EXPECT_EQ(B->GetLifeLine()->GetBottom(), 193);

    MoveVertically(*call, 90);
    ArrangeDiagram();
    EXPECT_EQ(call->GetActivation()->GetBottom(), 113);
    EXPECT_EQ(B->GetBottom(), 193);
}

// The cross is two solid strokes through the lower end of the receiver's lifeline, 225,319,
// reaching 10 each way; the sender's lifeline has none. Pen and brush are logged with the first
// stroke that uses them, so MoveTo comes ahead of them.
TEST_F(SequenceViewsTest, ADestroyedObjectsLifeLineEndsInACross)
{
    PUMLSeqMessageView* kill = Arrow(Message("UMLDestroyAction", "kill"), A, B, 100);
    ArrangeDiagram();
    ASSERT_NE(kill, nullptr);
    B->GetLifeLine()->Draw(Canvas);
    EXPECT_EQ(Recording.Text(), R"log(MoveTo 225,60
Pen width=1 color=clBlack style=dot mode=copy
Brush color=clWhite style=solid
LineTo 225,319
MoveTo 215,309
Pen width=1 color=clBlack style=solid mode=copy
LineTo 235,329
MoveTo 235,309
LineTo 215,329
)log");
    Recording.Clear();
    A->GetLifeLine()->Draw(Canvas);
    EXPECT_EQ(Recording.Text(), R"log(MoveTo 35,60
Pen width=1 color=clBlack style=dot mode=copy
Brush color=clWhite style=solid
LineTo 35,319
)log");
}

// The box is the name plus 10, 77 + 10 = 87 wide, so it spans 300 to 386 and the lifeline stands
// at 300 + 43 = 343. The rear box is drawn first for the front one to cover it, and the lifeline
// goes back to a pen 1 wide.
TEST_F(SequenceViewsTest, GoldenMultiObjectOfAnActiveClass)
{
    auto* printer = Element<PUMLClass>("UMLClass", "Printer");
    printer->SetIsActive(true);
    auto* object = Element<PUMLObject>("UMLObject", "p");
    object->SetClassifier(printer);
    object->SetIsMultiInstance(true);
    auto* view = ViewOf<PUMLSeqObjectView>("UMLSeqObjectView", object, 300);
    view->SetHeight(100);
    PLabelView* name = view->GetNameCompartment()->GetNameLabel();
    EXPECT_EQ(name->GetText(), "p : Printer");
    EXPECT_EQ(name->GetFontStyle(), fsUnderline);
    // A multi-object is two boxes 5 apart; an active class's pen is 2 wide.
    Arrange(*view);
    EXPECT_EQ(DrawLog(*view), R"log(Font name="Tahoma" height=-11 color=clBlack style=underline
TextWidth "p : Printer" = 77
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Pen width=2 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Rectangle 305,25,391,64
Rectangle 300,20,386,59
Font name="Tahoma" height=-11 color=clBlack style=underline
TextWidth "p : Printer" = 77
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "" = 0
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Font name="Tahoma" height=-11 color=clBlack style=underline
TextWidth "p : Printer" = 77
TextHeight "^_" = 13
TextWidth "p : Printer" = 77
TextHeight "^_" = 13
TextOut 305,24 "p : Printer"
MoveTo 343,60
Pen width=1 color=clBlack style=dot mode=copy
LineTo 343,119
)log");

    // An actor stands as a stick figure above its name.
    auto* clerk = Element<PUMLActor>("UMLActor", "Clerk");
    object->SetClassifier(clerk);
    view->Update();
    Arrange(*view);
    EXPECT_EQ(view->GetNameCompartment()->GetTop(), view->GetTop() + 55);
    // The usual 50 for the lifeline, plus the 55 the figure takes above the name.
    EXPECT_EQ(view->GetMinHeight(), view->GetNameCompartment()->GetMinHeight() + 50 + 55);
    EXPECT_EQ(view->GetLifeLine()->GetTop(), view->GetNameCompartment()->GetBottom() + 1);
    const std::string figure = DrawLog(*view);
    EXPECT_EQ(figure.find("Rectangle"), std::string::npos);
    EXPECT_NE(figure.find("Ellipse"), std::string::npos);
}

// With no diagram to ask, numbers and activations count as switched on. Reordering must also cope
// with a view that has neither diagram nor points, and leave the message in place.
TEST_F(SequenceViewsTest, AViewOffAnyDiagramReadsTheDefaults)
{
    PUMLMessage* message = Message("UMLCallAction", "getName");
    auto* loose = New<PUMLSeqMessageView>("UMLSeqMessageView");
    loose->SetModel(message);
    loose->InitializeView();
    loose->Update();
    EXPECT_EQ(loose->GetNameLabel()->GetText(), "1 : getName()");
    EXPECT_TRUE(loose->GetActivation()->GetVisible());
    // Without lifelines at its ends the route stays as it is.
    loose->Arrange(Canvas);
    EXPECT_EQ(loose->GetPoints().Count(), 0);
    ReorderMessageByPosition(*loose);
    EXPECT_EQ(Interaction->GetMessageAt(0), message);
}

// The middle between 35 and 218 is 126. The label, 70 wide and 13 high, starts at 126 - 35 = 91
// and 90 - 6 = 84; the stereotype, 63 wide, at 126 - 31 = 95 and 75 - 6 = 69. The empty property
// is measured but not drawn.
TEST_F(SequenceViewsTest, GoldenCall)
{
    PUMLSeqMessageView* call = Arrow(Message("UMLCallAction", "open"), A, B, 100);
    call->GetModel()->MOF_SetAttribute("StereotypeName", "async");
    call->SetShowProperty(true);
    ArrangeDiagram();
    // The label 10 above the middle, the stereotype 25; the filled head ends on the
    // activation, drawn after the line.
    EXPECT_EQ(DrawLog(*call), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "1 : open()" = 70
TextHeight "^_" = 13
TextWidth "<<async>>" = 63
TextHeight "^_" = 13
TextWidth "" = 0
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Polyline 35,100 218,100
Brush color=clBlack style=solid
Polygon 208,104 218,100 208,96
Brush color=clWhite style=solid
Rectangle 218,100,231,123
TextWidth "1 : open()" = 70
TextHeight "^_" = 13
TextWidth "1 : open()" = 70
TextHeight "^_" = 13
TextOut 91,84 "1 : open()"
TextWidth "<<async>>" = 63
TextHeight "^_" = 13
TextWidth "<<async>>" = 63
TextHeight "^_" = 13
TextOut 95,69 "<<async>>"
)log");
}

} // namespace
