// The Java code-generation wizard offscreen: its form, the option page and a whole run.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/java_host_fixture.h"
#include "addins/java/wizards/code_gen_wizard_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/kit/testing/flush_waiting_for_events.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_realization.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace {

namespace MC = MORVANE::Client;
using kit::TWizardButton;
using wendrel::TWendrelMessage;

// Stands in for the real message boxes: each call is recorded and returns at once, so no test
// blocks on a dialog and the boxes can be compared afterwards in the order they came.
class TBoxes : public kit::IMessageBoxes {
public:
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        return Answer;
    }
    std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
    // Returned for every box whatever its kind; while it is false a question counts as answered
    // No, so a test that wants Cancel to go through sets it to true first.
    bool Answer = false;
};

// Model M: package app with class A, interface I and enumeration E; class Z in M itself.
class CodeGenWizardFormTest : public JavaHostTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below already use its Factory and Project.
        JavaHostTest::SetUp();
        M = Factory.CreateModel(Project);
        M.SetName("M");
        App_ = Package(M, "app");
        // The order of creation matters: the tests expect the tree to list app, A, I, E, Z and the
        // report to have A in row 0.
        A = Class(App_, "A");
        Attribute(A, "value", "int");
        Interface(App_, "I");
        Factory.CreateEnumeration(App_).SetName("E");
        Class(M, "Z");
    }
    // The wizard goes first, while the application and the box recorder it uses still exist. The
    // model references are emptied before the base fixture ends. The message table is shared by
    // the whole process, so texts loaded by the language file test are put back here and do not
    // reach later tests.
    void TearDown() override
    {
        Wizard.reset();
        M = {};
        App_ = {};
        A = {};
        wendrel::WendrelMessages().Reset();
        JavaHostTest::TearDown();
    }

    // Makes a fresh wizard, shown on its first page, in place of any earlier one. The application
    // and the box recorder are set before Prepare, so whatever it reads or reports goes through
    // the test's own objects. The reference returned is good until Wizard is reset or replaced.
    wendrel::TCodeGenWizardForm& NewWizard()
    {
        Wizard = std::make_unique<wendrel::TCodeGenWizardForm>();
        // Through the kit's wizard, as code shared by the languages holds it.
        static_cast<kit::TCodeGenWizard&>(*Wizard).SetApplication(App);
        // The wizard goes on using this pointer in later calls such as Cancel. Boxes is declared
        // after Wizard and so would be destroyed before it, which is why TearDown resets the
        // wizard explicitly.
        Wizard->SetMessageBoxes(&Boxes);
        Wizard->Prepare();
        Wizard->show();
        return *Wizard;
    }

    // Takes column 0 of the items in the order the frame gives them, so a comparison with a list
    // checks the order as well as the content.
    std::vector<std::string> TreeNames(kit::TSelectTreeFrame* frame) const
    {
        std::vector<std::string> names;
        for (QTreeWidgetItem* item : frame->Items())
            names.push_back(item->text(0).toStdString());
        return names;
    }

    // From the first page to the option page, with M as the base package and `folder` as target.
    void ToOptionPage(const TempDir& folder)
    {
        // The first Next leads to the element page, which is left as it stands; a run then takes
        // A, I, E and Z. The second leads to the page that wants the target folder, and the third
        // to the options at index 3.
        Wizard->GetRootFrame()->SelectElement(M);
        Wizard->Next();
        Wizard->Next();
        Wizard->SelectTargetFolder(QString::fromStdString(folder.Path().string()));
        Wizard->Next();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and its later checks may fail as well.
        ASSERT_EQ(Wizard->GetActivePageIndex(), 3);
    }

    std::unique_ptr<wendrel::TCodeGenWizardForm> Wizard;
    TBoxes Boxes;
    MC::UMLModel M;
    MC::UMLPackage App_;
    MC::UMLClass A;
};

TEST_F(CodeGenWizardFormTest, TheFormIsTheJavaWizard)
{
    wendrel::TCodeGenWizardForm& wizard = NewWizard();
    EXPECT_EQ(wizard.objectName(), QStringLiteral("CodeGenWizardForm"));
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8("Java 코드 생성"));
    EXPECT_EQ(wizard.GetReportList()->GetHeaderText(0), QString::fromUtf8("파일명"));
    EXPECT_EQ(wizard.GetPageAt(0)->GetSubtitle(),
        QString::fromUtf8("Java 코드 생성의 기준이 되는 시작 패키지를 선택합니다."));
    EXPECT_EQ(wizard.GetBraceAtNewLineCheckBox()->text(),
        QString::fromUtf8("시작 괄호 \"{\" 를 새로운 라인에 배치하기"));
    EXPECT_EQ(wizard.GetSpaceMagEditSpin()->minimum(), 0);
    EXPECT_EQ(wizard.GetSpaceMagEditSpin()->maximum(), 16);
    // Only the model and its package are offered as a starting point; the classifiers inside them
    // are not.
    EXPECT_EQ(TreeNames(wizard.GetRootFrame()), (std::vector<std::string> { "M", "app" }));
    // Enumerations are a choice too, shown with their image.
    wizard.GetRootFrame()->SelectElement(M);
    wizard.Next();
    // The chosen base M is not listed itself. The package app comes before its contents, and Z,
    // which lies directly in M, comes last.
    EXPECT_EQ(TreeNames(wizard.GetElementFrame()), (std::vector<std::string> { "app", "A", "I", "E", "Z" }));
    EXPECT_EQ(wizard.GetElementFrame()->KindImage("UMLEnumeration"), 6);
}

TEST_F(CodeGenWizardFormTest, UnreadableOptionsAreLoggedAndCountAsFalseZeroOrEmpty)
{
    // The test host has no option store: every option is unreadable.
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    // Exactly one log line per key is wanted, so an option that is read and reported twice would
    // fail here just like one that is passed over in silence.
    for (const char* key : { "CREATE_EMPTY_ASSOC_END", "CREATE_JAVA_DOC", "CREATE_JAVA_DOC_EMPTY",
             "BRACE_PUT_NEWLINE", "SPACE_INSTEAD_TAB", "SPACE_MAGNITUDE", "HEADER_COMMENT" })
        EXPECT_EQ(
            LogLinesWith(FormatMsg(TWendrelMessage::ERR_INVALID_OPTION, { "MORVANESOFTWARE.Java", key }))
                .size(),
            1u)
            << key;
    EXPECT_FALSE(Wizard->GetGenJavaDocCheckBox()->isChecked());
    // The box for empty JavaDoc depends on the one for JavaDoc, which is unticked here, so it is
    // disabled; the space count depends on the box for spaces in the same way.
    EXPECT_FALSE(Wizard->GetGenEmptyJavaDocCheckBox()->isEnabled());
    EXPECT_FALSE(Wizard->GetUseSpaceCheckBox()->isChecked());
    EXPECT_FALSE(Wizard->GetSpaceMagEditSpin()->isEnabled());
    EXPECT_EQ(Wizard->GetSpaceMagEditSpin()->value(), 0);
    EXPECT_TRUE(Wizard->GetHeaderCommentMemo()->toPlainText().isEmpty());
    // The check boxes that govern others, clicked.
    Wizard->GetGenJavaDocCheckBox()->click();
    Wizard->GetUseSpaceCheckBox()->click();
    EXPECT_TRUE(Wizard->GetGenEmptyJavaDocCheckBox()->isEnabled());
    EXPECT_TRUE(Wizard->GetSpaceMagEditSpin()->isEnabled());
}

TEST_F(CodeGenWizardFormTest, ARunGeneratesTheTickedClassesInterfacesAndEnumerations)
{
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    // The order counts: a click on a disabled check box does nothing in Qt, so JavaDoc has to be
    // ticked before the box for empty JavaDoc can be.
    Wizard->GetGenJavaDocCheckBox()->click();
    Wizard->GetGenEmptyJavaDocCheckBox()->click();
    Wizard->GetUseSpaceCheckBox()->click();
    Wizard->GetSpaceMagEditSpin()->setValue(2);
    // The @e is replaced for each file by the name of its element: A.java starts with "// A" and
    // E.java with "// E".
    Wizard->GetHeaderCommentMemo()->setPlainText(QStringLiteral("// @e\n// end"));
    // Next on the option page performs the whole run before it returns, so the generator, the
    // report and the files can be checked straight away.
    Wizard->Next();
    ASSERT_EQ(Wizard->GetActivePageIndex(), 4);

    wendrel::PCodeGenerator& generator = Wizard->GetGenerator();
    EXPECT_TRUE(generator.GetRootPackage().IsSameObject(M));
    EXPECT_EQ(generator.GetTargetDirectory(), target.Path().string());
    // The generator still holds the @e unreplaced; the memo's line feeds have become CR LF, and
    // the last line has been given an ending too.
    EXPECT_EQ(generator.GetHeaderComment(), "// @e\r\n// end\r\n");
    EXPECT_FALSE(generator.GetUseTabs());
    EXPECT_EQ(generator.GetIndentWidth(), 2);
    EXPECT_TRUE(generator.GetCreateEmptyJavaDoc());
    // A, I, E and Z count; the package app is ticked in the tree but is no element to generate.
    ASSERT_EQ(generator.GetElementCount(), 4);

    kit::TReportList* report = Wizard->GetReportList();
    ASSERT_EQ(report->RowCount(), 4);
    // Column 0 holds the name, column 1 the path in the model and column 2 the state of the row.
    EXPECT_EQ(report->GetCell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(report->GetCell(0, 1), QString::fromStdString(A.GetPathname()));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(report->GetCell(row, 2), QString::fromStdString(Msg(TWendrelMessage::TXT_COMPLETE))) << row;
    EXPECT_EQ(Wizard->GetFileNumInfoLabel()->text(), QStringLiteral("(4 / 4)"));
    EXPECT_EQ(Wizard->GetCodeGenLabel()->text(),
        QString::fromStdString(Msg(TWendrelMessage::TXT_CODE_GEN_COMPLETE)));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Information, Msg(TWendrelMessage::MSG_DLG_CODE_GEN_COMPLETE)));
    EXPECT_TRUE(Wizard->IsButtonEnabled(TWizardButton::Finish));
    // One empty line between the sections, none at the end of a line.
    EXPECT_EQ(ReadFileBytes(target.Path() / "app" / "A.java"),
        "// A\r\n// end\r\n\r\npackage app;\r\n\r\n/** */\r\npublic class A {\r\n  /** */\r\n  "
        "public int value;\r\n}\r\n");
    EXPECT_EQ(ReadFileBytes(target.Path() / "app" / "E.java"),
        "// E\r\n// end\r\n\r\npackage app;\r\n\r\n/** */\r\npublic enum E {\r\n}\r\n");
    EXPECT_TRUE(FileExists(target.Path() / "app" / "I.java"));
    // Folders and package names are relative to the base package: Z lies directly in M and lands
    // in the target folder itself, while A lies in app and gets app/A.java with "package app;".
    EXPECT_TRUE(FileExists(target.Path() / "Z.java"));
    EXPECT_FALSE(LogLinesWith(FormatMsg(TWendrelMessage::MSG_CODE_GEN_BEGIN, { 4 })).empty());
}

// A class whose method has the name and parameters of one it inherits but a result that cannot
// stand for its result fails its row, whether the other is an interface's it realizes or an
// abstract class's it extends; the same result in other words, or a narrower one, is written.
// The run ends with the warning and the count.
TEST_F(CodeGenWizardFormTest, AMethodWhoseResultCannotStandForTheInheritedOneFailsItsRow)
{
    const MC::UMLInterface named = App_.FindByName("I").As<MC::UMLInterface>();
    Result(Operation(named, "name"), "String");
    const MC::UMLClass shape = Class(App_, "Shape");
    shape.SetIsAbstract(true);
    const MC::UMLOperation area = Operation(shape, "area");
    area.SetIsAbstract(true);
    Result(area, "Object");
    // Adds to app a class under the given parent, with one operation of its own. The kind of
    // parent decides the relationship, and the two factory calls take their ends in opposite
    // order: a realization names the new class first, a generalization the parent.
    const auto below
        = [&](const char* name, const MC::UMLClassifier& parent, const char* operation, const char* result) {
              const MC::UMLClass made = Class(App_, name);
              if (parent.IsKindOf("UMLInterface"))
                  Factory.CreateRealization(App_, made, parent);
              else
                  Factory.CreateGeneralization(App_, parent, made);
              Result(Operation(made, operation), result);
          };
    // An int can stand neither for String nor for Object, so those two rows fail. java.lang.String
    // is the same type as String, and String is narrower than Object, so the other two are
    // written.
    const struct {
        const char* Name;
        MC::UMLClassifier Parent;
        const char* Operation;
        const char* Result;
        bool Written;
    } rows[] = {
        { "IntName", named, "name", "int", false },
        { "QualifiedName", named, "name", "java.lang.String", true },
        { "IntArea", shape, "area", "int", false },
        { "StringArea", shape, "area", "String", true },
    };
    for (const auto& row : rows)
        below(row.Name, row.Parent, row.Operation, row.Result);
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    ASSERT_TRUE(PressWizardButton(*Wizard, TWizardButton::Next));

    kit::TReportList* report = Wizard->GetReportList();
    // Looks a row up by its name, so the test does not depend on the row order. A missing row
    // gives a text that matches no state, and the check then fails with a readable value.
    const auto status = [&](const char* name) {
        for (int row = 0; row < report->RowCount(); ++row)
            if (report->GetCell(row, 0) == QString::fromUtf8(name))
                return report->GetCell(row, 2).toStdString();
        return std::string("no row");
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            status(row.Name), Msg(row.Written ? TWendrelMessage::TXT_COMPLETE : TWendrelMessage::TXT_ERROR))
            << row.Name;
        // The file has to agree with the row: a failed class leaves no file behind, and a
        // completed one does.
        EXPECT_EQ(FileExists(target.Path() / "app" / (std::string(row.Name) + ".java")), row.Written)
            << row.Name;
    }
    // The parent is not affected by the failure of a class below it.
    EXPECT_EQ(status("Shape"), Msg(TWendrelMessage::TXT_COMPLETE));
    // The message names the failing class, its method and its result, then the same three for the
    // inherited method.
    EXPECT_EQ(LogLinesWith(FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
                               { App_.GetPathname() + "::IntName", "name()", "int", named.GetPathname(),
                                   "name()", "String" }))
                  .size(),
        1u);
    EXPECT_EQ(LogLinesWith(FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
                               { App_.GetPathname() + "::IntArea", "area()", "int", shape.GetPathname(),
                                   "area()", "Object" }))
                  .size(),
        1u);
    // Two rows failed, IntName and IntArea. The warning takes the place of the completion box, so
    // it has to be the only one shown.
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Warning,
            FormatMsg(TWendrelMessage::MSG_DLG_CODE_GEN_FAILED_ROWS, { 2 }) } }));
}

TEST_F(CodeGenWizardFormTest, ThePageServesItsEventsWhileTheFilesAreFlushedAtTheEnd)
{
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    // Has to exist before Next, because the flush it watches happens inside that call.
    TFlushWaitingForEvents flush;
    Wizard->Next(); // the run
    // One flush serves the whole run, although four elements are generated.
    EXPECT_EQ(flush.Flushes, 1);
    EXPECT_TRUE(flush.ServedWhileFlushing);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Information);
    EXPECT_TRUE(FileExists(target.Path() / "app" / "A.java"));
}

TEST_F(CodeGenWizardFormTest, WithoutSpacesTheFilesAreIndentedWithTabs)
{
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    Wizard->Next();
    // The option for spaces is unreadable in this host and so counts as false, which means tabs.
    // The header and JavaDoc are off for the same reason, and the file starts right at its package
    // line, with no empty line before it.
    EXPECT_TRUE(Wizard->GetGenerator().GetUseTabs());
    EXPECT_EQ(ReadFileBytes(target.Path() / "app" / "A.java"),
        "package app;\r\n\r\npublic class A {\r\n\tpublic int value;\r\n}\r\n");
}

TEST_F(CodeGenWizardFormTest, CancelAsksAndNoKeepsThePage)
{
    NewWizard();
    Wizard->GetRootFrame()->SelectElement(M);
    Wizard->Next();
    Boxes.Answer = false;
    Wizard->Cancel();
    // After a No the wizard is still open on the element page, the one it was on when Cancel was
    // called.
    EXPECT_TRUE(Wizard->isVisible());
    EXPECT_EQ(Wizard->GetActivePageIndex(), 1);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Question, Msg(TWendrelMessage::QUERY_CANCEL_CODE_GEN)));
    Boxes.Answer = true;
    Wizard->Cancel();
    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(CodeGenWizardFormTest, TheLanguageFileWordsTheReportRows)
{
    const TempDir folder;
    // The file holds the escapes \r and \n as plain characters; loading turns them into a real
    // line break, as the check below shows.
    folder.Write("WENDREL.LNG", "[Strings]\nTXT_WAITING=Waiting\nTXT_COMPLETE=Done\\r\\nwell\n");
    kit::TAddInLanguage(TNLSDeliverable::Wendrel, wendrel::WendrelLanguageFileName, folder.Path())
        .LoadMessages(wendrel::WendrelMessages());
    EXPECT_EQ(Msg(TWendrelMessage::TXT_COMPLETE), "Done\r\nwell");
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    // The second row while the first is generated.
    QString secondRow;
    wendrel::PCodeGenerator& generator = Wizard->GetGenerator();
    // Keeps the wizard's own handler, which fills the report. The replacement calls it first, so
    // the table is up to date when the second row is read.
    const auto report = generator.OnGenerating;
    generator.OnGenerating = [&](const MC::UMLModelElement& element, int total, int index) {
        report(element, total, index);
        // The index counts from 1 while the report rows count from 0, so index 1 is the first
        // element and row 1 is the one still waiting.
        if (index == 1)
            secondRow = Wizard->GetReportList()->GetCell(1, 2);
    };
    Wizard->Next();
    EXPECT_EQ(secondRow, QStringLiteral("Waiting"));
    EXPECT_EQ(Wizard->GetReportList()->GetCell(0, 2), QStringLiteral("Done\r\nwell"));
}

// A script may close the project, or open another, while the wizard waits on the option page:
// the run then writes nothing and says why.
TEST_F(CodeGenWizardFormTest, ARunWhoseProjectWentAwayFailsAndWritesNothing)
{
    // The second round opens a new project after closing the first, so it is not enough for the
    // wizard to find that some project is open.
    for (const bool another : { false, true }) {
        SCOPED_TRACE(another ? "another project" : "no project");
        // SetUp does not run between the rounds, so the boxes of the first are dropped by hand.
        Boxes.Shown.clear();
        NewWizard();
        const TempDir target;
        ToOptionPage(target);
        App.GetProjectManager().CloseProject();
        if (another)
            App.GetProjectManager().NewProject();
        QPushButton* next = Wizard->GetButton(TWizardButton::Next);
        // A real mouse click takes the way through the button that a user takes, rather than
        // calling Next directly.
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());

        ASSERT_EQ(Wizard->GetActivePageIndex(), 4);
        EXPECT_EQ(Boxes.Shown,
            (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
                FormatMsg(TWendrelMessage::ERR_DLG_CODE_GEN_ERROR,
                    { Msg(TWendrelMessage::ERR_PROJECT_GONE) }) } }));
        EXPECT_EQ(Wizard->GetCodeGenLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_CODE_GEN_ERROR));
        EXPECT_TRUE(std::filesystem::is_empty(target.Path()));
        EXPECT_TRUE(Wizard->IsButtonEnabled(TWizardButton::Finish));
        // The model is built anew for the next round, because the old references belong to the
        // closed project. Only the first round needs a project opened here; the second has already
        // opened one. A alone is enough, since nothing is to be written.
        Wizard.reset();
        if (!another)
            App.GetProjectManager().NewProject();
        M = Factory.CreateModel(App.GetProject());
        M.SetName("M");
        App_ = Package(M, "app");
        A = Class(App_, "A");
    }
}

// A script may close the project while the page serves its events during the run: the run
// fails with the reason and never says it completed.
TEST_F(CodeGenWizardFormTest, AProjectClosedDuringTheRunFailsIt)
{
    NewWizard();
    const TempDir target;
    ToOptionPage(target);
    wendrel::PCodeGenerator& generator = Wizard->GetGenerator();
    const auto report = generator.OnGenerated;
    // The project closes after the second of four elements, once the wizard's own handler has
    // reported it, so the run is stopped midway rather than at its start.
    generator.OnGenerated = [&](const MC::UMLModelElement& element, bool succeeded, int total, int index) {
        report(element, succeeded, total, index);
        if (index == 2)
            App.GetProjectManager().CloseProject();
    };
    ASSERT_TRUE(PressWizardButton(*Wizard, TWizardButton::Next));

    ASSERT_EQ(Wizard->GetActivePageIndex(), 4);
    // The error is the only box, which also shows that no completion box followed it.
    EXPECT_EQ(Boxes.Shown,
        (std::vector<std::pair<kit::TMessageKind, std::string>> { { kit::TMessageKind::Error,
            FormatMsg(
                TWendrelMessage::ERR_DLG_CODE_GEN_ERROR, { Msg(TWendrelMessage::ERR_PROJECT_GONE) }) } }));
    EXPECT_EQ(Wizard->GetCodeGenLabel()->text().toStdString(), Msg(TWendrelMessage::TXT_CODE_GEN_ERROR));
    EXPECT_TRUE(PressWizardButton(*Wizard, TWizardButton::Finish));
}

// The page (0 to 3) the wizard waits on when a script closes the project.
class CodeGenWizardFormGoneProjectTest : public CodeGenWizardFormTest,
                                         public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model says, in the
// add-in's error box, that the project is gone, and nothing escapes a click; nothing is
// written, and Cancel still closes the wizard.
TEST_P(CodeGenWizardFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    wendrel::TCodeGenWizardForm& wizard = NewWizard();
    const TempDir target;
    // Going to the option page first and then back means that the base package and the folder are
    // already chosen whichever page is tested. For 3 the loop does not run; for 0 it goes back
    // three times.
    ToOptionPage(target);
    while (wizard.GetActivePageIndex() > GetParam())
        wizard.Back();
    App.GetProjectManager().CloseProject();

    PressBackThenNext(wizard);

    const auto gone = std::make_pair(kit::TMessageKind::Error,
        FormatMsg(TWendrelMessage::ERR_DLG_CODE_GEN_ERROR, { Msg(TWendrelMessage::ERR_PROJECT_GONE) }));
    ExpectEveryBoxIs(Boxes.Shown, gone);
    EXPECT_TRUE(std::filesystem::is_empty(target.Path()));
    // Cancel asks before it closes, so the answer has to be Yes from here on.
    Boxes.Answer = true;
    PressCancelOrFinish(wizard);
    EXPECT_FALSE(wizard.isVisible());
}

// The end of Range is exclusive, so this gives the pages 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Pages, CodeGenWizardFormGoneProjectTest, testing::Range(0, 4));

} // namespace
