/*
 * Tests the selection that App keeps and the commands that act on it: delete, restyle, align, move
 * and lay out. The fixture shows two associated classes on a diagram and makes that diagram
 * active. A test then selects views or models, runs a command, and reads back events, undo counts,
 * owners or positions. Comparing undo counts shows both that a command with nothing to do leaves
 * no step and that one command on several elements leaves a single one.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/tests/application_fixture.h"
#include "framework/model/document.h"
#include "framework/model/model_exceptions.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

using Strings = std::vector<std::string>;

class ApplicationSelectionTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        C = CreateClass("C");
        D = CreateClass("D");
        Create(Project, "Association", C, D);
        Diagram = ShowOnDiagram(Project, { C, D });
        // The three indexes rely on the order in which the diagram holds its views: C, D, then the
        // edge of the association, which was not asked for by name. Another order would make a
        // cast give null and stop the test at the assertion.
        CView = dynamic_cast<PNodeView*>(Diagram->GetOwnedViewAt(0));
        DView = dynamic_cast<PNodeView*>(Diagram->GetOwnedViewAt(1));
        Edge = dynamic_cast<PEdgeView*>(Diagram->GetOwnedViewAt(2));
        ASSERT_TRUE(CView && DView && Edge);
        App->SetActiveDiagram(Diagram);
        // Throws away the events raised while building, so that a test's first TakeEvents returns
        // its own events alone.
        TakeEvents();
    }

    PUMLClass* C = nullptr;
    PUMLClass* D = nullptr;
    PDiagramView* Diagram = nullptr;
    PNodeView* CView = nullptr;
    PNodeView* DView = nullptr;
    PEdgeView* Edge = nullptr;
};

TEST_F(ApplicationSelectionTest, SelectionEventsKeepTheSelectedElements)
{
    App->SelectView(CView);
    App->SelectAdditionalView(Edge);
    // Each selecting call raises its own event, even when it only adds to the selection.
    EXPECT_EQ(TakeEvents(), (Strings { "SelectionChanged", "SelectionChanged" }));
    ASSERT_EQ(App->GetEventArgViewCount(), 2);
    EXPECT_EQ(App->GetEventArgViewAt(0), CView);
    EXPECT_EQ(App->GetEventArgViewAt(1), Edge);
    EXPECT_EQ(App->GetEventArgModelAt(0), C);
    EXPECT_EQ(App->GetSelectedViewCount(), 2);
    // With its diagram gone from the front, what its views gave leaves the selection.
    App->SetActiveDiagram(nullptr);
    EXPECT_EQ(TakeEvents(), (Strings { "ActiveDiagramChanged", "SelectionChanged" }));
    EXPECT_EQ(App->GetSelectedModelCount(), 0);
    EXPECT_THROW(App->GetSelectedViewAt(0), ERangeError);
}

TEST_F(ApplicationSelectionTest, SelectedModelsGoInOneStep)
{
    App->SelectModel(C);
    App->SelectAdditionalModel(D);
    const int steps = UndoCount();
    App->DeleteSelectedModels();
    // Two models go but the count rises by one, so the single Undo below brings back both class
    // views and the edge.
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(App->GetSelectedModelCount(), 0);
    EXPECT_EQ(C->GetOwner(), nullptr);
    EXPECT_EQ(D->GetOwner(), nullptr);
    EXPECT_EQ(Diagram->GetOwnedViewCount(), 0);
    App->Undo();
    EXPECT_EQ(Diagram->GetOwnedViewCount(), 3);
}

TEST_F(ApplicationSelectionTest, SelectedViewsGoAndSubViewsAloneAreRefused)
{
    PView* label = nullptr;
    // Stops at the first selectable sub-view, since a label that is set ends the loop.
    for (int i = 0; i < Edge->GetSubViewCount() && !label; ++i)
        if (Edge->GetSubViewAt(i)->GetSelectable())
            label = Edge->GetSubViewAt(i);
    ASSERT_NE(label, nullptr);
    App->SelectView(label);
    ASSERT_EQ(App->GetSelectedViewCount(), 1);
    EXPECT_THROW(App->DeleteSelectedViews(), EUndeletableElement);
    EXPECT_EQ(App->GetSelectedViewCount(), 0) << "cleared before the check";
    App->SelectView(DView);
    App->DeleteSelectedViews();
    // Of three views DView was deleted and the edge went along, which leaves CView. The next line
    // shows that deleting a view does not delete its model.
    EXPECT_EQ(Diagram->GetOwnedViewCount(), 1) << "the edge went with its end";
    EXPECT_EQ(D->GetOwner(), Project);

    // A selected view brings its model into the selection.
    App->SelectView(CView);
    App->SelectAdditionalModel(D);
    App->DeleteSelectedModelsAndViews();
    EXPECT_EQ(Diagram->GetOwnedViewCount(), 0);
    EXPECT_EQ(D->GetOwner(), nullptr);
    EXPECT_EQ(C->GetOwner(), nullptr);
}

TEST_F(ApplicationSelectionTest, SelectedViewsChangeWhereTheyDiffer)
{
    App->SelectView(CView);
    App->SelectAdditionalView(DView);
    const int steps = UndoCount();
    App->SetSelectedLineStyle(lsRectilinear);
    EXPECT_EQ(UndoCount(), steps) << "no edge selected";
    // Every value set here is read from CView, and the unchanged count shows that DView has the
    // same ones. A step is recorded only when some selected view would change.
    App->SetSelectedFillColor(StringToColor(CView->MOF_GetAttribute("FillColor")));
    App->SetSelectedFontFace(CView->MOF_GetAttribute("FontFace"));
    App->SetSelectedFontSize(std::stoi(CView->MOF_GetAttribute("FontSize")));
    App->SetSelectedViewsAttribute("FillColor", CView->MOF_GetAttribute("FillColor"));
    EXPECT_EQ(UndoCount(), steps);

    App->SetSelectedFillColor(clYellow);
    App->SetSelectedFontSize(12);
    // One step for the colour and one for the size, although each changes two views.
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_EQ(DView->MOF_GetAttribute("FillColor"), ColorToString(clYellow));
    EXPECT_EQ(CView->MOF_GetAttribute("FontSize"), "12");
    // With an edge among the selected views the line style now has something to change, and the
    // count reaches steps + 3.
    App->SelectAdditionalView(Edge);
    App->SetSelectedLineStyle(lsRectilinear);
    EXPECT_EQ(UndoCount(), steps + 3);
    EXPECT_EQ(Edge->GetLineStyle(), lsRectilinear);
}

TEST_F(ApplicationSelectionTest, AlignAndMoveTheSelectedNodes)
{
    App->ResizeNode(DView, 300, 150, 400, 250);
    App->SelectView(CView);
    App->SelectAdditionalView(DView);
    // The edge stays selected to show that aligning and moving work with one among the nodes.
    App->SelectAdditionalView(Edge);
    App->AlignTop();
    EXPECT_EQ(DView->GetTop(), CView->GetTop());
    const int left = CView->GetLeft();
    App->MoveSelectedViews(10, 0);
    EXPECT_EQ(CView->GetLeft(), left + 10);
    App->Undo();
    EXPECT_EQ(CView->GetLeft(), left);
}

TEST_F(ApplicationSelectionTest, LayoutOfTheActiveDiagramIsChecked)
{
    const int steps = UndoCount();
    App->SetActiveDiagram(nullptr);
    App->LayoutActiveDiagram();
    // No active diagram means a quiet return, while the read-only document below makes the same
    // call throw. Neither adds a step, so the last count is just steps + 1.
    EXPECT_EQ(UndoCount(), steps);
    App->SetActiveDiagram(Diagram);
    Project->GetDocument()->SetReadOnly(true);
    EXPECT_THROW(App->LayoutActiveDiagram(), EReadOnlyDocument);
    Project->GetDocument()->SetReadOnly(false);
    App->LayoutActiveDiagram();
    EXPECT_EQ(UndoCount(), steps + 1);
}

TEST_F(ApplicationSelectionTest, NestedViewsMoveOnce)
{
    auto* package = static_cast<PUMLPackage*>(Create(Project, "Package"));
    PUMLClass* inner = CreateClass("Inner", package);
    PNodeView* packageView = dynamic_cast<PNodeView*>(App->CreateViewOf(Diagram, package, 500, 0));
    ASSERT_NE(packageView, nullptr);
    App->ResizeNode(packageView, 500, 0, 800, 300);
    PNodeView* innerView = dynamic_cast<PNodeView*>(App->CreateViewOf(Diagram, inner, 550, 60));
    ASSERT_NE(innerView, nullptr);
    // Sets the nesting directly on the view, so the test does not depend on how App places a new
    // view.
    innerView->SetContainerView(packageView);
    App->SelectView(packageView);
    App->SelectAdditionalView(innerView);
    const int left = innerView->GetLeft();
    App->MoveSelectedViews(20, 0);
    // Both views are selected, so a plain loop over them would shift the inner one by 20 with its
    // container and by 20 again by itself, 40 in all.
    EXPECT_EQ(innerView->GetLeft(), left + 20) << "moved with its container, once";
    EXPECT_EQ(packageView->GetLeft(), 520);
}

} // namespace
