// The pattern wizard and the element list editor, offscreen, driven by clicks and keys.
#include "addins/kit/testing/wizard_clicks.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/tests/sorvik_test_support.h"
#include "addins/patterns/wizards/pattern_param_col_edit_form.h"
#include "addins/patterns/wizards/pattern_rows.h"
#include "addins/patterns/wizards/sorvik_form.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_deployment_diagram.h"
#include "automation/generated/client/uml_interface.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace sorvik {
namespace {

namespace MC = MORVANE::Client;

constexpr const char* kProbePattern = R"(<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Probe.html" script="Probe.js">
  <DESCRIPTION>A probe of every row.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="count" caption="Count" type="Integer"><DESCRIPTION>How many.</DESCRIPTION><DEFAULTVALUE>1</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="flag" caption="Flag" type="Boolean"><DEFAULTVALUE>true</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="label" caption="Label" type="String"><DESCRIPTION>The label.</DESCRIPTION><DEFAULTVALUE>Hello</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="target" caption="Target" type="Element" elementKind="Class"><DEFAULTVALUE>Target</DEFAULTVALUE></PARAMETER>
    <PARAMETER id="others" caption="Others" type="ElementList" elementKind="Class"><DEFAULTVALUE></DEFAULTVALUE></PARAMETER>
  </PARAMETERS>
</PATTERN>)";

constexpr const char* kProbeScript
    = "target.Documentation = label + ' ' + count + ' ' + flag + ' ' + others.length;\n"
      "for (var i = 0; i < others.length; i++) others[i].Documentation = 'other';\n";

class SorvikFormTest : public SorvikHostTest {
protected:
    void SetUp() override
    {
        SorvikHostTest::SetUp();
        Repository.Write("Pattern Repository/Probes/Probe.PAT", kProbePattern);
        Repository.Write("Pattern Repository/Probes/Probe.js", kProbeScript);
        Repository.Write("Pattern Repository/Probes/Probe.html", "<p>help</p>");
        Repository.Write("Pattern Repository/Probes/Broken.PAT", "<PATTERN");
        Form = std::make_unique<TSorvikForm>();
        Form->App = App;
        Form->LibraryFolder = Repository.Path();
        Form->SetMessageBoxes(&Boxes);
        Form->OpenDocument = [this](const std::filesystem::path& file) {
            Opened.push_back(file);
            return true;
        };
        Form->Prepare();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        OtherDiagram = {};
        OtherPackage = {};
        SorvikHostTest::TearDown();
    }

    QTreeWidgetItem* TreeItem(const QString& text) const
    {
        const auto found = Form->GetPatternTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void ClickTreeItem(const QString& text)
    {
        QTreeWidget* tree = Form->GetPatternTree();
        tree->expandAll();
        QTreeWidgetItem* item = TreeItem(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        const QRect rect = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void Click(kit::TWizardButton button) { QTest::mouseClick(Form->GetButton(button), Qt::LeftButton); }
    QWidget* Editor(const char* id) const
    {
        for (const auto& row : Form->GetRows())
            if (row->GetParameter().Id == id)
                return row->GetEditor();
        return nullptr;
    }
    QLineEdit* TextOf(const char* id) const
    {
        QWidget* editor = Editor(id);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            return edit;
        return editor ? editor->findChild<QLineEdit*>("RowText") : nullptr;
    }
    void Type(const char* id, const QString& text)
    {
        QLineEdit* edit = TextOf(id);
        ASSERT_NE(edit, nullptr) << id;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void GoToParameters()
    {
        ClickTreeItem("Probe");
        ASSERT_TRUE(Form->IsButtonEnabled(kit::TWizardButton::Next));
        Click(kit::TWizardButton::Next);
        ASSERT_EQ(Form->GetActivePageIndex(), 1);
    }
    std::vector<std::string> ResultLines() const
    {
        std::vector<std::string> lines;
        QTreeWidget* list = Form->GetResultList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            lines.push_back(
                (list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1)).toStdString());
        return lines;
    }

    // What a script does while the wizard waits: closes the project, or puts another in its
    // place with a class diagram of its own open (where a pattern would land).
    void TakeProjectAway(bool replaced)
    {
        App.GetProjectManager().CloseProject();
        if (!replaced)
            return;
        App.GetProjectManager().NewProject();
        OtherPackage = Factory.CreatePackage(App.GetProject());
        OtherPackage.SetName("Other");
        OtherDiagram = Factory.CreateClassDiagram(OtherPackage);
        Host->SetActiveDiagram(OtherDiagram.GetInterface());
    }
    // Every box shown was the error saying that the project went away.
    void ExpectOnlyProjectGoneBoxes(const std::string& text = Msg(TSorvikMessage::ERR_PROJECT_GONE)) const
    {
        ASSERT_FALSE(Boxes.Shown.empty());
        for (const TRecordingBoxes::TShown& box : Boxes.Shown) {
            EXPECT_EQ(box.Kind, kit::TMessageKind::Error);
            EXPECT_EQ(box.Text, text);
        }
    }
    QToolButton* RowButton(const char* id) const
    {
        QWidget* editor = Editor(id);
        return editor ? editor->findChild<QToolButton*>("RowButton") : nullptr;
    }

    using Clock = std::chrono::steady_clock;
    struct TCancelledRun {
        bool ShownAtStart = false;
        Clock::time_point Clicked = Clock::time_point::max(); // never, when the run served no event
        Clock::time_point Ended;
    };
    // Applies the probe pattern with `script` for its script. The person clicks Cancel on the
    // progress window `after` the program first serves events with the window there.
    TCancelledRun ApplyAndCancel(
        const char* script, std::chrono::milliseconds after = std::chrono::milliseconds(300))
    {
        TCancelledRun run;
        Repository.Write("Pattern Repository/Probes/Probe.js", script);
        GoToParameters();
        Click(kit::TWizardButton::Next);
        EXPECT_EQ(Form->GetActivePageIndex(), 2);
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = Form->findChild<QDialog*>("ScriptProgressForm");
            if (!progress)
                return;
            watch.stop();
            run.ShownAtStart = progress->isVisible();
            QTimer::singleShot(after, progress, [&run, progress] {
                auto* cancel = progress->findChild<QPushButton*>("CancelButton");
                ASSERT_NE(cancel, nullptr);
                run.Clicked = Clock::now();
                QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
            });
        });
        watch.start();
        Click(kit::TWizardButton::Finish);
        run.Ended = Clock::now();
        return run;
    }

    // Cancel clicked `after` a run of `script` started, which makes a class "Half" first, stops
    // the run within moments, says so, and applies nothing.
    void ExpectCancelStops(const char* script, std::chrono::milliseconds after)
    {
        const TCancelledRun run = ApplyAndCancel(script, after);
        ASSERT_NE(run.Clicked, Clock::time_point::max()) << "the run never served the window";
        EXPECT_LT(run.Ended - run.Clicked, std::chrono::seconds(2));
        ASSERT_EQ(Boxes.Shown.size(), 1U);
        EXPECT_NE(Boxes.Shown[0].Text.find("The script was stopped before it ended."), std::string::npos)
            << Boxes.Shown[0].Text;
        EXPECT_FALSE(Package.FindByName("Half"));
    }

    TempDir Repository;
    TRecordingBoxes Boxes;
    std::vector<std::filesystem::path> Opened;
    std::unique_ptr<TSorvikForm> Form;
    MC::UMLPackage OtherPackage;
    MC::UMLClassDiagram OtherDiagram;
};

TEST_F(SorvikFormTest, StartsOnTheTreeWithNextDisabled)
{
    EXPECT_EQ(Form->GetActivePageIndex(), 0);
    EXPECT_FALSE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    EXPECT_FALSE(Form->GetHelpButton()->isEnabled());
    ASSERT_NE(TreeItem("Pattern Repository"), nullptr);
    ASSERT_NE(TreeItem("Probes"), nullptr);
    EXPECT_EQ(TreeItem("Probe")->parent(), TreeItem("Probes"));
    // The tree starts collapsed.
    EXPECT_FALSE(TreeItem("Pattern Repository")->isExpanded());
}

TEST_F(SorvikFormTest, APatternEnablesNextAndAFolderDisablesIt)
{
    ClickTreeItem("Probe");
    EXPECT_TRUE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    EXPECT_TRUE(Form->GetHelpButton()->isEnabled());
    EXPECT_EQ(Form->GetDescriptionMemo()->toPlainText().toStdString(), "A probe of every row.");
    EXPECT_EQ(Form->GetRows().size(), 5U);
    ClickTreeItem("Probes");
    EXPECT_FALSE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    EXPECT_TRUE(Form->GetDescriptionMemo()->toPlainText().isEmpty());
    // The rows of the earlier pattern stay.
    EXPECT_EQ(Form->GetRows().size(), 5U);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(SorvikFormTest, ABrokenPatternIsReportedAndKeepsNextDisabled)
{
    ClickTreeItem("Broken");
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Text, Msg(TSorvikMessage::ERR_INVALID_FORMED_XML));
    EXPECT_FALSE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    EXPECT_FALSE(Form->GetHelpButton()->isEnabled());
}

TEST_F(SorvikFormTest, HelpOpensThePatternsPageOrSaysItIsMissing)
{
    ClickTreeItem("Probe");
    QTest::mouseClick(Form->GetHelpButton(), Qt::LeftButton);
    ASSERT_EQ(Opened.size(), 1U);
    EXPECT_EQ(Opened[0].filename(), "Probe.html");
    std::filesystem::remove(Repository.Path() / "Pattern Repository/Probes/Probe.html");
    QTest::mouseClick(Form->GetHelpButton(), Qt::LeftButton);
    EXPECT_EQ(Opened.size(), 1U);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Text, Msg(TSorvikMessage::ERR_HELPFILE_NOT_FOUND));
}

TEST_F(SorvikFormTest, RowsStartFromTheDefaultsAndShowTheirDescription)
{
    GoToParameters();
    EXPECT_EQ(TextOf("count")->text(), "1");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(Editor("flag"))->isChecked());
    EXPECT_EQ(TextOf("target")->text(), "Target");
    EXPECT_EQ(TextOf("others")->text(), "");
    QTest::mouseClick(TextOf("label"), Qt::LeftButton);
    EXPECT_EQ(Form->GetPatternMemo()->toPlainText().toStdString(), "The label.");
}

TEST_F(SorvikFormTest, AnInvalidRowKeepsTheWizardOnTheParameters)
{
    GoToParameters();
    Type("count", "4 2");
    Click(kit::TWizardButton::Next);
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Text, "Count 파라미터의 값은 Integer 타입이어야 합니다.");

    Type("count", " 42 ");
    Type("label", "   ");
    Click(kit::TWizardButton::Next);
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    ASSERT_EQ(Boxes.Shown.size(), 2U);
    EXPECT_EQ(Boxes.Shown[1].Text,
        "Label 파라미터의 값이 설정되지 않았습니다.\r\n이 형식의 값은 생략될 수 없습니다.");
}

TEST_F(SorvikFormTest, AnElementNamedLikeAnotherKindIsRefused)
{
    MC::UMLInterface taken = Factory.CreateInterface(Package);
    taken.SetName("Taken");
    GoToParameters();
    Type("target", "Taken");
    Click(kit::TWizardButton::Next);
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Text, "Target 파라미터의 값이 이미 존재하는 요소의 이름과 중복되었습니다.");
}

TEST_F(SorvikFormTest, FillsTheResultAndAppliesThePattern)
{
    MC::UMLClass existing = Factory.CreateClass(Package);
    existing.SetName("B");
    GoToParameters();
    Type("count", " 42 ");
    auto* flag = qobject_cast<QCheckBox*>(Editor("flag"));
    QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(8, flag->height() / 2)); // unchecked now
    EXPECT_EQ(flag->text(), "False");
    Type("label", "Made");
    Type("others", "A, B");
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2) << (Boxes.Shown.empty() ? "" : Boxes.Shown[0].Text);
    EXPECT_EQ(Form->GetPatternNameLabel()->text().toStdString(), "패턴이름: Probe");
    EXPECT_EQ(ResultLines(),
        (std::vector<std::string> {
            "Count=42", "Flag=False", "Label=Made", "Target=Target", "Others=B, A" }));

    Click(kit::TWizardButton::Finish);
    EXPECT_TRUE(Boxes.Shown.empty()) << Boxes.Shown[0].Text;
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Package.FindByName("Target").GetDocumentation(), "Made 42 false 2");
    EXPECT_EQ(existing.GetDocumentation(), "other");
    EXPECT_EQ(Package.FindByName("A").GetClassName(), "UMLClass");
    EXPECT_EQ(Package.FindByName("A").GetDocumentation(), "other");
}

TEST_F(SorvikFormTest, AnExistingClassIsBoundRatherThanCreated)
{
    MC::UMLClass existing = Factory.CreateClass(Package);
    existing.SetName("Target");
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    Click(kit::TWizardButton::Finish);
    EXPECT_EQ(existing.GetDocumentation(), "Hello 1 true 0");
    int targets = 0;
    for (int i = 0; i < Package.GetOwnedElementCount(); ++i)
        targets += Package.GetOwnedElementAt(i).GetName() == "Target" ? 1 : 0;
    EXPECT_EQ(targets, 1);
}

// Finishing with a script that fails on the way: the box tells it, and Edit > Redo still redoes
// the step undone before, with nothing of the run.
TEST_F(SorvikFormTest, AFailedRunLeavesTheHistoryAsItWas)
{
    Repository.Write(
        "Pattern Repository/Probes/Probe.js", "factory.CreateClass(owner).Name = 'Half';\nnope();\n");
    MC::UMLClass before = Factory.CreateClass(Package);
    before.SetName("Before");
    App.Undo();
    ASSERT_TRUE(App.CanRedo());
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    Click(kit::TWizardButton::Finish);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Kind, kit::TMessageKind::Error);
    EXPECT_FALSE(Package.FindByName("Half"));
    EXPECT_FALSE(Package.FindByName("Target"));
    ASSERT_TRUE(App.CanRedo());
    App.Redo();
    EXPECT_EQ(before.GetName(), "Before");
    EXPECT_FALSE(Package.FindByName("Half"));
}

// A script whose time goes to built-ins, applied from the wizard: its progress window is up from
// the moment the run starts, and a click on its Cancel stops the run soon, whatever the script
// is doing; the run is taken back and the box says it was stopped.
TEST_F(SorvikFormTest, CancelStopsAScriptBusyInBuiltIns)
{
    const TCancelledRun run
        = ApplyAndCancel("factory.CreateClass(owner).Name = 'Half';\n"
                         "for (;;) { try { new Array(100000).join('y'); } catch (e) {} }\n");
    EXPECT_TRUE(run.ShownAtStart);
    ASSERT_NE(run.Clicked, Clock::time_point::max()) << "the run never served the window";
    EXPECT_LT(run.Ended - run.Clicked, std::chrono::seconds(2));
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_NE(Boxes.Shown[0].Text.find("The script was stopped before it ended."), std::string::npos)
        << Boxes.Shown[0].Text;
    EXPECT_FALSE(Package.FindByName("Half"));
}

// One catastrophic match of a regular expression runs for seconds without an instruction or an
// allocation: the window is served and Cancel stopped inside the match. Before, the window stood
// unpainted until the match ended, and the pattern was applied as if Cancel had not been pressed.
TEST_F(SorvikFormTest, CancelStopsAScriptInsideARegularExpression)
{
    const TCancelledRun run = ApplyAndCancel("factory.CreateClass(owner).Name = 'Half';\n"
                                             "/(?:a+)+$/.test(new Array(24).join('a') + 'b');\n");
    ASSERT_NE(run.Clicked, Clock::time_point::max()) << "the run never served the window";
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_NE(Boxes.Shown[0].Text.find("The script was stopped before it ended."), std::string::npos)
        << Boxes.Shown[0].Text;
    EXPECT_FALSE(Package.FindByName("Half"));
}

// The two runs no check inside the engine bounds, applied from the wizard: one that keeps a long
// chain of objects (which the engine's collector marks in time quadratic in its length, so Cancel
// is clicked once the chain is long), and one search of a long text for a long needle as the
// script's last statement. A click on Cancel stops either within moments, the window served
// meanwhile, and nothing is applied. Before, Cancel went unseen until the collections or the
// search ended, many seconds later, and the search's pattern was applied.
TEST_F(SorvikFormTest, CancelStopsARunKeepingALongChainOfObjects)
{
    ExpectCancelStops("factory.CreateClass(owner).Name = 'Half';\n"
                      "var c = {}, kept = c;\nfor (;;) { c.a = {}; c = c.a; }\n",
        std::chrono::milliseconds(1000));
}

TEST_F(SorvikFormTest, CancelStopsARunInOneLongSearch)
{
    ExpectCancelStops("factory.CreateClass(owner).Name = 'Half';\n"
                      "var s = 'a'; while (s.length < (4 << 20)) s += s;\n"
                      "s.indexOf(s.substring(0, 32768) + 'b');\n",
        std::chrono::milliseconds(300));
}

// A pattern whose script lies outside the repository is refused with the reason, not as missing.
TEST_F(SorvikFormTest, AScriptOutsideTheRepositoryIsRefusedSayingSo)
{
    Repository.Write("elsewhere.js", "factory.CreateClass(owner).Name = 'Escaped';\n");
    std::string pattern = kProbePattern;
    pattern.replace(pattern.find("script=\"Probe.js\""), 17, "script=\"../../elsewhere.js\"");
    Repository.Write("Pattern Repository/Probes/Probe.PAT", pattern);
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    Click(kit::TWizardButton::Finish);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Text,
        FormatMsg(TSorvikMessage::ERR_JSCRIPT_OUTSIDE_REPOSITORY, { "../../elsewhere.js" }));
    EXPECT_FALSE(Package.FindByName("Escaped"));
}

TEST_F(SorvikFormTest, CancelAsksFirst)
{
    GoToParameters();
    Boxes.Answer = false;
    Click(kit::TWizardButton::Cancel);
    ASSERT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_EQ(Boxes.Shown[0].Kind, kit::TMessageKind::Question);
    EXPECT_EQ(Boxes.Shown[0].Text, "패턴적용을 취소하시겠습니까?");
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    Boxes.Answer = true;
    Click(kit::TWizardButton::Cancel);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(SorvikFormTest, ShowingAgainReadsTheRepositoryAgain)
{
    ClickTreeItem("Probe");
    Form->hide();
    Repository.Write("Pattern Repository/Probes/Later.PAT", kProbePattern);
    Form->Prepare();
    Form->show();
    EXPECT_EQ(Form->GetActivePageIndex(), 0);
    EXPECT_FALSE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    ASSERT_NE(TreeItem("Later"), nullptr);
    EXPECT_TRUE(Form->GetRows().empty());
}

TEST_F(SorvikFormTest, TheGateTakesTheFourStructuralDiagramKinds)
{
    EXPECT_TRUE(CanApplyPattern(App));
    MC::UMLDeploymentDiagram deployment = Factory.CreateDeploymentDiagram(Package);
    Host->SetActiveDiagram(deployment.GetInterface());
    EXPECT_TRUE(CanApplyPattern(App));
    Host->SetActiveDiagram(nullptr);
    EXPECT_FALSE(CanApplyPattern(App));
}

// The page (0 to 2) the wizard waits on when a script takes the project away, and whether it
// puts another project in its place.
class SorvikFormGoneProjectTest : public SorvikFormTest,
                                  public testing::WithParamInterface<std::tuple<int, bool>> { };

// From whatever page the wizard waited on, every way on that needs the model (the rows' checks
// against the diagram's owner, here one bound to an element of the project gone) says that the
// project went away, and nothing escapes a click; no page ahead is reached, nothing is made in
// the project put in its place, and Cancel still closes the wizard.
TEST_P(SorvikFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    const auto [page, replaced] = GetParam();
    Factory.CreateClass(Package).SetName("Target");
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    while (Form->GetActivePageIndex() > page)
        Click(kit::TWizardButton::Back);
    TakeProjectAway(replaced);

    PressBackThenNext(*Form);

    ExpectOnlyProjectGoneBoxes();
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    EXPECT_FALSE(Form->IsButtonEnabled(kit::TWizardButton::Next));
    if (replaced) {
        EXPECT_FALSE(OtherPackage.FindByName("Target"));
    }
    Boxes.Answer = true;
    EXPECT_TRUE(PressWizardButton(*Form, kit::TWizardButton::Cancel));
    EXPECT_FALSE(Form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SorvikFormGoneProjectTest, testing::Combine(testing::Range(0, 3), testing::Bool()));

// Whether the script puts another project in place of the one it takes away.
class SorvikFormLostProjectTest : public SorvikFormTest, public testing::WithParamInterface<bool> { };

// Applying once the project went away applies nothing, neither there nor in a project put in
// its place with a diagram active, and says why; the wizard closes as after any failed apply.
TEST_P(SorvikFormLostProjectTest, ApplyingAppliesNothingAndSaysSo)
{
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    TakeProjectAway(GetParam());

    EXPECT_TRUE(PressWizardButton(*Form, kit::TWizardButton::Finish));

    ExpectOnlyProjectGoneBoxes(
        FormatMsg(TSorvikMessage::ERR_APPLY_PATTERN_FAIL, { Msg(TSorvikMessage::ERR_PROJECT_GONE) }));
    EXPECT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_FALSE(Form->isVisible());
    if (GetParam()) {
        EXPECT_FALSE(OtherPackage.FindByName("Target"));
    }
}

// A project taken away while the pattern's script runs (here by the script itself, after it
// made its elements) fails the run with the reason, never as applied.
TEST_P(SorvikFormLostProjectTest, AProjectTakenAwayDuringTheRunFailsIt)
{
    Repository.Write("Pattern Repository/Probes/Probe.js",
        std::string("target.Documentation = label;\napp.ProjectManager.CloseProject();\n")
            + (GetParam() ? "app.ProjectManager.NewProject();\n" : ""));
    GoToParameters();
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);

    EXPECT_TRUE(PressWizardButton(*Form, kit::TWizardButton::Finish));

    ExpectOnlyProjectGoneBoxes(
        FormatMsg(TSorvikMessage::ERR_APPLY_PATTERN_FAIL, { Msg(TSorvikMessage::ERR_PROJECT_GONE) }));
    EXPECT_EQ(Boxes.Shown.size(), 1U);
    EXPECT_FALSE(Form->isVisible());
    if (GetParam()) {
        // No step of the run in the new project's history, and no group left open: what is
        // done next is a step of its own.
        EXPECT_FALSE(App.CanUndo());
        Factory.CreatePackage(App.GetProject()).SetName("Later");
        EXPECT_TRUE(App.CanUndo());
    }
}

// The element rows' buttons pick from the model: once the project went away they say so and
// open no picker and no list editor.
TEST_P(SorvikFormLostProjectTest, TheElementRowButtonsSaySoAndOpenNothing)
{
    GoToParameters();
    TakeProjectAway(GetParam());
    bool opened = false;
    for (const char* id : { "target", "others" }) {
        QToolButton* button = RowButton(id);
        ASSERT_NE(button, nullptr) << id;
        // A list editor that opened anyway is closed again, so that the test goes on.
        QTimer::singleShot(0, Form.get(), [&opened] {
            if (auto* editor = dynamic_cast<TPatternParamColEditFrm*>(QApplication::activeModalWidget())) {
                opened = true;
                editor->close();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    EXPECT_FALSE(opened);
    ExpectOnlyProjectGoneBoxes();
    EXPECT_EQ(Boxes.Shown.size(), 2U);
    EXPECT_EQ(Form->GetActivePageIndex(), 1);
    Boxes.Answer = true;
    EXPECT_TRUE(PressWizardButton(*Form, kit::TWizardButton::Cancel));
    EXPECT_FALSE(Form->isVisible());
}

// The project taken away while the list editor is open: its Add button says so, and the row
// takes nothing back from the editor's list when it closes.
TEST_P(SorvikFormLostProjectTest, TheListEditorSaysSoAndTheRowKeepsItsChoice)
{
    Factory.CreateClass(Package).SetName("B");
    Factory.CreateClass(Package).SetName("C");
    GoToParameters();
    Type("others", "B, C");
    Click(kit::TWizardButton::Next);
    ASSERT_EQ(Form->GetActivePageIndex(), 2);
    Click(kit::TWizardButton::Back);
    bool edited = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto* editor = dynamic_cast<TPatternParamColEditFrm*>(QApplication::activeModalWidget());
        if (!editor || !QTest::qWaitForWindowExposed(editor))
            return;
        TakeProjectAway(GetParam());
        QTest::mouseClick(
            editor->GetAddButton(), Qt::LeftButton, {}, editor->GetAddButton()->rect().center());
        QTreeWidget* list = editor->GetListView();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QTest::mouseClick(
            editor->GetRemoveButton(), Qt::LeftButton, {}, editor->GetRemoveButton()->rect().center());
        edited = editor->Modified;
        QTest::mouseClick(
            editor->GetCloseButton(), Qt::LeftButton, {}, editor->GetCloseButton()->rect().center());
    });
    QTest::mouseClick(RowButton("others"), Qt::LeftButton, {}, RowButton("others")->rect().center());

    EXPECT_TRUE(edited);
    ExpectOnlyProjectGoneBoxes();
    EXPECT_EQ(Boxes.Shown.size(), 2U);
    EXPECT_EQ(TextOf("others")->text(), "B, C");
    Boxes.Answer = true;
    EXPECT_TRUE(PressWizardButton(*Form, kit::TWizardButton::Cancel));
    EXPECT_FALSE(Form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ClosedOrReplaced, SorvikFormLostProjectTest, testing::Bool());

class RowCheckTest : public SorvikHostTest {
protected:
    static PPatternParameter Parameter(TParamType type, TElementKind kind = TElementKind::Class)
    {
        PPatternParameter p;
        p.Id = "p";
        p.Caption = "P";
        p.ParamType = type;
        p.ElementKind = kind;
        return p;
    }
    std::string Refusal(PPatternParameter& p, const std::string& text)
    {
        try {
            ValidateRow(p, text, App);
        } catch (const EInvalidParameterValue& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(RowCheckTest, ChecksEachTypeAsItsRowDoes)
{
    PPatternParameter integer = Parameter(TParamType::Integer);
    EXPECT_EQ(Refusal(integer, " 42 "), "");
    EXPECT_EQ(integer.Value, "42");
    EXPECT_EQ(Refusal(integer, "4 2"), "P 파라미터의 값은 Integer 타입이어야 합니다.");
    EXPECT_EQ(Refusal(integer, " "),
        "P 파라미터의 값이 설정되지 않았습니다.\r\n이 형식의 값은 생략될 수 없습니다.");
    PPatternParameter boolean = Parameter(TParamType::Boolean);
    EXPECT_EQ(Refusal(boolean, "False"), "");
    EXPECT_EQ(boolean.Value, "False");
    // A feature can only be chosen: without a choice the row is empty.
    PPatternParameter attribute = Parameter(TParamType::Element, TElementKind::Attribute);
    EXPECT_EQ(Refusal(attribute, ""),
        "P 파라미터의 값이 설정되지 않았습니다.\r\n이 형식의 값은 생략될 수 없습니다.");
}

TEST_F(RowCheckTest, AnotherNameTypedOverAChoiceDropsIt)
{
    MC::UMLClass chosen = Factory.CreateClass(Package);
    chosen.SetName("Chosen");
    PPatternParameter element = Parameter(TParamType::Element);
    element.AddElement(chosen);
    EXPECT_EQ(Refusal(element, " chosen "), "");
    EXPECT_EQ(element.GetElementCount(), 1); // the same name in another case keeps it
    EXPECT_EQ(Refusal(element, "Fresh"), "");
    EXPECT_EQ(element.GetElementCount(), 0);
    EXPECT_EQ(element.Value, "Fresh");
    EXPECT_EQ(ResultText(element), "Fresh");
}

TEST_F(RowCheckTest, AListTakesExistingClassesAndKeepsTheNewNames)
{
    MC::UMLClass existing = Factory.CreateClass(Package);
    existing.SetName("B");
    PPatternParameter list = Parameter(TParamType::ElementList);
    EXPECT_EQ(Refusal(list, "A, B"), "");
    ASSERT_EQ(list.GetElementCount(), 1);
    EXPECT_TRUE(list.GetElementAt(0).IsSameObject(existing));
    EXPECT_EQ(list.Value, "A");
    EXPECT_EQ(ResultText(list), "B, A");
    // Checked again, the chosen B is not added twice.
    EXPECT_EQ(Refusal(list, "A, B"), "");
    EXPECT_EQ(list.GetElementCount(), 1);
    // Emptied, the list forgets everything.
    EXPECT_EQ(Refusal(list, "  "), "");
    EXPECT_EQ(list.GetElementCount(), 0);
    EXPECT_EQ(list.Value, "");
}

class ElementListEditorTest : public SorvikHostTest {
protected:
    MC::UMLClass NewClass(const std::string& name)
    {
        MC::UMLClass created = Factory.CreateClass(Package);
        created.SetName(name);
        return created;
    }
    // Shows the editor with A and B and runs `act` once it is up; true when it closed with OK.
    bool Run(TPatternParamColEditFrm& editor, const std::function<void()>& act)
    {
        editor.App = App;
        editor.AddItem(NewClass("A"));
        editor.AddItem(NewClass("B"));
        QTimer::singleShot(0, &editor, [&] {
            if (QTest::qWaitForWindowExposed(&editor))
                act();
            if (editor.isVisible())
                editor.reject();
        });
        return editor.Execute();
    }
};

TEST_F(ElementListEditorTest, ListsTheElementsWithTheirPaths)
{
    TPatternParamColEditFrm editor;
    std::vector<std::string> lines;
    EXPECT_TRUE(Run(editor, [&] {
        for (int i = 0; i < editor.GetListView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = editor.GetListView()->topLevelItem(i);
            lines.push_back((line->text(0) + "|" + line->text(1)).toStdString());
        }
        QTest::mouseClick(editor.GetCloseButton(), Qt::LeftButton);
    }));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].substr(0, 2), "A|");
    EXPECT_NE(lines[0].find("Design"), std::string::npos) << lines[0];
    EXPECT_FALSE(editor.Modified);
}

TEST_F(ElementListEditorTest, RemovesTheSelectedLineOnly)
{
    TPatternParamColEditFrm editor;
    EXPECT_TRUE(Run(editor, [&] {
        // Nothing selected: nothing happens.
        QTest::mouseClick(editor.GetRemoveButton(), Qt::LeftButton);
        EXPECT_FALSE(editor.Modified);
        QTreeWidget* list = editor.GetListView();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QTest::mouseClick(editor.GetRemoveButton(), Qt::LeftButton);
        QTest::keyClick(&editor, Qt::Key_Escape);
    }));
    EXPECT_TRUE(editor.Modified);
    ASSERT_EQ(editor.GetItemCount(), 1);
    EXPECT_EQ(editor.GetItemAt(0).As<MC::Model>().GetName(), "B");
}

// Whether the project went away while the editor was open.
class ElementListEditorAddTest : public ElementListEditorTest, public testing::WithParamInterface<bool> { };

// What fails behind Add (the program's selector refusing, here as a program without its
// window refuses it, or the project gone meanwhile) is told in a box, never left to the click;
// the list stays as it was and the editor still closes.
TEST_P(ElementListEditorAddTest, AFailedAddIsToldAndChangesNothing)
{
    const bool gone = GetParam();
    TRecordingBoxes boxes;
    TPatternParamColEditFrm editor;
    editor.Project = Project;
    editor.SetMessageBoxes(&boxes);
    EXPECT_TRUE(Run(editor, [&] {
        if (gone)
            App.GetProjectManager().CloseProject();
        QPushButton* add = editor.GetAddButton();
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        QTest::mouseClick(editor.GetCloseButton(), Qt::LeftButton);
    }));
    ASSERT_EQ(boxes.Shown.size(), 1U);
    EXPECT_EQ(boxes.Shown[0].Kind, kit::TMessageKind::Error);
    if (gone) {
        EXPECT_EQ(boxes.Shown[0].Text, Msg(TSorvikMessage::ERR_PROJECT_GONE));
    } else {
        EXPECT_NE(boxes.Shown[0].Text.find("element selector"), std::string::npos) << boxes.Shown[0].Text;
    }
    EXPECT_FALSE(editor.Modified);
    EXPECT_EQ(editor.GetItemCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(OpenOrGone, ElementListEditorAddTest, testing::Bool());

TEST_F(ElementListEditorTest, ClosingTheWindowCancels)
{
    TPatternParamColEditFrm editor;
    EXPECT_FALSE(Run(editor, [&] { editor.close(); }));
}

} // namespace
} // namespace sorvik
