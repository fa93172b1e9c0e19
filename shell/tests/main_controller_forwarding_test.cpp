// What the diagram editors, the model explorer and the inspector report becomes one operation
// of the application object, inside the guard that shows a refusal and goes on.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/handlers/action_processor.h"
#include "framework/extensions/constraint.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "panels/explorer/browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

#include <QCoreApplication>
#include <functional>

namespace {

// On the active class diagram: classes A, B and C with their views, an association from A to
// B, A with the attributes x and y, two constraints, two attachments and a tagged value; a package P; the
// standard profile included; A's view selected.
class ForwardingTest : public MainControllerTest {
public:
    using MainControllerTest::App;

protected:
    // The order matters: the window is activated before anything is drawn, the profile is included
    // before the tagged value that names it, and the class views exist before the association that
    // joins them.
    void SetUp() override
    {
        MainControllerTest::SetUp();
        ActivateShown();
        App->IncludeProfile("UMLStandard");
        Diagram = ActiveClassDiagram();
        AView = dynamic_cast<PNodeView*>(PlaceClass(Diagram, 40, 40));
        BView = dynamic_cast<PNodeView*>(PlaceClass(Diagram, 400, 40));
        CView = dynamic_cast<PNodeView*>(PlaceClass(Diagram, 40, 400));
        // A cast to the wrong kind of view gives null, and the lines below dereference all three.
        // The assertion leaves SetUp before that can happen.
        ASSERT_TRUE(AView && BView && CView);
        A = dynamic_cast<PUMLClass*>(AView->GetModel());
        B = BView->GetModel();
        // Drawn from the middle of one class to the middle of the other, so each end falls inside
        // its view whatever size the class was given.
        Edge = dynamic_cast<PEdgeView*>(App->CreateElement(
            Diagram, Middle(AView).x, Middle(AView).y, Middle(BView).x, Middle(BView).y, "Association", 0));
        ASSERT_NE(Edge, nullptr);
        X = App->CreateModel(A, "Attribute", 0, nullptr, nullptr, -1, nullptr);
        Y = App->CreateModel(A, "Attribute", 0, nullptr, nullptr, -1, nullptr);
        App->AddConstraint(A, "first", "a > 0");
        App->AddConstraint(A, "second", "b > 0");
        App->AddAttachment(A, "first.txt");
        App->AddAttachment(A, "second.txt");
        App->SetTaggedValue(A, "UMLStandard", "Default", "semantics", "set");
        Package = App->CreateModel(App->GetProject(), "Package", 0, nullptr, nullptr, -1, nullptr);
        // Some rows name no element and act on the selection, such as moving the selected views.
        // They need A's view selected here and again after every row.
        App->SelectView(AView);
        // Drops messages left from building the scene, which would otherwise be counted for the
        // first row.
        TakeMessages();
    }

public:
    // Halves are cut by integer division: left 40 and width 101 give 40 + 50 = 90.
    static TPoint Middle(const PNodeView* view)
    {
        return { view->GetLeft() + view->GetWidth() / 2, view->GetTop() + view->GetHeight() / 2 };
    }
    // The tests measure a change by this count: unchanged after a refusal or an empty request,
    // higher after a change that went through.
    int UndoCount() const { return App->GetCommandExecutor().GetEngine().GetUndoCount(); }
    TBrowserFrame& Explorer() const { return *Form->GetBrowser(); }
    TInspectorFrame& Inspector() const { return *Form->GetInspector(); }
    PActionProcessor& Editor() const { return Form->GetActionProcessor(); }
    // Looked up by index at each call and not kept, because rows and their undo delete, move and
    // restore constraints in between.
    PConstraint* Constraint(int index) const { return A->GetConstraintAt(index); }

    // The scene is public because the rows' lambdas reach it through a ForwardingTest reference,
    // and C++ gives a derived test no access to protected members that way.
    PDiagramView* Diagram = nullptr;
    PNodeView* AView = nullptr;
    PNodeView* BView = nullptr;
    PNodeView* CView = nullptr;
    PEdgeView* Edge = nullptr;
    PUMLClass* A = nullptr;
    PModel* B = nullptr;
    PModel* X = nullptr;
    PModel* Y = nullptr;
    PModel* Package = nullptr;
};

// Event is the label printed when a check fails. Raise calls the panel's handler just as the panel
// would. The test of changes calls it twice for each row, so it must be repeatable and take its
// elements from the scene at the time of the call.
struct TChangeRow {
    const char* Event;
    std::function<void(ForwardingTest&)> Raise;
};

} // namespace

// Each change is one undo step; refused (the project cannot be written), it is shown in one
// error box and the window goes on.
TEST_F(ForwardingTest, ChangesReachTheirOperationAndARefusalIsShownOnce)
{
    using T = ForwardingTest;
    // Each row must really change something, or no undo step would appear. So Y, the second
    // attribute, moves from index 1 to 0, as do the second constraint and the second attachment,
    // and names and values differ from those set in SetUp.
    const TChangeRow rows[] = {
        { "editor: create element",
            [](T& t) { t.Editor().OnCreateElement("Class", 0, 700, 300, 700, 300); } },
        { "editor: move view", [](T& t) { t.Editor().OnMoveView(t.AView, 10, 10); } },
        { "editor: move selected views", [](T& t) { t.Editor().OnMoveSelectedViews(10, 0); } },
        { "editor: resize node",
            [](T& t) {
                // The last two arguments are the right and bottom edges, not a size. The top left
                // corner stays, and the node becomes 250 wide and 180 high.
                t.Editor().OnResizeNode(t.AView, t.AView->GetLeft(), t.AView->GetTop(),
                    t.AView->GetLeft() + 250, t.AView->GetTop() + 180);
            } },
        { "editor: reshape edge",
            [](T& t) {
                PPoints points = t.Edge->GetPoints();
                // Index 1 puts the bend right after the first point, so both ends of the line stay
                // where they were.
                points.Insert(1, { 200, 300 });
                t.Editor().OnReshapeEdge(t.Edge, points);
            } },
        { "editor: reconnect edge",
            [](T& t) {
                // The new path runs from A to C, while the association was drawn from A to B. Its
                // last point lies inside the view passed as the new end.
                PPoints points;
                points.Add(Middle(t.AView));
                points.Add(Middle(t.CView));
                t.Editor().OnReconnectEdge(t.Edge, points, t.CView, false);
            } },
        { "explorer: rename", [](T& t) { t.Explorer().OnElementRename(t.Explorer(), t.A, "Renamed"); } },
        { "explorer: attribute",
            [](T& t) { t.Explorer().OnElementAttributeChange(t.Explorer(), t.A, "IsAbstract", "True"); } },
        { "explorer: relocate", [](T& t) { t.Explorer().OnElementRelocate(t.A, t.Package); } },
        { "explorer: move among siblings",
            [](T& t) { t.Explorer().OnElementMove(t.Explorer(), t.A, t.Y, "Attributes", 0); } },
        { "inspector: name", [](T& t) { t.Inspector().OnNameChange(t.Inspector(), t.A, "Renamed"); } },
        { "inspector: attribute",
            [](T& t) { t.Inspector().OnAttributeChange(t.Inspector(), t.A, "IsAbstract", "True"); } },
        { "inspector: attribute of the selection",
            [](T& t) {
                // The set is empty, yet the row must leave an undo step, so the change has to come
                // from the current selection, A's view.
                t.Inspector().OnElementsAttributeChange(t.Inspector(), POrderedSet(), "IsAbstract", "True");
            } },
        { "inspector: reference",
            [](T& t) { t.Inspector().OnReferenceChange(t.Inspector(), t.X, "Type_", t.B); } },
        { "inspector: type",
            [](T& t) {
                // The type is given both as text and as the classifier itself. B is kept as a
                // plain PModel, hence the cast.
                t.Inspector().OnTypeChange(
                    t.Inspector(), t.X, "Type", "B", dynamic_cast<PUMLClassifier*>(t.B));
            } },
        { "inspector: stereotype",
            [](T& t) {
                // As with the attribute of the selection, the empty set leaves A's selected view
                // as the target.
                t.Inspector().OnStereotypeChange(t.Inspector(), POrderedSet(), "UMLStandard", "entity");
            } },
        { "inspector: new collection item",
            [](T& t) {
                t.Inspector().OnCreateCollectionItem(t.Inspector(), t.A, "Attributes", "Attribute", 0);
            } },
        { "inspector: delete element",
            [](T& t) { t.Inspector().OnDeleteElement(t.Inspector(), t.A, "Attributes", t.X); } },
        { "inspector: move collection item",
            [](T& t) { t.Inspector().OnMoveCollectionItem(t.Inspector(), t.A, "Attributes", t.Y, 0); } },
        { "inspector: add constraint",
            [](T& t) { t.Inspector().OnAddConstraint(t.Inspector(), t.A, "third", "c > 0"); } },
        { "inspector: delete constraint",
            [](T& t) { t.Inspector().OnDeleteConstraint(t.Inspector(), t.A, t.Constraint(0)); } },
        { "inspector: change constraint",
            [](T& t) {
                // The name stays "first" and only the expression changes, from "a > 0" to "a > 1".
                t.Inspector().OnChangeConstraint(t.Inspector(), t.A, t.Constraint(0), "first", "a > 1");
            } },
        { "inspector: move constraint",
            [](T& t) { t.Inspector().OnMoveConstraint(t.Inspector(), t.A, t.Constraint(1), 0); } },
        { "inspector: tagged value",
            [](T& t) {
                t.Inspector().OnTaggedValueChange(
                    t.Inspector(), t.A, "UMLStandard", "Default", "location", "here");
            } },
        { "inspector: tagged value to its default",
            [](T& t) {
                // SetUp gave "semantics" a value for this row. Without it there would be nothing
                // to set back and no undo step.
                t.Inspector().OnTaggedValueDefault(t.Inspector(), t.A, "UMLStandard", "Default", "semantics");
            } },
        { "inspector: add attachment",
            [](T& t) { t.Inspector().OnAddAttachment(t.Inspector(), t.A, "third.txt"); } },
        { "inspector: delete attachment",
            [](T& t) { t.Inspector().OnDeleteAttachment(t.Inspector(), t.A, 0); } },
        { "inspector: change attachment",
            [](T& t) { t.Inspector().OnChangeAttachment(t.Inspector(), t.A, 0, "other.txt"); } },
        { "inspector: move attachment",
            [](T& t) { t.Inspector().OnMoveAttachment(t.Inspector(), t.A, 1, 0); } },
        { "inspector: documentation",
            [](T& t) { t.Inspector().OnDocumentationChange(t.Inspector(), t.A, "What A is for."); } },
    };
    PUMLProjectDocument* project = App->GetProjectDocument();
    for (const TChangeRow& row : rows) {
        // Taken before the refused attempt, so one number serves both halves: the count must still
        // equal it after the refusal and exceed it after the change.
        const int steps = UndoCount();
        // A read-only project makes the operation refuse. It is made writable again straight after
        // the call, so the second attempt meets the same scene without the obstacle.
        project->SetReadOnly(true);
        EXPECT_NO_THROW(row.Raise(*this)) << row.Event;
        project->SetReadOnly(false);
        // Reading the messages also empties the list, so the check after the second attempt sees
        // only what that attempt showed.
        EXPECT_EQ(TakeMessages().size(), 1u) << row.Event;
        EXPECT_EQ(UndoCount(), steps) << row.Event;

        EXPECT_NO_THROW(row.Raise(*this)) << row.Event;
        EXPECT_EQ(TakeMessages(), std::vector<std::string> {}) << row.Event;
        // The row passes with one step or more, and the loop below takes back as many as there
        // were: from 12 steps to 13 it undoes once, to 14 twice.
        EXPECT_GT(UndoCount(), steps) << row.Event;
        // Back to the scene for the next row.
        while (UndoCount() > steps) {
            App->Undo();
        }
        // The change and its undo may leave another selection, for example a newly created
        // element. Clearing it first makes A's view the only one selected for the next row.
        App->DeselectAll();
        App->SelectView(AView);
    }
}

// A request without the element it is about does nothing and says nothing.
TEST_F(ForwardingTest, RequestsWithoutTheirElementDoNothing)
{
    using T = ForwardingTest;
    // Most rows pass null for the element, with the other arguments filled in as usual, so that
    // only the missing element can be what stops the request.
    const TChangeRow rows[] = {
        { "editor: select view", [](T& t) { t.Editor().OnSelectView(nullptr); } },
        { "editor: deselect view", [](T& t) { t.Editor().OnDeselectView(nullptr); } },
        { "editor: select additional view", [](T& t) { t.Editor().OnSelectAdditionalView(nullptr); } },
        { "editor: move view", [](T& t) { t.Editor().OnMoveView(nullptr, 10, 10); } },
        { "editor: move view into", [](T& t) { t.Editor().OnMoveViewInto(nullptr, 10, 10, t.CView); } },
        { "editor: move label", [](T& t) { t.Editor().OnMoveParasiticView(nullptr, 1.0, 10.0); } },
        { "editor: resize node", [](T& t) { t.Editor().OnResizeNode(nullptr, 0, 0, 100, 100); } },
        { "editor: reshape edge", [](T& t) { t.Editor().OnReshapeEdge(nullptr, PPoints()); } },
        { "editor: reconnect edge",
            [](T& t) { t.Editor().OnReconnectEdge(nullptr, PPoints(), t.CView, false); } },
        { "explorer: open diagram", [](T& t) { t.Explorer().OnDiagramOpen(t.Explorer(), nullptr); } },
        // Constraints and tagged values need an element that can carry them.
        { "inspector: constraint of a diagram",
            [](T& t) {
                // The diagram's model is a real element and not null, so this row tests its kind,
                // not its absence.
                t.Inspector().OnAddConstraint(t.Inspector(), t.Diagram->GetDiagram(), "first", "a > 0");
            } },
        { "inspector: tagged value of a diagram",
            [](T& t) {
                t.Inspector().OnTaggedValueChange(
                    t.Inspector(), t.Diagram->GetDiagram(), "UMLStandard", "Default", "location", "x");
            } },
    };
    for (const TChangeRow& row : rows) {
        const int steps = UndoCount();
        // Selecting leaves no undo step, so the undo count alone would miss a null request that
        // clears the selection. The number of selected views has to stay the same as well.
        const int selected = App->GetSelectedViewCount();
        EXPECT_NO_THROW(row.Raise(*this)) << row.Event;
        EXPECT_EQ(TakeMessages(), std::vector<std::string> {}) << row.Event;
        EXPECT_EQ(UndoCount(), steps) << row.Event;
        EXPECT_EQ(App->GetSelectedViewCount(), selected) << row.Event;
    }
}

// The steps build on one another: each starts from the selection the last one left, beginning with
// A's view from SetUp. The counts hold only in this order.
TEST_F(ForwardingTest, SelectionsFromEveryPanelReachTheApplication)
{
    // Adds to the selection, so A and B make 2. Deselecting A below then leaves B alone.
    Editor().OnSelectAdditionalView(BView);
    EXPECT_EQ(App->GetSelectedViewCount(), 2);
    Editor().OnDeselectView(AView);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
    // The area is large enough to take in the whole scene, the three classes and the association,
    // so the count must match all views the diagram owns.
    Editor().OnSelectArea(0, 0, 2000, 2000);
    EXPECT_EQ(App->GetSelectedViewCount(), Diagram->GetOwnedViewCount());
    // A plain select replaces the selection: everything on the diagram was selected, and only C
    // remains.
    Editor().OnSelectView(CView);
    EXPECT_EQ(App->GetSelectedViewCount(), 1);
    // The package was created as a model without a view on the diagram, so the check goes by
    // selected models and not by views.
    Explorer().OnElementSelect(Explorer(), Package);
    ASSERT_EQ(App->GetSelectedModelCount(), 1);
    EXPECT_EQ(App->GetSelectedModelAt(0), Package);
    // A is only the owner of the collection. The item X is what has to become the selection.
    Inspector().OnSelectElement(Inspector(), A, "Attributes", X);
    ASSERT_EQ(App->GetSelectedModelCount(), 1);
    EXPECT_EQ(App->GetSelectedModelAt(0), X);
    // While a name is edited in the explorer, the general edit commands wait.
    ASSERT_TRUE(App->CanUndo());
    // With something to undo and an active window, neither can be the reason for a disabled Undo
    // below, which leaves only the name being edited.
    ASSERT_TRUE(Form->IsActive());
    // Ending an edit that never began brings the commands to their idle state, so Undo is known to
    // be enabled before the edit starts.
    Explorer().OnLabelEditEnd(Explorer(), nullptr);
    ASSERT_TRUE(Enabled("EditUndo"));
    Explorer().OnLabelEditBegin(Explorer());
    EXPECT_FALSE(Enabled("EditUndo"));
    Explorer().OnLabelEditEnd(Explorer(), nullptr);
    EXPECT_TRUE(Enabled("EditUndo"));
}

// The text "<<entity>> Shop" is split in two: the part in the brackets becomes the stereotype
// "entity", and the rest, without the blank between them, becomes the name "Shop".
TEST_F(ForwardingTest, AUMLElementRenamedInTheExplorerMayCarryAStereotype)
{
    Explorer().OnElementRename(Explorer(), A, "<<entity>> Shop");
    EXPECT_EQ(A->GetName(), "Shop");
    EXPECT_EQ(A->GetStereotypeName(), "entity");
    // A diagram is no UML element: the whole text is its name.
    PModel* diagram = Diagram->GetDiagram();
    // The same handler gets the same form of text, so only the kind of element decides whether it
    // is split.
    Explorer().OnElementRename(Explorer(), diagram, "<<entity>> Overview");
    EXPECT_EQ(diagram->GetName(), "<<entity>> Overview");
}
