#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"
#include "addins/csharp/wizards/rev_engine_form.h"

#include "addins/kit/forms/report_list.h"
#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/diagram.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_model.h"
#include "platform/testing/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

namespace MC = MORVANE::Client;
using dellaq::TRevEngineForm;
using kit::TRowState;
using kit::TWizardButton;

class RevEngineFormTest : public DellaqHostTest {
protected:
    void SetUp() override
    {
        DellaqHostTest::SetUp();
        InstallProfiles(true);
        Target = Factory.CreateModel(Project);
        Target.SetName("Target");
        Sources.Write(
            "Shapes.cs", "namespace Geo { public class Shape { } public class Circle : Shape { } }");
        Sources.Write("Util.cs", "namespace Geo.Util { public interface ITool { void Use(); } }");
        Sources.Write("Broken.cs", "namespace Geo {\n  class Bad { int x = ; }\n}");
        Sources.Write("notes.txt", "not C#");
        Form = std::make_unique<TRevEngineForm>();
        Form->SetApplication(App);
        Form->SetMessageBoxes(&Boxes);
        Form->SetOptionReader([this](std::string_view key) { return key != "FIELD_AS_ASSOC" && key != Off; },
            [](std::string_view) { return std::string("%s classes"); });
        Form->GetEngine().OpenDiagram
            = [this](const MC::UMLClassDiagram& diagram) { Opened.push_back(diagram.GetName()); };
        Form->Prepare();
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        Target = {};
        DellaqHostTest::TearDown();
    }

    // At the left end, where a check box's indicator and text are whatever its width.
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
            qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QPushButton*>(widget)
                ? QPoint(8, widget->height() / 2)
                : widget->rect().center());
        QApplication::processEvents();
    }
    // Clicks the rows of the folder's file list (Ctrl for the second on) and then "추가".
    void AddFiles(const std::vector<QString>& names)
    {
        QListWidget* files = Form->GetFileList();
        bool first = true;
        for (const QString& name : names) {
            const auto found = files->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            QTest::mouseClick(files->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                files->visualItemRect(found[0]).center());
            first = false;
        }
        QApplication::processEvents();
        ASSERT_TRUE(Form->GetAddButton()->isEnabled());
        Click(Form->GetAddButton());
    }
    void GoToOptions()
    {
        Form->SelectFolder(QString::fromStdString(Sources.Path().string()));
        AddFiles({ QStringLiteral("Shapes.cs"), QStringLiteral("Util.cs"), QStringLiteral("Broken.cs") });
        Click(Form->GetButton(TWizardButton::Next));
        Form->GetPackageFrame()->SelectElement(Target);
        QApplication::processEvents();
        Click(Form->GetButton(TWizardButton::Next));
        ASSERT_EQ(Form->GetActivePageIndex(), 2);
    }

    std::unique_ptr<TRevEngineForm> Form;
    TFakeMessageBoxes Boxes;
    TempDir Sources;
    MC::UMLModel Target;
    std::string Off = "none";
    std::vector<std::string> Opened;
};

TEST_F(RevEngineFormTest, AFolderOfFilesBecomesAPackageWithProgressErrorsAndOverviewDiagrams)
{
    Form->SelectFolder(QString::fromStdString(Sources.Path().string()));
    // Only C# files are offered.
    EXPECT_EQ(Form->GetFileList()->count(), 3);
    GoToOptions();
    EXPECT_EQ(Form->GetButton(TWizardButton::Next)->text(), QString::fromUtf8("실행(&R)"));
    EXPECT_TRUE(Form->GetReverseCsDocCheckBox()->isChecked());
    EXPECT_TRUE(Form->GetFieldAsAttrRadioButton()->isChecked());
    EXPECT_EQ(Form->GetDiagramNameEdit()->text(), QStringLiteral("%s classes"));
    // The view options follow the overview box.
    Click(Form->GetOverviewCheckBox());
    EXPECT_FALSE(Form->GetDiagramNameEdit()->isEnabled());
    EXPECT_FALSE(Form->GetOnlyInheritanceCheckBox()->isEnabled());
    Click(Form->GetOverviewCheckBox());
    EXPECT_TRUE(Form->GetDiagramNameEdit()->isEnabled());
    Click(Form->GetOnlyInheritanceCheckBox());

    Click(Form->GetButton(TWizardButton::Next)); // runs
    ASSERT_EQ(Form->GetActivePageIndex(), 3);
    kit::TReportList* rows = Form->GetReportList();
    ASSERT_EQ(rows->RowCount(), 3);
    // In the order of the list: Broken.cs, Shapes.cs, Util.cs.
    EXPECT_EQ(rows->GetRowState(0), TRowState::Failed);
    EXPECT_EQ(rows->GetCell(0, 2), QString::fromUtf8("분석 실패"));
    EXPECT_EQ(rows->GetRowState(1), TRowState::Done);
    EXPECT_EQ(rows->GetRowState(2), TRowState::Done);
    EXPECT_EQ(Form->GetFileNumInfoLabel()->text(), QStringLiteral("(3 / 3)"));
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학을 완료하였습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    // Broken.cs did not read: the box says so.
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Warning,
            std::string("C# 역공학을 완료했지만 소스 파일 1개는 분석하지 못했습니다.\r\n(실패한 이유는 "
                        "정보창을 참조하십시오.)")));
    EXPECT_EQ(Form->GetButton(TWizardButton::Finish)->text(), QString::fromUtf8("종료(&F)"));

    // The model, and one diagram per package.
    EXPECT_TRUE(Target.FindByRelativePathname("Geo::Circle"));
    EXPECT_TRUE(Target.FindByRelativePathname("Geo::Util::ITool"));
    std::vector<std::string> diagrams;
    for (const char* path : { "Geo", "Geo::Util" })
        for (const MC::Diagram& d : Target.FindByRelativePathname(path).OwnedDiagrams())
            diagrams.push_back(d.GetName());
    for (const MC::Diagram& d : Target.OwnedDiagrams())
        diagrams.push_back(d.GetName());
    EXPECT_EQ(diagrams, (std::vector<std::string> { "Geo classes", "Util classes", "Target classes" }));
    // Each opened when finished, a sub-package's before its owner's.
    EXPECT_EQ(Opened, (std::vector<std::string> { "Util classes", "Geo classes", "Target classes" }));

    // The log: the start, the file that failed by line and column, the end.
    EXPECT_EQ(LogLinesWith("C# 역공학을 시작합니다. (3 파일)").size(), 1u);
    const std::vector<std::string> errors = LogLinesWith("Broken.cs");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("2행 22열"), std::string::npos) << errors[0];
    EXPECT_EQ(LogLinesWith("C# 역공학을 완료했습니다.").size(), 1u);
    Click(Form->GetButton(TWizardButton::Finish));
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(RevEngineFormTest, StopDuringParsingEndsTheRunBeforeTheModelIsTouched)
{
    GoToOptions();
    auto parsed = Form->GetEngine().OnFileProgress;
    Form->GetEngine().OnFileProgress
        = [this, parsed](const std::string& file, dellaq::TReverseFileState state, int count, int index) {
              parsed(file, state, count, index);
              if (index == 0 && state != dellaq::TReverseFileState::Taken
                  && state != dellaq::TReverseFileState::Parsing) {
                  Boxes.Answers = { true };
                  Click(Form->GetButton(TWizardButton::Finish)); // the stop button
              }
          };
    Click(Form->GetButton(TWizardButton::Next));
    EXPECT_TRUE(Form->IsCancelRequested());
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    EXPECT_EQ(Form->GetReportList()->GetRowState(1), TRowState::Waiting);
    // A run that did not complete leaves no bar standing part way.
    EXPECT_EQ(Form->GetProgressBar()->value(), 0);
    // Asked, then told that it was cancelled, as the page says too.
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Question);
    EXPECT_EQ(Boxes.Shown[1],
        std::make_pair(kit::TMessageKind::Information,
            std::string(
                "C# 역공학이 사용자에 의해 취소되었습니다.\r\n(이미 생성된 요소는 삭제되지 않습니다.")));
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 취소되었습니다."));
    EXPECT_EQ(LogLinesWith("C# 역공학이 사용자에 의해 취소되었습니다.").size(), 1u);
    EXPECT_EQ(Form->GetButton(TWizardButton::Finish)->text(), QString::fromUtf8("종료(&F)"));
    EXPECT_TRUE(Form->isVisible());
    Click(Form->GetButton(TWizardButton::Finish));
    EXPECT_FALSE(Form->isVisible());
}

// Stopped while the model is made: both passes end, and the bar, which they had nearly filled,
// does not say the run completed.
TEST_F(RevEngineFormTest, StopDuringTheModelPhaseLeavesTheBarEmpty)
{
    GoToOptions();
    auto made = Form->GetEngine().OnElementProgress;
    bool stopped = false;
    Form->GetEngine().OnElementProgress
        = [&, made](const std::string& name, int step, bool created, int total) {
              made(name, step, created, total);
              if (!stopped && !created) {
                  stopped = true;
                  Boxes.Answers = { true };
                  Click(Form->GetButton(TWizardButton::Finish)); // the stop button
              }
          };
    Click(Form->GetButton(TWizardButton::Next));
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(Target.FindByRelativePathname("Geo::Circle"));
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 취소되었습니다."));
    EXPECT_EQ(Form->GetProgressBar()->value(), 0);
    EXPECT_EQ(Form->GetReportList()->GetRowState(1), TRowState::Done);
}

// Memory running out in the middle of a run ends the run with the error box; the wizard (and
// the program) go on.
TEST_F(RevEngineFormTest, RunningOutOfMemoryEndsTheRunWithItsMessage)
{
    GoToOptions();
    auto parsed = Form->GetEngine().OnFileProgress;
    Form->GetEngine().OnFileProgress
        = [parsed](const std::string& file, dellaq::TReverseFileState state, int count, int index) {
              parsed(file, state, count, index);
              if (index == 1 && state == dellaq::TReverseFileState::Parsing)
                  throw std::bad_alloc();
          };
    Click(Form->GetButton(TWizardButton::Next));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Error);
    EXPECT_NE(Boxes.Shown[0].second.find("Not enough memory"), std::string::npos) << Boxes.Shown[0].second;
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 오류로 중단되었습니다."));
    EXPECT_EQ(Form->GetButton(TWizardButton::Finish)->text(), QString::fromUtf8("종료(&F)"));
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(RevEngineFormTest, OptionsThatAreOffStayOffAndReachTheEngineAsShown)
{
    Off = "CREATE_OVERVIEW";
    Form->Prepare();
    GoToOptions();
    EXPECT_FALSE(Form->GetOverviewCheckBox()->isChecked());
    EXPECT_FALSE(Form->GetSuppressAttrCheckBox()->isEnabled());
    Click(Form->GetFieldAsAssocRadioButton());
    Click(Form->GetPrivateMemberCheckBox());
    const dellaq::TCSharpReverseOptions options = Form->OptionsFromControls();
    EXPECT_TRUE(options.FieldAsAssociation);
    EXPECT_FALSE(options.CreatePrivateMember);
    EXPECT_FALSE(options.CreateOverview);
    // Disabled, but copied as shown.
    EXPECT_TRUE(options.SuppressAttributes);
    EXPECT_EQ(options.DiagramName, "%s classes");
}

// A script may close the project, or open another, while the wizard waits on a page: the run
// then reads no file, makes nothing and says why.
TEST_F(RevEngineFormTest, ARunWhoseProjectWentAwayFailsAndMakesNothing)
{
    GoToOptions();
    App.GetProjectManager().CloseProject();
    App.GetProjectManager().NewProject();
    const int elements = App.GetProject().GetOwnedElementCount();
    Boxes.Answers = { true }; // were the profile asked for
    Click(Form->GetButton(TWizardButton::Next));

    ASSERT_EQ(Form->GetActivePageIndex(), 3);
    const std::string why = dellaq::Msg(dellaq::TDellaqMessage::ERR_PROJECT_GONE);
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
            "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why } }));
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 오류로 중단되었습니다."));
    for (int row = 0; row < Form->GetReportList()->RowCount(); ++row)
        EXPECT_EQ(Form->GetReportList()->GetRowState(row), TRowState::Waiting) << row;
    EXPECT_EQ(LogLinesWith(why).size(), 1u);
    EXPECT_EQ(App.GetProject().GetOwnedElementCount(), elements);
}

// One large file: while it is read the page keeps serving its events, and Stop, pressed then,
// ends the reading of that file and the run.
TEST_F(RevEngineFormTest, TheReadingOfOneLargeFileServesThePageAndTakesStop)
{
    std::string big = "namespace Big\n{\n    public class Table\n    {\n";
    for (int i = 0; big.size() < (1u << 20); ++i)
        big += "        /// <summary>Field " + std::to_string(i) + ".</summary>\n        private int f"
            + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    Sources.Write("big/Big.cs", big + "    }\n}\n");
    Form->SelectFolder(QString::fromStdString((Sources.Path() / "big").string()));
    AddFiles({ QStringLiteral("Big.cs") });
    Click(Form->GetButton(TWizardButton::Next));
    Form->GetPackageFrame()->SelectElement(Target);
    QApplication::processEvents();
    Click(Form->GetButton(TWizardButton::Next));
    // Every chance to serve the page taken, as on a machine slow enough.
    Form->GetRefreshPacer().SetInterval({});

    // The passes of the event loop while the file's row says it is read; Stop is pressed on
    // the third (the first comes as the file is taken up, before its reading starts).
    int reading = 0;
    Boxes.Answers = { true };
    const TEventPassCounter passes([&] {
        if (!Form->IsRunning() || Form->GetReportList()->GetRowState(0) != TRowState::Working)
            return;
        if (++reading == 3)
            QTest::mouseClick(Form->GetButton(TWizardButton::Finish), Qt::LeftButton, {},
                Form->GetButton(TWizardButton::Finish)->rect().center());
    });
    Click(Form->GetButton(TWizardButton::Next));

    EXPECT_GE(reading, 3);
    // The file whose reading was stopped stays unread, and the bar says nothing was done.
    EXPECT_EQ(Form->GetReportList()->GetRowState(0), TRowState::Waiting);
    EXPECT_EQ(Form->GetReportList()->GetCell(0, 2), QString::fromUtf8("분석 중지"));
    EXPECT_EQ(Form->GetProgressBar()->value(), 0);
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 취소되었습니다."));
    EXPECT_EQ(Target.GetOwnedElementCount(), 0);
}

// A script may close the project while the page serves its events during the run: the run
// fails with the reason, not with the program's words for the elements it found ended.
TEST_F(RevEngineFormTest, AProjectClosedDuringTheRunFailsIt)
{
    GoToOptions();
    auto parsed = Form->GetEngine().OnFileProgress;
    Form->GetEngine().OnFileProgress
        = [this, parsed](const std::string& file, dellaq::TReverseFileState state, int count, int index) {
              parsed(file, state, count, index);
              if (index == 0 && state != dellaq::TReverseFileState::Taken
                  && state != dellaq::TReverseFileState::Parsing)
                  App.GetProjectManager().CloseProject();
          };
    Click(Form->GetButton(TWizardButton::Next));

    const std::string why = dellaq::Msg(dellaq::TDellaqMessage::ERR_PROJECT_GONE);
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
            "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why } }));
    EXPECT_EQ(Form->GetMessageLabel()->text(), QString::fromUtf8("C# 역공학이 오류로 중단되었습니다."));
    // The rows say the run stopped on its error, the file that did not parse that it failed; the
    // bar is not full.
    kit::TReportList* rows = Form->GetReportList();
    for (int row = 0; row < rows->RowCount(); ++row) {
        EXPECT_EQ(rows->GetRowState(row), TRowState::Failed) << row;
        EXPECT_EQ(rows->GetCell(row, 2), QString::fromUtf8(row == 0 ? "분석 실패" : "오류로 중단")) << row;
    }
    EXPECT_LT(Form->GetProgressBar()->value(), Form->GetProgressBar()->maximum());
    EXPECT_TRUE(LogLinesWith("C# 역공학을 완료했습니다.").empty());
    Click(Form->GetButton(TWizardButton::Finish));
    EXPECT_FALSE(Form->isVisible());
}

// The page (0 to 2) the wizard waits on when a script closes the project.
class RevEngineFormGoneProjectTest : public RevEngineFormTest, public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model (the package tree
// clicked, Back, Next) says, in the add-in's error box and the log, that the project is gone,
// and nothing escapes a click; no file is read, and Cancel still closes the wizard.
TEST_P(RevEngineFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    GoToOptions();
    while (Form->GetActivePageIndex() > GetParam())
        Click(Form->GetButton(TWizardButton::Back));
    App.GetProjectManager().CloseProject();

    if (GetParam() == 1) {
        QTreeWidget* tree = Form->GetPackageFrame()->GetSelectTree();
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    }
    PressBackThenNext(*Form);

    const std::string why = dellaq::Msg(dellaq::TDellaqMessage::ERR_PROJECT_GONE);
    ExpectEveryBoxIs(Boxes.Shown,
        { kit::TMessageKind::Error, "역공학을 하는 도중에 오류가 발생하였습니다.\r\n오류 내용 : " + why });
    EXPECT_EQ(LogLinesWith(why).size(), Boxes.Shown.size());
    EXPECT_LT(Form->GetActivePageIndex(), 3);
    Boxes.Answers = { true };
    EXPECT_TRUE(PressWizardButton(*Form, TWizardButton::Cancel));
    EXPECT_FALSE(Form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, RevEngineFormGoneProjectTest, testing::Range(0, 3));

} // namespace
