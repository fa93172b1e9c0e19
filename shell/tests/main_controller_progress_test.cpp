// Long work in the status bar: the file's name with what is going on, the bar at the share
// done, the hourglass while it lasts; the end is written to the log for files.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "framework/core/log_manager.h"
#include "nls/messages/message_table.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"

#include <QApplication>
#include <QProgressBar>
#include <functional>

namespace {

struct TProgressRow {
    const char* Name;
    std::function<void(PMain&, int position, int total)> Report;
    // What the status shows in progress and when done, with no file name in front.
    TMessageKey Progress;
    TMessageKey Complete;
    bool NamesTheFile;
};

} // namespace

TEST_F(MainControllerTest, ProgressShowsInTheStatusBarAndTheEndOfAFileInTheLog)
{
    const TProgressRow rows[] = {
        { "saving", [](PMain& m, int p, int t) { m.HandleSavingProgress("a.mvj", p, t); },
            TMessageKey::MSG_STATUS_FILE_SAVING, TMessageKey::MSG_STATUS_FILE_SAVING_COMPLETE, true },
        { "loading", [](PMain& m, int p, int t) { m.HandleLoadingProgress("a.mvj", p, t); },
            TMessageKey::MSG_STATUS_FILE_LOADING, TMessageKey::MSG_STATUS_FILE_LOADING_COMPLETE, true },
        { "resolving", [](PMain& m, int p, int t) { m.HandleResolvingProgress(p, t); },
            TMessageKey::MSG_STATUS_REFERENCE_RESOLVING, TMessageKey::MSG_STATUS_REFERENCE_RESOLVING_COMPLETE,
            false },
    };
    const auto* bar = Form->findChild<QProgressBar*>(QStringLiteral("StatusBarProgress"));
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> lines;
    GlobalLogManager().OnLog = [&](PLogManager&, const std::string& line) { lines.push_back(line); };
    for (const TProgressRow& row : rows) {
        const std::string front = row.NamesTheFile ? "a.mvj " : "";
        lines.clear();
        // Halves round to even: 1 of 8 is 12 %, 3 of 8 is 38 %.
        row.Report(*Main, 1, 8);
        EXPECT_EQ(Form->GetStatusText(), front + MessageText(row.Progress)) << row.Name;
        EXPECT_EQ(bar->value(), 12) << row.Name;
        EXPECT_NE(QApplication::overrideCursor(), nullptr) << row.Name;
        row.Report(*Main, 3, 8);
        EXPECT_EQ(bar->value(), 38) << row.Name;
        row.Report(*Main, 8, 8);
        EXPECT_EQ(Form->GetStatusText(), front + MessageText(row.Complete)) << row.Name;
        EXPECT_EQ(bar->value(), 0) << row.Name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << row.Name;
        ASSERT_EQ(lines.size(), row.NamesTheFile ? 1u : 0u) << row.Name;
        if (row.NamesTheFile) {
            EXPECT_NE(lines[0].find(front + MessageText(row.Complete)), std::string::npos) << row.Name;
        }
    }
    GlobalLogManager().OnLog = nullptr;
}

TEST_F(MainControllerTest, AnHourglassOfTheWorkItselfStaysItsOwn)
{
    // Work that set its own hourglass keeps it until it ends, whatever the display does.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Main->HandleSavingProgress("a.mvj", 1, 2);
    Main->HandleSavingProgress("a.mvj", 2, 2);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Nothing to divide by: counted as done.
    Main->HandleResolvingProgress(0, 0);
    EXPECT_EQ(Form->GetStatusText(), MessageText(TMessageKey::MSG_STATUS_REFERENCE_RESOLVING_COMPLETE));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainControllerTest, SavingAProjectEndsWithItsFileInTheLog)
{
    Activate();
    std::vector<std::string> lines;
    GlobalLogManager().OnLog = [&](PLogManager&, const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(App->SaveProjectAs((Files.Path() / "saved.mvj").string()));
    GlobalLogManager().OnLog = nullptr;
    const std::string done = MessageText(TMessageKey::MSG_STATUS_FILE_SAVING_COMPLETE);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("saved.mvj " + done), std::string::npos) << lines.back();
}
