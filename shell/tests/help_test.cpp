// The program's help as the user reaches it: F1 in any window and every Help button open the
// page of that window among the help pages laid out beside the program, through the desktop.

#include "shell/tests/add_in_test_fixture.h"
#include "shell/tests/main_controller_fixture.h"

#include "appcore/verifier/uml_verifier.h"
#include "framework/core/html_help.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/editors/constraint_editor_form.h"
#include "panels/editors/stereotype_selector_form.h"
#include "panels/editors/tagged_value_editor_form.h"
#include "panels/explorer/model_explorer_filter_form.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/selectors/element_list_form.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/files/paths.h"
#include "shell/dialogs/add_in_mgr_form.h"
#include "shell/dialogs/find_form.h"
#include "shell/dialogs/import_framework_form.h"
#include "shell/dialogs/model_verifier_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/dialogs/profile_manager_form.h"
#include "shell/main/main_form.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "shell/printing/print_preview_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Puts a recording opener in place of the desktop, so a test sees which files would have been
// opened.
class HelpTest : public MainControllerTest {
protected:
    // Adds no dialog but creates the global verifier, which TearDown frees once the base fixture
    // is down.
    void AddDialogs(TProgramDialogs&) override { CreateGlobalUMLVerifier(); }
    void SetUp() override
    {
        MainControllerTest::SetUp();
        SetDocumentOpener(&Opener);
    }
    void TearDown() override
    {
        // The opener is a member of this fixture, so the global pointer to it has to go before the
        // fixture does.
        SetDocumentOpener(nullptr);
        MainControllerTest::TearDown();
        FreeGlobalUMLVerifier();
    }

    // The files handed to the desktop since the last call.
    std::vector<fs::path> TakeOpened()
    {
        std::vector<fs::path> opened;
        // The swap leaves the recorder empty, so each check sees just what was opened since the
        // one before.
        opened.swap(Opener.Opened);
        return opened;
    }

    TRecordingDocumentOpener Opener;
};

// Every help page laid out beside the program.
std::vector<fs::path> HelpPages()
{
    std::vector<fs::path> pages;
    // The folder is found through the resolved path of index.htm. Subfolders are not searched, and
    // a missing folder throws, which fails the test.
    for (const auto& entry : fs::directory_iterator(HelpTopicFile("index.htm").parent_path())) {
        if (entry.path().extension() == ".htm") {
            pages.push_back(entry.path());
        }
    }
    return pages;
}

// A file that cannot be read gives an empty string, which then fails the title check of the page
// test.
std::string FileText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each window gets F1 and then a click on its Help button, and both must open the same page. A new
// window with help needs a row in the table.
TEST_F(HelpTest, F1AndTheHelpButtonOfEveryWindowOpenItsOwnPage)
{
    ActivateShown();
    TInspectorFrame& inspector = *Form->GetInspector();
    TFindForm find;
    TModelVerifierForm verifier;
    TProfileManagerForm profiles;
    TImportFrameworkForm frameworks;
    TAddInMgrForm addIns;
    TModelExplorerFilterForm filter;
    const struct {
        QWidget* window;
        const char* topic;
    } cases[] = {
        { NewProjectForm.get(), "ref_dialog_newproject.htm" },
        { &find, "ref_dialog_find.htm" },
        { &verifier, "ref_dialog_verification.htm" },
        { &frameworks, "ref_dialog_framework.htm" },
        { &profiles, "ref_win_profilemgr.htm" },
        { &addIns, "ref_win_addinmgr.htm" },
        { PageSetupForm.get(), "ref_dialog_pagesetup.htm" },
        { PrintForm.get(), "ref_dialog_print.htm" },
        { PrintPreviewForm.get(), "ref_dialog_printpreview.htm" },
        { inspector.GetStereotypeSelector(), "ref_dialog_stereosel.htm" },
        { inspector.GetTaggedValueEditor(), "ref_win_tagedit.htm" },
        { &filter, "ref_dialog_filter.htm" },
        { inspector.GetElementSelector(), "ref_dialog_elemsel.htm" },
        { inspector.GetElementList(), "ref_dialog_elemlist.htm" },
        { inspector.GetCollectionEditor(), "ref_win_coledit.htm" },
        { inspector.GetConstraintEditor(), "ref_win_constedit.htm" },
    };
    for (const auto& c : cases) {
        const fs::path page = HelpTopicFile(c.topic);
        c.window->show();
        QApplication::setActiveWindow(c.window);
        // The key goes to the focused child, as it would from the keyboard, so this also shows
        // that the child does not keep F1 from its window. Without a focused child the window
        // itself gets it.
        QWidget* focused = c.window->focusWidget() ? c.window->focusWidget() : c.window;
        QTest::keyClick(focused, Qt::Key_F1);
        // Comparing the whole list means exactly one file: opening the page twice fails as well as
        // opening the wrong one. Taking it also empties the record for the button's turn.
        EXPECT_EQ(TakeOpened(), std::vector<fs::path> { page }) << c.topic << " by F1";
        auto* button = c.window->findChild<QPushButton*>(QStringLiteral("HelpButton"));
        ASSERT_NE(button, nullptr) << c.topic;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(TakeOpened(), std::vector<fs::path> { page }) << c.topic << " by its button";
        // Hidden again, so that the next window is tried without this one on the screen.
        c.window->hide();
    }
    EXPECT_TRUE(TakeMessages().empty()) << "every page is there";

    // The main window's F1 is Help > Contents.
    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    QTest::keyClick(Form.get(), Qt::Key_F1);
    // The expected path is resolved from the program's folder here rather than by HelpTopicFile,
    // so the two ways of finding the help must agree.
    EXPECT_EQ(TakeOpened(), std::vector<fs::path> { ResolveProgramFile("help/index.htm") });
}

TEST_F(HelpTest, APageThatCannotBeOpenedIsToldAndNotSilentlyDropped)
{
    ShowHelpTopic("ref_no_such_page.htm");
    // Nothing may reach the desktop for a missing page; the single message has to name the file.
    EXPECT_TRUE(TakeOpened().empty());
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("ref_no_such_page.htm"), std::string::npos) << shown[0];
}

// Works in two passes: the first checks every page's links and collects their targets, the second
// needs the complete set to find pages that no link names.
TEST_F(HelpTest, EveryPageLinksOnlyToPagesThatExistAndLeadsBackToTheContents)
{
    const std::vector<fs::path> pages = HelpPages();
    // Guards the loops below, which would pass without checking anything if the folder held no
    // pages.
    ASSERT_GE(pages.size(), 30u);
    // The first group is the target without its anchor: "a.htm#top" gives "a.htm", and "#top"
    // gives an empty string.
    const QRegularExpression link(QStringLiteral(R"(href="([^"#]*)(#[^"]*)?")"));
    std::set<std::string> linked;
    for (const fs::path& page : pages) {
        const QString text = QString::fromStdString(FileText(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.htm\"")) || page.filename() == "index.htm")
            << page << " leads back to the contents";
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const std::string target = match.next().captured(1).toStdString();
            // Anchors within the page and addresses that begin with http have no file beside the
            // page to look for.
            if (target.empty() || target.rfind("http", 0) == 0) {
                continue;
            }
            // Targets are taken relative to the folder of the page that holds the link.
            EXPECT_TRUE(fs::is_regular_file(page.parent_path() / target)) << page << " links to " << target;
            linked.insert(target);
        }
    }
    // Targets are compared as written, so a page counts as linked when some link gives its bare
    // file name. The contents page is where reading starts and needs no link.
    for (const fs::path& page : pages) {
        if (page.filename() != "index.htm") {
            EXPECT_TRUE(linked.count(page.filename().string())) << page << " is reachable from another page";
        }
    }
}
