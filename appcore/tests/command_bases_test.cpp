/*
 * Drives two abstract command bases through small probe commands, checking which views they track
 * and what becomes of created elements over undo, redo and loss of history. The fixture gives
 * Package a class diagram that holds one node view of the package itself, and the tests build on
 * that. The size probe is called directly, while the creation probe makes and links its elements
 * in its constructor and is then run by the engine. Makers and callbacks write to locals of the
 * test, so they must not run after it ends.
 */
#include "appcore/commands/abstract_change_views_command.h"
#include "appcore/commands/abstract_create_elements_command.h"
#include "appcore/tests/command_fixture.h"
#include "framework/extensions/constraint.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_class_diagram.h"
#include "umlmodel/generated/uml_package.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A command whose only work is the size record.
class TSizesProbe : public PAbstractChangeViewsCommand {
public:
    void Reexecute() override { }
    void Unexecute() override { }

protected:
    // A protected destructor stops tests from putting a probe on the stack or deleting it, so they
    // hold it through PObjectPtr.
    ~TSizesProbe() override = default;
};

// Makes its elements with the maker while it is set up, as the create commands do.
class TCreateProbe : public PAbstractCreateElementsCommand {
public:
    using Maker = std::function<void(POrderedSet& models, POrderedSet& views)>;
    // The maker is called here and not kept, so a lambda passed in may safely capture its caller's
    // locals by reference. By the time the constructor returns, the elements are already linked
    // into the model.
    explicit TCreateProbe(const Maker& maker) { maker(Models(), Views()); }
    using PAbstractCommand::AddModelViews;

protected:
    ~TCreateProbe() override = default;
};

class CommandBasesTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        auto* diagram = New<PUMLClassDiagram>("UMLClassDiagram");
        diagram->SetName("ClassDiagram");
        Package->AddOwnedDiagram(diagram);
        DiagramView = New<PDiagramView>("DiagramView");
        diagram->SetDiagramView(DiagramView);
        // The size of 100 by 60 is the base for the widths and heights expected in the tests
        // below.
        PackageView = NewNode(10, 10, 100, 60);
        PackageView->SetModel(Package);
        DiagramView->AddOwnedView(PackageView);
    }

    // The new node has no owner yet: a test must add it to a diagram view or free it itself.
    PNodeView* NewNode(int left, int top, int width, int height)
    {
        auto* node = New<PNodeView>("NodeView");
        node->SetLeft(left);
        node->SetTop(top);
        node->SetWidth(width);
        node->SetHeight(height);
        return node;
    }
    // A class in the package with a view on the diagram; the package's view grows by 100.
    TCreateProbe* CreateClass(PUMLClass*& made, PNodeView*& view)
    {
        auto* command = new TCreateProbe([&](POrderedSet& models, POrderedSet& views) {
            made = NewClass("Made");
            // The constraint is not put in the models set, which lets a test tell the listed
            // elements from their closure.
            made->AddConstraint(New<PConstraint>("Constraint"));
            view = NewNode(200, 10, 80, 40);
            view->SetModel(made);
            DiagramView->AddOwnedView(view);
            models.Add(made);
            views.Add(view);
        });
        command->AddModelViews(Package);
        // The package view is already 200 wide when the command is run, the figure that the undo
        // log expects.
        PackageView->SetWidth(PackageView->GetWidth() + 100);
        return command;
    }

    PDiagramView* DiagramView = nullptr;
    PNodeView* PackageView = nullptr;
};

TEST_F(CommandBasesTest, AffectedViewsClimbToTheTopLevelNodeView)
{
    // The label sits under a view the diagram owns, while the floating node and its parent belong
    // to no diagram.
    PNodeView* label = NewNode(0, 0, 5, 5);
    PNodeView* floating = NewNode(0, 0, 5, 5);
    PNodeView* floatingParent = NewNode(0, 0, 5, 5);
    PackageView->AddSubView(label);
    floatingParent->AddSubView(floating);
    auto* probe = new TSizesProbe;
    PObjectPtr<TSizesProbe> owner(probe);
    probe->AddView(label);
    probe->AddView(floating);
    // Two added views give three entries, so adding a view can bring in a related one as well.
    EXPECT_EQ(probe->GetAffectedViews().GetCount(), 3);
    // Remembering sizes reduces the set to top-level node views of a diagram: the label is
    // replaced by the package view and the floating node drops out.
    probe->RememberSizes();
    ASSERT_EQ(probe->GetAffectedViews().GetCount(), 1);
    EXPECT_EQ(probe->GetAffectedViews().GetAt(0), PackageView);
    // Plain sub-views belong to whoever made them.
    FreeObject(label);
    FreeObject(floatingParent);
    FreeObject(floating);
}

TEST_F(CommandBasesTest, ModelWithoutViewsStandsForItsOwner)
{
    auto* probe = new TSizesProbe;
    PObjectPtr<TSizesProbe> owner(probe);
    auto* detached = New<PUMLClass>("UMLClass");
    probe->AddModelViews(detached);
    // A class without an owner or views contributes nothing. The next class also has no view but
    // lies in Package, so the package's view is taken for it.
    EXPECT_EQ(probe->GetAffectedViews().GetCount(), 0);
    probe->AddModelViews(NewClass("Viewless"));
    ASSERT_EQ(probe->GetAffectedViews().GetCount(), 1);
    EXPECT_EQ(probe->GetAffectedViews().GetAt(0), PackageView);
    FreeObject(detached);
}

TEST_F(CommandBasesTest, RestoreSizesForcesTheRecordedSize)
{
    auto* probe = new TSizesProbe;
    PObjectPtr<TSizesProbe> owner(probe);
    probe->AddView(PackageView);
    probe->RememberSizes();
    // One side is made larger and the other smaller than the recorded 100 by 60, and both must
    // come back.
    PackageView->SetWidth(300);
    PackageView->SetHeight(7);
    probe->RestoreSizes();
    EXPECT_EQ(PackageView->GetWidth(), 100);
    EXPECT_EQ(PackageView->GetHeight(), 60);
}

TEST_F(CommandBasesTest, UndoAndRedoOfACreationNotifyAroundTheWork)
{
    PUMLClass* made = nullptr;
    PNodeView* view = nullptr;
    TCreateProbe* command = CreateClass(made, view);
    std::vector<std::string> log;
    // The counts are those of the listed elements, one model and one view, without the constraint.
    command->OnElementsCreated = [&](PCommand*, POrderedSet& models, POrderedSet& views) {
        log.push_back("created " + std::to_string(models.GetCount()) + " " + std::to_string(views.GetCount())
            + (made->GetNamespace() == Package ? " linked" : " unlinked"));
    };
    // Called while the class is still linked, so a listener can still look at its place in the
    // model.
    command->OnElementsDeleting = [&](PCommand*, POrderedSet&, POrderedSet&) {
        log.push_back(std::string("deleting ") + (made->GetNamespace() == Package ? "linked" : "unlinked"));
    };
    // Called once the view has left the diagram. The package view still reads 200 here.
    command->OnElementsDeleted = [&](PCommand*) {
        log.push_back("deleted width " + std::to_string(PackageView->GetWidth())
            + (DiagramView->IndexOfOwnedView(view) < 0 ? " unlinked" : " linked"));
    };
    ASSERT_TRUE(Run(command));
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), "ClassDiagram");
    Engine.Redo();
    // Index 0 is the package view, so redo puts the made view back in its old place after it.
    EXPECT_EQ(DiagramView->GetOwnedViewAt(1), view);
    // The run and the redo both report a creation, and the undo gives one call before unlinking
    // and one after.
    const std::vector<std::string> expected { "created 1 1 linked", "deleting linked",
        "deleted width 200 unlinked", "created 1 1 linked" };
    EXPECT_EQ(log, expected);
}

TEST_F(CommandBasesTest, UndoneCreationLeavingTheHistoryFreesWhatItMade)
{
    PUMLClass* made = nullptr;
    PNodeView* view = nullptr;
    TCreateProbe* command = CreateClass(made, view);
    ASSERT_TRUE(Run(command));
    // The closure reaches owned parts, so it holds two models although the maker listed one.
    EXPECT_EQ(command->GetModelClosure().GetCount(), 2) << "the class and its constraint";
    // An edge that names the made view learns when the view is freed.
    auto* edge = New<PEdgeView>("EdgeView");
    // The edge serves as a probe for the view's lifetime: its tail becomes null when the view is
    // freed, so the test never has to touch a freed pointer.
    edge->SetTail(view);
    edge->SetHead(PackageView);
    DiagramView->AddOwnedView(edge);
    Engine.Undo();
    EXPECT_EQ(edge->GetTail(), view) << "an undo unlinks without freeing";
    // The creation is undone at this point, so its elements are linked nowhere and the command
    // leaving the history frees them.
    Engine.ClearHistory();
    EXPECT_EQ(edge->GetTail(), nullptr);
}

TEST_F(CommandBasesTest, CreationDroppedWhileExecutedKeepsWhatItMade)
{
    // With room for one command, the second run pushes the first out of the history while it is
    // still executed. Its class and view are then part of the model and must survive, unlike those
    // of an undone command.
    Engine.SetLimit(1);
    PUMLClass* made = nullptr;
    PNodeView* view = nullptr;
    ASSERT_TRUE(Run(CreateClass(made, view)));
    PUMLClass* second = nullptr;
    PNodeView* secondView = nullptr;
    ASSERT_TRUE(Run(CreateClass(second, secondView)));
    EXPECT_EQ(Engine.GetUndoCount(), 1);
    EXPECT_EQ(made->GetNamespace(), Package);
    EXPECT_EQ(view->GetOwnerDiagramView(), DiagramView);
}

TEST_F(CommandBasesTest, CreatedDiagramTakesItsDrawingIntoTheViewClosure)
{
    PNodeView* node = nullptr;
    PUMLClassDiagram* diagram = nullptr;
    // The maker lists the diagram alone and leaves the views set empty, so whatever the view
    // closure holds was found through the diagram.
    auto* command = new TCreateProbe([&](POrderedSet& models, POrderedSet&) {
        diagram = New<PUMLClassDiagram>("UMLClassDiagram");
        diagram->SetName("Second");
        Package->AddOwnedDiagram(diagram);
        auto* diagramView = New<PDiagramView>("DiagramView");
        diagram->SetDiagramView(diagramView);
        node = NewNode(0, 0, 10, 10);
        diagramView->AddOwnedView(node);
        models.Add(diagram);
    });
    ASSERT_TRUE(Run(command));
    // The two views are the diagram view and the node on it.
    EXPECT_EQ(command->GetViewClosure().GetCount(), 2);
    EXPECT_TRUE(command->GetViewClosure().Contains(node));
    // Fetched before the undo, since the diagram no longer gives its view afterwards.
    PDiagramView* diagramView = diagram->GetDiagramView();
    Engine.Undo();
    EXPECT_EQ(OwnedNames(Package), "ClassDiagram");
    // Undo takes the drawing apart as well: the node leaves the diagram view, and the diagram view
    // leaves the diagram. Redo must join the same objects again, not copies.
    EXPECT_EQ(diagramView->GetOwnedViewCount(), 0);
    EXPECT_EQ(diagram->GetDiagramView(), nullptr);
    Engine.Redo();
    EXPECT_EQ(OwnedNames(Package), "ClassDiagram Second");
    EXPECT_EQ(diagram->GetDiagramView(), diagramView);
    EXPECT_EQ(diagramView->GetOwnedViewAt(0), node);
    // Leaves the creation undone, so the second diagram is out of Package when the test ends.
    Engine.Undo();
}

} // namespace
