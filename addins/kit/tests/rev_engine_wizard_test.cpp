#include "addins/kit/forms/report_list.h"
#include "addins/kit/forms/rev_engine_wizard.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "addins/kit/tests/folder_tree_support.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/project_manager.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace {

namespace MC = MORVANE::Client;
using kit::TRowState;
using kit::TWizardButton;

kit::TRevEngineWizardStyle HeaderStyle()
{
    kit::TRevEngineWizardStyle style;
    style.Extensions = { ".h", ".hh", ".hpp", ".hxx" };
    return style;
}

kit::TRevEngineWizardTexts RevTexts()
{
    kit::TRevEngineWizardTexts texts;
    texts.Caption = QStringLiteral("Test 역공학");
    texts.FileListCaption = QStringLiteral("현재 디렉토리의 소스파일(F):");
    texts.Waiting = "대기중";
    texts.Stop = "중지";
    texts.Finish = "마침";
    texts.Execute = "실행";
    texts.Next = "다음";
    texts.QueryCancel = "역공학을 취소하시겠습니까?";
    texts.DialogError = "오류: %s";
    texts.LogError = "역공학 오류: %s";
    texts.ProjectGone = "프로젝트가 닫혔습니다.";
    return texts;
}

// A wizard as an add-in makes one: an overview check box, and a run that walks the files and
// can be stopped from inside (as a click on the stop button during a run comes in).
class TTestRevWizard : public kit::TRevEngineWizard {
public:
    explicit TTestRevWizard(kit::TRevEngineWizardStyle style)
        : TRevEngineWizard(std::move(style), RevTexts())
    {
    }
    QCheckBox* Overview = nullptr;
    QLabel* NameLabel = nullptr;
    int StopAtFile = -1;
    bool Cancelled = false;
    std::vector<std::string> Analysed;
    std::string Target;
    // A run of that many steps after the files (each reported as a driver reports an element),
    // or of steps until it is stopped.
    int Steps = 0;
    bool StepsUntilStopped = false;
    int StepsDone = 0;
    // Called as the run starts, before it reads the target package.
    std::function<void()> BeforeRun;

protected:
    void BuildOptionPage(QWidget* page) override
    {
        Overview = new QCheckBox(QStringLiteral("Overview"), page);
        NameLabel = new QLabel(QStringLiteral("name"), page);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(Overview);
        layout->addWidget(NameLabel);
    }
    void ReadOptions() override { Overview->setChecked(false); }
    void UpdateOptionControls() override { NameLabel->setEnabled(Overview->isChecked()); }
    void Run() override
    {
        if (BeforeRun)
            BeforeRun();
        Target = GetTargetPackage().GetName();
        const std::vector<std::string> files = GetSourceFiles();
        SetMessages("분석", "");
        for (size_t i = 0; i < files.size() && !Cancelled; ++i) {
            SetFileState(static_cast<int>(i), TRowState::Working, "분석중...");
            if (static_cast<int>(i) == StopAtFile)
                Finish(); // the stop button, pressed while the run goes on
            SetFileState(static_cast<int>(i), TRowState::Done, "분석 완료");
            SetProgress(static_cast<int>(i) + 1, static_cast<int>(files.size()));
            Analysed.push_back(files[i]);
        }
        RunSteps();
    }
    void RunSteps()
    {
        constexpr int kEndless = 100'000'000;
        const int steps = StepsUntilStopped ? kEndless : Steps;
        for (StepsDone = 0; StepsDone < steps && !Cancelled;) {
            ++StepsDone;
            SetProgress(StepsDone, steps);
            SetFileNumInfo(std::to_string(StepsDone) + " / " + std::to_string(steps));
            if (IsRefreshDue())
                SetSubMessage("step " + std::to_string(StepsDone));
            Refresh();
        }
    }
    void CancelRun() override { Cancelled = true; }
};

class RevEngineWizardTest : public KitHostTest {
protected:
    void SetUp() override
    {
        KitHostTest::SetUp();
        Pkg = Package(Project, "Target");
        Sources.Write("a.h", "class A;");
        Sources.Write("sub/b.HPP", "class B;");
        Sources.Write("sub/c.cpp", "int c;");
        Sources.Write("sub/deeper/d.hxx", "class D;");
        Sources.Write(".hidden/e.h", "class E;");
    }
    void TearDown() override
    {
        Wizard.reset();
        Pkg = {};
        KitHostTest::TearDown();
    }

    TTestRevWizard& NewWizard(kit::TRevEngineWizardStyle style = HeaderStyle())
    {
        Wizard = std::make_unique<TTestRevWizard>(std::move(style));
        Wizard->SetApplication(App);
        Wizard->SetMessageBoxes(&Boxes);
        Wizard->Prepare();
        Wizard->show();
        return *Wizard;
    }

    std::vector<std::string> ChosenNames() const
    {
        std::vector<std::string> names;
        for (const std::string& path : Wizard->GetSourceFiles())
            names.push_back(std::filesystem::path(path).lexically_relative(Sources.Path()).string());
        return names;
    }

    std::unique_ptr<TTestRevWizard> Wizard;
    TFakeMessageBoxes Boxes;
    TempDir Sources;
    MC::UMLPackage Pkg;
};

TEST_F(RevEngineWizardTest, AddAllTakesTheSourceFilesOfEveryFolderOnce)
{
    TTestRevWizard& wizard = NewWizard();
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
    wizard.AddFolderFiles(Sources.Path().string());
    // Each folder's files before its sub-folders; hidden folders and other files left out.
    EXPECT_EQ(ChosenNames(), (std::vector<std::string> { "a.h", "sub/b.HPP", "sub/deeper/d.hxx" }));
    wizard.AddFolderFiles(Sources.Path().string());
    EXPECT_EQ(ChosenNames().size(), 3u);
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Next));
    EXPECT_FALSE(wizard.IsAdding());
    QTreeWidgetItem* row = wizard.GetChosenList()->topLevelItem(1);
    EXPECT_EQ(row->text(0), QStringLiteral("b.HPP"));
    EXPECT_EQ(row->text(1).toStdString(), (Sources.Path() / "sub").string());
}

TEST_F(RevEngineWizardTest, TheFolderListShowsOnlySourceFilesAndAddsTheSelectedOnes)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.SelectFolder(QString::fromStdString((Sources.Path() / "sub").string()));
    QListWidget* files = wizard.GetFileList();
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("b.HPP"));
    EXPECT_TRUE(wizard.IsSourceFile(QStringLiteral("X.HXX")));
    EXPECT_FALSE(wizard.IsSourceFile(QStringLiteral("x.hpp.bak")));

    // The add button follows the focus and the selection.
    files->setFocus();
    QApplication::processEvents();
    files->item(0)->setSelected(true);
    wizard.GetAddButton()->click();
    EXPECT_EQ(ChosenNames(), std::vector<std::string> { "sub/b.HPP" });
    EXPECT_FALSE(files->item(0)->isSelected());

    wizard.GetChosenList()->setFocus();
    QApplication::processEvents();
    wizard.GetChosenList()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(wizard.GetRemoveButton()->isEnabled());
    wizard.GetRemoveButton()->click();
    EXPECT_TRUE(ChosenNames().empty());
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
}

// The chosen folder stays in sight while the folders above it are still being read (they
// come in the background, after the choice).
TEST_F(RevEngineWizardTest, TheFolderTreeScrollsToTheChosenFolder)
{
    TTestRevWizard& wizard = NewWizard();
    const QString deep = ManyFolders(Sources.Path() / "many");
    TFolderReads reads(wizard.GetFolderTree());
    wizard.SelectFolder(deep);
    ASSERT_TRUE(reads.WaitForFoldersAbove(deep));
    EXPECT_TRUE(ProcessEventsUntil([&] { return ShowsCurrentFolder(wizard.GetFolderTree(), deep); }));
}

TEST_F(RevEngineWizardTest, ThePackagePageWantsAPackageNotTheProject)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddSourceFile((Sources.Path() / "a.h").string());
    wizard.Next();
    ASSERT_EQ(wizard.GetActivePageIndex(), 1);
    kit::TSelectTreeFrame* frame = wizard.GetPackageFrame();
    frame->SelectElement(Project);
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
    frame->SelectElement(Pkg);
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Next));
    EXPECT_TRUE(wizard.GetTargetPackage().IsSameObject(Pkg));
}

TEST_F(RevEngineWizardTest, TheOptionPageCanCallItsNextButtonExecute)
{
    kit::TRevEngineWizardStyle style = HeaderStyle();
    style.ExecuteCaptionOnOptionPage = true;
    TTestRevWizard& wizard = NewWizard(style);
    wizard.AddSourceFile((Sources.Path() / "a.h").string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    EXPECT_EQ(wizard.GetButton(TWizardButton::Next)->text(), QStringLiteral("실행(&R)"));
    EXPECT_FALSE(wizard.NameLabel->isEnabled());
    wizard.Back();
    EXPECT_EQ(wizard.GetButton(TWizardButton::Next)->text(), QStringLiteral("다음(&N)"));
}

TEST_F(RevEngineWizardTest, TheRunReportsEachFileAndStopAsksFirst)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddFolderFiles(Sources.Path().string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    wizard.StopAtFile = 1;
    Boxes.Answers = { true };
    wizard.Next(); // runs
    ASSERT_EQ(wizard.GetActivePageIndex(), 3);
    EXPECT_TRUE(wizard.Cancelled);
    EXPECT_EQ(wizard.Target, "Target");
    // Stopped at the second file: the third keeps waiting.
    kit::TReportList* rows = wizard.GetReportList();
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(rows->GetRowState(0), TRowState::Done);
    EXPECT_EQ(rows->GetRowState(1), TRowState::Done);
    EXPECT_EQ(rows->GetRowState(2), TRowState::Waiting);
    EXPECT_EQ(rows->GetCell(2, 2), QStringLiteral("대기중"));
    EXPECT_EQ(wizard.GetProgressBar()->value(), 2);
    EXPECT_EQ(Boxes.Shown.back(),
        std::make_pair(kit::TMessageKind::Question, std::string("역공학을 취소하시겠습니까?")));
    // The stopped run leaves the wizard open; Finish now closes it.
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(wizard.IsRunning());
    EXPECT_EQ(wizard.GetButton(TWizardButton::Finish)->text(), QStringLiteral("마침(&F)"));
    wizard.Finish();
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(RevEngineWizardTest, AStopAnsweredNoKeepsTheRunGoing)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddFolderFiles(Sources.Path().string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    wizard.StopAtFile = 0;
    Boxes.Answers = { false };
    wizard.Next();
    EXPECT_FALSE(wizard.Cancelled);
    EXPECT_EQ(wizard.Analysed.size(), 3u);
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(RevEngineWizardTest, ARunOfManyStepsShowsItsPageRarelyAndEndsComplete)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddFolderFiles(Sources.Path().string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    // A pacer that is not due again within the test: only the run's end shows.
    wizard.GetRefreshPacer().SetInterval(std::chrono::hours(1));
    wizard.Steps = 2000;
    int barChanges = 0;
    QObject::connect(wizard.GetProgressBar(), &QProgressBar::valueChanged, [&] { ++barChanges; });
    int insertions = 0;
    QObject::connect(
        wizard.GetReportList()->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    TEventPassCounter passes;
    wizard.Next(); // runs
    ASSERT_EQ(wizard.StepsDone, 2000);
    // The file rows join the list in one insertion, not one each.
    EXPECT_EQ(insertions, 1);
    EXPECT_LE(barChanges, 2);
    EXPECT_LE(passes.Count, 3);
    // The last report of each kind is what the page shows at the end.
    EXPECT_EQ(wizard.GetProgressBar()->maximum(), 2000);
    EXPECT_EQ(wizard.GetProgressBar()->value(), 2000);
    EXPECT_EQ(wizard.GetFileNumInfoLabel()->text(), QStringLiteral("2000 / 2000"));
    EXPECT_EQ(wizard.GetMessageLabel()->text(), QStringLiteral("분석"));
    kit::TReportList* rows = wizard.GetReportList();
    ASSERT_EQ(rows->RowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows->GetRowState(row), TRowState::Done) << row;
    EXPECT_EQ(rows->CurrentRow(), 2);
}

TEST_F(RevEngineWizardTest, StopClickedDuringARunThatWouldNotEndStopsIt)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddFolderFiles(Sources.Path().string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    wizard.StepsUntilStopped = true;
    Boxes.Answers = { true };
    // A person clicks Stop in the middle of the button once the run is under way.
    int clicks = 0;
    QTimer stopper;
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (!wizard.IsRunning() || wizard.StepsDone == 0 || clicks > 0)
            return;
        ++clicks;
        QPushButton* stop = wizard.GetButton(TWizardButton::Finish);
        EXPECT_EQ(stop->text(), QStringLiteral("중지 (&S)"));
        QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    });
    stopper.start();
    wizard.Next(); // runs until stopped
    stopper.stop();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(wizard.Cancelled);
    EXPECT_FALSE(wizard.IsRunning());
    EXPECT_EQ(Boxes.Shown.back(),
        std::make_pair(kit::TMessageKind::Question, std::string("역공학을 취소하시겠습니까?")));
    // The page ends on the step the run stopped at.
    EXPECT_EQ(wizard.GetProgressBar()->value(), wizard.StepsDone);
    EXPECT_EQ(wizard.GetButton(TWizardButton::Finish)->text(), QStringLiteral("마침(&F)"));
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(RevEngineWizardTest, CancelOnTheFilePageAsksAndClosesOnYes)
{
    TTestRevWizard& wizard = NewWizard();
    Boxes.Answers = { true };
    wizard.Cancel();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    TTestRevWizard unbound(HeaderStyle());
    EXPECT_THROW(unbound.Prepare(), kit::ENotInitialized);
}

// A script may close the project while the run serves the window's events: the run's next
// call on the model fails, and the page says why as it says it for a run refused.
TEST_F(RevEngineWizardTest, AProjectClosedDuringTheRunFailsIt)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddSourceFile((Sources.Path() / "a.h").string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    wizard.BeforeRun = [this] { App.GetProjectManager().CloseProject(); };
    ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));

    ASSERT_EQ(wizard.GetActivePageIndex(), 3);
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> {
            { kit::TMessageKind::Error, "오류: 프로젝트가 닫혔습니다." } }));
    EXPECT_EQ(LogLinesWith("역공학 오류: 프로젝트가 닫혔습니다.").size(), 1u);
    EXPECT_TRUE(wizard.Analysed.empty());
    EXPECT_EQ(wizard.GetButton(TWizardButton::Finish)->text(), QStringLiteral("마침(&F)"));
    EXPECT_TRUE(PressWizardButton(wizard, TWizardButton::Finish));
    EXPECT_FALSE(wizard.isVisible());
}

// The page (0 to 2) the wizard waits on when a script closes the project.
class RevEngineWizardGoneProjectTest : public RevEngineWizardTest,
                                       public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model (the package
// tree clicked, Back, Next) says that the project is gone, in the error box and the log, and
// nothing escapes a click; nothing runs, and Cancel still closes the wizard.
TEST_P(RevEngineWizardGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    TTestRevWizard& wizard = NewWizard();
    wizard.AddSourceFile((Sources.Path() / "a.h").string());
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(Pkg);
    wizard.Next();
    while (wizard.GetActivePageIndex() > GetParam())
        wizard.Back();
    App.GetProjectManager().CloseProject();

    if (GetParam() == 1) {
        QTreeWidget* tree = wizard.GetPackageFrame()->GetSelectTree();
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    }
    PressBackThenNext(wizard);

    ExpectEveryBoxIs(Boxes.Shown, { kit::TMessageKind::Error, "오류: 프로젝트가 닫혔습니다." });
    EXPECT_EQ(LogLinesWith("역공학 오류: 프로젝트가 닫혔습니다.").size(), Boxes.Shown.size());
    EXPECT_TRUE(wizard.Analysed.empty());
    EXPECT_LT(wizard.GetActivePageIndex(), 3);
    Boxes.Answers = { true };
    EXPECT_TRUE(PressWizardButton(wizard, TWizardButton::Cancel));
    EXPECT_FALSE(wizard.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, RevEngineWizardGoneProjectTest, testing::Range(0, 3));

} // namespace
