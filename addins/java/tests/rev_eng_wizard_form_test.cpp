// The Java reverse-engineering wizard offscreen, driven by clicks: the source page, the
// option page and whole runs over the real model.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/java_host_fixture.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"

#include "addins/kit/forms/report_list.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "platform/testing/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <deque>

namespace {

namespace MC = MORVANE::Client;
using kit::TMessageKind;
using kit::TWizardButton;
using wendrel::TWendrelMessage;

class TQueuedBoxes : public kit::IMessageBoxes {
public:
    bool Show(TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        if (kind != TMessageKind::Question || Answers.empty())
            return kind != TMessageKind::Question;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::vector<std::pair<TMessageKind, std::string>> Shown;
    std::deque<bool> Answers;
};

class RevEngWizardFormTest : public JavaHostTest {
protected:
    void SetUp() override
    {
        JavaHostTest::SetUp();
        Target = Package(Project, "Target");
        Sources.Write("shop/Product.java",
            "package shop; /** A product. */ public class Product implements Priced { private long cents; "
            "public long price() { return cents; } }");
        Sources.Write("shop/Priced.java", "package shop; public interface Priced { long price(); }");
        Sources.Write("shop/Broken.java", "package shop; class Broken {");
        Sources.Write("shop/notes.txt", "not java");
    }
    void TearDown() override
    {
        Wizard.reset();
        Target = {};
        JavaHostTest::TearDown();
    }

    wendrel::TRevEngWizardForm& NewWizard()
    {
        Wizard = std::make_unique<wendrel::TRevEngWizardForm>();
        Wizard->SetMessageBoxes(&Boxes);
        // Through the kit's wizard, as code shared by the languages holds it.
        static_cast<kit::TRevEngineWizard&>(*Wizard).SetApplication(App);
        Wizard->Prepare();
        Wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Wizard.get()));
        return *Wizard;
    }

    static void Click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Through the source page by clicks in the folder's file list, to the option page.
    void ToOptionPage()
    {
        wendrel::TRevEngWizardForm& wizard = *Wizard;
        wizard.SelectFolder(QString::fromStdString((Sources.Path() / "shop").string()));
        QListWidget* files = wizard.GetFileList();
        ASSERT_EQ(files->count(), 3) << "only the .java files are listed";
        files->setFocus();
        for (int row = 0; row < files->count(); ++row) {
            const QRect rect = files->visualItemRect(files->item(row));
            QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        }
        Click(wizard.GetAddButton());
        ASSERT_EQ(wizard.GetSourceFiles().size(), 3u);
        Click(wizard.GetButton(TWizardButton::Next));
        wizard.GetPackageFrame()->SelectElement(Target);
        Click(wizard.GetButton(TWizardButton::Next));
        ASSERT_EQ(wizard.GetActivePageIndex(), 2);
    }

    std::unique_ptr<wendrel::TRevEngWizardForm> Wizard;
    TQueuedBoxes Boxes;
    TempDir Sources;
    MC::UMLPackage Target;
};

TEST_F(RevEngWizardFormTest, TheOptionPageFollowsTheOverviewBoxAndUnreadableOptionsAreLogged)
{
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    // The test program has no option store: every option is logged and falls back.
    EXPECT_EQ(LogLinesWith("CREATE_PUBLIC_MEMBER").size(), 1u);
    EXPECT_EQ(LogLinesWith("DIGRAM_NAME").size(), 1u);
    ToOptionPage();
    EXPECT_EQ(wizard.GetButton(TWizardButton::Next)->text(), QString::fromUtf8("실행(&R)"));
    EXPECT_FALSE(wizard.GetPublicMemberCheckBox()->isChecked());
    EXPECT_TRUE(wizard.GetFieldAsAttrRadioButton()->isChecked());
    EXPECT_TRUE(wizard.GetOverviewCheckBox()->isChecked()) << "the form's default";
    EXPECT_TRUE(wizard.GetDiagramNameEdit()->isEnabled());
    Click(wizard.GetOverviewCheckBox());
    EXPECT_FALSE(wizard.GetDiagramNameEdit()->isEnabled());
    EXPECT_FALSE(wizard.GetSuppressAttrCheckBox()->isEnabled());
    EXPECT_FALSE(wizard.GetOnlyInheritanceCheckBox()->isEnabled());
    Click(wizard.GetOverviewCheckBox());
    EXPECT_TRUE(wizard.GetHideOperationSignatureCheckBox()->isEnabled());
    Click(wizard.GetButton(TWizardButton::Back));
    EXPECT_EQ(wizard.GetButton(TWizardButton::Next)->text(), QString::fromUtf8("다음(&N)"));
}

TEST_F(RevEngWizardFormTest, ARunMakesTheModelAndReportsEveryFile)
{
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    ToOptionPage();
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*> { wizard.GetPublicMemberCheckBox(),
             wizard.GetPackageMemberCheckBox(), wizard.GetPrivateMemberCheckBox(),
             wizard.GetReverseJavaDocCheckBox(), wizard.GetOverviewCheckBox() })
        Click(box);
    Boxes.Answers = { true }; // include the profile
    Click(wizard.GetButton(TWizardButton::Next));

    EXPECT_EQ(wizard.GetActivePageIndex(), 3);
    EXPECT_TRUE(App.GetExtensionManager().FindIncludedProfile("Java"));
    ASSERT_GE(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(TMessageKind::Question, Msg(TWendrelMessage::QUERY_REVERSE_PROFILE_LOAD)));
    // Broken.java did not read: the box says so.
    EXPECT_EQ(Boxes.Shown.back(),
        std::make_pair(
            TMessageKind::Warning, FormatMsg(TWendrelMessage::MSG_DLG_REVERSE_FAILED_ROWS, { 1 })));

    // The rows are in list order (by name): Broken failed, the others analysed.
    kit::TReportList* report = wizard.GetReportList();
    ASSERT_EQ(report->RowCount(), 3);
    EXPECT_EQ(report->GetCell(0, 0), QStringLiteral("Broken.java"));
    EXPECT_EQ(report->GetRowState(0), kit::TRowState::Failed);
    EXPECT_EQ(report->GetCell(0, 2), QString::fromStdString(Msg(TWendrelMessage::TXT_ANALYSIS_FAILED)));
    EXPECT_EQ(report->GetRowState(1), kit::TRowState::Done);
    EXPECT_EQ(report->GetRowState(2), kit::TRowState::Done);
    EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_COMPLETE));
    EXPECT_EQ(wizard.GetProgressBar()->value(), 100);
    EXPECT_EQ(wizard.GetButton(TWizardButton::Finish)->text(), QString::fromUtf8("마침(&F)"));

    const auto product = Target.FindByRelativePathname("shop::Product").As<MC::UMLClass>();
    ASSERT_TRUE(product);
    EXPECT_EQ(product.GetDocumentation(), " A product. \r\n");
    EXPECT_TRUE(product.FindByName("cents")) << "private members were chosen";
    EXPECT_EQ(product.GetClientDependencyCount(), 1) << "the realization of Priced";
    EXPECT_EQ(LogLinesWith("Broken.java").size(), 1u);

    Click(wizard.GetButton(TWizardButton::Finish));
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(RevEngWizardFormTest, TheStopButtonCancelsARunningReverseEngineering)
{
    IncludeJavaProfile();
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    ToOptionPage();
    Click(wizard.GetPublicMemberCheckBox());
    // The stop button is pressed while the first file is analysed; the question is answered yes.
    bool clicked = false;
    wendrel::PJavaReverse& driver = *wizard.GetReverse();
    const auto show = driver.OnFileAnalyzing;
    driver.OnFileAnalyzing = [&](const std::string& file, int index, int count) {
        show(file, index, count);
        if (index != 1)
            return;
        clicked = true;
        QPushButton* stop = wizard.GetButton(TWizardButton::Finish);
        EXPECT_EQ(stop->text(), QString::fromUtf8("중지 (&S)"));
        Click(stop);
    };
    Boxes.Answers = { true };
    Click(wizard.GetButton(TWizardButton::Next));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(wizard.isVisible()) << "stopping keeps the wizard open";
    EXPECT_EQ(Boxes.Shown.back(),
        std::make_pair(TMessageKind::Information, Msg(TWendrelMessage::MSG_DLG_REVERSE_CANCEL)));
    EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_CANCEL));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(wizard.GetReportList()->GetRowState(2), kit::TRowState::Waiting);
}

TEST_F(RevEngWizardFormTest, OverviewDiagramsAreNamedInTheSubMessage)
{
    IncludeJavaProfile();
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    std::vector<std::string> opened;
    // The test program has no working area to open diagrams in.
    wizard.GetReverse()->SetOpenDiagram(
        [&](const MC::UMLClassDiagram& diagram) { opened.push_back(diagram.GetName()); });
    ToOptionPage();
    Click(wizard.GetPublicMemberCheckBox());
    wizard.GetDiagramNameEdit()->clear();
    QTest::keyClicks(wizard.GetDiagramNameEdit(), QStringLiteral("All of %s"));
    Click(wizard.GetButton(TWizardButton::Next));
    EXPECT_EQ(opened, std::vector<std::string> { "All of shop" });
    EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_COMPLETE));
}

// A script may close the project, open another or delete the chosen package while the wizard
// waits on a page: the run then reads no file, makes nothing and says why.
TEST_F(RevEngWizardFormTest, ARunWhoseProjectWentAwayFailsAndMakesNothing)
{
    enum TGone { NoProject, AnotherProject, NoPackage };
    for (const TGone gone : { NoProject, AnotherProject, NoPackage }) {
        SCOPED_TRACE(gone);
        const bool another = gone == AnotherProject;
        Boxes.Shown.clear();
        IncludeJavaProfile();
        wendrel::TRevEngWizardForm& wizard = NewWizard();
        ToOptionPage();
        const size_t logged = Host->GetLog().size();
        int elements = 0;
        if (gone == NoPackage) {
            App.DeleteModel(Target);
            elements = Project.GetOwnedElementCount();
        } else {
            App.GetProjectManager().CloseProject();
        }
        if (another) {
            App.GetProjectManager().NewProject();
            IncludeJavaProfile();
            elements = App.GetProject().GetOwnedElementCount();
        }
        Boxes.Answers = { true }; // were the profile asked for
        Click(wizard.GetButton(TWizardButton::Next));

        ASSERT_EQ(wizard.GetActivePageIndex(), 3);
        const std::string why = Msg(TWendrelMessage::ERR_PROJECT_GONE);
        EXPECT_EQ(Boxes.Shown,
            (std::vector<std::pair<TMessageKind, std::string>> {
                { TMessageKind::Error, FormatMsg(TWendrelMessage::ERR_DLG_REVERSE_ERROR, { why }) } }));
        EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_ERROR));
        const std::vector<std::string> log(
            Host->GetLog().begin() + static_cast<std::ptrdiff_t>(logged), Host->GetLog().end());
        // One line (after its time): why nothing was made.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].ends_with(FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { why }))) << log[0];
        for (int row = 0; row < wizard.GetReportList()->RowCount(); ++row)
            EXPECT_EQ(wizard.GetReportList()->GetRowState(row), kit::TRowState::Waiting) << row;
        if (gone != NoProject) {
            EXPECT_EQ(App.GetProject().GetOwnedElementCount(), elements);
        }
        Click(wizard.GetButton(TWizardButton::Finish));
        EXPECT_FALSE(wizard.isVisible());

        Wizard.reset();
        if (gone == NoProject)
            App.GetProjectManager().NewProject();
        Project = App.GetProject();
        Target = Package(Project, "Target");
    }
}

// One large file: while it is read the page keeps serving its events, and Stop, pressed then,
// ends the reading of that file and the run.
TEST_F(RevEngWizardFormTest, TheReadingOfOneLargeFileServesThePageAndTakesStop)
{
    IncludeJavaProfile();
    std::string big = "package big; public class Big {\n";
    for (int i = 0; big.size() < (1u << 20); ++i)
        big += "    /** Field " + std::to_string(i) + ". */ private int f" + std::to_string(i) + " = "
            + std::to_string(i) + ";\n";
    Sources.Write("big/Big.java", big + "}\n");
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    wizard.SelectFolder(QString::fromStdString((Sources.Path() / "big").string()));
    wizard.AddSourceFile((Sources.Path() / "big" / "Big.java").string());
    Click(wizard.GetButton(TWizardButton::Next));
    wizard.GetPackageFrame()->SelectElement(Target);
    Click(wizard.GetButton(TWizardButton::Next));
    // Every chance to serve the page taken, as on a machine slow enough.
    wizard.GetRefreshPacer().SetInterval({});

    // The passes of the event loop while the file's row says it is read; Stop is pressed on
    // the third (the first comes as the file is taken up, before its reading starts).
    int reading = 0;
    Boxes.Answers = { true };
    const TEventPassCounter passes([&] {
        if (!wizard.IsRunning() || wizard.GetReportList()->GetRowState(0) != kit::TRowState::Working)
            return;
        if (++reading == 3)
            Click(wizard.GetButton(TWizardButton::Finish));
    });
    Click(wizard.GetButton(TWizardButton::Next));

    EXPECT_GE(reading, 3);
    // The file whose reading was stopped stays unread, and the bar says nothing was done.
    EXPECT_EQ(wizard.GetReportList()->GetRowState(0), kit::TRowState::Waiting);
    EXPECT_EQ(
        wizard.GetReportList()->GetCell(0, 2).toStdString(), Msg(TWendrelMessage::TXT_ANALYSIS_STOPPED));
    EXPECT_EQ(wizard.GetProgressBar()->value(), 0);
    EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_CANCEL));
    EXPECT_EQ(Boxes.Shown.back(),
        std::make_pair(TMessageKind::Information, Msg(TWendrelMessage::MSG_DLG_REVERSE_CANCEL)));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

// A script may close the project while the page serves its events during the run: the run
// fails with the reason, not with the program's words for the elements it found ended.
TEST_F(RevEngWizardFormTest, AProjectClosedDuringTheRunFailsIt)
{
    IncludeJavaProfile();
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    ToOptionPage();
    wendrel::PJavaReverse& driver = *wizard.GetReverse();
    const auto analysed = driver.OnFileAnalyzed;
    driver.OnFileAnalyzed = [&](const std::string& file, int index, int count, bool success) {
        analysed(file, index, count, success);
        if (index == 1)
            App.GetProjectManager().CloseProject();
    };
    Click(wizard.GetButton(TWizardButton::Next));

    ASSERT_EQ(wizard.GetActivePageIndex(), 3);
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<TMessageKind, std::string>> {
            { TMessageKind::Error, Msg(TWendrelMessage::TXT_REVERSE_ERROR) } }));
    EXPECT_EQ(wizard.GetMessageLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_REVERSE_ERROR));
    // The rows say the run stopped on its error, the file that did not parse that it failed; the
    // bar is not full.
    std::vector<std::string> rows;
    for (int row = 0; row < wizard.GetReportList()->RowCount(); ++row)
        rows.push_back(std::to_string(static_cast<int>(wizard.GetReportList()->GetRowState(row))) + " "
            + wizard.GetReportList()->GetCell(row, 2).toStdString());
    const std::string failed = std::to_string(static_cast<int>(kit::TRowState::Failed)) + " ";
    EXPECT_EQ(rows,
        (std::vector<std::string> { failed + Msg(TWendrelMessage::TXT_ANALYSIS_FAILED),
            failed + Msg(TWendrelMessage::TXT_RUN_FAILED), failed + Msg(TWendrelMessage::TXT_RUN_FAILED) }));
    EXPECT_LT(wizard.GetProgressBar()->value(), wizard.GetProgressBar()->maximum());
    EXPECT_EQ(LogLinesWith(
                  FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { Msg(TWendrelMessage::ERR_PROJECT_GONE) }))
                  .size(),
        1u);
    EXPECT_TRUE(LogLinesWith(Msg(TWendrelMessage::MSG_REVERSE_FINISH)).empty());
    Click(wizard.GetButton(TWizardButton::Finish));
    EXPECT_FALSE(wizard.isVisible());
}

// The page (0 to 2) the wizard waits on when a script closes the project.
class RevEngWizardFormGoneProjectTest : public RevEngWizardFormTest,
                                        public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model (the package tree
// clicked, Back, Next) says, in the add-in's error box and the log, that the project is gone,
// and nothing escapes a click; no file is read, and Cancel still closes the wizard.
TEST_P(RevEngWizardFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    wendrel::TRevEngWizardForm& wizard = NewWizard();
    ToOptionPage();
    while (wizard.GetActivePageIndex() > GetParam())
        Click(wizard.GetButton(TWizardButton::Back));
    const size_t logged = LogLinesWith(Msg(TWendrelMessage::ERR_PROJECT_GONE)).size();
    App.GetProjectManager().CloseProject();

    if (GetParam() == 1) {
        QTreeWidget* tree = wizard.GetPackageFrame()->GetSelectTree();
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    }
    PressBackThenNext(wizard);

    const std::string why = Msg(TWendrelMessage::ERR_PROJECT_GONE);
    ExpectEveryBoxIs(
        Boxes.Shown, { TMessageKind::Error, FormatMsg(TWendrelMessage::ERR_DLG_REVERSE_ERROR, { why }) });
    EXPECT_EQ(LogLinesWith(why).size() - logged, Boxes.Shown.size());
    EXPECT_LT(wizard.GetActivePageIndex(), 3);
    Boxes.Answers = { true };
    EXPECT_TRUE(PressWizardButton(wizard, TWizardButton::Cancel));
    EXPECT_FALSE(wizard.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, RevEngWizardFormGoneProjectTest, testing::Range(0, 3));

} // namespace
