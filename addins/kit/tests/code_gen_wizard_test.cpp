/*
 * Walks a code generation wizard through its pages by calling Next, Back, Cancel and Finish, and
 * checks what each step shows, enables and hands on. TTestWizard stands in for an add-in: its
 * overrides count their calls, and its Generate reports on the gathered elements and calls the
 * second one failed. The fixture puts that wizard over a small model and swaps the message boxes
 * for Boxes, which holds queued answers and records what was shown. The pages are root package,
 * elements, folder, options and run, with indexes 0 to 4. The Next on page 3 has done the whole
 * generation when it returns, so anything meant to affect a run must be set before it.
 */
#include "addins/kit/forms/code_gen_wizard.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "addins/kit/tests/folder_tree_support.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/selection_manager.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace MC = MORVANE::Client;
using kit::TWizardButton;

// Each text has its own wording, so an expectation on a label, a row or a box also tells which of
// them the wizard picked.
kit::TCodeGenWizardTexts Texts()
{
    kit::TCodeGenWizardTexts texts;
    texts.Caption = QStringLiteral("Test 코드 생성");
    texts.Waiting = "대기중";
    texts.Generating = "생성중...";
    texts.Complete = "완료";
    texts.Failed = "오류";
    texts.OnGeneratingCode = "코드를 생성하고 있습니다.";
    texts.ElementCodeGenerating = "(%s) %s를 소스파일로 생성하고 있습니다.";
    texts.CodeGenComplete = "코드 생성을 완료했습니다.";
    texts.CodeGenError = "코드 생성이 오류로 중단되었습니다.";
    texts.DialogComplete = "완료 상자";
    // Takes the number of failed rows: one failure among three elements gives "1개 실패 상자".
    texts.DialogFailedRows = "%d개 실패 상자";
    // Takes the reason the run ended, such as the message of an exception thrown by Generate or
    // the ProjectGone text.
    texts.DialogError = "오류 상자: %s";
    texts.QueryCancel = "취소하시겠습니까?";
    texts.ProjectGone = "프로젝트가 닫혔습니다.";
    return texts;
}

// A wizard as an add-in makes one: an option check box, and a run that fails the second
// element and records what it was given.
class TTestWizard : public kit::TCodeGenWizard {
public:
    explicit TTestWizard(kit::TCodeGenWizardStyle style)
        : TCodeGenWizard(style, Texts())
    {
    }
    // Null until BuildOptionPage has run; the page is its parent and deletes it.
    QCheckBox* Braces = nullptr;
    // Counts the ReadOptions calls, which tells a style that reads once from one that reads on
    // each visit to the option page.
    int Reads = 0;
    int Applies = 0;
    // The check box as the last ApplyOptions found it, so it stays false when nothing was applied.
    bool BraceOption = false;
    // Makes Generate throw before its first element; set it before the run starts.
    bool FailWhole = false;
    // One entry per element in the order of the run, the failed one included, since entries are
    // added before the outcome is reported.
    std::vector<std::string> Generated;
    // Whether the folder page's tree followed changes of the file system during the run.
    bool FolderWatchedInRun = true;
    // Called after each element's report, as the page has served its events.
    std::function<void(int index)> AfterElement;

protected:
    // Has to run before ReadOptions and ApplyOptions, as both dereference Braces.
    void BuildOptionPage(QWidget* page) override
    {
        Braces = new QCheckBox(QStringLiteral("brace"), page);
        Braces->setObjectName(QStringLiteral("BraceCheckBox"));
        (new QVBoxLayout(page))->addWidget(Braces);
    }
    // Ticks the box at each read, so a second read would undo a user's untick. The option test
    // relies on this to notice a read that should not happen.
    void ReadOptions() override
    {
        ++Reads;
        Braces->setChecked(true);
    }
    void ApplyOptions() override
    {
        ++Applies;
        BraceOption = Braces->isChecked();
    }
    // Reports each element twice, before and after its entry is recorded, with the total and the
    // position counted from 1. A failed element does not end the loop; only an exception ends the
    // run early.
    void Generate() override
    {
        // Stands before all other work, so a run failed as a whole records nothing in Generated.
        // The message comes back in the error box.
        if (FailWhole)
            throw kit::ENotInitialized("코드생성기가 초기화되지 않았습니다.");
        // Sampled inside the run, because the tree watches the file system again by the time a
        // test can look.
        FolderWatchedInRun = !static_cast<QFileSystemModel*>(GetFolderTree()->model())
                                  ->testOption(QFileSystemModel::DontWatchForChanges);
        const int total = static_cast<int>(GetElements().size());
        for (int index = 1; index <= total; ++index) {
            // The reports count from 1 and the vector from 0, hence the step back by one.
            const MC::UMLModelElement& element = GetElements()[static_cast<size_t>(index - 1)];
            ReportGenerating(element, total, index);
            Generated.push_back(
                element.GetName() + " into " + GetTargetDirectory() + " from " + GetRootPackage().GetName());
            // Index 2 fails in every run that reaches it: with A, B and E ticked that is B, which
            // is row 1 of the report list.
            ReportGenerated(element, index != 2, total, index);
            // Calling an empty std::function would throw, and most tests leave this one unset.
            if (AfterElement)
                AfterElement(index);
        }
    }
};

// Model M with package P (classes A, B, enumeration E, interface I) and package Q (class Z).
class CodeGenWizardTest : public KitHostTest {
protected:
    void SetUp() override
    {
        KitHostTest::SetUp();
        M = Factory.CreateModel(Project);
        M.SetName("M");
        P = Package(M, "P");
        A = Class(P, "A");
        Class(P, "B");
        Factory.CreateEnumeration(P).SetName("E");
        Factory.CreateInterface(P).SetName("I");
        Q = Package(M, "Q");
        Class(Q, "Z");
    }
    void TearDown() override
    {
        // The wizard has to go first. It holds a pointer to Boxes, which is declared after it and
        // would otherwise be destroyed before it. The handles follow, so the fixture holds none
        // when the base tears down.
        Wizard.reset();
        M = {};
        P = {};
        Q = {};
        A = {};
        KitHostTest::TearDown();
    }

    // Replaces and destroys the wizard of an earlier call, so a reference returned before must not
    // be used again. The application is set before Prepare, which throws without one. The wizard
    // is shown because the tests ask whether its buttons are visible, which Qt denies for the
    // children of a hidden window.
    TTestWizard& NewWizard(kit::TCodeGenWizardStyle style = {})
    {
        Wizard = std::make_unique<TTestWizard>(style);
        Wizard->SetApplication(App);
        Wizard->SetMessageBoxes(&Boxes);
        Wizard->Prepare();
        Wizard->show();
        return *Wizard;
    }

    // Answers the first row whose first column holds the text, or null when there is none. Names
    // are unique in the fixture's model, so the first match is the right one.
    QTreeWidgetItem* Item(kit::TSelectTreeFrame* frame, const std::string& text) const
    {
        for (QTreeWidgetItem* item : frame->Items())
            if (item->text(0).toStdString() == text)
                return item;
        return nullptr;
    }

    // Chooses package P on the first page and goes to the element page.
    void ToElementPage()
    {
        Wizard->GetRootFrame()->SelectElement(P);
        Wizard->Next();
        // ASSERT leaves only the function it stands in, so after a failure here the calling test
        // still goes on.
        ASSERT_EQ(Wizard->GetActivePageIndex(), 1);
    }

    std::unique_ptr<TTestWizard> Wizard;
    TFakeMessageBoxes Boxes;
    MC::UMLModel M;
    MC::UMLPackage P, Q;
    MC::UMLClass A;
};

TEST_F(CodeGenWizardTest, WithoutAnApplicationTheWizardRefusesToOpen)
{
    TTestWizard wizard({});
    // A catch rather than EXPECT_THROW, as the message is checked too. An exception of another
    // type passes the catch and fails the test.
    try {
        wizard.Prepare();
        ADD_FAILURE() << "prepared without an application";
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "Dialog is not initialized.");
    }
}

TEST_F(CodeGenWizardTest, TheBasePackageIsPreselectedFromTheMainWindow)
{
    // A class selected: its package is the base (classes have no row here).
    App.GetSelectionManager().SelectModel(A);
    // Opened after the selection is made, since the first page takes its choice from what the main
    // window has selected at that point.
    TTestWizard& wizard = NewWizard();
    EXPECT_EQ(wizard.GetActivePageIndex(), 0);
    ASSERT_NE(wizard.GetRootFrame()->SelectedItem(), nullptr);
    EXPECT_EQ(wizard.GetRootFrame()->SelectedItem()->text(0), QStringLiteral("P"));
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Next));
    EXPECT_FALSE(wizard.GetButton(TWizardButton::Back)->isVisible());

    // With no row selected there is no base package to go on with, so Next must go off at once.
    wizard.GetRootFrame()->GetSelectTree()->clearSelection();
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
}

TEST_F(CodeGenWizardTest, NothingSelectedTicksEveryElementAndTicksCascade)
{
    TTestWizard& wizard = NewWizard();
    ToElementPage();
    kit::TSelectTreeFrame* frame = wizard.GetElementFrame();
    // The chosen root P is not in the count; only the four elements it owns are.
    EXPECT_EQ(frame->CheckedCount(), 4); // A, B, E, I under P
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Next));

    // The user unticks every class: the last one unticks nothing more above (P is the root).
    for (const char* name : { "A", "B", "E", "I" })
        Item(frame, name)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(frame->CheckedCount(), 0);
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
    // The buttons are found by object name, so renaming them in the form makes findChild answer
    // null here.
    wizard.findChild<QPushButton*>(QStringLiteral("SelectAllButton"))->click();
    EXPECT_EQ(frame->CheckedCount(), 4);
    wizard.findChild<QPushButton*>(QStringLiteral("DeselectAllButton"))->click();
    EXPECT_EQ(frame->CheckedCount(), 0);
}

TEST_F(CodeGenWizardTest, TickingAClassTicksItsPackagesAndTheLastUntickUnticksThem)
{
    TTestWizard& wizard = NewWizard();
    // The model is the root here, so that both P and Q have rows whose ticks can be watched.
    wizard.GetRootFrame()->SelectElement(M);
    wizard.Next();
    kit::TSelectTreeFrame* frame = wizard.GetElementFrame();
    // The page opens with everything ticked when nothing was selected, so the ticks are cleared
    // before their spread upwards can be seen.
    frame->UncheckAll();
    Item(frame, "Z")->setCheckState(0, Qt::Checked);
    // The tick on Z goes up to Q, which holds it, and not across to P beside it.
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(Item(frame, "Q")));
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(Item(frame, "P")));
    // Z is all that Q holds, so unticking it leaves nothing ticked below Q and takes Q's tick away
    // as well.
    Item(frame, "Z")->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(kit::TSelectTreeFrame::IsChecked(Item(frame, "Q")));
    // Ticking a package ticks all it holds.
    Item(frame, "P")->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(kit::TSelectTreeFrame::IsChecked(Item(frame, "E")));
}

// Everything is ticked in each case, so the differences come from the style alone. Classifiers
// leaves out the packages P and Q, EveryTicked keeps them, and ClassesAndInterfaces takes E only
// when ShowEnumerations is on.
TEST_F(CodeGenWizardTest, TheTickedItemsBecomeElementsByTheLanguagesRule)
{
    struct Case {
        kit::TCodeGenSelection Selection;
        bool Enumerations;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        { kit::TCodeGenSelection::Classifiers, true, { "A", "B", "E", "I", "Z" } },
        { kit::TCodeGenSelection::EveryTicked, true, { "P", "A", "B", "E", "I", "Q", "Z" } },
        { kit::TCodeGenSelection::ClassesAndInterfaces, false, { "A", "B", "I", "Z" } },
        { kit::TCodeGenSelection::ClassesAndInterfaces, true, { "A", "B", "E", "I", "Z" } },
    };
    for (const Case& c : cases) {
        kit::TCodeGenWizardStyle style;
        style.Selection = c.Selection;
        style.ShowEnumerations = c.Enumerations;
        TTestWizard& wizard = NewWizard(style);
        wizard.GetRootFrame()->SelectElement(M);
        wizard.Next();
        // Leaves the element page; the elements and the root package are read from the wizard
        // after this step.
        wizard.Next();
        std::vector<std::string> names;
        for (const MC::UMLModelElement& element : wizard.GetElements())
            names.push_back(element.GetName());
        // Compares the order too: tree order, with a package ahead of what it owns, as in P, A, B,
        // E, I, Q, Z.
        EXPECT_EQ(names, c.Expected);
        EXPECT_TRUE(wizard.GetRootPackage().IsSameObject(M));
    }
}

// Tries a folder that was just made, with which Next is on, and then no folder at all, with which
// it goes off.
TEST_F(CodeGenWizardTest, TheFolderPageNeedsAWritableFolder)
{
    TTestWizard& wizard = NewWizard();
    ToElementPage();
    wizard.Next();
    ASSERT_EQ(wizard.GetActivePageIndex(), 2);
    TempDir target;
    wizard.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Next));
    // An empty index leaves the tree without a current folder.
    wizard.GetFolderTree()->setCurrentIndex({});
    EXPECT_FALSE(wizard.IsButtonEnabled(TWizardButton::Next));
}

// The chosen folder stays in sight while the folders above it are still being read (they
// come in the background, after the choice).
TEST_F(CodeGenWizardTest, TheFolderTreeScrollsToTheChosenFolder)
{
    TTestWizard& wizard = NewWizard();
    ToElementPage();
    wizard.Next();
    ASSERT_EQ(wizard.GetActivePageIndex(), 2);
    const TempDir target;
    // Makes f000 to f299 and answers f299, whose row lies far below the visible part unless the
    // tree scrolls to it.
    const QString deep = ManyFolders(target.Path() / "many");
    // Connected before the choice, because a folder whose reading ended earlier would not be
    // recorded and the wait would run out.
    TFolderReads reads(wizard.GetFolderTree());
    wizard.SelectTargetFolder(deep);
    ASSERT_TRUE(reads.WaitForFoldersAbove(deep));
    // Polls instead of checking once, as the scrolling may come with events served after the
    // folders were read.
    EXPECT_TRUE(ProcessEventsUntil([&] { return ShowsCurrentFolder(wizard.GetFolderTree(), deep); }));
}

// By default the options are read each time page 3 opens: 1 after the first visit, 2 after going
// back and forth. With ReadOptionsOnShow they are read once as the wizard opens, and with
// ApplyOptionsAtRun they are applied when the run starts.
TEST_F(CodeGenWizardTest, OptionsAreReadOnEachVisitAndHandedOnNext)
{
    TTestWizard& wizard = NewWizard();
    EXPECT_EQ(wizard.Reads, 0);
    ToElementPage();
    wizard.Next();
    wizard.Next();
    ASSERT_EQ(wizard.GetActivePageIndex(), 3);
    EXPECT_EQ(wizard.Reads, 1);
    wizard.Back();
    wizard.Next();
    EXPECT_EQ(wizard.Reads, 2);

    kit::TCodeGenWizardStyle once;
    once.ReadOptionsOnShow = true;
    once.ApplyOptionsAtRun = true;
    // This destroys the first wizard, so its reference is not used from here on.
    TTestWizard& csharp = NewWizard(once);
    EXPECT_EQ(csharp.Reads, 1);
    ToElementPage();
    csharp.Next();
    csharp.Next();
    // A further read would tick the box again, so the untick must last until the run.
    csharp.Braces->setChecked(false);
    csharp.Next();
    EXPECT_EQ(csharp.Reads, 1);
    // BraceOption starts out false, so this count is what proves that the false below was really
    // handed on.
    EXPECT_EQ(csharp.Applies, 1);
    EXPECT_FALSE(csharp.BraceOption);
}

TEST_F(CodeGenWizardTest, TheRunShowsARowPerElementAndTheResultBox)
{
    TTestWizard& wizard = NewWizard();
    ToElementPage();
    kit::TSelectTreeFrame* frame = wizard.GetElementFrame();
    frame->UncheckAll();
    for (const char* name : { "A", "B", "E" })
        Item(frame, name)->setCheckState(0, Qt::Checked);
    wizard.Next();
    TempDir target;
    wizard.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    wizard.Next();
    wizard.Next(); // runs
    ASSERT_EQ(wizard.GetActivePageIndex(), 4);

    kit::TReportList* rows = wizard.GetReportList();
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(rows->GetCell(0, 0), QStringLiteral("A"));
    // Column 0 holds the name, column 1 the path name in the model and column 2 the text of the
    // state.
    EXPECT_EQ(rows->GetCell(0, 1).toStdString(), A.GetPathname());
    EXPECT_EQ(rows->GetRowState(0), kit::TRowState::Done);
    EXPECT_EQ(rows->GetRowState(1), kit::TRowState::Failed);
    EXPECT_EQ(rows->GetCell(1, 2), QStringLiteral("오류"));
    // E is complete although B failed before it: one failed element does not stop those after it.
    EXPECT_EQ(rows->GetCell(2, 2), QStringLiteral("완료"));
    // Failed elements count as handled, so the count and the bar reach 3 of 3.
    EXPECT_EQ(wizard.GetFileNumInfoLabel()->text(), QStringLiteral("(3 / 3)"));
    EXPECT_EQ(wizard.GetProgressBar()->value(), 3);
    EXPECT_EQ(wizard.GetCodeGenLabel()->text(), QStringLiteral("코드 생성을 완료했습니다."));
    EXPECT_TRUE(wizard.GetMessageSubLabel()->text().isEmpty());
    // The failed row is told: the bar and the count are full as after a clean run.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Warning, std::string("1개 실패 상자")));
    // The failed row is made current so that the user finds it.
    EXPECT_EQ(rows->CurrentRow(), 1);
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Finish));
    EXPECT_TRUE(wizard.GetButton(TWizardButton::Finish)->isVisible());
    EXPECT_FALSE(wizard.GetButton(TWizardButton::Cancel)->isVisible());
    EXPECT_EQ(wizard.Generated.front(), "A into " + target.Path().string() + " from P");
    // ReadOptions ticked the box when page 3 opened, and nobody unticked it before it was applied.
    EXPECT_TRUE(wizard.BraceOption);
}

TEST_F(CodeGenWizardTest, AGenerationOfManyElementsShowsItsPageRarelyAndEndsComplete)
{
    for (int i = 0; i < 150; ++i)
        Class(P, "C" + std::to_string(i));
    TTestWizard& wizard = NewWizard();
    ToElementPage();
    wizard.Next();
    TempDir target;
    wizard.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    wizard.Next();
    // A pacer that is not due again within the test: only the run's end shows.
    wizard.GetRefreshPacer().SetInterval(std::chrono::hours(1));
    int barChanges = 0;
    QObject::connect(wizard.GetProgressBar(), &QProgressBar::valueChanged, [&] { ++barChanges; });
    int insertions = 0;
    QObject::connect(
        wizard.GetReportList()->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    // Made just before the run, so events served while walking the pages are not counted.
    TEventPassCounter passes;
    wizard.Next(); // runs
    const int total = static_cast<int>(wizard.Generated.size());
    ASSERT_EQ(total, 154);
    // The rows join the list in one insertion, not one each.
    EXPECT_EQ(insertions, 1);
    // Upper bounds rather than exact numbers: what matters is that the bar and the event passes do
    // not grow with the 154 elements.
    EXPECT_LE(barChanges, 2);
    EXPECT_LE(passes.Count, 3);
    // Every row and the last report are complete at the end.
    kit::TReportList* rows = wizard.GetReportList();
    ASSERT_EQ(rows->RowCount(), total);
    // Few refreshes must not cost any row its state: each one ends as Done except row 1, the
    // second element.
    for (int row = 0; row < total; ++row)
        EXPECT_EQ(rows->GetRowState(row), row == 1 ? kit::TRowState::Failed : kit::TRowState::Done) << row;
    // The failed row is brought back into view at the end.
    EXPECT_EQ(rows->CurrentRow(), 1);
    EXPECT_EQ(wizard.GetFileNumInfoLabel()->text(), QStringLiteral("(154 / 154)"));
    EXPECT_EQ(wizard.GetProgressBar()->value(), total);
    EXPECT_EQ(wizard.GetCodeGenLabel()->text(), QStringLiteral("코드 생성을 완료했습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].second, "1개 실패 상자");
    // The folder tree left the output folder alone while the files were written, and follows
    // the file system again afterwards.
    EXPECT_FALSE(wizard.FolderWatchedInRun);
    EXPECT_FALSE(static_cast<QFileSystemModel*>(wizard.GetFolderTree()->model())
                     ->testOption(QFileSystemModel::DontWatchForChanges));
    // At the form's size the list shows its columns whole beside the scroll bar of its rows,
    // with none across them.
    QApplication::processEvents();
    // The scroll bar takes width from the viewport, so the columns are measured only once it is
    // known to be there.
    ASSERT_TRUE(rows->verticalScrollBar()->isVisible());
    EXPECT_LE(rows->header()->length(), rows->viewport()->width());
    EXPECT_FALSE(rows->horizontalScrollBar()->isVisible());
}

// The exception ends the run but not the wizard: its message fills the one error box, the label
// tells of the stop, and Finish still closes with Accepted.
TEST_F(CodeGenWizardTest, AFailedRunShowsTheErrorAndFinishStaysUsable)
{
    TTestWizard& wizard = NewWizard();
    wizard.FailWhole = true;
    ToElementPage();
    wizard.Next();
    wizard.Next();
    wizard.Next();
    EXPECT_EQ(wizard.GetCodeGenLabel()->text(), QStringLiteral("코드 생성이 오류로 중단되었습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Error);
    EXPECT_EQ(Boxes.Shown[0].second, "오류 상자: 코드생성기가 초기화되지 않았습니다.");
    EXPECT_TRUE(wizard.IsButtonEnabled(TWizardButton::Finish));
    wizard.Finish();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(CodeGenWizardTest, CancelAsksAndNoKeepsThePage)
{
    TTestWizard& wizard = NewWizard();
    // Answers are used in order: the first Cancel gets a no, which leaves the wizard open and no
    // cancel requested, and the second gets a yes, which rejects the dialog.
    Boxes.Answers = { false, true };
    wizard.Cancel();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(wizard.IsCancelRequested());
    wizard.Cancel();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_TRUE(wizard.IsCancelRequested());
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Question, std::string("취소하시겠습니까?")));
}

// A script may close the project while the page serves its events during the run: the run
// fails with the reason, whatever the generator made of the elements it had.
TEST_F(CodeGenWizardTest, AProjectClosedDuringTheRunFailsIt)
{
    TTestWizard& wizard = NewWizard();
    const TempDir target;
    ToElementPage();
    wizard.Next();
    wizard.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    wizard.Next();
    wizard.AfterElement = [&](int index) {
        // Waits for the last of the four elements, so all the generating is done and only the
        // closed project can fail the run.
        if (index == static_cast<int>(wizard.GetElements().size()))
            App.GetProjectManager().CloseProject();
    };
    // Presses the button instead of calling Next, so the run starts the way a user starts it.
    ASSERT_TRUE(PressWizardButton(wizard, TWizardButton::Next));

    ASSERT_EQ(wizard.GetActivePageIndex(), 4);
    EXPECT_EQ(wizard.Generated.size(), 4u);
    // The second element failed here too, yet the box counting failed rows must not appear beside
    // the error.
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> {
            { kit::TMessageKind::Error, "오류 상자: 프로젝트가 닫혔습니다." } }));
    EXPECT_EQ(wizard.GetCodeGenLabel()->text(), QStringLiteral("코드 생성이 오류로 중단되었습니다."));
    EXPECT_TRUE(PressWizardButton(wizard, TWizardButton::Finish));
    EXPECT_FALSE(wizard.isVisible());
}

// The page (0 to 3) the wizard waits on when a script closes the project.
class CodeGenWizardGoneProjectTest : public CodeGenWizardTest, public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model says, in the error
// box, that the project is gone, and nothing escapes a click; Cancel still closes the wizard.
TEST_P(CodeGenWizardGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    TTestWizard& wizard = NewWizard();
    const TempDir target;
    ToElementPage();
    wizard.Next();
    wizard.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    wizard.Next();
    // Page 3 was reached first, so every page has its choices made. For parameter 0 this goes back
    // three times, for 3 not at all.
    while (wizard.GetActivePageIndex() > GetParam())
        wizard.Back();
    App.GetProjectManager().CloseProject();

    PressBackThenNext(wizard);

    // Each press that needs the model may show a box, so the content is checked for all of them
    // and not their number.
    ExpectEveryBoxIs(Boxes.Shown, { kit::TMessageKind::Error, "오류 상자: 프로젝트가 닫혔습니다." });
    EXPECT_TRUE(wizard.Generated.empty());
    EXPECT_TRUE(std::filesystem::is_empty(target.Path()));
    // Queued only now, for the question that Cancel asks.
    Boxes.Answers = { true };
    PressCancelOrFinish(wizard);
    EXPECT_FALSE(wizard.isVisible());
}

// The end of the range is left out, which gives pages 0 to 3; closing the project during the run
// itself has its own test above.
INSTANTIATE_TEST_SUITE_P(Pages, CodeGenWizardGoneProjectTest, testing::Range(0, 4));

} // namespace
