/*
 * Walks the code generation wizard through its pages offscreen and checks the option page, the run
 * page and the boxes it shows. The fixture builds a small package on the host set up by its base
 * class and hands the form a fake message box and an option source, so a test can see what was
 * shown and which keys were read. Options have to be set before page 3 is entered, because the
 * page reads them on entry; the Next from page 3 to page 4 is the run. The last suite closes the
 * project while the wizard waits on pages 0 to 3.
 */
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"
#include "addins/cpp/wizards/code_gen_form.h"

#include "addins/kit/forms/report_list.h"
#include "addins/kit/testing/flush_waiting_for_events.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/testing/model_maker.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/selection_manager.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using kit::TWizardButton;

// Option values as the installed schema gives them, with a few changed per test.
class TOptionValues {
public:
    // The transparent comparator lets Source look a key up by string_view without building a
    // string. A key the form asks for must stand in the map of its own type, since the lookups use
    // what find returns directly.
    std::map<std::string, std::string, std::less<>> Texts { { "HEADER_FILE_EXT", ".h" },
        { "BODY_FILE_EXT", ".cpp" }, { "HEADER_SUB_DIRECTORY", "" }, { "BODY_SUB_DIRECTORY", "" },
        { "HEADER_COMMENT", "// @f" }, { "DEFAULT_HEADER_INCLUDE", "" }, { "DEFAULT_BODY_INCLUDE", "" } };
    std::map<std::string, int, std::less<>> Numbers { { "FILE_NAME_FORMAT", 0 }, { "MEMBER_ORDER", 0 },
        { "SPACE_MAGNITUDE", 4 } };
    std::map<std::string, bool, std::less<>> Flags { { "PACKAGE_AS_NAMESPACE", true },
        { "NAMESPACE_AS_SUB_DIRECTORY", false }, { "MS_SPECIFIC", false }, { "MANAGED_CPP", false },
        { "USE_SPACE", true }, { "BRACE_PUT_NEWLINE", false } };
    // Keys in the order the form asked for them, repeats included, so the size tells how many
    // reads were made so far.
    std::vector<std::string> Read;

    // The three functions hold this and look into the maps when called. The object must therefore
    // outlive the form, and a value changed later in a test is seen at the next read.
    kestrum::TCodeGenOptionSource Source()
    {
        return { [this](std::string_view key) {
                    Read.emplace_back(key);
                    return Flags.find(key)->second;
                },
            [this](std::string_view key) {
                Read.emplace_back(key);
                return Numbers.find(key)->second;
            },
            [this](std::string_view key) {
                Read.emplace_back(key);
                return Texts.find(key)->second;
            } };
    }
};

// Package P with classes A (one operation), B and interface I; the wizard walked through its
// pages as a user does, offscreen.
class CodeGenFormTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        P = Factory.CreatePackage(Project);
        P.SetName("P");
        A = Factory.CreateClass(P);
        A.SetName("A");
        // The operation is what gives A a body: the run test finds A.cpp beside A.h.
        Factory.CreateOperation(A).SetName("f");
        const MC::UMLClass b = Factory.CreateClass(P);
        b.SetName("B");
        Factory.CreateInterface(P).SetName("I");
    }
    void TearDown() override
    {
        Form.reset();
        P = {};
        A = {};
        KestrumHostTest::TearDown();
    }

    // The application, the boxes and the option source are set before Prepare and show. A second
    // call destroys the earlier form, so a reference from the first one must not be kept.
    kestrum::TCodeGenForm& NewForm()
    {
        Form = std::make_unique<kestrum::TCodeGenForm>();
        Form->SetApplication(App);
        Form->SetMessageBoxes(&Boxes);
        Form->SetOptionSource(Options.Source());
        Form->Prepare();
        Form->show();
        return *Form;
    }

    // Answers the first item whose first column equals the text, or nullptr. Callers use the
    // result at once, so the name has to be in the list.
    QTreeWidgetItem* Item(kit::TSelectTreeFrame* frame, const char* text) const
    {
        for (QTreeWidgetItem* item : frame->Items())
            if (item->text(0) == QString::fromUtf8(text))
                return item;
        return nullptr;
    }

    // Base package P, the elements left as the page ticks them, the target folder: the option page.
    void ToOptionPage(const fs::path& target)
    {
        // Three steps lead to page 3: the base package on page 0, the elements on page 1, the
        // folder on page 2.
        Form->GetRootFrame()->SelectElement(P);
        Form->Next();
        Form->Next();
        Form->SelectTargetFolder(QString::fromStdString(target.string()));
        Form->Next();
        ASSERT_EQ(Form->GetActivePageIndex(), 3);
    }

    // Members are destroyed in reverse order, so Boxes and Options would go before the form that
    // uses them. The reset in TearDown ends the form first.
    std::unique_ptr<kestrum::TCodeGenForm> Form;
    TFakeMessageBoxes Boxes;
    TOptionValues Options;
    MC::UMLPackage P;
    MC::UMLClass A;
};

TEST_F(CodeGenFormTest, TheOptionPageShowsTheSchemasValuesEachTimeItIsEntered)
{
    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    EXPECT_EQ(form.GetHeaderExtComboBox()->currentText(), QStringLiteral(".h"));
    EXPECT_TRUE(form.GetPackageAsNamespaceCheckBox()->isChecked());
    EXPECT_FALSE(form.GetHeaderDirCheckBox()->isChecked());
    // Enabled states follow other options: an empty sub-directory leaves its edit box disabled,
    // MS_SPECIFIC false disables the managed box, and USE_SPACE true enables the indent size.
    EXPECT_FALSE(form.GetHeaderDirEdit()->isEnabled());
    EXPECT_FALSE(form.GetManagedCppCheckBox()->isEnabled());
    EXPECT_TRUE(form.GetSpaceMagnitudeSpinEdit()->isEnabled());
    EXPECT_EQ(form.GetSpaceMagnitudeSpinEdit()->value(), 4);
    EXPECT_EQ(form.GetHeaderCommentMemo()->toPlainText(), QStringLiteral("// @f"));
    // One read for each key of the fixture: 7 texts, 3 numbers and 6 flags make 16.
    EXPECT_EQ(Options.Read.size(), 16u);

    // The user's clicks set the enabled states again.
    QTest::mouseClick(form.GetMsSpecificCheckBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form.GetManagedCppCheckBox()->isEnabled());
    // The point aims at the box near the left edge. Without one QTest clicks the centre of the
    // widget, which in a wide check box can lie beyond its text.
    QTest::mouseClick(form.GetUseSpaceCheckBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form.GetSpaceMagnitudeSpinEdit()->isEnabled());

    // Back and Next read the options again.
    Options.Texts["HEADER_SUB_DIRECTORY"] = "inc";
    // Entering the page again adds another 16 reads, 32 in all, and puts back the stored values:
    // the Microsoft box ticked above is unticked again.
    form.Back();
    form.Next();
    EXPECT_EQ(Options.Read.size(), 32u);
    EXPECT_TRUE(form.GetHeaderDirCheckBox()->isChecked());
    EXPECT_EQ(form.GetHeaderDirEdit()->text(), QStringLiteral("inc"));
    EXPECT_FALSE(form.GetMsSpecificCheckBox()->isChecked());
}

TEST_F(CodeGenFormTest, NextHandsTheControlsToTheGenerator)
{
    Options.Texts["HEADER_SUB_DIRECTORY"] = "inc";
    // MANAGED_CPP is stored as true while MS_SPECIFIC stays false, so the generator must still get
    // ManagedCpp false.
    Options.Flags["MANAGED_CPP"] = true;
    Options.Flags["NAMESPACE_AS_SUB_DIRECTORY"] = true;
    Options.Numbers["MEMBER_ORDER"] = 2;
    Options.Numbers["FILE_NAME_FORMAT"] = 1;
    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    // Unticked: no sub-folder whatever the edit box holds; managed only with the MS syntax.
    QTest::mouseClick(form.GetHeaderDirCheckBox(), Qt::LeftButton, {}, QPoint(5, 5));
    // With packages no longer namespaces, NAMESPACE_AS_SUB_DIRECTORY must not reach the generator
    // either, although the stored value is true.
    QTest::mouseClick(form.GetPackageAsNamespaceCheckBox(), Qt::LeftButton, {}, QPoint(5, 5));
    form.GetBodyExtComboBox()->setCurrentText(QStringLiteral(".cxx"));
    form.Next();
    const kestrum::TCppCodeGenOptions& options = form.GetGenerator().GetOptions();
    EXPECT_EQ(options.HeaderSubDirectory, "");
    EXPECT_FALSE(options.ManagedCpp);
    EXPECT_FALSE(options.PackageAsNamespace);
    EXPECT_FALSE(options.NamespaceAsSubDirectory);
    EXPECT_EQ(options.MemberOrder, kestrum::TMemberOrder::ModelOrder);
    EXPECT_EQ(options.FileNameCase, kestrum::TFileNameCase::LowerCase);
    EXPECT_FALSE(options.UseTabs);
    EXPECT_EQ(options.IndentWidth, 4);
    EXPECT_EQ(options.BodyFileExt, ".cxx");
    EXPECT_EQ(options.HeaderComment, "// @f");
}

TEST_F(CodeGenFormTest, TheRunWritesTheTickedClassifiersWithARowEach)
{
    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    form.GetRootFrame()->SelectElement(P);
    form.Next();
    kit::TSelectTreeFrame* frame = form.GetElementFrame();
    EXPECT_EQ(frame->CheckedCount(), 3);
    // Unticking B leaves A and I, which is where the two rows, the "(2 / 2)" label and the "(2
    // 요소)" of the log come from.
    Item(frame, "B")->setCheckState(0, Qt::Unchecked);
    form.Next();
    form.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    form.Next();
    form.Next(); // the run
    ASSERT_EQ(form.GetActivePageIndex(), 4);
    kit::TReportList* rows = form.GetReportList();
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->GetCell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(rows->GetCell(1, 0), QStringLiteral("I"));
    EXPECT_EQ(rows->GetCell(0, 2), QString::fromUtf8("완료"));
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("(2 / 2)"));
    EXPECT_EQ(form.GetCodeGenLabel()->text(), QString::fromUtf8("C++ 코드 생성을 완료했습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Information);
    EXPECT_TRUE(form.IsButtonEnabled(TWizardButton::Finish));

    // The whole file is compared as bytes, CRLF line ends included. The header comment "// @f" has
    // become "// A.h", and the indent is the 4 spaces of SPACE_MAGNITUDE.
    EXPECT_EQ(ReadFileBytes(target.Path() / "A.h"),
        "// A.h\r\n\r\n#if !defined(_A_H)\r\n#define _A_H\r\n\r\n\r\nclass A {\r\npublic:\r\n"
        "    void f();\r\n};\r\n\r\n#endif  //_A_H\r\n");
    EXPECT_TRUE(fs::exists(target.Path() / "A.cpp"));
    EXPECT_TRUE(fs::exists(target.Path() / "I.h"));
    EXPECT_FALSE(fs::exists(target.Path() / "B.h"));
    EXPECT_EQ(LogLinesWith("C++ 코드 생성을 시작합니다. (2 요소)").size(), 1u);
}

TEST_F(CodeGenFormTest, ThePageServesItsEventsWhileTheFilesAreFlushedAtTheEnd)
{
    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    TFlushWaitingForEvents flush;
    form.Next(); // the run
    // Three elements are ticked, yet there is one flush: the files are flushed together at the end
    // of the run, not one by one.
    EXPECT_EQ(flush.Flushes, 1);
    EXPECT_TRUE(flush.ServedWhileFlushing);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Information);
    EXPECT_TRUE(fs::exists(target.Path() / "A.h"));
}

TEST_F(CodeGenFormTest, AFailingElementIsAFailedRowAndTheRunGoesOn)
{
    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    fs::create_directories(target.Path() / "A.h"); // A's header cannot be written
    ToOptionPage(target.Path());
    form.Next();
    kit::TReportList* rows = form.GetReportList();
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(rows->GetRowState(0), kit::TRowState::Failed);
    EXPECT_EQ(rows->GetCell(0, 2), QString::fromUtf8("오류"));
    EXPECT_EQ(rows->GetRowState(1), kit::TRowState::Done);
    EXPECT_EQ(rows->GetRowState(2), kit::TRowState::Done);
    // The label and the progress bar count the failed element too, so both reach 3 although only
    // two rows are done.
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("(3 / 3)"));
    EXPECT_EQ(form.GetProgressBar()->value(), 3);
    EXPECT_EQ(LogLinesWith("코드를 생성하는 과정에서 오류가 발생하였습니다.(A)").size(), 1u);
}

// The form is built by hand because NewForm would set an option source. Each of the 16 options
// then logs one line, a flag falls back to false and a text to empty.
TEST_F(CodeGenFormTest, WithoutTheOptionStoreEveryOptionIsLoggedAndFallsBack)
{
    Form = std::make_unique<kestrum::TCodeGenForm>();
    Form->SetApplication(App);
    Form->SetMessageBoxes(&Boxes);
    Form->Prepare();
    Form->show();
    TempDir target;
    ToOptionPage(target.Path());
    EXPECT_EQ(LogLinesWith("옵션 항목이 정의되지 않았거나 잘못되었습니다.").size(), 16u);
    EXPECT_EQ(LogLinesWith("(MORVANESOFTWARE.Cpp - HEADER_FILE_EXT)").size(), 1u);
    EXPECT_FALSE(Form->GetPackageAsNamespaceCheckBox()->isChecked());
    EXPECT_EQ(Form->GetHeaderExtComboBox()->currentText(), QString());
}

// A class whose function has the name and parameters of a function of the interface it realizes
// but another result cannot be written: the run goes on, its row fails naming both functions,
// and the run ends telling so; a class that keeps the result is written. What is written compiles.
TEST_F(CodeGenFormTest, AnOverrideWithAnotherResultIsAFailedRowNamingBoth)
{
    const kit::TModelMaker make(Factory);
    MC::UMLInterface face;
    // SetUp keeps no handle on the interface, so it is looked up by name among the package's
    // elements.
    for (const MC::UMLModelElement& owned : P.OwnedElements())
        if (owned.GetName() == "I")
            face = owned.As<MC::UMLInterface>();
    const MC::UMLOperation counted = make.Operation(face, "f");
    make.Result(counted, "int");
    make.Realize(P, A, face);
    const MC::UMLClass lamp = make.Class(P, "Lamp");
    // "signed int" is the same C++ type as the interface's "int", so Lamp keeps the result and is
    // written. A's f has no result, which makes it void against int.
    make.Result(make.Operation(lamp, "f"), "signed int");
    make.Realize(P, lamp, face);

    kestrum::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    ASSERT_TRUE(PressWizardButton(form, TWizardButton::Next)); // the run
    kit::TReportList* rows = form.GetReportList();
    std::map<std::string, std::string> states;
    for (int row = 0; row < rows->RowCount(); ++row)
        states[rows->GetCell(row, 0).toStdString()] = rows->GetCell(row, 2).toStdString();
    // Collecting the rows into a map by name makes the comparison independent of their order.
    EXPECT_EQ(states,
        (std::map<std::string, std::string> {
            { "A", "오류" }, { "B", "완료" }, { "I", "완료" }, { "Lamp", "완료" } }));
    EXPECT_EQ(LogLinesWith(kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_OVERRIDE_RESULT,
                               { A.GetPathname() + "::f()", "void", face.GetPathname() + "::f()", "int" }))
                  .size(),
        1u);
    // One failed row turns the closing box from Information into a Warning that gives the number
    // of failed rows.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Warning,
            kestrum::FormatMsg(kestrum::TKestrumMessage::MSG_DLG_CODE_GEN_FAILED_ROWS, { 1 })));
    EXPECT_FALSE(fs::exists(target.Path() / "A.h"));
    EXPECT_TRUE(fs::exists(target.Path() / "Lamp.h"));
    if (const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR"))
        form.grab().save(QString::fromUtf8(shots) + QStringLiteral("/override_result.png"));
    // The skip stands after the checks that need no compiler, so these have run on every machine.
    if (!kit::ToolOnPath("g++"))
        GTEST_SKIP() << "g++ is not on PATH";
    std::vector<std::string> command { "g++", "-std=c++17", "-fsyntax-only", "-x", "c++" };
    for (const auto& entry : fs::directory_iterator(target.Path()))
        command.push_back(entry.path().string());
    const kit::TToolRun run = kit::RunTool(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// The page (0 to 3) the wizard waits on when a script closes the project.
class CodeGenFormGoneProjectTest : public CodeGenFormTest, public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model says, in the
// add-in's error box, that the project is gone, and nothing escapes a click; nothing is
// written, and Cancel still closes the wizard.
TEST_P(CodeGenFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    kestrum::TCodeGenForm& form = NewForm();
    const TempDir target;
    ToOptionPage(target.Path());
    // ToOptionPage ends on page 3; Back is pressed until the page of the parameter is reached, so
    // the earlier choices are already made on each of them.
    while (form.GetActivePageIndex() > GetParam())
        form.Back();
    App.GetProjectManager().CloseProject();

    PressBackThenNext(form);

    const auto gone = std::make_pair(kit::TMessageKind::Error,
        kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_DLG_CODE_GEN_ERROR,
            { kestrum::Msg(kestrum::TKestrumMessage::ERR_PROJECT_GONE) }));
    ExpectEveryBoxIs(Boxes.Shown, gone);
    EXPECT_TRUE(fs::is_empty(target.Path()));
    // One yes is prepared in case cancelling asks before it closes.
    Boxes.Answers = { true };
    PressCancelOrFinish(form);
    EXPECT_FALSE(form.isVisible());
}

// Range leaves out its end: the parameters are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Pages, CodeGenFormGoneProjectTest, testing::Range(0, 4));

} // namespace
