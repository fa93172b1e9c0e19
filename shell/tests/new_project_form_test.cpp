/*
 * Tests the list of recently used project files and the new project dialog that holds one. The
 * list tests drive TNewProjectRecentList directly: new files go to the front, a known one moves
 * there, and a limit cuts the tail. The dialog tests register approaches with the global manager,
 * which the fixture creates and frees around each test, and then let LoadApproaches fill the rows.
 * A choice takes effect with accept, after which the result kind, the selected name or file and
 * the kept default approach are read back.
 */
#include "appcore/project/approach_manager.h"
#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/dialogs/new_project_recent_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Flattens the entries to full names in list order, newest first, so one comparison checks both
// content and order.
std::vector<std::string> Names(const TNewProjectRecentList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list.GetEntries()) {
        names.push_back(entry.FullName());
    }
    return names;
}

// File(5) is "/projects/p5.mvj". Nothing creates these files, so the list has to take names
// without looking at the disk.
std::string File(int n)
{
    return "/projects/p" + std::to_string(n) + ".mvj";
}

} // namespace

TEST(NewProjectRecentListTest, AFullListDropsItsLastEntryAndAKnownFileMovesUp)
{
    TNewProjectRecentList list;
    list.SetLimit(10);
    for (int n = 1; n <= 10; ++n) {
        list.Add(File(n));
    }
    // Ten entries are in, p10 first and p1 last, so the eleventh pushes out p1 and leaves p2 at
    // the end.
    list.Add(File(11));
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.GetEntries().front().FullName(), File(11));
    EXPECT_EQ(list.GetEntries().back().FullName(), File(2));
    // p5 is already listed, so it moves to the front instead of being added: the count stays at 10
    // and p2 is not pushed out.
    list.Add(File(5));
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.GetEntries().front().FullName(), File(5));
    EXPECT_EQ(list.GetEntries().back().FullName(), File(2));
    // Letter case counts here: another spelling is another entry.
    list.Add("/projects/P5.mvj");
    // Had the new spelling matched p5, it would have taken that entry's place, and p11 would now
    // be second.
    EXPECT_EQ(list.GetEntries()[1].FullName(), File(5));
}

TEST(NewProjectRecentListTest, NoLimitAndAShrunkenLimitKeepTheListConsistent)
{
    TNewProjectRecentList list;
    // 0 is no limit: files are added, not dropped.
    for (int n = 1; n <= 12; ++n) {
        list.Add(File(n));
    }
    EXPECT_EQ(list.GetCount(), 12);
    // Lowering the limit cuts the list at once, without waiting for the next Add: of 12 entries
    // the four newest, p12 to p9, stay.
    list.SetLimit(4);
    EXPECT_EQ(Names(list), (std::vector<std::string> { File(12), File(11), File(10), File(9) }));
    list.Add(File(13));
    EXPECT_EQ(list.GetCount(), 4);
    list.Add("");
    EXPECT_EQ(list.GetCount(), 4);
    // Split cuts after the last slash and the folder keeps that slash, so Folder followed by Name
    // gives the full name again.
    const auto entry = TNewProjectRecentList::Split("/a/b/c.mvj");
    EXPECT_EQ(entry.Name, "c.mvj");
    EXPECT_EQ(entry.Folder, "/a/b/");
}

// Gives each test its own approach manager, registry directory and temporary folder. GoogleTest
// builds the members before SetUp and destroys them after TearDown, so both outlive the manager.
class NewProjectFormTest : public ::testing::Test {
protected:
    void SetUp() override { CreateGlobalApproachManager(); }
    void TearDown() override { FreeGlobalApproachManager(); }

    // One of the approaches the program ships, read from its description file.
    static void AddApproach(const std::string& name)
    {
        const std::string folder
            = (std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "approaches").string();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(GlobalApproachManager()->AddApproach(name, folder, "", folder + "/" + name + ".xml"));
    }

    ScopedRegistryDir FRegistry;
    TempDir FFiles;
};

TEST_F(NewProjectFormTest, WithoutApproachesTheBlankProjectIsTheChoice)
{
    TNewProjectForm form;
    form.LoadApproaches();
    // One row is there even with nothing registered: the blank project, whose approach name is
    // empty. The check box stays disabled for it.
    ASSERT_EQ(form.GetApproachesList()->count(), 1);
    EXPECT_TRUE(form.GetAcceptButton()->isEnabled());
    EXPECT_FALSE(form.GetSelectApproachCheckBox()->isEnabled());
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetResultKind(), TNewProjectForm::rkNewProject);
    EXPECT_EQ(form.GetSelectedApproachName(), "");
}

TEST_F(NewProjectFormTest, TheCheckBoxMakesTheDefaultApproachThatTheSettingsKeep)
{
    AddApproach("Simple");
    AddApproach("UseCaseDriven");
    {
        TNewProjectForm form;
        form.LoadApproaches();
        // Two approaches and the blank project.
        ASSERT_EQ(form.GetApproachesList()->count(), 3);
        form.GetApproachesList()->setCurrentRow(0);
        EXPECT_EQ(form.GetSelectedApproachName(), "Simple");
        EXPECT_TRUE(form.GetSelectApproachCheckBox()->isEnabled());
        form.GetSelectApproachCheckBox()->click();
        // The click only notes the wish; GetDefaultApproach keeps its old value until accept takes
        // the pending one over.
        EXPECT_EQ(form.GetPendingDefaultApproach(), "Simple");
        EXPECT_EQ(form.GetDefaultApproach(), "");
        form.accept();
        EXPECT_EQ(form.GetDefaultApproach(), "Simple");
    }
    // The next run reads it back and selects it.
    TNewProjectForm again;
    EXPECT_EQ(again.GetDefaultApproach(), "Simple");
    again.LoadApproaches();
    EXPECT_EQ(again.GetSelectedApproachName(), "Simple");
    EXPECT_TRUE(again.GetSelectApproachCheckBox()->isChecked());
}

TEST_F(NewProjectFormTest, ADefaultApproachNoLongerRegisteredIsForgotten)
{
    {
        // The block ends the registry object's life before the form reads the same key.
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(TNewProjectForm::ProjectKey, true));
        registry.WriteString("DefaultApproach", "Gone");
    }
    TNewProjectForm form;
    EXPECT_EQ(form.GetDefaultApproach(), "Gone");
    // The constructor takes the stored name as it is. LoadApproaches then finds no such approach
    // registered, clears the default and leaves the selected name empty.
    form.LoadApproaches();
    EXPECT_EQ(form.GetDefaultApproach(), "");
    EXPECT_EQ(form.GetSelectedApproachName(), "");
}

TEST_F(NewProjectFormTest, RecentEntriesOpenAndMissingOnesAreReportedWhenRemoved)
{
    const fs::path kept = FFiles.Path() / "kept.mvj";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // form looks for it.
    std::ofstream(kept) << "x";
    TNewProjectForm form;
    std::vector<std::string> removed;
    form.OnRecentFileRemoved = [&](TNewProjectForm&, const std::string& file) { removed.push_back(file); };
    form.SetRecentLimit(10);
    form.AddRecentFile("/nowhere/a.mvj");
    form.AddRecentFile(kept.string());
    form.AddRecentFile("/nowhere/b.mvj");
    form.RemoveMissingRecentFiles();
    // The callback runs once for each missing file, here in the order they were added; the file
    // that exists is not reported.
    EXPECT_EQ(removed, (std::vector<std::string> { "/nowhere/a.mvj", "/nowhere/b.mvj" }));
    ASSERT_EQ(form.GetRecentList().GetCount(), 1);
    form.GetPageControl()->setCurrentIndex(TNewProjectForm::pgRecentFiles);
    // Switching to the recent files leaves nothing to accept until a row is current.
    EXPECT_FALSE(form.GetAcceptButton()->isEnabled());
    form.GetRecentListView()->setCurrentItem(form.GetRecentListView()->topLevelItem(0));
    EXPECT_TRUE(form.GetAcceptButton()->isEnabled());
    form.accept();
    EXPECT_EQ(form.GetResultKind(), TNewProjectForm::rkRecentFile);
    EXPECT_EQ(form.GetSelectedFileName(), kept.string());
}

// At the dialog's fixed size every label and button of every page shows its whole text, and the
// recent files' list fits without scrolling sideways.
TEST_F(NewProjectFormTest, EveryPageShowsItsLabelsAndButtonsWhole)
{
    TNewProjectForm form;
    // isVisible is false for the children of a window that was not shown, and the check below
    // would then skip them.
    form.show();
    auto* pages = form.findChild<QTabWidget*>("PageControl");
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // Lets pending layout events run, so the widths below are those of the page just selected.
        QApplication::processEvents();
        QList<QWidget*> texts;
        for (auto* label : pages->widget(page)->findChildren<QLabel*>())
            texts << label;
        for (auto* button : pages->widget(page)->findChildren<QAbstractButton*>())
            texts << button;
        for (QWidget* text : texts) {
            if (text->isVisible()) {
                EXPECT_GE(text->width(), text->minimumSizeHint().width())
                    << pages->tabText(page).toStdString() << ": " << text->objectName().toStdString();
            }
        }
    }
    auto* recent = form.findChild<QTreeWidget*>("RecentListView");
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->horizontalScrollBar()->isVisible());
}
