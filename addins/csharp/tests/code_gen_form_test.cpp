/*
 * Drives the wizard that generates C# code through its pages, as a user would, and checks its
 * report rows, message boxes, log lines and written files. The fixture builds a small model; the
 * option values and the message boxes are substitutes that also record what the form asked for and
 * showed. Option values and the selection have to be in place before the form is opened, because
 * it takes them up at that point. Next on page 3 starts the run, and page 4 shows its result. Two
 * tests go further and compile the output with mcs when that tool is on the path.
 */
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"
#include "addins/csharp/wizards/code_gen_form.h"

#include "addins/kit/client/operation_text.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/testing/flush_waiting_for_events.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/testing/model_maker.h"
#include "addins/kit/testing/wizard_clicks.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/selection_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_parameter.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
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
    // The transparent comparator std::less<> lets the getters below look up a string_view without
    // building a std::string first.
    std::map<std::string, std::string, std::less<>> Texts { { "HEADER_COMMENT", "// @f" } };
    std::map<std::string, int, std::less<>> Numbers { { "SPACE_MAGNITUDE", 4 } };
    std::map<std::string, bool, std::less<>> Flags { { "CREATE_WITH_NO_PROFILE", false },
        { "CREATE_FILE_MEMBER", true }, { "CREATE_EMPTY_ASSOC_END", false }, { "CREATE_CSHARP_DOC", true },
        { "CREATE_CSHARP_DOC_EMPTY", false }, { "SPACE_INSTEAD_TAB", false },
        { "BRACE_PUT_NEWLINE", false } };
    // Keys in the order the form asked for them, across all three getters and with repeats kept.
    // The size therefore shows whether an option was read twice, and the last entry shows what was
    // read most recently.
    std::vector<std::string> Read;

    // The three getters capture this object, so it must stay in place and outlive the form that
    // holds them. They dereference the result of find directly: a key the form asks for must have
    // an entry in the map of its type, so a new option of the form needs one here too.
    dellaq::TCodeGenOptionSource Source()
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

// Package P with classes A (one operation), B, and a package Q with class C; the wizard walked
// through its pages as a user does, offscreen.
class CodeGenFormTest : public DellaqHostTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because Factory and Project are used right after it. The
        // order of creation matters as well: the report rows are expected in the order A, B, Q, C.
        DellaqHostTest::SetUp();
        P = Factory.CreatePackage(Project);
        P.SetName("P");
        A = Factory.CreateClass(P);
        A.SetName("A");
        Factory.CreateOperation(A).SetName("f");
        B = Factory.CreateClass(P);
        B.SetName("B");
        const MC::UMLPackage q = Factory.CreatePackage(P);
        q.SetName("Q");
        Factory.CreateClass(q).SetName("C");
    }
    void TearDown() override
    {
        // The form goes first, while Boxes and Options, which it points to, still exist. Left to
        // the destructor it would go after them, since it is declared before them. The model
        // handles are then emptied before the base class takes the host down.
        Form.reset();
        P = {};
        A = {};
        B = {};
        DellaqHostTest::TearDown();
    }

    // Application, message boxes and option source are set before Prepare, which throws without an
    // application. The form has read its options by the time this returns, so a test changes
    // Options or the selection before calling it.
    dellaq::TCodeGenForm& NewForm()
    {
        Form = std::make_unique<dellaq::TCodeGenForm>();
        Form->SetApplication(App);
        Form->SetMessageBoxes(&Boxes);
        Form->SetOptionSource(Options.Source());
        Form->Prepare();
        Form->show();
        return *Form;
    }

    // Gives the first item whose first column equals the text, or null when there is none. The
    // tests dereference the result at once, so the name must be in the tree.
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
        // From page 0: choose P, Next to the elements on page 1, Next to the folder on page 2, set
        // the folder, Next to the options on page 3. One more Next from there starts the run.
        Form->GetRootFrame()->SelectElement(P);
        Form->Next();
        Form->Next();
        Form->SelectTargetFolder(QString::fromStdString(target.string()));
        Form->Next();
        // A failed ASSERT leaves only this helper, not the test that called it. It also requires
        // the helper to return void.
        ASSERT_EQ(Form->GetActivePageIndex(), 3);
    }

    std::unique_ptr<dellaq::TCodeGenForm> Form;
    TFakeMessageBoxes Boxes;
    TOptionValues Options;
    MC::UMLPackage P;
    MC::UMLClass A, B;
};

// Each page with its title and subtitle; with MORVANE_SCREENSHOT_DIR set, each page is saved
// there as a picture, for a person to look at.
TEST_F(CodeGenFormTest, ThePagesFollowEachOtherWithTheirTitles)
{
    // A header of two lines, set before the form opens so that the option page shows it in the
    // saved picture.
    Options.Texts["HEADER_COMMENT"] = "// @f (@e)\n// @p, @d";
    dellaq::TCodeGenForm& form = NewForm();
    const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR");
    const char* const titles[][2] = {
        { "패키지 시작 위치 선택", "  C# 코드 생성의 기준이 되는  시작 패키지를 선택합니다." },
        { "코드 생성 요소 선택", "  C# 코드로 생성할 요소를 선택합니다." },
        { "출력 디렉토리 설정", "생성된 코드들을 저장할 디렉토리를 지정합니다." },
        { "옵션 선택", "코드 생성을 위한 옵션들을 선택합니다." },
        { "코드 생성", "코드를 생성합니다." },
    };
    TempDir target;
    // The base package is chosen before the loop, since the loop itself fills in only the target
    // folder.
    form.GetRootFrame()->SelectElement(P);
    for (int page = 0; page < 5; ++page) {
        ASSERT_EQ(form.GetActivePageIndex(), page);
        EXPECT_EQ(form.GetActivePage()->GetTitle(), QString::fromUtf8(titles[page][0]));
        EXPECT_EQ(form.GetActivePage()->GetSubtitle(), QString::fromUtf8(titles[page][1]));
        if (page == 2)
            form.SelectTargetFolder(QString::fromStdString(target.Path().string()));
        // Lets Qt handle pending layout and paint events, so that the picture shows the page just
        // entered.
        QApplication::processEvents();
        if (shots)
            form.grab().save(
                QString::fromUtf8(shots) + QStringLiteral("/csharp_codegen_%1.png").arg(page + 1));
        // The Next on page 3 runs the generation and leads to page 4, where the loop stops
        // pressing.
        if (page < 4)
            form.Next();
    }
    // One row for each ticked element, packages included: A, B, Q and C.
    EXPECT_EQ(form.GetReportList()->RowCount(), 4);
}

TEST_F(CodeGenFormTest, WithoutAProjectTheFormDoesNotOpen)
{
    // Built directly and not through NewForm, which would set the application whose absence is
    // tested.
    dellaq::TCodeGenForm form;
    try {
        form.Prepare();
        // Reached only when Prepare returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "prepared without an application";
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "다이얼로그가 초기화 되지 않았습니다.");
    }
}

TEST_F(CodeGenFormTest, OptionsAreReadOnceWhenShownAndTheDependentControlsFollowTheirBoxes)
{
    dellaq::TCodeGenForm& form = NewForm();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("C# 코드 생성"));
    // Eight options when shown; CREATE_WITH_NO_PROFILE only when the run starts.
    EXPECT_EQ(Options.Read.size(), 8u);
    TempDir target;
    ToOptionPage(target.Path());
    // Still eight: walking to the option page reads nothing again.
    EXPECT_EQ(Options.Read.size(), 8u);
    EXPECT_TRUE(form.GetMemberCreateChkBox()->isChecked());
    EXPECT_TRUE(form.GetDocToDocChkBox()->isChecked());
    EXPECT_TRUE(form.GetNilDocChk()->isEnabled());
    EXPECT_FALSE(form.GetTabSpaceChkBox()->isChecked());
    // Disabled because SPACE_INSTEAD_TAB is false, yet the next check shows that the box already
    // holds the 4 from SPACE_MAGNITUDE.
    EXPECT_FALSE(form.GetSpaceCntSpinEdit()->isEnabled());
    EXPECT_EQ(form.GetSpaceCntSpinEdit()->value(), 4);
    EXPECT_EQ(form.GetHeaderCommentMemo()->toPlainText(), QStringLiteral("// @f"));

    // Unticking the documentation disables the empty documentation; spaces enable the count.
    QTest::mouseClick(form.GetDocToDocChkBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form.GetNilDocChk()->isEnabled());
    // The click is aimed near the left edge, where the check indicator is. A QCheckBox reacts only
    // on its indicator and label, so the middle of a wide box could miss both.
    QTest::mouseClick(form.GetTabSpaceChkBox(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form.GetSpaceCntSpinEdit()->isEnabled());

    // Back and Next keep what the user chose.
    form.Back();
    form.Next();
    // A second reading of the options on re-entering the page would raise this count and overwrite
    // the two boxes clicked above.
    EXPECT_EQ(Options.Read.size(), 8u);
    EXPECT_FALSE(form.GetDocToDocChkBox()->isChecked());
    EXPECT_TRUE(form.GetTabSpaceChkBox()->isChecked());
}

TEST_F(CodeGenFormTest, TheRunWritesTheTickedElementsWithARowEachAndPackagesAsFolders)
{
    // Must come before NewForm, because the form takes the option over when it is shown.
    Options.Flags["BRACE_PUT_NEWLINE"] = true;
    dellaq::TCodeGenForm& form = NewForm();
    TempDir target;
    form.GetRootFrame()->SelectElement(P);
    form.Next();
    kit::TSelectTreeFrame* frame = form.GetElementFrame();
    EXPECT_EQ(frame->CheckedCount(), 4); // A, B, Q, C
    Item(frame, "B")->setCheckState(0, Qt::Unchecked);
    form.Next();
    form.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    form.Next();
    QTest::mouseClick(form.GetTabSpaceChkBox(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click above has enabled this box; the 2 replaces the 4 from the options and gives the
    // two-space indent expected in A.cs.
    form.GetSpaceCntSpinEdit()->setValue(2);
    form.Next(); // the run
    ASSERT_EQ(form.GetActivePageIndex(), 4);
    const dellaq::TCSharpCodeGenOptions& options = form.GetGenerator().GetOptions();
    // The spaces and the width come from what was changed on the page, the brace style from the
    // option source, so both ways into the generator's options are covered.
    EXPECT_TRUE(options.UseSpaces);
    EXPECT_EQ(options.IndentWidth, 2);
    EXPECT_TRUE(options.BraceOnNewLine);
    // The last key read shows that this option is asked for when the run starts and not when the
    // form opens.
    EXPECT_EQ(Options.Read.back(), "CREATE_WITH_NO_PROFILE");

    kit::TReportList* rows = form.GetReportList();
    // Unticked B gets no row, while package Q gets one although it becomes a folder. The rows are
    // therefore A, Q and C, and the label below counts to 3.
    ASSERT_EQ(rows->RowCount(), 3);
    EXPECT_EQ(rows->GetCell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(rows->GetCell(1, 0), QStringLiteral("Q"));
    EXPECT_EQ(rows->GetCell(2, 0), QStringLiteral("C"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows->GetCell(row, 2), QString::fromUtf8("완료"));
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("(3 / 3)"));
    EXPECT_EQ(form.GetCodeGenLabel()->text(), QString::fromUtf8("C# 코드 생성을 완료했습니다."));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Information, std::string("C# 코드 생성을 완료했습니다.")));
    EXPECT_TRUE(form.IsButtonEnabled(TWizardButton::Finish));

    // Each setting shows in the text: "// @f" became "// A.cs", the brace has its own line and the
    // indent is two spaces. The operation has no result, so it is written as void; lines end in CR
    // LF. The base package P adds no folder, so A.cs lies directly in the target.
    EXPECT_EQ(ReadFileBytes(target.Path() / "A.cs"),
        "// A.cs\r\n\r\npublic class A \r\n{\r\n  public void f()\r\n  {\r\n  }\r\n}\r\n");
    EXPECT_TRUE(fs::is_directory(target.Path() / "Q"));
    EXPECT_TRUE(fs::exists(target.Path() / "Q" / "C.cs"));
    EXPECT_FALSE(fs::exists(target.Path() / "B.cs"));
    EXPECT_EQ(LogLinesWith("C# 코드 생성을 완료했습니다.").size(), 1u);
}

// Two packages that use each other's classifiers, one name in both, through the wizard with the
// options as installed: every file compiles.
TEST_F(CodeGenFormTest, ClassifiersOfTwoPackagesAreWrittenSoThatTheFilesCompile)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage x = make.Package(P, "X");
    const MC::UMLPackage y = make.Package(P, "Y");
    const MC::UMLClass base = make.Class(x, "Base");
    base.SetIsAbstract(true);
    const MC::UMLEnumeration color = make.Enumeration(x, "Color", { "Red" });
    const MC::UMLInterface more = make.Interface(x, "IMore");
    // The result is made with an empty type name and then given the enumeration itself, so the
    // type is a reference to a model element and not a text.
    make.Result(make.Operation(more, "Next"), "").SetType_(color);
    const MC::UMLClass outer = make.Class(x, "Outer");
    const MC::UMLClass inner = make.Class(outer, "Inner");
    // Both X and Y get a class Item. Inside Y the bare name means Y's own, so a use of this one
    // there has to be written X.Item.
    const MC::UMLClass itemX = make.Class(x, "Item");
    make.Attribute(itemX, "weight", "int");
    const MC::UMLClass itemY = make.Class(y, "Item");
    const MC::UMLClass derived = make.Class(y, "Derived");
    // Generalize takes the parent before the child, while Realize on the next line takes the
    // realizing class before the interface.
    make.Generalize(y, base, derived);
    make.Realize(y, derived, more);
    make.Attribute(derived, "color", color);
    make.Attribute(derived, "inner", inner);
    make.Attribute(derived, "other", itemX);
    make.Attribute(derived, "own", itemY);
    make.Parameter(make.Operation(derived, "Use"), "item", "").SetType_(itemX);
    make.Associate(y, itemY, itemX, "partner");
    // The name object is a C# keyword, so this attribute compiles only if its name is written in
    // escaped form.
    make.Attribute(itemY, "object", "int");

    dellaq::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    form.Next(); // the run
    kit::TReportList* rows = form.GetReportList();
    // Ten classifiers with a file each (A, B, C, Base, Color, IMore, Outer, the two Items,
    // Derived) and the packages Q, X and Y make 13. The nested class Inner has neither a row nor a
    // file of its own.
    ASSERT_EQ(rows->RowCount(), 13);
    for (int row = 0; row < rows->RowCount(); ++row)
        EXPECT_EQ(rows->GetRowState(row), kit::TRowState::Done) << row;
    EXPECT_NE(
        ReadFileBytes(target.Path() / "Y" / "Item.cs").find("public X.Item partner;"), std::string::npos);
    // The skip ends the test here, so the checks that need no compiler stand above it.
    if (!kit::ToolOnPath("mcs"))
        GTEST_SKIP() << "mcs is not on PATH (Debian package mono-mcs)";
    // Built as a library because none of the classes has a Main. The files go into one call, since
    // they use each other's types.
    std::vector<std::string> command { "mcs", "-target:library", "-nologo",
        "-out:" + (target.Path() / "P.dll").string() };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        if (entry.path().extension() == ".cs") {
            command.push_back(entry.path().string());
            ++files;
        }
    // Guards the compile check: a missing file that no other file refers to would not make mcs
    // fail.
    EXPECT_EQ(files, 10);
    const kit::TToolRun run = kit::RunTool(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// Overrides through the wizard: one below an abstract override left at the default access, a
// tagged public one over a protected virtual one, are written with the access of what they
// override and compile; a protected tagged one over a public virtual one fails its row, naming
// both operations.
TEST_F(CodeGenFormTest, OverridesAreWrittenWithTheAccessOfWhatTheyOverrideOrFailTheirRow)
{
    // Done before the operations are made, as they are tagged under the CSharp profile.
    InstallProfiles(true);
    const kit::TModelMaker make(Factory);
    // Makes an operation that returns int, with the given visibility and abstractness. An empty
    // tag text means that no tagged value is set.
    const auto operation
        = [&](const MC::UMLClass& owner, const char* name, int visibility, bool abstract, const char* tag) {
              const MC::UMLOperation made = make.Operation(owner, name, visibility, abstract);
              make.Result(made, "int");
              if (*tag)
                  made.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", tag, true);
              return made;
          };
    // Makes the classes in order and derives each from the one before it: { Bt, C13, C14 } gives
    // C13 below Bt and C14 below C13. The flag in each pair says whether the class is abstract.
    const auto chain = [&](std::vector<std::pair<const char*, bool>> classes) {
        std::vector<MC::UMLClass> made;
        for (const auto& [name, abstract] : classes) {
            made.push_back(make.Class(P, name));
            made.back().SetIsAbstract(abstract);
            if (made.size() > 1)
                make.Generalize(P, made[made.size() - 2], made.back());
        }
        return made;
    };
    const std::vector<MC::UMLClass> abstracts = chain({ { "Bt", true }, { "C13", true }, { "C14", false } });
    // Only the topmost f is protected. C13 and C14 declare it public and carry no tag, yet both
    // are expected as protected override, so the access has to come down through two levels.
    operation(abstracts[0], "f", MORVANE::vkProtected, true, "");
    operation(abstracts[1], "f", MORVANE::vkPublic, true, "");
    operation(abstracts[2], "f", MORVANE::vkPublic, false, "");
    const std::vector<MC::UMLClass> virtuals = chain({ { "Control", false }, { "Button", false } });
    operation(virtuals[0], "OnClick", MORVANE::vkProtected, false, "CSharpVirtual");
    operation(virtuals[1], "OnClick", MORVANE::vkPublic, false, "CSharpOverride");
    const std::vector<MC::UMLClass> mirror = chain({ { "Shown", false }, { "Hidden", false } });
    // Both handles are kept because the expected log line names the two operations.
    const MC::UMLOperation shown = operation(mirror[0], "Show", MORVANE::vkPublic, false, "CSharpVirtual");
    const MC::UMLOperation hidden
        = operation(mirror[1], "Show", MORVANE::vkProtected, false, "CSharpOverride");

    dellaq::TCodeGenForm& form = NewForm();
    TempDir target;
    ToOptionPage(target.Path());
    form.Next(); // the run
    kit::TReportList* rows = form.GetReportList();
    // Collecting the names, and not just a count, makes a failure of this test show which rows
    // went wrong. A, B, Q and C from the fixture are in the run too and must succeed.
    std::vector<std::string> failed;
    for (int row = 0; row < rows->RowCount(); ++row)
        if (rows->GetRowState(row) != kit::TRowState::Done)
            failed.push_back(rows->GetCell(row, 0).toStdString());
    EXPECT_EQ(failed, std::vector<std::string> { "Hidden" });
    const auto text = [](const MC::UMLOperation& made) {
        return made.GetOwner().GetPathname() + "." + kit::ModelSignature(made);
    };
    // The arguments go in pairs: the overriding operation with its access, then the overridden one
    // with its access. Exactly one such line may appear.
    EXPECT_EQ(LogLinesWith(dellaq::DellaqMessages().Format(dellaq::TDellaqMessage::ERR_OVERRIDE_ACCESS,
                               { text(hidden), "protected", text(shown), "public" }))
                  .size(),
        1u);
    // The leading tab and, in the two checks below, the brace on the same line follow from the
    // default options, where SPACE_INSTEAD_TAB and BRACE_PUT_NEWLINE are false.
    EXPECT_NE(ReadFileBytes(target.Path() / "C13.cs").find("\tprotected override abstract int f();"),
        std::string::npos);
    EXPECT_NE(
        ReadFileBytes(target.Path() / "C14.cs").find("\tprotected override int f(){"), std::string::npos);
    EXPECT_NE(ReadFileBytes(target.Path() / "Button.cs").find("\tprotected override int OnClick(){"),
        std::string::npos);
    if (const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR"))
        form.grab().save(QString::fromUtf8(shots) + QStringLiteral("/overrides.png"));
    if (!kit::ToolOnPath("mcs"))
        GTEST_SKIP() << "mcs is not on PATH (Debian package mono-mcs)";
    std::vector<std::string> command { "mcs", "-target:library", "-nologo",
        "-out:" + (target.Path() / "P.dll").string() };
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        if (entry.path().extension() == ".cs")
            command.push_back(entry.path().string());
    const kit::TToolRun run = kit::RunTool(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

TEST_F(CodeGenFormTest, ThePageServesItsEventsWhileTheFilesAreFlushedAtTheEnd)
{
    dellaq::TCodeGenForm& form = NewForm();
    TempDir target;
    form.GetRootFrame()->SelectElement(P);
    form.Next();
    form.Next();
    form.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    form.Next();
    // Has to exist before the Next that starts the run, so that it is there when the flush comes.
    TFlushWaitingForEvents flush;
    form.Next(); // the run
    // One flush serves the whole run, although A, B and C each have a file.
    EXPECT_EQ(flush.Flushes, 1);
    EXPECT_TRUE(flush.ServedWhileFlushing);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].first, kit::TMessageKind::Information);
    EXPECT_TRUE(fs::exists(target.Path() / "A.cs"));
}

TEST_F(CodeGenFormTest, OfThreeElementsTheSecondFailsAndTheRunGoesOn)
{
    // B's only operation has a parameter without type.
    const MC::UMLParameter untyped = Factory.CreateParameter(Factory.CreateOperation(B));
    untyped.SetName("x");
    dellaq::TCodeGenForm& form = NewForm();
    TempDir target;
    form.GetRootFrame()->SelectElement(P);
    form.Next();
    // Unticking Q and then ticking C still gives four rows, as many as a run with everything
    // ticked.
    Item(form.GetElementFrame(), "Q")->setCheckState(0, Qt::Unchecked);
    Item(form.GetElementFrame(), "C")->setCheckState(0, Qt::Checked);
    form.Next();
    form.SelectTargetFolder(QString::fromStdString(target.Path().string()));
    form.Next();
    form.Next();
    kit::TReportList* rows = form.GetReportList();
    ASSERT_EQ(rows->RowCount(), 4);
    EXPECT_EQ(rows->GetRowState(0), kit::TRowState::Done);
    EXPECT_EQ(rows->GetRowState(1), kit::TRowState::Failed);
    EXPECT_EQ(rows->GetCell(1, 2), QString::fromUtf8("실패"));
    EXPECT_EQ(rows->GetRowState(2), kit::TRowState::Done);
    // The failed element counts as handled, so the label and the progress bar both reach 4.
    EXPECT_EQ(form.GetFileNumInfoLabel()->text(), QStringLiteral("(4 / 4)"));
    EXPECT_EQ(form.GetProgressBar()->value(), 4);
    EXPECT_EQ(LogLinesWith("코드를 생성하는 과정에서 오류가 발생하였습니다.(B)").size(), 1u);
    // A single box sums up the run. It is a warning that gives the number of failed elements, here
    // 1, and the log line checked above names the element.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Warning,
            std::string("C# 코드 생성을 완료했지만 요소 1개의 코드는 생성하지 못했습니다.\r\n(실패한 이유는 "
                        "정보창을 참조하십시오.)")));
    // The run leaves the selection on the failed row, index 1, which is B.
    EXPECT_EQ(rows->CurrentRow(), 1);
}

TEST_F(CodeGenFormTest, OneSelectedClassIsTheOnlyTickedElement)
{
    // Selected before the form opens, because the form derives both the base package and the ticks
    // from the selection. P, which contains B, becomes the root, and just one element is ticked
    // instead of the usual four.
    App.GetSelectionManager().SelectModel(B);
    dellaq::TCodeGenForm& form = NewForm();
    // Stops the test before the next line would dereference a null item.
    ASSERT_NE(form.GetRootFrame()->SelectedItem(), nullptr);
    EXPECT_EQ(form.GetRootFrame()->SelectedItem()->text(0), QStringLiteral("P"));
    form.Next();
    kit::TSelectTreeFrame* frame = form.GetElementFrame();
    EXPECT_EQ(frame->CheckedCount(), 1);
    EXPECT_EQ(Item(frame, "B")->checkState(0), Qt::Checked);
}

TEST_F(CodeGenFormTest, CancelAsksAndYesClosesTheForm)
{
    dellaq::TCodeGenForm& form = NewForm();
    // The answers are used in order: the first click on Cancel gets No and leaves the form open
    // without a cancel request, the second gets Yes and closes it.
    Boxes.Answers = { false, true };
    form.GetButton(TWizardButton::Cancel)->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsCancelRequested());
    form.GetButton(TWizardButton::Cancel)->click();
    EXPECT_TRUE(form.IsCancelRequested());
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Question, std::string("C# 코드 생성을 취소하시겠습니까?")));
}

TEST_F(CodeGenFormTest, WithoutTheOptionStoreEveryOptionIsLoggedAndFallsBack)
{
    // The same steps as NewForm except for SetOptionSource, so the form has to turn to the option
    // store.
    Form = std::make_unique<dellaq::TCodeGenForm>();
    Form->SetApplication(App);
    Form->SetMessageBoxes(&Boxes);
    Form->Prepare();
    Form->show();
    // One line for each of the eight options read on opening; CREATE_WITH_NO_PROFILE is not asked
    // for before a run.
    EXPECT_EQ(LogLinesWith("옵션 항목이 정의되지 않았거나 잘못되었습니다.").size(), 8u);
    EXPECT_EQ(LogLinesWith("(MORVANESOFTWARE.CSharp - SPACE_MAGNITUDE)").size(), 1u);
    // The fallbacks are false and 0. They differ from the true and 4 of TOptionValues, so these
    // checks cannot pass on the test's own values.
    EXPECT_FALSE(Form->GetMemberCreateChkBox()->isChecked());
    EXPECT_EQ(Form->GetSpaceCntSpinEdit()->value(), 0);
}

// The page (0 to 3) the wizard waits on when a script closes the project.
class CodeGenFormGoneProjectTest : public CodeGenFormTest, public testing::WithParamInterface<int> { };

// From whatever page the wizard waited on, every way on that needs the model says, in the
// add-in's error box, that the project is gone, and nothing escapes a click; nothing is
// written, and Cancel still closes the wizard.
TEST_P(CodeGenFormGoneProjectTest, EveryWayOnSaysSoAndCancelCloses)
{
    dellaq::TCodeGenForm& form = NewForm();
    const TempDir target;
    ToOptionPage(target.Path());
    // The wizard first goes all the way to page 3 and then back to the page under test, so the
    // later pages are already filled in when the project closes.
    while (form.GetActivePageIndex() > GetParam())
        form.Back();
    App.GetProjectManager().CloseProject();

    PressBackThenNext(form);

    // The box text is nested: the message about the missing project is the argument of the general
    // code generation error.
    const auto gone = std::make_pair(kit::TMessageKind::Error,
        dellaq::FormatMsg(dellaq::TDellaqMessage::ERR_CODE_GEN_ERROR2,
            { dellaq::Msg(dellaq::TDellaqMessage::ERR_PROJECT_GONE) }));
    ExpectEveryBoxIs(Boxes.Shown, gone);
    EXPECT_TRUE(fs::is_empty(target.Path()));
    // Set only after the boxes have been checked, because Cancel asks a question of its own, which
    // would not match the expected error.
    Boxes.Answers = { true };
    PressCancelOrFinish(form);
    EXPECT_FALSE(form.isVisible());
}

// Range excludes its end, so the pages are 0, 1, 2 and 3. Page 4 is left out because it is reached
// only by running the generation.
INSTANTIATE_TEST_SUITE_P(Pages, CodeGenFormGoneProjectTest, testing::Range(0, 4));

} // namespace
