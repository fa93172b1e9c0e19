// An opened project reaches the inspector's pickers.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/selectors/element_selector_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_project.h"

TEST_F(MainControllerTest, AnOpenedProjectReachesTheInspectorsPickers)
{
    Activate();
    const PModelExplorer& picker = Form->GetInspector()->GetElementSelector()->GetExplorer()->GetExplorer();
    EXPECT_EQ(picker.GetProject(), App->GetProject());
    Messages.Answers.push_back(TModalResult::mrNo);
    App->NewProject({});
    ASSERT_NE(App->GetProject(), nullptr);
    EXPECT_EQ(picker.GetProject(), App->GetProject());
}
