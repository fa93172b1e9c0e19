/*
 * Runs the C# code generator over small models built in a live project and checks the written
 * files, the step events and the log texts. A test builds packages and classifiers through Make,
 * gives the generator a root package and elements, calls Generate and reads the result back from a
 * temporary folder. Logged and Steps gather events for the whole test, over several runs, so tests
 * that compare them exactly after a second run clear them first. Output has two layouts, one file
 * per element or a single file named after the root package; ExpectPiecesAndCompile checks both
 * and compiles them where mcs is installed.
 */
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/tests/construct_model.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/testing/edited_project.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_signal.h"
#include "platform/files/file_io.h"
#include "platform/testing/folder_open_count.h"
#include "platform/testing/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using dellaq::PCodeGenerator;
using dellaq::TCSharpCodeGenOptions;
using dellaq::TProgressState;

const fs::path Golden = fs::path(MORVANE_TEST_DATA_DIR) / "golden";

// Holds one generator at a time together with the records its callbacks fill. App, Project and
// Factory come from the host fixture, so everything made here has to be released before that base
// is torn down.
class CodeGeneratorTest : public DellaqHostTest {
protected:
    // The base goes first because Make is built on its Factory.
    void SetUp() override
    {
        DellaqHostTest::SetUp();
        Make = std::make_unique<kit::TModelMaker>(Factory);
    }
    // Releases in the reverse order of use: the generator was handed App and the model maker works
    // on Factory, so both go before the host fixture does.
    void TearDown() override
    {
        Generator.reset();
        Make.reset();
        DellaqHostTest::TearDown();
    }

    // Every package and classifier below `root`, in tree order (as the wizard's ticked items).
    static void Collect(const MC::UMLNamespace& root, std::vector<MC::UMLModelElement>& found)
    {
        // A package is pushed before its contents, and only packages are descended into. A class
        // nested in another class is therefore not collected by itself; its text comes with its
        // owner. Kinds such as signals or associations are passed over.
        for (const MC::UMLModelElement& element : root.OwnedElements()) {
            const std::string kind = element.GetClassName();
            if (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
                found.push_back(element);
            else if (element.IsKindOf("UMLPackage")) {
                found.push_back(element);
                Collect(element.As<MC::UMLNamespace>(), found);
            }
        }
    }

    // Replaces the generator of the previous call, so a reference kept from that call dangles
    // afterwards. Root package and elements are left to the caller, and Logged and Steps keep what
    // earlier runs put there.
    PCodeGenerator& NewGenerator(const TCSharpCodeGenOptions& options, const fs::path& target)
    {
        Generator = std::make_unique<PCodeGenerator>();
        Generator->SetApplication(App);
        Generator->SetOptions(options);
        Generator->SetTargetDirectory(target.string());
        // A fixed date keeps the text of the @d stamp the same on every day the tests run.
        Generator->SetDateText("2026-12-15");
        // Both callbacks capture the fixture, which owns the generator and so outlives it.
        Generator->OnLog = [this](PCodeGenerator&, const std::string& text) { Logged.push_back(text); };
        Generator->OnProgress = [this](PCodeGenerator&, const MC::UMLModelElement& element,
                                    TProgressState state, int total, int index) {
            // Turns an event into "name state index/total", with the index counted from 1 although
            // the callback hands over the total first. "A 1 3/4" is state 1 of A, the third of
            // four elements. State 5 marks a failed element; searching for it as " 5 " with both
            // blanks keeps an index such as the one in "A 4 5/29" from matching.
            Steps.push_back(element.GetName() + " " + std::to_string(static_cast<int>(state)) + " "
                + std::to_string(index) + "/" + std::to_string(total));
        };
        return *Generator;
    }

    // Keys are paths relative to the target with forward slashes, so expected names read alike on
    // each platform, and the map sorts them, so the order in which the system lists a folder does
    // not matter. Contents are raw bytes, which keeps \r\n visible to the comparisons. Folders
    // themselves are not listed: an empty one goes unseen here.
    static std::map<std::string, std::string> Files(const fs::path& target)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(target))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), target).generic_string()] = ReadFileBytes(entry.path());
        return files;
    }

    // The construct model generated into `target`: every file written, by path below it.
    std::map<std::string, std::string> GenerateConstructs(
        const TCSharpCodeGenOptions& options, const fs::path& target)
    {
        // Adds a package "Model" to the project and then finds it again by that name. A caller
        // that generates twice in one test has to delete "Model" in between, or the lookup would
        // meet two of them.
        BuildConstructModel(*Make, Project);
        const auto model = Project.FindByName("Model").As<MC::UMLPackage>();
        PCodeGenerator& generator = NewGenerator(options, target);
        generator.SetRootPackage(model);
        std::vector<MC::UMLModelElement> elements;
        Collect(model, elements);
        // Elements enter the generator in tree order, which keeps the order of the pieces in the
        // single-file layout fixed for the golden text.
        for (const MC::UMLModelElement& element : elements)
            generator.AddElement(element);
        generator.Generate();
        return Files(target);
    }

    // Puts a whole output tree into one text, with each file under a line "==== path". A renamed,
    // missing or extra file thus changes the golden comparison just as changed content does.
    static std::string Joined(const std::map<std::string, std::string>& files)
    {
        std::string text;
        for (const auto& [name, content] : files)
            text += "==== " + name + "\r\n" + content;
        return text;
    }

    // Matches a part of the text, so a test can look for the fixed words of a message without its
    // element names. The size of the result tells how often the message was logged.
    std::vector<std::string> LoggedWith(std::string_view text) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Logged)
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    std::unique_ptr<kit::TModelMaker> Make;
    std::unique_ptr<PCodeGenerator> Generator;
    // Texts of OnLog in the order they came, including the closing message of a run.
    std::vector<std::string> Logged;
    // Events of OnProgress in the text form made by NewGenerator.
    std::vector<std::string> Steps;
};

// Pairs a golden file with the options that have to produce it. Inside the struct the member
// Golden hides the folder constant of that name, which is why the test joins the two as Golden /
// c.Golden.
struct TGoldenCase {
    const char* Golden;
    TCSharpCodeGenOptions Options;
};

// The cases differ in layout, documentation, braces and indentation, so that between them both
// values of these options are run. A new case needs its text file in the golden folder.
std::vector<TGoldenCase> GoldenCases()
{
    std::vector<TGoldenCase> cases;
    TCSharpCodeGenOptions oneFile;
    oneFile.OneFilePerElement = true;
    oneFile.CreateCSharpDoc = true;
    // Uses every header stamp once. The doubled at sign is taken before a stamp, so "@@@d" is a
    // plain "@" followed by the date and gives "@2026-12-15".
    oneFile.HeaderComment = "// @f (@e) @@@d\n// @p by @a, @c, @r";
    cases.push_back({ "one_file.txt", oneFile });

    TCSharpCodeGenOptions single;
    single.OneFilePerElement = false;
    single.CreateCSharpDoc = true;
    single.CreateEmptyCSharpDoc = true;
    single.CreateUnnamedAssociationEnds = true;
    single.BraceOnNewLine = true;
    single.UseSpaces = true;
    // With a width of three, indentation made of tabs or of some fixed other width would show up
    // in the golden text.
    single.IndentWidth = 3;
    // Here "@@p" has to come out as the letters "@p", while the earlier "@p" becomes the project
    // title.
    single.HeaderComment = "// @f of @p\t@@p";
    cases.push_back({ "single_file.txt", single });

    // Leaves everything but the layout at its default, so this golden file also pins the defaults.
    TCSharpCodeGenOptions plain;
    plain.OneFilePerElement = true;
    cases.push_back({ "plain.txt", plain });
    return cases;
}

void SetProjectTexts(const MC::UMLProject& project)
{
    project.SetTitle("Shapes");
    project.SetAuthor("Ann");
    project.SetCompany("Tulvo");
    project.SetCopyright("(c) 2026");
}

TEST_F(CodeGeneratorTest, EveryConstructMatchesItsGoldenOutput)
{
    // The profile is installed before the model is built, so that stereotypes and tagged values of
    // "CSharp" can be set on its elements.
    InstallProfiles(true);
    SetProjectTexts(Project);
    for (const TGoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.Golden);
        // A fresh folder for each case keeps the files of the case before out of the joined text.
        TempDir target;
        const std::string text = Joined(GenerateConstructs(c.Options, target.Path()));
        const kit::TGoldenComparison compared = kit::CompareWithGolden(text, Golden / c.Golden);
        EXPECT_TRUE(compared.Matches) << compared.Message;
        // The closing message has to be the sole line. A warning about any construct would be a
        // second one and fail the case even when the generated text still matches.
        EXPECT_TRUE(Logged.size() == 1 && Logged.back() == "C# 코드 생성을 완료했습니다.")
            << testing::PrintToString(Logged);
        // No element failed.
        EXPECT_TRUE(std::none_of(Steps.begin(), Steps.end(),
            [](const std::string& step) { return step.find(" 5 ") != std::string::npos; }));
        // The next case checks the records and builds "Model" anew, so both the events and the
        // model of this one have to go.
        Logged.clear();
        Steps.clear();
        App.DeleteModel(Project.FindByName("Model"));
    }
}

// mcs -target:library over every file of each golden case: zero errors.
TEST_F(CodeGeneratorTest, GeneratedCodeCompilesAsALibrary)
{
    // The skip leaves the test body at once: on a machine without the compiler the test counts as
    // skipped and not as failed.
    if (!kit::ToolOnPath("mcs"))
        GTEST_SKIP() << "mcs is not on PATH (Debian package mono-mcs)";
    InstallProfiles(true);
    SetProjectTexts(Project);
    for (const TGoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.Golden);
        TempDir target;
        const std::map<std::string, std::string> files = GenerateConstructs(c.Options, target.Path());
        // The library goes into a folder of its own, apart from the sources handed to the
        // compiler.
        TempDir output;
        std::vector<std::string> command { "mcs", "-target:library", "-nologo",
            "-out:" + (output.Path() / "Constructs.dll").string() };
        for (const auto& [name, content] : files)
            command.push_back((target.Path() / name).string());
        const kit::TToolRun run = kit::RunTool(command);
        // Stops here if the process did not start, since its exit code and output would then say
        // nothing about the code.
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        // The text is looked through as well as the exit code. This is stricter than the code
        // alone: a mere warning that contains the word "error" fails the case too.
        EXPECT_EQ(run.Output.find("error"), std::string::npos) << run.Output;
        // A file that was not written leaves nothing for the compiler to complain about, so the
        // number is checked separately. It follows the construct model: a classifier added there
        // that gets its own file raises the 29.
        EXPECT_EQ(files.size(), c.Options.OneFilePerElement ? 29u : 1u);
        App.DeleteModel(Project.FindByName("Model"));
    }
}

TEST_F(CodeGeneratorTest, TheRunRaisesItsStatesAndGoesOnAfterARefusedElement)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage package = Make->Package(model, "p");
    const MC::UMLClass a = Make->Class(package, "A");
    // A name made of blanks counts as no name.
    const MC::UMLClass blank = Make->Class(package, "   ");
    // A signal is a kind the generator has no C# text for. It is passed over without being a
    // failure.
    const MC::UMLModelElement type = Factory.CreateSignal(package);
    type.SetName("T");
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    // The explicit conversions give the braced list one element type. Class A stands in it twice;
    // the second AddElement changes nothing, which is why the count below is 4 and not 5.
    for (const MC::UMLModelElement& element : { MC::UMLModelElement(package), MC::UMLModelElement(blank),
             MC::UMLModelElement(a), type, MC::UMLModelElement(a) })
        generator.AddElement(element);
    ASSERT_EQ(generator.GetElementCount(), 4);
    generator.Generate();
    // Three courses show here. An element that is written, and a package too, passes states 1 to
    // 4; the signal goes from 1 straight to 4; the blank class raises 5 and nothing before it. The
    // entry "    5 2/4" begins with the three blanks of that name plus the separator. A and T
    // follow the failed element, so the run went on.
    EXPECT_EQ(Steps,
        (std::vector<std::string> { "p 1 1/4", "p 2 1/4", "p 3 1/4", "p 4 1/4", "    5 2/4", "A 1 3/4",
            "A 2 3/4", "A 3 3/4", "A 4 3/4", "T 1 4/4", "T 4 4/4" }));
    EXPECT_EQ(LoggedWith("요소의 이름이 지정되지 않아서").size(), 1u);
    EXPECT_EQ(Logged.back(), "C# 코드 생성을 완료했습니다.");
    // The root package M appears neither in the path nor in the namespace; both start below it.
    EXPECT_EQ(
        ReadFileBytes(target.Path() / "p" / "A.cs"), "namespace p{\r\n\tpublic class A {\r\n\t}\r\n}\r\n");
}

// A run of many files flushes them to disk together at its end, not one by one (each flush
// of a file opens its folder to make the rename last).
TEST_F(CodeGeneratorTest, ARunFlushesItsFilesOnceAtItsEnd)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    // All classes lie directly in the root package, so the 100 files share one folder and the
    // count of its openings speaks for the whole run.
    for (int i = 0; i < 100; ++i)
        generator.AddElement(Make->Class(model, "C" + std::to_string(i)));
    // Created after the elements are added and just before Generate, so that it counts the run
    // alone.
    TFolderOpenCount opens(target.Path());
    generator.Generate();
    // A flush per file would open the folder at least 100 times. The bound of 20 leaves room for
    // the common flush and for other openings without letting that pass.
    EXPECT_LE(opens.Take(), 20);
    EXPECT_EQ(Files(target.Path()).size(), 100u);
    // A class directly under the root package gets no namespace block and so no indentation.
    EXPECT_EQ(ReadFileBytes(target.Path() / "C42.cs"), "public class C42 {\r\n}\r\n");
}

TEST_F(CodeGeneratorTest, WithoutTargetTheRunRaisesAndAnEmptyListWritesOnlyWhatTheLayoutAsks)
{
    const MC::UMLPackage model = Make->Package(Project, "Base");
    // A generator made by hand instead of by NewGenerator, because the test needs one that lacks a
    // target folder and has no OnProgress listener.
    PCodeGenerator generator;
    generator.SetApplication(App);
    generator.SetRootPackage(model);
    EXPECT_FALSE(generator.IsInitialized());
    try {
        generator.Generate();
        // Reached only if Generate returns normally. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "ran without a target folder";
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "코드생성기가 초기화되지 않았습니다.");
    }

    // One file per element: only the closing message; no listener for the steps is needed.
    TempDir target;
    generator.SetTargetDirectory(target.Path().string());
    std::vector<std::string> logged;
    generator.OnLog = [&](PCodeGenerator&, const std::string& text) { logged.push_back(text); };
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    generator.SetOptions(options);
    generator.Generate();
    EXPECT_EQ(logged, std::vector<std::string> { "C# 코드 생성을 완료했습니다." });
    EXPECT_TRUE(fs::is_empty(target.Path()));

    // One file for all: the file of the base package with its header only.
    options.OneFilePerElement = false;
    options.HeaderComment = "// @f";
    generator.SetOptions(options);
    generator.AddElement(Make->Class(model, "C"));
    // The flag is raised before the run and still holds in it, so Generate does not clear it at
    // its start. A cancelled run writes nothing, not even the single file that an empty list
    // produces below.
    generator.SetCancelled(true);
    generator.Generate();
    EXPECT_TRUE(fs::is_empty(target.Path()));
    // Lowered by hand for the next run. The list is emptied too, so that class C does not appear
    // in the file.
    generator.SetCancelled(false);
    generator.ClearElements();
    generator.Generate();
    // In this layout @f stands for the single file, named after the root package. The header is
    // followed by one blank line.
    EXPECT_EQ(ReadFileBytes(target.Path() / "Base.cs"), "// Base.cs\r\n\r\n");

    // Elements without a listener for their steps.
    options.OneFilePerElement = true;
    // Without a header the blank line after it goes too: the text expected below starts with the
    // class.
    options.HeaderComment.clear();
    generator.SetOptions(options);
    // Element 0 is class C from above, the only thing the package owns.
    generator.AddElement(model.GetOwnedElementAt(0));
    generator.Generate();
    EXPECT_EQ(ReadFileBytes(target.Path() / "C.cs"), "public class C {\r\n}\r\n");
}

// An abstract operation of an interface: no "abstract" inside the interface, and an explicit
// member in the class that realizes it, whether the class is abstract or not.
TEST_F(CodeGeneratorTest, AnAbstractInterfaceOperationIsNeitherAbstractNorOverridden)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLInterface shape = Make->Interface(model, "IShape");
    // The last argument makes the operation abstract, which in an interface must not add the
    // keyword to the text.
    Make->Operation(shape, "Draw", 0, true);
    const MC::UMLClass concrete = Make->Class(model, "Square");
    // The arguments are the package that holds the relation, then the class, then the interface it
    // realizes.
    Make->Realize(model, concrete, shape);
    const MC::UMLClass abstract = Make->Class(model, "Base");
    abstract.SetIsAbstract(true);
    Make->Realize(model, abstract, shape);
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLModelElement& element :
        { MC::UMLModelElement(shape), MC::UMLModelElement(concrete), MC::UMLModelElement(abstract) })
        generator.AddElement(element);
    generator.Generate();
    // The operation stays a bare signature in the interface, while both classes get an explicit
    // member "IShape.Draw" with an empty body and no access modifier. In these exact texts a base
    // list is followed directly by the brace, as in ": IShape{", whereas a name without one has a
    // blank before it, as in "IShape {".
    EXPECT_EQ(
        ReadFileBytes(target.Path() / "IShape.cs"), "public interface IShape {\r\n\tvoid Draw();\r\n}\r\n");
    EXPECT_EQ(ReadFileBytes(target.Path() / "Square.cs"),
        "public class Square : IShape{\r\n\tvoid IShape.Draw(){\r\n\t}\r\n}\r\n");
    EXPECT_EQ(ReadFileBytes(target.Path() / "Base.cs"),
        "public abstract class Base : IShape{\r\n\tvoid IShape.Draw(){\r\n\t}\r\n}\r\n");
}

TEST_F(CodeGeneratorTest, TheHeaderStampsAreReplacedOnceAndTheDoubledAtProtectsTheLetter)
{
    SetProjectTexts(Project);
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass account = Make->Class(model, "Account");
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    // Doubled signs are taken in pairs from the left: "(@@e)" gives "(@e)" and "@@@@" gives "@@".
    options.HeaderComment = "// @e (@@e) @d\r\n// @f @p @c @a @r @@@@";
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(account);
    // A title that looks like a stamp stays as it is.
    Project.SetTitle("@e");
    // The title was changed after the generator was set up and still reaches the header, so the
    // project texts are read during the run. Text put in for a stamp is not searched again:
    // otherwise the "@e" that comes from @p would turn into "Account".
    generator.Generate();
    EXPECT_EQ(ReadFileBytes(target.Path() / "Account.cs"),
        "// Account (@e) 2026-12-15\r\n// Account.cs @e Tulvo Ann (c) 2026 @@\r\n\r\n"
        "public class Account {\r\n}\r\n");
}

// Names that would put a file outside the target folder, or another file than the element's,
// fail their element only.
TEST_F(CodeGeneratorTest, UnsafeNamesInPathsFailTheirElementAndWriteNothingOutside)
{
    // One pair of names per run; either the package part or the class part is the bad one.
    struct TCase {
        std::string PackageName;
        std::string ClassName;
    };
    // NUL would cut the name where the system reads it.
    const TCase cases[]
        = { { "..", "A" }, { ".", "A" }, { "a/b", "A" }, { "a\\b", "A" }, { "p", "../A" }, { "p", "x\\A" },
              { "p", std::string(".bashrc\0A", 9) }, { "p", "tab\tA" }, { std::string("n\0ul", 4), "A" } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PackageName + " " + c.ClassName);
        TempDir target;
        // The generator writes into "out" while the check below lists the parent, so a file that
        // climbed one level up would be found.
        const fs::path inner = target.Path() / "out";
        fs::create_directories(inner);
        const MC::UMLPackage model = Make->Package(Project, "M");
        const MC::UMLPackage package = Make->Package(model, c.PackageName);
        const MC::UMLClass bad = Make->Class(package, c.ClassName);
        const MC::UMLClass good = Make->Class(model, "Good");
        TCSharpCodeGenOptions options;
        options.OneFilePerElement = true;
        PCodeGenerator& generator = NewGenerator(options, inner);
        generator.SetRootPackage(model);
        generator.AddElement(bad);
        generator.AddElement(good);
        generator.Generate();
        // The first event of the bad element is already its failure: the name is refused before
        // any of the normal states is raised.
        EXPECT_EQ(Steps.front(), c.ClassName + " 5 1/2");
        EXPECT_EQ(LoggedWith("출력 디렉토리 안의 파일 이름이 될 수 없어").size(), 1u);
        const std::map<std::string, std::string> files = Files(target.Path());
        // Good.cs and nothing else, neither beside "out" nor inside it. This also shows that the
        // failure did not end the run.
        EXPECT_EQ(files.size(), 1u);
        EXPECT_EQ(files.count("out/Good.cs"), 1u);
        Steps.clear();
        Logged.clear();
        // The next case builds its own "M" and "Good", so the old ones are removed first.
        App.DeleteModel(model);
    }
}

TEST_F(CodeGeneratorTest, TwoClassesOfOneFileAreNotWrittenOverEachOther)
{
    // The program keeps the names in one package apart; a project file may still hold two
    // packages alike, which make one folder.
    const MC::UMLPackage model = Make->Package(Project, "M");
    // The two classes get differently named attributes so that the written file tells which of
    // them it came from.
    Make->Attribute(Make->Class(Make->Package(model, "p"), "A"), "one", "int");
    Make->Attribute(Make->Class(Make->Package(model, "p2"), "A"), "two", "int");
    TempDir saved;
    // The packages are created under different names and become alike only through the change to
    // the project text. Afterwards the test looks everything up in the reopened project and leaves
    // the handles from before alone.
    ReopenEdited(App, saved.Path() / "twins.mdj", ">p2<", ">p<");
    const auto reopened = App.GetProjectManager().GetProject().FindByName("M").As<MC::UMLPackage>();
    ASSERT_TRUE(reopened);
    std::vector<MC::UMLModelElement> twins;
    for (const MC::UMLModelElement& package : reopened.OwnedElements())
        for (const MC::UMLModelElement& twin : package.As<MC::UMLNamespace>().OwnedElements())
            twins.push_back(twin);
    // Both classes have to have survived the reopening, or the checks below would pass or fail for
    // the wrong reason.
    ASSERT_EQ(twins.size(), 2u);
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(reopened);
    for (const MC::UMLModelElement& twin : twins)
        generator.AddElement(twin);
    generator.Generate();
    // The first class keeps the file and the second fails. Both have the pathname ::M::p::A, so
    // the file itself is what tells the clash.
    EXPECT_EQ(Steps.back(), "A 5 2/2");
    const std::string written = ReadFileBytes(target.Path() / "p" / "A.cs");
    EXPECT_NE(written.find("one"), std::string::npos) << written;
    EXPECT_EQ(written.find("two"), std::string::npos) << written;
    // The message gives the full path of the file and the pathname of the class it was first
    // written for.
    EXPECT_EQ(
        LoggedWith("\"" + (target.Path() / "p" / "A.cs").string()
            + "\" 파일은 이번 코드 생성에서 \"::M::p::A\"의 코드로 이미 생성되었으므로 다시 쓰지 않습니다.")
            .size(),
        1u);
}

TEST_F(CodeGeneratorTest, APackageFolderKeepsDotsInsideItsName)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage data = Make->Package(model, "a.csv");
    const MC::UMLPackage inner = Make->Package(data, "b.cs");
    TempDir target;
    // Default options mean the single-file layout, as M.cs below shows. Packages make their
    // folders in this layout too.
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(data);
    generator.AddElement(inner);
    generator.Generate();
    EXPECT_TRUE(fs::is_directory(target.Path() / "a.csv" / "b.cs"));
    // "av" is what would remain of "a.csv" if ".cs" were cut out of the middle of the name.
    EXPECT_FALSE(fs::exists(target.Path() / "av"));
    EXPECT_TRUE(fs::exists(target.Path() / "M.cs"));
}

TEST_F(CodeGeneratorTest, AnEmptyNamespaceOnTheWayRefusesTheClassAndAFolderThatCannotBeMadeFailsIt)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    // The unnamed package lies between the root and the class, so the namespace of Lost would have
    // an empty part.
    const MC::UMLClass lost = Make->Class(Make->Package(model, ""), "Lost");
    const MC::UMLPackage blocked = Make->Package(model, "blocked");
    const MC::UMLClass inBlocked = Make->Class(blocked, "C");
    TempDir target;
    // A plain file takes the name the folder of package "blocked" needs, so that making the folder
    // fails.
    WriteFileAtomic(target.Path() / "blocked", "a file where the folder would go");
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(lost);
    generator.AddElement(blocked);
    generator.AddElement(inBlocked);
    generator.Generate();
    // The class fails for the missing name of a namespace above it, with its own message, although
    // its own name is fine.
    EXPECT_EQ(Steps[0], "Lost 5 1/3");
    EXPECT_EQ(LoggedWith("Namespace 이름이 지정되지 않아서").size(), 1u);
    EXPECT_EQ(Steps.back(), "C 5 3/3");
    // The folder and why it cannot be made, for the package and for the class in it.
    const std::string folder = (target.Path() / "blocked").string();
    // The expected text is put together with the same message function the generator's module
    // offers: the reason, a file standing where the folder should be, is formatted first and then
    // placed inside the outer message.
    const std::string told = dellaq::FormatMsg(dellaq::TDellaqMessage::ERR_CANNOT_CREATE_DIRECTORY,
        { folder, dellaq::FormatMsg(dellaq::TDellaqMessage::ERR_FILE_IN_PLACE_OF_FOLDER, { folder }) });
    EXPECT_EQ(LoggedWith(told).size(), 2u) << testing::PrintToString(Logged);
}

TEST_F(CodeGeneratorTest, ADelegateWithoutOperationAndAParameterWithoutTypeFailWithTheirText)
{
    InstallProfiles(true);
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass empty = Make->Class(model, "D");
    // The stereotype is what turns the class into a delegate. It needs an operation to take its
    // signature from, and this class has none.
    empty.SetStereotype2("CSharp", "CSharpDelegate");
    const MC::UMLClass untyped = Make->Class(model, "U");
    // The empty type text leaves the parameter without a type in either form, neither an
    // expression nor a classifier.
    Make->Parameter(Make->Operation(untyped, "f"), "x", "");
    const MC::UMLClass fine = Make->Class(model, "F");
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLClass& element : { empty, untyped, fine })
        generator.AddElement(element);
    generator.Generate();
    // The message names the failed element first and the reason after the line break, both matched
    // as one text.
    EXPECT_EQ(LoggedWith("(D)\r\n메세지 : D는 Opration 없는 Deleagete입니다.").size(), 1u);
    // The parameter by its path, and what it lacks.
    EXPECT_EQ(LoggedWith("(U)\r\n메세지 : \"::M::U::f::x\" 매개변수의 타입(Type 또는 TypeExpression)이 "
                         "지정되지 않았습니다.")
                  .size(),
        1u);
    // F.cs alone. The elements that failed while their text was being made leave no partial file
    // behind.
    EXPECT_EQ(Files(target.Path()).size(), 1u);
    EXPECT_EQ(Steps.back(), "F 4 3/3");
}

TEST_F(CodeGeneratorTest, InTheSingleFileTheUsingsOfAllElementsStandAtTheTop)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage a = Make->Package(model, "a");
    const MC::UMLPackage b = Make->Package(model, "b");
    const MC::UMLPackage c = Make->Package(model, "c");
    // The import belongs to package a and not to a class. It still counts for the classes in it,
    // here First, even though the package is not among the added elements.
    Make->Import(model, a, c);
    const MC::UMLClass first = Make->Class(a, "First");
    const MC::UMLClass second = Make->Class(b, "Second");
    Make->Import(model, second, a);
    Make->Import(model, second, c);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(first);
    generator.AddElement(second);
    generator.Generate();
    // The usings stand in the order they are first met, each once. First brings c through its
    // package, Second brings a and then c, which is there already, so the result is c before a. In
    // this layout a blank line also follows each element's block.
    EXPECT_EQ(ReadFileBytes(target.Path() / "M.cs"),
        "using c;\r\nusing a;\r\n\r\nnamespace a{\r\n\tpublic class First {\r\n\t}\r\n}\r\n\r\n"
        "namespace b{\r\n\tpublic class Second {\r\n\t}\r\n}\r\n\r\n");
}

TEST_F(CodeGeneratorTest, InvalidImportsAreLoggedAndOtherDependenciesIgnored)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass client = Make->Class(model, "Client");
    const MC::UMLInterface used = Make->Interface(model, "IUsed");
    Make->Import(model, client, model); // the base package itself: no name
    // A realization puts the interface into the base list and gives no using. The "use" dependency
    // to the same interface adds nothing at all.
    Make->Realize(model, client, used);
    Factory.CreateDependency(model, client, used).SetStereotype("use");
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(client);
    generator.Generate();
    // One message for the one invalid import; the class is written all the same.
    EXPECT_EQ(LoggedWith("Dependency Suppiler의 이름이 없습니다").size(), 1u);
    const std::string text = ReadFileBytes(target.Path() / "Client.cs");
    EXPECT_EQ(text.find("using"), std::string::npos) << text;
    EXPECT_NE(text.find("public class Client : IUsed{"), std::string::npos) << text;
}

TEST_F(CodeGeneratorTest, ConstructorInitializersAreWrittenOnlyInTheirCSharpForm)
{
    InstallProfiles(true);
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass account = Make->Class(model, "Account");
    // Pairs the stored tag value with the constructor line it should lead to. "Baseid" has neither
    // of the two accepted forms, so the constructor is written without an initializer and the
    // value is reported.
    const struct {
        const char* Stored;
        const char* Written;
    } cases[] = { { "base(id)", "public Account(int id):base(id){" },
        { "this(id, 0)", "public Account(int id):this(id, 0){" }, { "Baseid", "public Account(int id){" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        // Built anew in each pass and deleted at its end: the three constructors have the same
        // signature and would otherwise stand together in the class.
        const MC::UMLOperation maker = Make->Operation(account, "Account");
        maker.SetStereotype("create");
        Make->Parameter(maker, "id", "int");
        maker.SetTaggedValueAsString("CSharp", "CSharpOperation", "CSharpConstructorInitializer", c.Stored);
        TempDir target;
        TCSharpCodeGenOptions options;
        options.OneFilePerElement = true;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(model);
        generator.AddElement(account);
        generator.Generate();
        const std::string text = ReadFileBytes(target.Path() / "Account.cs");
        // The leading tab and the closing line break tie the match to the whole line, so nothing
        // may follow the brace or precede "public".
        EXPECT_NE(text.find(std::string("\t") + c.Written + "\r\n"), std::string::npos) << text;
        EXPECT_EQ(LoggedWith("base(...) 또는 this(...) 형식이 아니어서").size(),
            std::string(c.Stored) == "Baseid" ? 1u : 0u);
        App.DeleteModel(maker);
        Logged.clear();
    }
}

TEST_F(CodeGeneratorTest, AGeneralizationCycleEndsTheWalkForInheritedOperations)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass a = Make->Class(model, "A");
    const MC::UMLClass b = Make->Class(model, "B");
    a.SetIsAbstract(true);
    b.SetIsAbstract(true);
    Make->Operation(a, "Run", 0, true);
    // The parent comes before the child. These two lines make A and B each other's base, and C
    // then derives from B.
    Make->Generalize(model, a, b);
    Make->Generalize(model, b, a);
    const MC::UMLClass c = Make->Class(model, "C");
    Make->Generalize(model, b, c);
    const MC::UMLInterface i = Make->Interface(model, "I");
    const MC::UMLInterface j = Make->Interface(model, "J");
    Make->Operation(j, "Go");
    Make->Generalize(model, i, j);
    Make->Generalize(model, j, i);
    Make->Realize(model, c, j);
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(c);
    generator.Generate();
    EXPECT_EQ(ReadFileBytes(target.Path() / "C.cs"),
        "public class C : B, J{\r\n\tpublic override void Run(){\r\n\t}\r\n\tvoid J.Go(){\r\n\t}\r\n}\r\n");

    // A cycle of generic classes names its classes with ever longer type arguments: the walk
    // still ends.
    InstallProfiles(true);
    // Makes an abstract class with one type parameter T that has no constraint or type text.
    const auto generic = [&](const char* name) {
        const MC::UMLClass made = Make->Class(model, name);
        made.SetIsAbstract(true);
        Make->TemplateParameter(made, "T", "");
        return made;
    };
    // Like Make->Generalize, but with the type arguments the child passes to its parent kept in a
    // tag of the relation.
    const auto generalize
        = [&](const MC::UMLClass& parent, const MC::UMLClass& child, const char* arguments) {
              Factory.CreateGeneralization(model, parent, child)
                  .SetTaggedValueAsString("CSharp", "CSharpBase", "CSharpTypeArguments", arguments);
          };
    const MC::UMLClass ga = generic("GA");
    const MC::UMLClass gb = generic("GB");
    Make->Operation(ga, "Walk", 0, true);
    // GB derives from GA<Box<T>> and GA from GB<Box<T>>. From GC the walk meets GB<int>, then
    // GA<Box<int>>, then GB<Box<Box<int>>>, and so on: the written names do not repeat, so
    // comparing them would not end the walk, while the classes themselves do come round again.
    generalize(ga, gb, "Box<T>");
    generalize(gb, ga, "Box<T>");
    const MC::UMLClass gc = Make->Class(model, "GC");
    generalize(gb, gc, "int");
    // The same generator goes on with a new list, so GC.cs lands beside C.cs in the target folder.
    generator.ClearElements();
    generator.AddElement(gc);
    generator.Generate();
    EXPECT_NE(ReadFileBytes(target.Path() / "GC.cs")
                  .find("public class GC : GB<int>{\r\n\tpublic override void Walk(){"),
        std::string::npos);
}

// mcs over the files of a run, as one library: its output, empty when it compiled.
std::string CompileErrors(const fs::path& folder)
{
    // Holds the library that is built, apart from the sources, and is gone when the function
    // returns.
    TempDir output;
    std::vector<std::string> command { "mcs", "-target:library", "-nologo",
        "-out:" + (output.Path() / "Probe.dll").string() };
    // Takes every .cs file below the folder. Files left from an earlier run would be compiled as
    // well, so the caller has to start from an empty folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".cs")
            command.push_back(entry.path().string());
    const kit::TToolRun run = kit::RunTool(command);
    // An answer that is not empty, so that a caller comparing with "" does not take a compiler
    // that failed to start for success.
    if (!run.Started)
        return "mcs did not start";
    return run.ExitCode == 0 && run.Output.find("error") == std::string::npos ? std::string() : run.Output;
}

// Every piece is in the file's text; with mcs on PATH the files compile, in both layouts.
void ExpectPiecesAndCompile(PCodeGenerator& generator, const fs::path& target, const char* file,
    std::initializer_list<const char*> pieces, std::initializer_list<const char*> absent = {})
{
    // The single-file layout comes last. It therefore stays set in the generator and its file
    // stays in the target folder, which several tests read after this call.
    for (const bool oneFile : { true, false }) {
        SCOPED_TRACE(oneFile ? "one file per element" : "one file");
        // Empties the folder before each layout. The files of the first one would otherwise be
        // compiled together with the single file and declare the types twice.
        fs::remove_all(target);
        fs::create_directories(target);
        // Only the layout is changed; whatever else the caller set is kept.
        TCSharpCodeGenOptions options = generator.GetOptions();
        options.OneFilePerElement = oneFile;
        generator.SetOptions(options);
        generator.Generate();
        // In the single-file pass the text holds all the elements. An absent piece must then not
        // occur in any of them, and a wanted piece has to fit both layouts, so it cannot hold
        // anything that differs between them.
        const std::string text = ReadFileBytes(
            oneFile ? target / file : target / (generator.GetRootPackage().GetName() + ".cs"));
        for (const char* piece : pieces)
            EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
        for (const char* piece : absent)
            EXPECT_EQ(text.find(piece), std::string::npos) << piece << "\n" << text;
        // Without the compiler the check ends with the text comparison and does not fail.
        if (kit::ToolOnPath("mcs")) {
            EXPECT_EQ(CompileErrors(target), "") << text;
        }
    }
}

TEST_F(CodeGeneratorTest, AClassifierOfAnotherNamespaceIsNamedFromTheNamespaceTheCodeStandsIn)
{
    const MC::UMLPackage probe = Make->Package(Project, "Probe");
    const MC::UMLPackage a = Make->Package(probe, "A");
    const MC::UMLPackage b = Make->Package(probe, "B");
    const MC::UMLClass base = Make->Class(a, "Base");
    base.SetIsAbstract(true);
    const MC::UMLEnumeration color = Make->Enumeration(a, "Color", { "Red" });
    // The empty type text is followed by SetType_, so the parameter refers to the enumeration
    // itself. Its written name can then depend on where the code stands.
    Make->Parameter(Make->Operation(base, "Paint", 0, true), "color", "").SetType_(color);
    const MC::UMLInterface more = Make->Interface(a, "IMore");
    Make->Result(Make->Operation(more, "Next"), "").SetType_(base);
    const MC::UMLClass derived = Make->Class(b, "Derived");
    Make->Generalize(b, base, derived);
    Make->Realize(b, derived, more);
    Make->Attribute(derived, "color", color);
    const MC::UMLOperation use = Make->Operation(derived, "Use");
    Make->Parameter(use, "other", "").SetType_(base);
    Make->Result(use, "").SetType_(color);
    Make->Associate(b, derived, base, "partner");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(probe);
    for (const MC::UMLModelElement& element : { MC::UMLModelElement(base), MC::UMLModelElement(color),
             MC::UMLModelElement(more), MC::UMLModelElement(derived) })
        generator.AddElement(element);
    // Seen from namespace B the other package is reached as plain "A.", and the root Probe appears
    // nowhere. The names are checked in each place a type can stand: base list, attribute,
    // association end, result, parameter, overriding member and explicit interface member. An
    // attribute has a blank before its semicolon and an association end has none.
    ExpectPiecesAndCompile(generator, target.Path(), "B/Derived.cs",
        { "public class Derived : A.Base, A.IMore{", "public A.Color color ;", "public A.Base partner;",
            "public A.Color Use(A.Base other){", "public override void Paint(A.Color color){",
            "A.Base A.IMore.Next(){" });

    // Within B a class named A hides the namespace A: the names start at the top.
    const MC::UMLClass hiding = Make->Class(b, "A");
    // Joins the four elements already in the list, so both runs below generate the earlier classes
    // again.
    generator.AddElement(hiding);
    ExpectPiecesAndCompile(generator, target.Path(), "B/Derived.cs",
        { "public class Derived : global::A.Base, global::A.IMore{", "public global::A.Color color ;",
            "public global::A.Base partner;", "public global::A.Color Use(global::A.Base other){",
            "public override void Paint(global::A.Color color){", "global::A.Base global::A.IMore.Next(){" });
}

// In Dup.P2 a bare "Item" means Dup.P2.Item: the other package's Item is named through it.
TEST_F(CodeGeneratorTest, AClassNamedLikeOneOfAnotherPackageIsNamedThroughItsPackage)
{
    const MC::UMLPackage dup = Make->Package(Project, "Dup");
    const MC::UMLPackage p1 = Make->Package(dup, "P1");
    const MC::UMLPackage p2 = Make->Package(dup, "P2");
    const MC::UMLClass item1 = Make->Class(p1, "Item");
    const MC::UMLClass item2 = Make->Class(p2, "Item");
    // Two attributes that differ only in which Item they mean, the foreign one and the class's
    // own.
    Make->Attribute(item2, "other", item1);
    Make->Attribute(item2, "next", item2);
    const MC::UMLOperation take = Make->Operation(item2, "Take");
    Make->Parameter(take, "item", "").SetType_(item1);
    Make->Result(take, "").SetType_(item2);
    // The end named "partner" becomes a member of the first class given, with the type of the
    // second.
    Make->Associate(p1, item1, item2, "partner");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(dup);
    generator.AddElement(item1);
    generator.AddElement(item2);
    // The foreign class needs its package in front, the own one does not. A bare "Item other"
    // would compile too but mean the wrong class, so it is listed as absent.
    ExpectPiecesAndCompile(generator, target.Path(), "P2/Item.cs",
        { "public P1.Item other ;", "public Item next ;", "public Item Take(P1.Item item){" },
        { "public Item other ;" });
    // This member lies in P1.Item and so cannot be looked for in P2/Item.cs. The single file left
    // by the last pass holds both classes.
    EXPECT_NE(ReadFileBytes(target.Path() / "Dup.cs").find("public P2.Item partner;"), std::string::npos);
}

TEST_F(CodeGeneratorTest, ANestedClassIsNamedThroughItsOwnerOutsideItAndAnInheritedOneIsNotTakenForAnother)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage p = Make->Package(model, "P");
    const MC::UMLPackage q = Make->Package(model, "Q");
    const MC::UMLClass outer = Make->Class(p, "Outer");
    const MC::UMLClass inner = Make->Class(outer, "Inner");
    Make->Attribute(outer, "own", inner);
    // A name used the other way round, from the nested class to its owner.
    Make->Result(Make->Operation(inner, "Up"), "").SetType_(outer);
    // A class of the package named like the nested one, and a class deriving from Outer that
    // names both: inside it "Inner" is the inherited nested class.
    const MC::UMLClass loose = Make->Class(p, "Inner");
    const MC::UMLClass derived = Make->Class(p, "Derived");
    Make->Generalize(p, outer, derived);
    Make->Attribute(derived, "nested", inner);
    Make->Attribute(derived, "loose", loose);
    const MC::UMLClass user = Make->Class(q, "User");
    Make->Attribute(user, "item", inner);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    // The nested class is not in the list; its text comes with Outer.
    for (const MC::UMLModelElement& element : { MC::UMLModelElement(outer), MC::UMLModelElement(loose),
             MC::UMLModelElement(derived), MC::UMLModelElement(user) })
        generator.AddElement(element);
    // Inside Outer the nested class needs no prefix, although the package has an "Inner" as well.
    ExpectPiecesAndCompile(
        generator, target.Path(), "P/Outer.cs", { "public Inner own ;", "public Outer Up(){" });
    // Inside Derived both names are given in full enough form to tell them apart: the nested one
    // through its owner, the loose one from the global namespace down.
    ExpectPiecesAndCompile(generator, target.Path(), "P/Derived.cs",
        { "public Outer.Inner nested ;", "public global::P.Inner loose ;" });
    ExpectPiecesAndCompile(generator, target.Path(), "Q/User.cs", { "public P.Outer.Inner item ;" });
}

// A name C# reserves is written with "@": members, parameters, literals, types and namespaces;
// an indexer, an operator and a contextual keyword keep theirs.
TEST_F(CodeGeneratorTest, NamesThatCSharpReservesAreWrittenWithAnAt)
{
    InstallProfiles(true);
    const MC::UMLPackage model = Make->Package(Project, "M");
    // One package whose name holds a dot. In the code each part is escaped by itself,
    // "@internal.@event", while the folder keeps the name as it is in the model.
    const MC::UMLPackage reserved = Make->Package(model, "internal.event");
    const MC::UMLClass cls = Make->Class(reserved, "object");
    Make->Attribute(cls, "base", "int");
    // "value" is reserved in C# only inside certain bodies, so it is written without "@".
    Make->Attribute(cls, "value", "int");
    const MC::UMLEnumeration kind = Make->Enumeration(reserved, "Kind", { "default", "Other" });
    const MC::UMLOperation happen = Make->Operation(cls, "event");
    // The direction makes this a "ref" parameter, so the escape has to work for type and parameter
    // name side by side.
    Make->Parameter(happen, "object", "", MORVANE::pdkInout).SetType_(cls);
    Make->Parameter(happen, "kind", "").SetType_(kind);
    const MC::UMLOperation locked = Make->Operation(cls, "lock");
    locked.SetStereotype2("CSharp", "CSharpProperty");
    Make->Result(locked, "int");
    // For an indexer "this" is part of the C# syntax and stays as it is, while its parameter
    // "checked" is escaped.
    const MC::UMLOperation item = Make->Operation(cls, "this");
    item.SetStereotype2("CSharp", "CSharpIndexer");
    Make->Result(item, "int");
    Make->Parameter(item, "checked", "int");
    // The name of the conversion operator is the type it converts to, here the built-in int.
    // "@int" would look for a class of that name.
    const MC::UMLOperation toInt = Make->Operation(cls, "int");
    toInt.SetStereotype2("CSharp", "CSharpOperator");
    toInt.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpExplicit", true);
    Make->Parameter(toInt, "o", "").SetType_(cls);
    Make->Associate(reserved, cls, kind, "class");
    const MC::UMLClass user = Make->Class(model, "User");
    Make->Attribute(user, "o", cls);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLModelElement& element :
        { MC::UMLModelElement(cls), MC::UMLModelElement(kind), MC::UMLModelElement(user) })
        generator.AddElement(element);
    // The paths given here use the unescaped names, since "@" belongs to the code and not to files
    // and folders.
    ExpectPiecesAndCompile(generator, target.Path(), "internal.event/object.cs",
        { "namespace @internal.@event{", "public class @object {", "public int @base ;", "public int value ;",
            "public void @event(ref @object @object, Kind kind){", "public int @lock{",
            "public int this[int @checked]{", "public static explicit operator int(@object o){",
            "public Kind @class;" });
    ExpectPiecesAndCompile(generator, target.Path(), "internal.event/Kind.cs", { "\t\t@default,\r\n" });
    ExpectPiecesAndCompile(generator, target.Path(), "User.cs", { "public @internal.@event.@object o ;" });
}

// Reverse engineering renames a class whose name its namespace holds already; the constructor and
// destructor it read keep the old name, and are written under the class's.
TEST_F(CodeGeneratorTest, AConstructorAndADestructorCarryTheNameOfTheirClass)
{
    // The class carries the suffix while its constructor and destructor still have the name
    // without it. A nested class repeats this, since its members have to follow their own class
    // and not the outer one.
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass renamed = Make->Class(model, "OrderEvaluatorTests_1");
    const MC::UMLOperation maker = Make->Operation(renamed, "OrderEvaluatorTests");
    maker.SetStereotype("create");
    Make->Parameter(maker, "id", "int");
    Make->Operation(renamed, "OrderEvaluatorTests").SetStereotype("destroy");
    const MC::UMLClass nested = Make->Class(renamed, "Inner_1");
    Make->Operation(nested, "Inner").SetStereotype("create");
    Make->Operation(nested, "Inner").SetStereotype("destroy");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(renamed);
    // The absent pieces end in a parenthesis, so they match only the old names: in "Inner_1(" the
    // suffix stands between the name and the parenthesis. The destructors are expected without an
    // access modifier.
    ExpectPiecesAndCompile(generator, target.Path(), "OrderEvaluatorTests_1.cs",
        { "\tpublic OrderEvaluatorTests_1(int id){\r\n", "\t~OrderEvaluatorTests_1(){\r\n",
            "\t\tpublic Inner_1(){\r\n", "\t\t~Inner_1(){\r\n" },
        { "OrderEvaluatorTests(", "Inner(" });
}

} // namespace

namespace {

// A profile "CSharp" without the tag "CSharpBasetype": reading it fails while the profile is
// included, which is logged unless generation without the profile is allowed.
TEST_F(CodeGeneratorTest, ATagThatCannotBeReadIsLoggedOnlyWhileTheProfileCounts)
{
    TempDir profiles;
    // Starts from the profile in the source tree, so that all other tags stay defined and one
    // alone is missing.
    std::string profile = ReadFileBytes(fs::path(MORVANE_SOURCE_DIR) / "data" / "profiles" / "CSharp.xml");
    const size_t at = profile.find("<NAME>CSharpBasetype</NAME>");
    // Without this check a position that was not found would go into the searches below and cut
    // the wrong part of the text.
    ASSERT_NE(at, std::string::npos);
    // Searches backwards from the name for the start of its definition and forwards for the end,
    // then removes the whole element, closing tag included. The profile stays well-formed that
    // way.
    const size_t begin = profile.rfind("<TAGDEFINITION>", at);
    const size_t end = profile.find("</TAGDEFINITION>", at) + std::string("</TAGDEFINITION>").size();
    profile.erase(begin, end - begin);
    WriteFileAtomic(profiles.Path() / "CSharp.xml", profile);
    InstallProfiles(true, profiles.Path());

    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLEnumeration color = Make->Enumeration(model, "Color", { "Red" });
    for (const bool withoutProfile : { false, true }) {
        SCOPED_TRACE(withoutProfile);
        TempDir target;
        TCSharpCodeGenOptions options;
        options.OneFilePerElement = true;
        // The one option that differs between the two passes.
        options.CreateWithNoProfile = withoutProfile;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(model);
        generator.AddElement(color);
        generator.Generate();
        // With the profile counting, the failed reading is logged once; without it, not at all.
        EXPECT_EQ(
            LoggedWith("프로파일 \"CSharp\"에 \"CSharpBasetype\" 태그가 정의 되어 있지 않습니다.").size(),
            withoutProfile ? 0u : 1u);
        // The code is the same both times: without a readable base type the enumeration is written
        // without one, and the element does not fail.
        EXPECT_EQ(ReadFileBytes(target.Path() / "Color.cs"), "public enum Color {\r\n\tRed\r\n}\r\n");
        Logged.clear();
    }
}

} // namespace

// C# imports a single type only under an alias; a second type of the same name gets none, since
// one alias name stands for one type.
TEST_F(CodeGeneratorTest, AnImportedClassIsWrittenAsAnAliasOfIt)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage a = Make->Package(model, "a");
    const MC::UMLPackage b = Make->Package(model, "b");
    const MC::UMLPackage c = Make->Package(model, "c");
    // Two classes named Item in different packages and a nested class are imported by Client, in
    // an order that decides which Item gets the alias.
    const MC::UMLClass item = Make->Class(a, "Item");
    const MC::UMLClass other = Make->Class(c, "Item");
    const MC::UMLClass outer = Make->Class(a, "Outer");
    const MC::UMLClass inner = Make->Class(outer, "Inner");
    const MC::UMLClass client = Make->Class(b, "Client");
    const MC::UMLClass second = Make->Class(b, "Second");
    Make->Import(model, client, item);
    Make->Import(model, client, other);
    Make->Import(model, client, inner);
    Make->Import(model, client, c);
    // Second imports the same Item as Client. In the single file both needs meet at the top, where
    // the alias may be declared once only.
    Make->Import(model, second, item);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLClass& element : { item, other, outer, client, second })
        generator.AddElement(element);
    // The order is that of the imports. The first Item takes the alias, the second is left out,
    // the nested class is given with its owner as a.Outer.Inner, and the package follows as a
    // plain using. Being one piece, the text also shows that nothing stands between these lines.
    ExpectPiecesAndCompile(generator, target.Path(), "b/Client.cs",
        { "using Item = a.Item;\r\nusing Inner = a.Outer.Inner;\r\nusing c;\r\n" },
        { "using a.Item;", "using Item = c.Item;" });
}

namespace {

// C# takes a member for an inherited one by its name and parameter types (ref and out told
// from a value), whatever the parameters are called: an abstract operation the class declares
// so gets no second body. An interface's operation is implemented only by one with its very
// result; against a narrower one it is still implemented explicitly.
TEST_F(CodeGeneratorTest, AnOperationTheClassDeclaresUnderOtherNamesGetsNoSecondBody)
{
    InstallProfiles(true);
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass account = Make->Class(model, "Account");
    account.SetIsAbstract(true);
    // Three abstract operations, each met differently by Card: Settle with another parameter name,
    // Keep with another way of passing its parameter, Total with the same signature.
    Make->Parameter(Make->Operation(account, "Settle", 0, true), "note", "int");
    Make->Parameter(Make->Operation(account, "Keep", 0, true), "note", "int", MORVANE::pdkInout);
    Make->Result(Make->Operation(account, "Total", 0, true), "object");
    const MC::UMLInterface payer = Make->Interface(model, "IPayer");
    Make->Parameter(Make->Operation(payer, "Pay"), "amount", "int");
    Make->Result(Make->Operation(payer, "Get"), "object");
    const MC::UMLClass card = Make->Class(model, "Card");
    Make->Generalize(model, account, card);
    Make->Realize(model, card, payer);
    // Adds an operation to Card with the tag that writes "override" set.
    const auto overriding = [&](const char* name) {
        const MC::UMLOperation made = Make->Operation(card, name);
        made.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpOverride", true);
        return made;
    };
    Make->Parameter(overriding("Settle"), "text", "int");
    // Takes the int by value while the inherited Keep takes it by ref. To C# these are two
    // overloads, so Card still owes a body for the ref one.
    Make->Parameter(Make->Operation(card, "Keep"), "copy", "int");
    Make->Result(overriding("Total"), "object");
    Make->Parameter(Make->Operation(card, "Pay"), "value", "int");
    // Returns string where the interface asks for object. The class keeps its own Get and gets
    // "object IPayer.Get()" beside it.
    Make->Result(Make->Operation(card, "Get"), "string");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLModelElement& element :
        { MC::UMLModelElement(account), MC::UMLModelElement(payer), MC::UMLModelElement(card) })
        generator.AddElement(element);
    // Settle and Pay are covered by what the class declares, so their second forms are listed as
    // absent. Keep appears twice, once as declared and once as the override that was added with
    // the inherited parameter name "note".
    ExpectPiecesAndCompile(generator, target.Path(), "Card.cs",
        { "public override void Settle(int text){", "public override object Total(){",
            "public void Pay(int value){", "public string Get(){", "object IPayer.Get(){",
            "public void Keep(int copy){", "public override void Keep(ref int note){" },
        { "override void Settle(int note)", "IPayer.Pay(" });
    // The last layout is the single file: the class's own Total and no other.
    const std::string text = ReadFileBytes(target.Path() / "M.cs");
    // The first and the last place found are the same, so the text occurs once. It cannot be
    // listed as absent, because the declared Total contains it.
    EXPECT_EQ(text.find("override object Total("), text.rfind("override object Total(")) << text;
}

// A name that is no C# identifier fails the element whose text declares or names it, with the
// name and the element bearing it, every such name told; keywords take "@" and Korean letters
// are C#'s, a right-to-left override is not and is shown escaped. What is written compiles, in
// both layouts.
TEST_F(CodeGeneratorTest, NamesThatAreNoCSharpIdentifiersFailTheirElementNamingEachOne)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass quoted = Make->Class(model, "a&b\"c'd");
    const MC::UMLClass several = Make->Class(model, "Several");
    const MC::UMLAttribute spaced = Make->Attribute(several, "a b", "int");
    // Holds an invisible direction mark between its letters, which is the character shown escaped
    // in the message below.
    const MC::UMLOperation turned = Make->Operation(several, "ab\u202Ecd");
    const MC::UMLParameter dashed = Make->Parameter(turned, "x-y", "int");
    // A keyword is no invalid name. Beside the three bad ones it must not add a line to the
    // message.
    Make->Attribute(several, "base", "int");
    const MC::UMLClass korean = Make->Class(model, "사용자");
    Make->Attribute(korean, "이름", "int");
    const MC::UMLClass user = Make->Class(model, "User");
    // The name of User is fine, but its text would have to name the quoted class as a type, so it
    // fails too.
    Make->Attribute(user, "kept", quoted);
    // A type nested in an interface is written inside it.
    const MC::UMLInterface port = Make->Interface(model, "Port");
    const MC::UMLClass inPort = Make->Class(port, "x y");
    // A package is a namespace and a folder.
    const MC::UMLPackage spacedPackage = Make->Package(model, "my pkg");
    // Builds the line for one bad name from the name and the pathname of the element that bears
    // it.
    const auto invalid = [](const std::string& name, const std::string& at) {
        return dellaq::FormatMsg(dellaq::TDellaqMessage::ERR_INVALID_NAME, { name, at });
    };
    // Wraps the reasons of one element in the message its failure is logged with.
    const auto failed = [](const std::string& element, const std::string& why) {
        return dellaq::FormatMsg(dellaq::TDellaqMessage::ERR_CODE_GEN_ERROR, { element, why });
    };
    for (const bool oneFile : { true, false }) {
        SCOPED_TRACE(oneFile ? "one file per element" : "one file");
        TempDir target;
        TCSharpCodeGenOptions options;
        options.OneFilePerElement = oneFile;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(model);
        for (const MC::UMLModelElement& element : { quoted, several, korean, user })
            generator.AddElement(element);
        generator.AddElement(port);
        generator.AddElement(spacedPackage);
        // The model is the same in both passes, so the messages of the first have to go before the
        // second is compared.
        Logged.clear();
        generator.Generate();
        // Five failures in the order the elements were added, then the closing message. The last
        // entry is compared with itself, so what it checks is that exactly one line follows the
        // failures. Several reports its attribute, operation and parameter in one message,
        // separated by line breaks; the others have one reason each.
        EXPECT_EQ(Logged,
            (std::vector<std::string> { failed("a&b\"c'd", invalid("a&b\"c'd", quoted.GetPathname())),
                failed("Several",
                    invalid("a b", spaced.GetPathname()) + "\r\n"
                        + invalid("ab\\u202Ecd", kit::VisibleName(turned.GetPathname())) + "\r\n"
                        + invalid("x-y", kit::VisibleName(dashed.GetPathname()))),
                failed("User", invalid("a&b\"c'd", quoted.GetPathname())),
                failed("Port", invalid("x y", inPort.GetPathname())),
                failed("my pkg", invalid("my pkg", spacedPackage.GetPathname())), Logged.back() }));
        // A refused package does not leave an empty folder, which the list of files would not
        // show.
        EXPECT_FALSE(fs::exists(target.Path() / "my pkg"));
        const std::map<std::string, std::string> files = Files(target.Path());
        std::vector<std::string> written;
        for (const auto& [name, text] : files)
            written.push_back(name);
        EXPECT_EQ(written, (std::vector<std::string> { oneFile ? "사용자.cs" : "M.cs" }));
        // In the single file too, a failed element leaves none of its text.
        EXPECT_EQ(files.begin()->second.find("Several"), std::string::npos);
        if (kit::ToolOnPath("mcs")) {
            EXPECT_EQ(CompileErrors(target.Path()), "");
        }
    }
}

} // namespace

// An enumeration and an interface owned by a class are written inside it, and named through it
// from outside; chosen alone, each brings its class's text (once) instead of a file of its own
// in a namespace named like the class.
TEST_F(CodeGeneratorTest, AnEnumerationAndAnInterfaceNestedInAClassAreWrittenInsideIt)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage p = Make->Package(model, "P");
    const MC::UMLPackage q = Make->Package(model, "Q");
    const MC::UMLClass outer = Make->Class(p, "Outer");
    const MC::UMLEnumeration mode = Make->Enumeration(outer, "Mode", { "Fast", "Slow" });
    const MC::UMLInterface listener = Make->Interface(outer, "IListener");
    // A signature that uses the sibling enumeration: inside Outer it is "Mode", while in the class
    // of package Q it has to become "P.Outer.Mode".
    Make->Parameter(Make->Operation(listener, "Heard"), "mode", "").SetType_(mode);
    Make->Attribute(outer, "mode", mode);
    const MC::UMLClass user = Make->Class(q, "User");
    Make->Attribute(user, "mode", mode);
    Make->Realize(q, user, listener);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    // The enumeration is listed before its class and the interface after it, so neither order may
    // write the text of Outer a second time.
    for (const MC::UMLModelElement& element : { MC::UMLModelElement(mode), MC::UMLModelElement(outer),
             MC::UMLModelElement(listener), MC::UMLModelElement(user) })
        generator.AddElement(element);
    // One piece from the class line to its closing brace. It shows that the nested types follow
    // the attribute, one level deeper, and that each stands there once.
    ExpectPiecesAndCompile(generator, target.Path(), "P/Outer.cs",
        { "\tpublic class Outer {\r\n\t\tpublic Mode mode ;\r\n\t\tpublic enum Mode {\r\n\t\t\tFast,\r\n"
          "\t\t\tSlow\r\n\t\t}\r\n\t\tpublic interface IListener {\r\n\t\t\tvoid Heard(Mode mode);\r\n"
          "\t\t}\r\n\t}\r\n" });
    ExpectPiecesAndCompile(generator, target.Path(), "Q/User.cs",
        { "public class User : P.Outer.IListener{", "public P.Outer.Mode mode ;",
            "void P.Outer.IListener.Heard(P.Outer.Mode mode){" });

    // Chosen without their class: the class's file is written once, for the first of them.
    generator.ClearElements();
    generator.AddElement(mode);
    generator.AddElement(listener);
    generator.AddElement(user);
    ExpectPiecesAndCompile(generator, target.Path(), "P/Outer.cs", { "\t\tpublic enum Mode {\r\n" });
    // The call above ended in the single-file layout. Its file has to go and the layout has to be
    // set back before the files can be counted by element.
    fs::remove_all(target.Path());
    fs::create_directories(target.Path());
    TCSharpCodeGenOptions options = generator.GetOptions();
    options.OneFilePerElement = true;
    generator.SetOptions(options);
    // Steps still holds the events of all the runs above.
    Steps.clear();
    generator.Generate();
    std::vector<std::string> written;
    for (const auto& [name, text] : Files(target.Path()))
        written.push_back(name);
    EXPECT_EQ(written, (std::vector<std::string> { "P/Outer.cs", "Q/User.cs" }));
    // IListener passes all four states although the file of Outer was already written for Mode.
    // Meeting the same class again is no clash, unlike two different classes that need one file.
    EXPECT_EQ(Steps,
        (std::vector<std::string> { "Mode 1 1/3", "Mode 2 1/3", "Mode 3 1/3", "Mode 4 1/3", "IListener 1 2/3",
            "IListener 2 2/3", "IListener 3 2/3", "IListener 4 2/3", "User 1 3/3", "User 2 3/3", "User 3 3/3",
            "User 4 3/3" }));
}

// A static operation of an interface is the interface's own: it has a body there, and no class
// that realizes the interface gets a member for it.
TEST_F(CodeGeneratorTest, AStaticInterfaceOperationHasABodyAndIsNotCopiedIntoImplementers)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLInterface factory = Make->Interface(model, "IFactory");
    // Abstract, as interface operations often are in a model: static, it still has its body.
    const MC::UMLOperation make = Make->Operation(factory, "Make", 0, true);
    // Classifier scope is what makes the operation static.
    make.SetOwnerScope(MORVANE::skClassifier);
    Make->Result(make, "int");
    Make->Operation(factory, "Use");
    const MC::UMLClass maker = Make->Class(model, "Maker");
    Make->Realize(model, maker, factory);
    TempDir target;
    TCSharpCodeGenOptions options;
    options.OneFilePerElement = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(factory);
    generator.AddElement(maker);
    generator.Generate();
    // The static operation gets a body that throws, which needs no value to return whatever the
    // result type is. Use, which belongs to the instances, stays a signature.
    EXPECT_EQ(ReadFileBytes(target.Path() / "IFactory.cs"),
        "public interface IFactory {\r\n\tstatic int Make(){\r\n\t\tthrow new "
        "System.NotImplementedException();\r\n"
        "\t}\r\n\tvoid Use();\r\n}\r\n");
    // Only Use is implemented; Make leaves no trace in the class.
    EXPECT_EQ(ReadFileBytes(target.Path() / "Maker.cs"),
        "public class Maker : IFactory{\r\n\tvoid IFactory.Use(){\r\n\t}\r\n}\r\n");
}

// Only an override can be sealed: a leaf operation that overrides nothing is written plain.
TEST_F(CodeGeneratorTest, ALeafOperationIsSealedOnlyWhereItOverrides)
{
    InstallProfiles(true);
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass base = Make->Class(model, "Base");
    // Virtual, so that the override in Derived has something to override and compiles.
    Make->Operation(base, "Run").SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpVirtual", true);
    const MC::UMLClass derived = Make->Class(model, "Derived");
    Make->Generalize(model, base, derived);
    const MC::UMLOperation run = Make->Operation(derived, "Run");
    run.SetIsLeaf(true);
    run.SetTaggedValueAsBoolean("CSharp", "CSharpOperation", "CSharpOverride", true);
    // A leaf like Run, but without the override tag.
    Make->Operation(derived, "Stop").SetIsLeaf(true);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(base);
    generator.AddElement(derived);
    // Run carries both words in the order "sealed override". The absent piece catches the form C#
    // refuses, "sealed" directly before the result type.
    ExpectPiecesAndCompile(generator, target.Path(), "Derived.cs",
        { "\tpublic sealed override void Run(){\r\n", "\tpublic void Stop(){\r\n" }, { "sealed void" });
}

// An «import» of one class is written as an alias, unless the global namespace declares that
// name: C# refuses such an alias, and the code names the class in full anyway.
TEST_F(CodeGeneratorTest, AnImportAliasIsLeftOutWhereTheGlobalNamespaceHasItsName)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLPackage a = Make->Package(model, "a");
    const MC::UMLClass item = Make->Class(a, "Item");
    const MC::UMLClass other = Make->Class(a, "Other");
    // Lies directly in the root package and so in the global namespace, under the same name as the
    // class imported from package a.
    const MC::UMLClass globalItem = Make->Class(model, "Item");
    const MC::UMLClass client = Make->Class(model, "Client");
    Make->Import(model, client, item);
    Make->Import(model, client, other);
    Make->Attribute(client, "local", globalItem);
    Make->Attribute(client, "imported", item);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(model);
    for (const MC::UMLClass& element : { item, other, globalItem, client })
        generator.AddElement(element);
    // Other has no namesake and keeps its alias. For Item the bare name stays with the global
    // class, and the attribute with the imported type is written as "a.Item", which needs no
    // using.
    ExpectPiecesAndCompile(generator, target.Path(), "Client.cs",
        { "using Other = a.Other;\r\n", "public Item local ;", "public a.Item imported ;" },
        { "using Item = a.Item;" });
}
