/*
 * Exercises the commands that create models, diagrams, elements and views, and those that place
 * views by paste or by drag and drop. In most tests Initialize already builds the new objects, so
 * a test reads them from the command before moving it into Engine.Execute. From then on it holds
 * plain pointers, and compares them with what the package or the diagram view owns after Undo and
 * Redo. What the fixture helpers such as Diagram, NewClass and Node build adds nothing to the undo
 * stack, so the undo counts cover the executed commands alone.
 */
#include "appcore/commands/create_commands.h"
#include "appcore/commands/create_view_commands.h"
#include "appcore/factory/uml_factory_errors.h"
#include "appcore/tests/command_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_classes.h"

#include <string>
#include <vector>

namespace {

class CreateCommandsTest : public DiagramCommandTest {
protected:
    template <class T> PObjectPtr<T> Make() { return PObjectPtr<T>(new T); }
};

TEST_F(CreateCommandsTest, CreateModelUndoRedoAndRefusal)
{
    auto command = Make<PCreateModelCommand>();
    command->Initialize(Package, "Class", 0, nullptr, nullptr, -1, nullptr);
    // The class exists before Execute. It has to be fetched here, because the command pointer is
    // empty once it has been moved into the engine.
    auto* made = dynamic_cast<PUMLClass*>(command->GetModels().GetAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Class1");
    ASSERT_TRUE(Engine.Execute(std::move(command)));
    Engine.Undo();
    EXPECT_EQ(Package->GetOwnedElementCount(), 0);
    Engine.Redo();
    // Redo must put back the same object, not build an equal one, or later commands and views that
    // point to it would refer to something else.
    EXPECT_EQ(Package->GetOwnedElementAt(0), made);

    auto refused = Make<PCreateModelCommand>();
    // A class cannot own an Interaction this way. The refusal comes from Initialize, and it leaves
    // neither a half-made model in the command nor a change in the package, which still owns just
    // Class1.
    EXPECT_THROW(
        refused->Initialize(made, "Interaction", 0, nullptr, nullptr, -1, nullptr), EUMLFactoryParamError);
    EXPECT_TRUE(refused->GetModels().IsEmpty());
    EXPECT_EQ(Package->GetOwnedElementCount(), 1);
}

TEST_F(CreateCommandsTest, CreateModelWithName)
{
    for (const char* name : { "Customer", "" }) {
        auto command = Make<PCreateModelWithNameCommand>();
        command->Initialize(Package, "Interface", name);
        PModel* made = static_cast<PModel*>(command->GetModels().GetAt(0));
        // The second pass has no name to give, so the generated one stays. Its number is 1 because
        // the first interface is called Customer.
        EXPECT_EQ(made->GetName(), *name ? name : "Interface1");
        ASSERT_TRUE(Engine.Execute(std::move(command)));
    }
}

TEST_F(CreateCommandsTest, CreateDiagramReportsItsContainers)
{
    auto sequence = Make<PCreateDiagramCommand>();
    sequence->Initialize(Package, "SequenceDiagram");
    // A sequence diagram placed in a package needs a container, so the command makes two models:
    // the diagram and the instance set at index 1.
    ASSERT_EQ(sequence->GetModels().GetCount(), 2);
    EXPECT_EQ(sequence->GetDiagram()->GetClassName(), "UMLSequenceDiagram");
    EXPECT_EQ(
        static_cast<PModel*>(sequence->GetModels().GetAt(1))->GetClassName(), "UMLCollaborationInstanceSet");
    ASSERT_TRUE(Engine.Execute(std::move(sequence)));

    auto roles = Make<PCreateDiagramCommand>();
    roles->Initialize(NewClass("C"), "SequenceRoleDiagram");
    std::vector<std::string> classes;
    for (PObject* model : roles->GetModels())
        classes.push_back(static_cast<PModel*>(model)->GetClassName());
    // The role diagram comes first in the list, followed by its containers from the outer one to
    // the inner one.
    const std::vector<std::string> expected { "UMLSequenceRoleDiagram", "UMLCollaboration",
        "UMLInteraction" };
    EXPECT_EQ(classes, expected);
    ASSERT_TRUE(Engine.Execute(std::move(roles)));
    // The first undo empties the class again, the second takes the instance set out of the
    // package. C itself stays, since NewClass is not part of the history.
    Engine.Undo();
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), "C");
    EXPECT_EQ(OwnedNames(Package->GetOwnedElementAt(0)), "");
    // Only the first command is redone. The instance set was created before C, so it has to be
    // inserted in front of it; appending would give the names in the wrong order.
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Package), "CollaborationInstanceSet1 C") << "back at its place";
}

TEST_F(CreateCommandsTest, CreateViewAndElementAreUndone)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    auto element = Make<PCreateElementCommand>();
    element->Initialize(diagramView, 10, 10, 10, 10, "Class", 0);
    ASSERT_EQ(element->GetViews().GetCount(), 1);
    auto* made = static_cast<PModel*>(element->GetModels().GetAt(0));
    ASSERT_TRUE(Engine.Execute(std::move(element)));
    auto view = Make<PCreateViewCommand>();
    view->Initialize(diagramView, made, "", nullptr, nullptr);
    ASSERT_TRUE(Engine.Execute(std::move(view)));
    // Compartments show the class too; only views of their own count here.
    const auto ownViews = [made] {
        int count = 0;
        for (int i = 0; i < made->GetViewCount(); ++i)
            count += made->GetViewAt(i)->GetParent() == nullptr;
        return count;
    };
    // The class now has one view from the element command and a second from the view command, both
    // on the same diagram.
    EXPECT_EQ(ownViews(), 2);
    Engine.Undo();
    EXPECT_EQ(ownViews(), 1);
    Engine.Undo();
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 0);
    // The class diagram does not count as an owned element here, so zero means that the class is
    // gone.
    EXPECT_EQ(Package->GetOwnedElementCount(), 0);
    Engine.Redo();
    EXPECT_EQ(diagramView->GetOwnedViewAt(0)->GetModel(), made);
    EXPECT_EQ(Package->GetOwnedElementAt(0), made);
}

TEST_F(CreateCommandsTest, UndoneCreationDroppedFromTheRedoStackFreesAll)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    auto element = Make<PCreateElementCommand>();
    element->Initialize(diagramView, 10, 10, 10, 10, "Class", 0);
    ASSERT_TRUE(Engine.Execute(std::move(element)));
    auto machine = Make<PCreateModelCommand>();
    // The machine is created inside a class that itself came from a command. Undoing both leaves
    // the second command's objects detached from a class that is detached too.
    machine->Initialize(Package->GetOwnedElementAt(0), "StateMachine", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_TRUE(Engine.Execute(std::move(machine)));
    Engine.Undo();
    Engine.Undo();
    // A new command drops both from the redo stack: the class, its view, the machine and its
    // top state are freed with them (the leak check would see any of them).
    auto other = Make<PCreateModelCommand>();
    other->Initialize(Package, "Package", 0, nullptr, nullptr, -1, nullptr);
    ASSERT_TRUE(Engine.Execute(std::move(other)));
    EXPECT_EQ(Engine.GetRedoCount(), 0);
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 0);
}

TEST_F(CreateCommandsTest, PastedViewsMoveAndAreSelectedAlone)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    PModel* a = NewClass("A");
    PNodeView* shown = Node(diagramView, a, 0, 0);
    // Selected beforehand, so that the test can tell whether the paste clears an earlier
    // selection.
    shown->SetSelected(true);
    PNodeView* copy = Node(Diagram(Package, "ClassDiagram"), a, 100, 50);
    PNodeView* other = Node(copy->GetOwnerDiagramView(), a, 300, 50);
    auto* edge = dynamic_cast<PEdgeView*>(
        Edge(copy->GetOwnerDiagramView(), Model(Package, "Association", a, a), copy, other));
    // The edge's first point is noted before the paste, because the command moves the view itself
    // and the old position is lost afterwards.
    TPoint first;
    edge->GetPoints().GetPoint(0, first);
    POrderedSet views;
    views.Add(copy);
    views.Add(edge);
    auto paste = Make<PNewViewsByCopyPasteCommand>();
    paste->Initialize(views, diagramView);
    ASSERT_TRUE(Engine.Execute(std::move(paste)));
    // The paste shifts everything by 10 in both directions: left goes from 100 to 110 and top from
    // 50 to 60. The points of the edge must shift by the same amount, or it would come off its
    // node.
    EXPECT_EQ(copy->GetLeft(), 110);
    EXPECT_EQ(copy->GetTop(), 60);
    TPoint moved;
    edge->GetPoints().GetPoint(0, moved);
    EXPECT_EQ(moved, (TPoint { first.x + 10, first.y + 10 }));
    EXPECT_FALSE(shown->GetSelected());
    // The two pasted views, the node and the edge, are the whole selection.
    EXPECT_EQ(diagramView->GetSelectedViewCount(), 2);
    EXPECT_EQ(copy->GetOwnerDiagramView(), diagramView);

    auto empty = Make<PNewViewsByCopyPasteCommand>();
    // With no views to paste, Execute answers false, unlike an empty drag and drop, which
    // succeeds.
    empty->Initialize({}, diagramView);
    EXPECT_FALSE(Engine.Execute(std::move(empty)));
}

class DragDropTest : public DiagramCommandTest {
protected:
    // Drops the model at the point as one command; answers the views it made.
    std::vector<PView*> Drop(PDiagramView* diagramView, PModel* model, int x = 500, int y = 500)
    {
        auto command = PObjectPtr<PNewViewByDragDropCommand>(new PNewViewByDragDropCommand);
        command->Initialize(diagramView, model, x, y);
        // The views are copied out first, since the command is gone from this function after the
        // move. EXPECT is used below because an ASSERT cannot return from a function that has a
        // result.
        std::vector<PView*> views;
        for (PObject* view : command->GetViews())
            views.push_back(static_cast<PView*>(view));
        EXPECT_TRUE(Engine.Execute(std::move(command)));
        return views;
    }
    static std::vector<std::string> Classes(const std::vector<PView*>& views)
    {
        std::vector<std::string> classes;
        for (PView* view : views)
            classes.push_back(view->GetClassName());
        return classes;
    }
};

TEST_F(DragDropTest, ClassWithShownPartnersGetsAllItsEdgesInOneStep)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    PModel* c = NewClass("C");
    PModel* p = NewClass("P");
    PModel* q = NewClass("Q");
    PModel* super = NewClass("Super");
    // C is the first end of one association and the second end of the other, so the test can see
    // that an edge follows the order of the model's ends and not the class that was dropped.
    Model(Package, "Association", c, p);
    Model(Package, "Association", q, c);
    Model(Package, "Generalization", c, super);
    PView* vp = Node(diagramView, p, 0, 0);
    PView* vq = Node(diagramView, q, 200, 0);
    PView* vs = Node(diagramView, super, 400, 0);
    const std::vector<PView*> made = Drop(diagramView, c);
    // The dropped class's own view comes first, then one edge for each relationship whose other
    // end is already shown.
    const std::vector<std::string> expected { "UMLClassView", "UMLAssociationView", "UMLAssociationView",
        "UMLGeneralizationView" };
    ASSERT_EQ(Classes(made), expected);
    PView* vc = made[0];
    auto ends = [](PView* view) {
        auto* edge = static_cast<PEdgeView*>(view);
        return std::pair { edge->GetTail(), edge->GetHead() };
    };
    EXPECT_EQ(ends(made[1]), std::pair(vc, vp));
    EXPECT_EQ(ends(made[2]), std::pair(vq, vc));
    EXPECT_EQ(ends(made[3]), std::pair(vc, vs));
    // The class view and its three edges form one history entry, so a single undo leaves just the
    // three partners.
    EXPECT_EQ(Engine.GetUndoCount(), 1);
    Engine.Undo();
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 3);
}

TEST_F(DragDropTest, SelfAssociationMakesOneLoopAndNoEdgeToOtherViews)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    PModel* c = NewClass("C");
    Model(Package, "Association", c, c);
    PView* first = Drop(diagramView, c, 0, 0)[1 - 1];
    const std::vector<PView*> made = Drop(diagramView, c, 300, 0);
    // The association is attached to C by both of its ends and C already has another view, yet the
    // drop makes only the new node and one loop on it.
    ASSERT_EQ(made.size(), 2u);
    auto* loop = dynamic_cast<PEdgeView*>(made[1]);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetTail(), made[0]);
    EXPECT_EQ(loop->GetHead(), made[0]);
    EXPECT_NE(first, made[0]);
}

TEST_F(DragDropTest, AssociationBetweenTwiceShownParticipantsMakesEveryPairOnce)
{
    PDiagramView* diagramView = Diagram(Package, "ClassDiagram");
    PModel* a = NewClass("A");
    PModel* b = NewClass("B");
    PModel* association = Model(Package, "Association", a, b);
    for (int x : { 0, 200 }) {
        Node(diagramView, a, x, 0);
        Node(diagramView, b, x, 300);
    }
    // Each class is shown twice, so there are 2 x 2 = 4 pairs to join. The second drop finds them
    // all joined and makes nothing.
    EXPECT_EQ(Drop(diagramView, association).size(), 4u);
    EXPECT_EQ(Drop(diagramView, association).size(), 0u);
    EXPECT_EQ(Engine.GetUndoCount(), 2) << "an empty drop is recorded too";
}

TEST_F(DragDropTest, ClassifiersBecomeObjectsAndRoles)
{
    PModel* c = NewClass("C");
    PDiagramView* sequence = Diagram(Package, "SequenceDiagram");
    const std::vector<PView*> objects = Drop(sequence, c);
    ASSERT_EQ(objects.size(), 1u);
    auto* object = dynamic_cast<PUMLObject*>(objects[0]->GetModel());
    ASSERT_NE(object, nullptr);
    // On a sequence diagram the class is shown through a new, unnamed object that has it as
    // classifier.
    EXPECT_EQ(object->GetClassifier(), c);
    EXPECT_EQ(object->GetName(), "");

    PDiagramView* roles = Diagram(c, "CollaborationRoleDiagram");
    const std::vector<PView*> made = Drop(roles, c);
    // The at call throws if the drop made no view, so the test fails cleanly instead of reading
    // past the end.
    auto* role = dynamic_cast<PUMLClassifierRole*>(made.at(0)->GetModel());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->GetBase(), c);
    const std::vector<PView*> again = Drop(roles, role);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->GetModel(), role) << "a role dropped shows itself";
}

TEST_F(DragDropTest, StateMachinesBecomeSubmachineStatesOrNothing)
{
    PModel* c = NewClass("C");
    PModel* machine = Model(c, "StateMachine");
    // The chart belongs to a second machine of the class, so the dropped machine is not the one
    // being drawn.
    PDiagramView* chart = Diagram(Model(c, "StateMachine"), "StatechartDiagram");
    const std::vector<PView*> made = Drop(chart, machine);
    ASSERT_EQ(made.size(), 1u);
    auto* state = dynamic_cast<PUMLSubmachineState*>(made[0]->GetModel());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetSubmachine(), machine);
    // A class diagram has no view for a state machine. Drop still expects the command to succeed,
    // only without views.
    EXPECT_TRUE(Drop(Diagram(Package, "ClassDiagram"), machine).empty());
}

} // namespace
