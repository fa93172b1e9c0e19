// The user deletes in the window while a script's group bracket is open: the script's cancel
// does not take the user's deletion back with its own work. It is refused, changing nothing,
// and the script's end makes both one step that the window's undo takes back whole.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_project.h"

#include <QApplication>
#include <QTest>

namespace {

// A client of another process, as the automation bridge numbers them.
constexpr uint64_t Script = 7;

} // namespace

TEST_F(MainControllerTest, AScriptsCancelDoesNotTakeBackTheUsersDeletion)
{
    ActivateShown();
    PModel* alpha = App->CreateModelWithName(App->GetProject(), "Class", "Alpha");
    // The user clicks the class in the explorer, which tells its choice a moment later.
    TModelExplorerPanel* panel = Form->GetModelExplorer();
    panel->ApplyQueued();
    TTreeViewEx* tree = panel->GetTreeView();
    panel->SelectElement(alpha);
    const QPoint node = tree->visualRect(tree->currentIndex()).center();
    const auto selected = [&](PModel* model) {
        return QTest::qWaitFor(
            [&] { return App->GetSelectedModelCount() == 1 && App->GetSelectedModelAt(0) == model; }, 5000);
    };
    panel->SelectElement(App->GetProject());
    ASSERT_TRUE(selected(App->GetProject()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node);
    ASSERT_TRUE(selected(alpha));
    {
        const TScopedCaller script(App, Script);
        App->BeginGroupAction();
        App->CreateModelWithName(App->GetProject(), "Class", "Made");
    }
    // Edit > 모델 삭제, by its keys.
    QTest::keyClick(Form.get(), Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(alpha->GetOwner(), nullptr) << "the user's deletion ran";

    {
        const TScopedCaller script(App, Script);
        try {
            App->CancelGroupAction();
            ADD_FAILURE() << "the cancel would take back the user's deletion";
        } catch (const EOthersChangesInGroup& refusal) {
            EXPECT_EQ(refusal.what(), Text(TMessageKey::ERR_OTHERS_CHANGES_IN_GROUP));
        }
        EXPECT_EQ(alpha->GetOwner(), nullptr) << "the deletion stays";
        EXPECT_NE(App->GetProject()->FindByName("Made"), nullptr) << "nothing taken back";
        EXPECT_TRUE(App->IsUpdating()) << "the bracket is still the script's";
        App->EndGroupAction();
    }
    QApplication::processEvents();
    EXPECT_FALSE(App->IsUpdating());
    PModelExplorer& explorer = Form->GetModelExplorer()->GetExplorer();
    EXPECT_EQ(explorer.FindTreeNode(alpha), nullptr);
    EXPECT_NE(explorer.FindTreeNode(App->GetProject()->FindByName("Made")), nullptr);
    EXPECT_TRUE(TakeMessages().empty());

    // Edit > 실행취소, by its keys: the script's class and the user's deletion together.
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(alpha->GetOwner(), App->GetProject());
    EXPECT_EQ(App->GetProject()->FindByName("Made"), nullptr);
    EXPECT_NE(explorer.FindTreeNode(alpha), nullptr);
}
