// The explorer tells the user's click 50 ms late, and a script's bracket holds the window back
// meanwhile: whatever the order of the click, its report and the script's deletion, undo or
// redo, nothing in the window selects or reads an element the bracket took out of the model,
// neither during the bracket (the window's activation updates the menus and the status bar)
// nor after it.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "framework/model/model.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_project.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A client of another process, as the automation bridge numbers them.
constexpr uint64_t Script = 7;

struct TLateCase {
    const char* Name;
    bool Group;
    // Whether the explorer's report comes before the script's first step.
    bool ReportFirst;
    // The script's steps inside its bracket, before and after the report.
    std::function<void(PMorvaneApplication&, PModel* design, PModel* beta)> Before;
    std::function<void(PMorvaneApplication&, PModel* design, PModel* beta)> After;
};

bool InModel(const PModel* model)
{
    return model && model->GetMetaClass();
}

} // namespace

TEST_F(MainControllerTest, TheExplorersLateReportNeverSelectsWhatABracketTookOut)
{
    const auto deleteBeta = [](PMorvaneApplication& app, PModel*, PModel* beta) { app.DeleteModel(beta); };
    const auto deleteDesign
        = [](PMorvaneApplication& app, PModel* design, PModel*) { app.DeleteModel(design); };
    const auto undo = [](PMorvaneApplication& app, PModel*, PModel*) { app.Undo(); };
    const auto redo = [](PMorvaneApplication& app, PModel*, PModel*) { app.Redo(); };
    const auto nothing = [](PMorvaneApplication&, PModel*, PModel*) {};
    const TLateCase cases[] = {
        { "deleted, then reported", false, false, deleteBeta, nothing },
        { "owner deleted in a group, then reported", true, false, deleteDesign, nothing },
        { "reported, then its owner deleted in a group", true, true, nothing, deleteDesign },
        { "reported, then the selection deleted in a group", true, true, nothing,
            [](PMorvaneApplication& app, PModel*, PModel*) { app.DeleteSelectedModels(); } },
        { "reported, then its creation undone", false, true, nothing, undo },
        { "deleted and undone, reported, redone", false, false,
            [](PMorvaneApplication& app, PModel*, PModel* beta) {
                app.DeleteModel(beta);
                app.Undo();
            },
            redo },
    };
    ActivateShown();
    TModelExplorerPanel* panel = Form->GetModelExplorer();
    TTreeViewEx* tree = panel->GetTreeView();
    PModelExplorer& explorer = panel->GetExplorer();
    QWidget elsewhere;
    for (const TLateCase& test : cases) {
        SCOPED_TRACE(test.Name);
        PModel* design = App->CreateModelWithName(App->GetProject(), "Model", "Design");
        App->CreateModelWithName(design, "Class", "Alpha");
        PModel* beta = App->CreateModelWithName(design, "Class", "Beta");
        panel->ApplyQueued();
        panel->SelectElement(beta);
        const QPoint node = tree->visualRect(tree->currentIndex()).center();
        panel->SelectElement(App->GetProject());
        ASSERT_TRUE(QTest::qWaitFor([&] { return App->GetSelectedModelAt(0) == App->GetProject(); }, 5000));
        // The user clicks Beta; the tree's report waits on its timer.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node);
        QTimer* report = nullptr;
        for (QTimer* timer : tree->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (timer->isSingleShot() && timer->isActive())
                report = timer;
        ASSERT_NE(report, nullptr);
        const auto reportCame
            = [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return !report->isActive(); }, 5000)); };
        if (test.ReportFirst) {
            reportCame();
            ASSERT_EQ(App->GetSelectedModelAt(0), beta);
        }
        {
            const TScopedCaller script(App, Script);
            test.Group ? App->BeginGroupAction() : App->BeginUpdate();
            test.Before(*App, design, beta);
        }
        if (!test.ReportFirst)
            reportCame();
        {
            const TScopedCaller script(App, Script);
            test.After(*App, design, beta);
        }
        ASSERT_FALSE(InModel(beta)) << "the bracket took Beta out";
        EXPECT_EQ(App->GetSelectedModelCount(), 0) << "the user chose Beta, which is gone";
        // The user goes to another window and back while the bracket is open.
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        EXPECT_EQ(Form->GetStatusText().find("Beta"), std::string::npos);
        // And minimises the window and restores it: the documents' states are read anew.
        Form->showMinimized();
        Form->showNormal();
        QApplication::processEvents();
        TInspectorFrame& inspector = *Form->GetInspector();
        for (int index = 0; index < inspector.GetInspectedCount(); ++index)
            EXPECT_NE(inspector.GetInspectedAt(index)->GetMetaClass(), nullptr);
        EXPECT_FALSE(inspector.GetSelectionText()->text().contains(QStringLiteral("Beta")));
        {
            const TScopedCaller script(App, Script);
            test.Group ? App->EndGroupAction() : App->EndUpdate(false, true);
        }
        QApplication::processEvents();
        ASSERT_FALSE(App->IsUpdating());
        // Whatever the tree reports once the batch's end took Beta's row away.
        reportCame();
        EXPECT_EQ(App->GetSelectedModelCount(), 0);
        EXPECT_EQ(explorer.FindTreeNode(beta), nullptr);
        EXPECT_EQ(inspector.GetInspectedCount(), 0);
        EXPECT_FALSE(inspector.GetSelectionText()->text().contains(QStringLiteral("Beta")));
        EXPECT_EQ(Form->GetStatusText().find("Beta"), std::string::npos);
        EXPECT_TRUE(TakeMessages().empty());
        // The next case starts from a project without the design.
        if (InModel(design)) {
            App->DeleteModel(design);
            QApplication::processEvents();
        }
    }
}
