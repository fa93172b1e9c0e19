// The window follows the application object's events: pickers, status bar and selection.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/handlers/action_processor.h"
#include "framework/model/meta_class.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/selectors/element_selector_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_project.h"

// The picker is one reference taken before the project changes, so the second comparison shows
// that the same explorer object moved on to the new project.
TEST_F(MainControllerTest, AnOpenedProjectReachesTheInspectorsPickers)
{
    Activate();
    const PModelExplorer& picker = Form->GetInspector()->GetElementSelector()->GetExplorer()->GetExplorer();
    EXPECT_EQ(picker.GetProject(), App->GetProject());
    // Queued before NewProject, so that a question box raised on the way finds its answer, No.
    Messages.Answers.push_back(TModalResult::mrNo);
    App->NewProject({});
    // Two null pointers would also compare equal, so the project has to exist before the
    // comparison says anything.
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_EQ(picker.GetProject(), App->GetProject());
}

// The first rename gives a known text to come back to. The undo then takes back only the second
// rename, from "After" to "Before", and the status bar must read as it did in between.
TEST_F(MainControllerTest, ARenameAndItsUndoReachTheStatusBarAtOnce)
{
    Activate();
    PModel* package = App->CreateModel(App->GetProject(), "Package", 0, nullptr, nullptr, -1, nullptr);
    App->SelectModel(package);
    App->RenameModel(package, "Before");
    const std::string before = Form->GetStatusText();
    EXPECT_EQ(before, "(UMLPackage) " + package->GetPathname());
    App->RenameModel(package, "After");
    // The comparison with the path name would also hold if both were stale, so the new name is
    // looked for on its own.
    EXPECT_NE(Form->GetStatusText().find("After"), std::string::npos) << Form->GetStatusText();
    EXPECT_EQ(Form->GetStatusText(), "(UMLPackage) " + package->GetPathname());
    // Undo runs by its menu item's name through the controller, the way a user reaches it, and not
    // by a direct call on the application object.
    Main->RunItemCommand("EditUndo");
    EXPECT_EQ(Form->GetStatusText(), before);
}

TEST_F(MainControllerTest, ADrawnLineBecomesTheSelectionThoughTheExplorerHidesItsKind)
{
    ActivateShown();
    PDiagramView* diagram = ActiveClassDiagram();
    PView* from = PlaceClass(diagram, 40, 40);
    PlaceClass(diagram, 400, 40);
    App->SelectView(from);
    // Both ends lie 20 to the right of and 20 below the points where the classes were placed: (60,
    // 60) for the one at (40, 40) and (420, 60) for the one at (400, 40).
    Form->GetActionProcessor().OnCreateElement("Association", 0, 60, 60, 420, 60);
    ASSERT_EQ(diagram->GetOwnedViewCount(), 3);
    // The two classes took indexes 0 and 1, so the line drawn last is at 2.
    PView* edge = diagram->GetOwnedViewAt(2);
    const PModel* association = edge->GetModel();
    ASSERT_NE(association, nullptr);
    // This is the condition of the case: with no tree node for the association, the selection
    // checked below cannot rest on a node in the explorer.
    EXPECT_EQ(Form->GetModelExplorer()->GetExplorer().FindTreeNode(association), nullptr);
    ASSERT_EQ(App->GetSelectedModelCount(), 1);
    EXPECT_EQ(App->GetSelectedModelAt(0), association);
    ASSERT_EQ(App->GetSelectedViewCount(), 1);
    EXPECT_EQ(App->GetSelectedViewAt(0), edge);
    // The quick dialog after a creation still finds the new view as the event's only one.
    ASSERT_EQ(App->GetEventArgViewCount(), 1);
    EXPECT_EQ(App->GetEventArgViewAt(0), edge);
    ASSERT_EQ(Form->GetInspector()->GetInspectedCount(), 1);
    EXPECT_EQ(Form->GetInspector()->GetInspectedAt(0), association);
}
