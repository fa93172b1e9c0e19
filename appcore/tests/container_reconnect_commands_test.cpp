/*
 * Tests the commands that reconnect an edge, move views into another container and point a
 * reference at a newly created model. A test builds models and diagrams directly, initializes a
 * command, runs it through the base fixture's engine and compares models and views after execute,
 * undo and redo. The engine takes the command over when it is run, so the tests never delete one,
 * not even a refused one. What undo must bring back is recorded before the command runs, including
 * orders and routes.
 */
#include "appcore/commands/change_model_reference_with_named_model_creating_command.h"
#include "appcore/commands/move_views_chaning_container_view_command.h"
#include "appcore/commands/reconnect_edge_command.h"
#include "appcore/factory/uml_factory.h"
#include "appcore/tests/command_fixture.h"
#include "diagrams/views/generated/uml_custom_seq_object_view.h"
#include "diagrams/views/generated/uml_life_line_view.h"
#include "framework/drawing/points.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_composite_state.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_state_machine.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Keeps the first and last point of the edge and puts one inner point between them, dropping any
// other bends. A straight edge of two points so becomes one of three, which matters because the
// reconnect command refuses an unchanged route.
PPoints Route(PEdgeView* edge, TPoint inner)
{
    PPoints points;
    points.Add(edge->GetPoints().Point(0));
    points.Add(inner);
    points.Add(edge->GetPoints().Point(edge->GetPoints().Count() - 1));
    return points;
}

class ReconnectTest : public DiagramCommandTest {
protected:
    // A plain new, without the meta model that New goes through. Ownership passes to the engine
    // with Run.
    template <class T> T* Make() { return new T; }
};

TEST_F(ReconnectTest, AGeneralizationGetsANewParentAndItsOtherViewsComeBackOnUndo)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    PUMLClass* c = NewClass("C");
    auto* generalization = dynamic_cast<PUMLGeneralization*>(Model(Package, "Generalization", a, b));
    PDiagramView* first = Diagram(Package, "ClassDiagram");
    PNodeView* va = Node(first, a, 0, 200);
    PNodeView* vb = Node(first, b, 0, 0);
    PNodeView* vc = Node(first, c, 200, 0);
    auto* edge = dynamic_cast<PEdgeView*>(Edge(first, generalization, va, vb));
    // The same generalization on a second diagram, between two other views.
    PDiagramView* second = Diagram(Package, "ClassDiagram");
    PNodeView* va2 = Node(second, a, 0, 200);
    PNodeView* vb2 = Node(second, b, 0, 0);
    PView* other = Edge(second, generalization, va2, vb2);
    // Added after the other edge, which stands at index 2 behind the two class views. Undo must
    // therefore insert the edge in the middle; appending it would put it at index 3.
    Node(second, c, 300, 300);
    const std::vector<std::string> secondBefore = OwnedClasses(second);
    ASSERT_EQ(second->IndexOfOwnedView(other), 2);

    auto* command = Make<PReconnectEdgeCommand>();
    // The last argument picks the end to move: false moves the head, here the parent, and true
    // moves the tail.
    command->Initialize(edge, Route(edge, { 100, 100 }), vc, false);
    // Initialize has already found the view on the second diagram, before anything is executed.
    EXPECT_TRUE(command->GetViews().Contains(other));
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(generalization->GetParent(), c);
    EXPECT_EQ(edge->GetHead(), vc);
    EXPECT_EQ(second->IndexOfOwnedView(other), -1) << "it no longer shows the model";
    Engine.Undo();
    EXPECT_EQ(generalization->GetParent(), b);
    EXPECT_EQ(edge->GetHead(), vb);
    EXPECT_EQ(second->IndexOfOwnedView(other), 2);
    EXPECT_EQ(OwnedClasses(second), secondBefore);
    EXPECT_EQ(dynamic_cast<PEdgeView*>(other)->GetHead(), vb2);
    Engine.Redo();
    EXPECT_EQ(generalization->GetParent(), c);
    // Still executed when the history drops it: the removed view (and its labels) go with the
    // command.
    Engine.ClearHistory();
    // Counted by class name because labels may be among the model's views too. The one left is the
    // reconnected edge on the first diagram.
    int edges = 0;
    for (int i = 0; i < generalization->GetViewCount(); ++i)
        edges += generalization->GetViewAt(i)->GetClassName() == "UMLGeneralizationView";
    EXPECT_EQ(edges, 1);
}

// The relationship's view taken off another diagram takes along what hangs on it there: a
// note link would otherwise keep an end on a view no diagram holds.
TEST_F(ReconnectTest, EdgesAttachedToARemovedViewGoWithItAndComeBack)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    PUMLClass* c = NewClass("C");
    auto* association = dynamic_cast<PUMLAssociation*>(Model(Package, "Association", a, b));
    PDiagramView* first = Diagram(Package, "ClassDiagram");
    auto* edge
        = dynamic_cast<PEdgeView*>(Edge(first, association, Node(first, a, 0, 0), Node(first, b, 300, 0)));
    PNodeView* vc = Node(first, c, 300, 300);
    PDiagramView* second = Diagram(Package, "ClassDiagram");
    PView* other = Edge(second, association, Node(second, a, 0, 0), Node(second, b, 300, 0));
    auto* note
        = dynamic_cast<PNodeView*>(UMLFactory().CreateModelAndView(second, 100, 200, 250, 240, "Note", 0));
    ASSERT_NE(note, nullptr);
    // A note link shows no model, so the model is null and the kind of view is given by name
    // instead.
    auto* link = dynamic_cast<PEdgeView*>(
        UMLFactory().CreateViewByKind(second, nullptr, "NoteLinkView", note, other, 0, 0, 0, 0));
    ASSERT_NE(link, nullptr);
    // Which end the factory makes the tail is left open. The test accepts both ways round and
    // later requires the same one back.
    PView* const linkTail = link->GetTail();
    PView* const linkHead = link->GetHead();
    ASSERT_TRUE((linkTail == note && linkHead == other) || (linkTail == other && linkHead == note));
    const std::vector<std::string> before = OwnedClasses(second);

    auto* command = Make<PReconnectEdgeCommand>();
    command->Initialize(edge, Route(edge, { 200, 200 }), vc, false);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(second->IndexOfOwnedView(other), -1);
    EXPECT_EQ(second->IndexOfOwnedView(link), -1) << "the link went with the view it ends on";
    // The note is merely joined by the link and does not end on the removed view, so it has no
    // reason to go.
    EXPECT_NE(second->IndexOfOwnedView(note), -1) << "the note stays";
    Engine.Undo();
    EXPECT_EQ(OwnedClasses(second), before);
    EXPECT_EQ(link->GetTail(), linkTail);
    EXPECT_EQ(link->GetHead(), linkHead);
    Engine.Redo();
    EXPECT_EQ(second->IndexOfOwnedView(link), -1);
    // Dropped from the history while executed, the command frees both.
    Engine.ClearHistory();
    // Two fewer than before: the association's view and the note link.
    EXPECT_EQ(OwnedClasses(second).size(), before.size() - 2);
}

TEST_F(ReconnectTest, AnAssociationTurnedIntoALoopIsRectilinearUntilUndone)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    auto* association = dynamic_cast<PUMLAssociation*>(Model(Package, "Association", a, b));
    PDiagramView* view = Diagram(Package, "ClassDiagram");
    PNodeView* va = Node(view, a, 0, 0);
    PNodeView* vb = Node(view, b, 300, 0);
    auto* edge = dynamic_cast<PEdgeView*>(Edge(view, association, va, vb));
    ASSERT_EQ(edge->GetLineStyle(), lsOblique);
    const std::string route = PointsToStr(edge->GetPoints());

    auto* command = Make<PReconnectEdgeCommand>();
    // Moving the tail from a to b leaves both ends on b. The command changes the line style by
    // itself, so undo has to restore the style along with the route and the participant.
    command->Initialize(edge, Route(edge, { 150, 100 }), vb, true);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(edge->GetLineStyle(), lsRectilinear);
    EXPECT_EQ(association->GetConnectionAt(0)->GetParticipant(), b);
    Engine.Undo();
    EXPECT_EQ(edge->GetLineStyle(), lsOblique);
    EXPECT_EQ(PointsToStr(edge->GetPoints()), route);
    EXPECT_EQ(association->GetConnectionAt(0)->GetParticipant(), a);
    // The association is back in the list of a exactly once, neither lost nor entered twice.
    EXPECT_EQ(a->GetAssociationCount(), 1);

    // Unchanged points, or an end the relationship cannot take, are refused.
    auto* same = Make<PReconnectEdgeCommand>();
    // The end would change from a to b, yet the unchanged route alone is enough for a refusal.
    same->Initialize(edge, edge->GetPoints(), vb, true);
    EXPECT_FALSE(Run(same));
    auto* note = New<PView>("UMLNoteView");
    view->AddOwnedView(note);
    auto* wrong = Make<PReconnectEdgeCommand>();
    // The route is different this time, so the note view is what gets the command refused.
    wrong->Initialize(edge, Route(edge, { 1, 1 }), note, true);
    EXPECT_FALSE(Run(wrong));
}

// Sets up three roles in a collaboration and an interaction beside them, so that messages can be
// sent between the roles.
class RoleReconnectTest : public ReconnectTest {
protected:
    void SetUp() override
    {
        ReconnectTest::SetUp();
        PModel* owner = NewClass("Owner");
        Collaboration = Model(owner, "Collaboration");
        Interaction = Model(Collaboration, "Interaction");
        A = dynamic_cast<PUMLClassifierRole*>(Model(Collaboration, "ClassifierRole"));
        B = dynamic_cast<PUMLClassifierRole*>(Model(Collaboration, "ClassifierRole"));
        C = dynamic_cast<PUMLClassifierRole*>(Model(Collaboration, "ClassifierRole"));
    }
    // The optional role travels as the factory's context argument and ties the message to an
    // association role. Without it the message stands alone, as the sequence test needs.
    PUMLMessage* Message(PUMLClassifierRole* from, PUMLClassifierRole* to, PModel* role = nullptr)
    {
        return dynamic_cast<PUMLMessage*>(Model(Interaction, "Message", from, to, 0, role));
    }
    // Gives "a>b" for a message from a to b. Sender and receiver must both be set.
    static std::string Direction(const PUMLMessage* message)
    {
        return message->GetSender()->GetName() + ">" + message->GetReceiver()->GetName();
    }

    PModel* Collaboration = nullptr;
    PModel* Interaction = nullptr;
    PUMLClassifierRole* A = nullptr;
    PUMLClassifierRole* B = nullptr;
    PUMLClassifierRole* C = nullptr;
};

TEST_F(RoleReconnectTest, MessagesFollowTheMovedEndAndUndoKeepsTheirDirection)
{
    A->SetName("a");
    B->SetName("b");
    C->SetName("c");
    PModel* role = Model(Collaboration, "AssociationRole", A, B);
    // One message each way over the same role, so the moved end is the receiver of the first and
    // the sender of the second.
    PUMLMessage* ab = Message(A, B, role);
    PUMLMessage* ba = Message(B, A, role);
    PDiagramView* roles = Diagram(Interaction, "CollaborationRoleDiagram");
    PNodeView* va = Node(roles, A, 0, 0);
    PNodeView* vb = Node(roles, B, 300, 0);
    Node(roles, C, 300, 300);
    auto* edge = dynamic_cast<PEdgeView*>(Edge(roles, role, va, vb));
    ASSERT_NE(edge, nullptr);

    // The head end (b) moves onto a: the edge becomes a loop, and every message that b sent
    // or received now involves a.
    auto* command = Make<PReconnectEdgeCommand>();
    command->Initialize(edge, Route(edge, { 150, 80 }), va, false);
    ASSERT_TRUE(Run(command));
    // Both messages now read the same, so their ends no longer tell which of them was b. Undo has
    // to rely on what was remembered before the change.
    EXPECT_EQ(Direction(ab), "a>a");
    EXPECT_EQ(Direction(ba), "a>a");
    // Following the moved end back (a to b) would have turned both into b>a.
    Engine.Undo();
    EXPECT_EQ(Direction(ab), "a>b");
    EXPECT_EQ(Direction(ba), "b>a");
    Engine.Redo();
    EXPECT_EQ(Direction(ab), "a>a");
}

TEST_F(RoleReconnectTest, ASequenceMessageIsReconnectedUndoneAndRedone)
{
    PDiagramView* sequence = Diagram(Interaction, "SequenceRoleDiagram");
    auto* va = dynamic_cast<PUMLCustomSeqObjectView*>(Node(sequence, A, 0, 0));
    auto* vb = dynamic_cast<PUMLCustomSeqObjectView*>(Node(sequence, B, 200, 0));
    auto* vc = dynamic_cast<PUMLCustomSeqObjectView*>(Node(sequence, C, 400, 0));
    ASSERT_NE(vc, nullptr);
    PUMLMessage* message = Message(A, B);
    auto* arrow = dynamic_cast<PEdgeView*>(
        UMLFactory().CreateViewByKind(sequence, message, {}, va, vb, 0, 100, 200, 100));
    ASSERT_NE(arrow, nullptr);
    // The arrow was given the object views as its ends but attaches to their lifelines, so the
    // reconnection below must name a lifeline too.
    ASSERT_EQ(arrow->GetHead(), vb->GetLifeLine());
    // Laid out as an editor draws it, so the lifelines stand where their objects are.
    sequence->Arrange(Canvas);
    // Taken after the layout, which may move the points; a route saved earlier might not match the
    // one undo restores.
    const std::string route = PointsToStr(arrow->GetPoints());

    PPoints moved;
    moved.Add(arrow->GetPoints().Point(0));
    // The new end lies on the left edge of the lifeline of C at the height of the arrow's start,
    // which keeps the arrow level.
    moved.Add({ vc->GetLifeLine()->GetLeft(), arrow->GetPoints().Point(0).y });
    // Guards the set-up: equal points would make the command refuse and the test fail for the
    // wrong reason.
    ASSERT_FALSE(moved.Equals(arrow->GetPoints()));
    auto* command = Make<PReconnectEdgeCommand>();
    command->Initialize(arrow, moved, vc->GetLifeLine(), false);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(message->GetReceiver(), C);
    EXPECT_EQ(arrow->GetHead(), vc->GetLifeLine());
    Engine.Undo();
    EXPECT_EQ(message->GetSender(), A);
    EXPECT_EQ(message->GetReceiver(), B);
    EXPECT_EQ(arrow->GetHead(), vb->GetLifeLine());
    EXPECT_EQ(PointsToStr(arrow->GetPoints()), route);
    Engine.Redo();
    EXPECT_EQ(message->GetReceiver(), C);
    // Redo must arrive at the very points that were handed in, not at a newly computed route.
    EXPECT_EQ(PointsToStr(arrow->GetPoints()), PointsToStr(moved));
}

// A state machine's chart with a composite state view that the tests drop state views into.
class ContainerMoveTest : public ReconnectTest {
protected:
    void SetUp() override
    {
        ReconnectTest::SetUp();
        Machine = dynamic_cast<PUMLStateMachine*>(Model(NewClass("Owner"), "StateMachine"));
        Chart = Diagram(Machine, "StatechartDiagram");
        Composite = dynamic_cast<PUMLCompositeState*>(Model(Machine, "State"));
        Composite->SetName("Composite");
        // The first view on the chart, so it has index 0 and the states added later follow from
        // index 1. With its size it covers 400 to 700 across and 0 to 300 down.
        CompositeView = Node(Chart, Composite, 400, 0);
        CompositeView->SetWidth(300);
        CompositeView->SetHeight(300);
    }
    // A state in the top state, with its view on the chart.
    PNodeView* State(const char* name, int32_t x, int32_t y)
    {
        PModel* state = Model(Machine, "State");
        state->SetName(name);
        return Node(Chart, state, x, y);
    }
    // The state view and its state moved into the container.
    void Command(PNodeView* view, PModel* owner, PNodeView* container)
    {
        auto* command = Make<PMoveViewsChaningContainerViewCommand>();
        // The two numbers are an offset, not a target point. Zero for both changes the container
        // and leaves the view where it is.
        command->Initialize(Chart, SetOf({ view }), 0, 0, container);
        ASSERT_TRUE(Run(command));
        ASSERT_EQ(view->GetModel()->GetOwner(), owner);
    }

    PUMLStateMachine* Machine = nullptr;
    PDiagramView* Chart = nullptr;
    PUMLCompositeState* Composite = nullptr;
    PNodeView* CompositeView = nullptr;
};

TEST_F(ContainerMoveTest, StateViewsDroppedIntoACompositeStateMoveTheirStates)
{
    // The composite already holds a state named B, so the B dropped in later has to take another
    // name.
    Model(Composite, "State")->SetName("B");
    PNodeView* va = State("A", 0, 0);
    PNodeView* vb = State("B", 0, 100);
    PNodeView* vc = State("C", 0, 200);
    // Never moved: it stands behind the three others and shows whether undo puts them back before
    // it or appends them.
    PNodeView* last = State("Last", 0, 300);
    // Only a state view holds other views: the composite takes the dropped ones.
    PModel* top = Machine->GetTop();
    const std::vector<std::string> before = OwnedClasses(Chart);
    const std::string topBefore = OwnedNames(top);

    auto* command = Make<PMoveViewsChaningContainerViewCommand>();
    // The set lists C, A, B on purpose. The result "B A B_ C" follows the order the states had
    // before, not that of the set, and B becomes B_ to avoid the clash.
    command->Initialize(Chart, SetOf({ vc, va, vb }), 420, 20, CompositeView);
    EXPECT_TRUE(command->GetChangedViews().Contains(CompositeView));
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(OwnedNames(Composite), "B A B_ C");
    EXPECT_EQ(CompositeView->GetContainedViewCount(), 3);
    EXPECT_EQ(va->GetContainerView(), CompositeView);
    EXPECT_EQ(va->GetLeft(), 420);
    // A contained view leaves the chart's own list; it is reached through its container instead.
    EXPECT_EQ(Chart->IndexOfOwnedView(va), -1);

    Engine.Undo();
    // Comparing the names also shows that B_ is called B again.
    EXPECT_EQ(OwnedNames(top), topBefore);
    EXPECT_EQ(OwnedNames(Composite), "B");
    EXPECT_EQ(OwnedClasses(Chart), before);
    // The chart's order is composite, A, B, C, Last, so A belongs at index 1 and Last at index 4.
    EXPECT_EQ(Chart->GetOwnedViewAt(1), va) << "back at its place in the drawing order";
    EXPECT_EQ(Chart->GetOwnedViewAt(4), last);
    EXPECT_EQ((std::vector<int32_t> { va->GetLeft(), va->GetTop(), vc->GetLeft(), vc->GetTop() }),
        (std::vector<int32_t> { 0, 0, 0, 200 }));
    EXPECT_EQ(va->GetContainerView(), nullptr);
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Composite), "B A B_ C");
}

TEST_F(ContainerMoveTest, ViewsComeBackIntoTheirOldContainerAtTheirPlaces)
{
    PNodeView* other = State("Other", 600, 0);
    other->SetWidth(300);
    other->SetHeight(300);
    std::vector<PNodeView*> states;
    for (const char* name : { "P", "Q", "R" }) {
        PNodeView* state = State(name, 10, 10);
        // Brings the states into the composite one after the other by the same command, which
        // gives both the models and the views the order P, Q, R.
        Command(state, Composite, CompositeView);
        states.push_back(state);
    }
    ASSERT_EQ(OwnedNames(Composite), "P Q R");
    auto* command = Make<PMoveViewsChaningContainerViewCommand>();
    // Takes the last and the first state and leaves Q behind. Undo must then put P before Q and R
    // after it, which appending could not do.
    command->Initialize(Chart, SetOf({ states[2], states[0] }), 600, 0, other);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(OwnedNames(other->GetModel()), "P R");
    EXPECT_EQ(CompositeView->GetContainedViewCount(), 1);
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Composite), "P Q R");
    ASSERT_EQ(CompositeView->GetContainedViewCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CompositeView->GetContainedViewAt(i), states[static_cast<size_t>(i)]);
    // The offset of 600 is taken back as well, from 610 to 10.
    EXPECT_EQ(states[2]->GetLeft(), 10);

    // A view that cannot hold the dropped one refuses the move.
    auto* note = New<PNodeView>("UMLNoteView");
    Chart->AddOwnedView(note);
    auto* refused = Make<PMoveViewsChaningContainerViewCommand>();
    // The dropped view is a valid state view, so the refusal comes from the container.
    refused->Initialize(Chart, SetOf({ states[1] }), 10, 10, note);
    EXPECT_FALSE(Run(refused));
}

TEST_F(ContainerMoveTest, AStateMovedOutOfItsCompositeJoinsTheTopState)
{
    PModel* inner = Model(Composite, "State");
    ASSERT_EQ(inner->GetOwner(), Composite);
    PNodeView* vi = Node(Chart, inner, 420, 40);
    // The factory put the view on the chart itself. This nests it by hand, so that the view
    // matches the state's owner before the move.
    CompositeView->AddContainedView(vi);

    auto* command = Make<PMoveViewsChaningContainerViewCommand>();
    // A null container means the chart itself, and the state then goes to the machine's top state.
    // The offset of -400 takes the view from 420 to 20.
    command->Initialize(Chart, SetOf({ vi }), -400, 0, nullptr);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(inner->GetOwner(), Machine->GetTop());
    EXPECT_EQ(vi->GetContainerView(), nullptr);
    // A view that comes out of a container joins the end of the chart's drawing order.
    EXPECT_EQ(Chart->IndexOfOwnedView(vi), Chart->GetOwnedViewCount() - 1);
    EXPECT_EQ(vi->GetLeft(), 20);
    Engine.Undo();
    EXPECT_EQ(inner->GetOwner(), Composite);
    EXPECT_EQ(vi->GetContainerView(), CompositeView);
    EXPECT_EQ(vi->GetLeft(), 420);
}

TEST_F(ReconnectTest, AReferenceToANewNamedModel)
{
    PUMLClass* c = NewClass("C");
    auto* attribute = dynamic_cast<PUMLAttribute*>(Model(c, "Attribute"));
    PUMLClass* old = NewClass("Old");
    attribute->SetType_(old);
    auto* command = Make<PChangeModelReferenceWithNamedModelCreatingCommand>();
    // The reference is named by text, and the command both creates the class in the package and
    // assigns it.
    command->Initialize(attribute, "Type_", Package, "Class", "Money");
    int changed = 0;
    // Adds one for each call whose set contains the attribute. Execute, undo and redo make the 3
    // expected below.
    command->OnModelsChanged = [&](PCommand*, POrderedSet& models) { changed += models.Contains(attribute); };
    ASSERT_TRUE(Run(command));
    auto* money = dynamic_cast<PUMLClass*>(attribute->GetType_());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetName(), "Money");
    EXPECT_EQ(money->GetNamespace(), Package);
    Engine.Undo();
    EXPECT_EQ(attribute->GetType_(), old);
    EXPECT_EQ(OwnedNames(Package), "C Old");
    Engine.Redo();
    // Compares pointers: redo brings back the same class instead of creating a second one, so
    // references held to it elsewhere stay good.
    EXPECT_EQ(attribute->GetType_(), money);
    EXPECT_EQ(changed, 3);

    // A reference that cannot take the new kind refuses the command, which frees what it made.
    auto* wrong = Make<PChangeModelReferenceWithNamedModelCreatingCommand>();
    // An Object cannot serve as the attribute's type, so the assignment fails after the model has
    // been made, and that model must not stay in the package.
    wrong->Initialize(attribute, "Type_", Package, "Object", "NotAType");
    EXPECT_FALSE(Run(wrong));
    auto* nothing = Make<PChangeModelReferenceWithNamedModelCreatingCommand>();
    // Without an element there is no reference to set, and the command is refused.
    nothing->Initialize(nullptr, "Type_", Package, "Class", "X");
    EXPECT_FALSE(Run(nothing));
    // Money is still there from the redo, while neither refused command left a model behind.
    EXPECT_EQ(OwnedNames(Package), "C Old Money");
}

TEST_F(ReconnectTest, UndoingAReferenceToANewNamedModelPutsTheElementBackInItsPlace)
{
    PUMLClass* c = NewClass("C");
    PUMLClass* old = NewClass("Old");
    auto* first = dynamic_cast<PUMLAttribute*>(Model(c, "Attribute"));
    auto* second = dynamic_cast<PUMLAttribute*>(Model(c, "Attribute"));
    first->SetType_(old);
    second->SetType_(old);
    // The class lists the attributes that have it as their type, in the order they were assigned:
    // first at 0, second at 1.
    ASSERT_EQ(old->IndexOfTypedFeature(first), 0);
    auto* command = Make<PChangeModelReferenceWithNamedModelCreatingCommand>();
    command->Initialize(first, "Type_", Package, "Class", "Money");
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(old->GetTypedFeatureCount(), 1);
    // Assigning the old type anew would append the attribute and give second, first. Undo has to
    // remember index 0 and insert there.
    Engine.Undo();
    ASSERT_EQ(old->GetTypedFeatureCount(), 2);
    EXPECT_EQ(old->IndexOfTypedFeature(first), 0) << "where it stood, not at the end";
    EXPECT_EQ(old->IndexOfTypedFeature(second), 1);
    // A second round shows that the remembered place still holds after a redo.
    Engine.Redo();
    Engine.Undo();
    EXPECT_EQ(old->IndexOfTypedFeature(first), 0);
}

} // namespace
