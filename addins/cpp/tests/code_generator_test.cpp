/*
 * Checks the C++ generator on models built in memory. Make creates the classes in the host's
 * Project, and NewGenerator gives a generator whose messages go to Logged; a test names the root
 * package before it asks for anything else. HeaderText, BodyText and HeaderPath answer for one
 * class without a run, while Generate works through the added elements, reports success or failure
 * for each and logs a first line, the errors and a last line. The expected texts use CRLF, and
 * where g++ is on the path many tests also compile the files written.
 */
#include "addins/cpp/codegen/code_generator.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/cpp/tests/construct_model.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"

#include "addins/kit/client/operation_text.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/testing/golden_file.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_model_element.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using kestrum::PCodeGenerator;
using kestrum::TCppCodeGenOptions;
using kestrum::TMemberOrder;

// The folder comes from a macro the build defines. A case's own Golden field is only the file name
// and is joined to this path.
const fs::path Golden = fs::path(MORVANE_TEST_DATA_DIR) / "golden";

// Holds what the tests share: the model maker, the one generator in use and the log lines it gave.
// A test that reads Logged by index relies on the fixture starting with an empty list and on
// having made no earlier calls that log.
class CodeGeneratorTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        Make = std::make_unique<kit::TModelMaker>(Factory);
    }
    // The generator and the maker go before the base takes the host down, since the one was given
    // App and the other Factory.
    void TearDown() override
    {
        Generator.reset();
        Make.reset();
        KestrumHostTest::TearDown();
    }

    // Every classifier below `root`, in model order, parents first; nested ones left out.
    static void Collect(const MC::UMLNamespace& root, std::vector<MC::UMLModelElement>& found)
    {
        for (const MC::UMLModelElement& element : root.OwnedElements()) {
            // Classes, interfaces and enumerations are matched by their exact class name and are
            // not entered, which is what leaves nested ones out. Packages are matched with
            // IsKindOf, so a kind derived from UMLPackage is entered as well.
            const std::string kind = element.GetClassName();
            if (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
                found.push_back(element);
            else if (element.IsKindOf("UMLPackage"))
                Collect(element.As<MC::UMLNamespace>(), found);
        }
    }

    // Replaces the fixture's generator, so a reference from an earlier call is dead afterwards.
    // The caller still has to set the root package. Logged is not cleared here: lines of an
    // earlier generator in the same test stay in front of the new ones.
    PCodeGenerator& NewGenerator(const TCppCodeGenOptions& options, const fs::path& target)
    {
        Generator = std::make_unique<PCodeGenerator>();
        Generator->SetApplication(App);
        Generator->SetOptions(options);
        Generator->SetTargetDirectory(target.string());
        // A fixed date text keeps the output the same on every day, which the comparison with
        // golden files needs.
        Generator->SetDateText("2026-12-15");
        Generator->OnLog = [this](PCodeGenerator&, const std::string& text) { Logged.push_back(text); };
        return *Generator;
    }

    // The construct model generated into `target`; answers every file written, by path below
    // the target, with its text.
    std::map<std::string, std::string> GenerateConstructs(
        const TCppCodeGenOptions& options, const fs::path& target, bool msAndManaged)
    {
        // The model is added to Project under the name "Model" and found again by that name. A
        // caller that loops over several cases has to delete it after each one, or the next lookup
        // would meet the old model beside the new one.
        BuildConstructModel(*Make, Project, msAndManaged);
        const auto model = Project.FindByName("Model").As<MC::UMLPackage>();
        PCodeGenerator& generator = NewGenerator(options, target);
        generator.SetRootPackage(model);
        std::vector<MC::UMLModelElement> elements;
        Collect(model, elements);
        for (const MC::UMLModelElement& element : elements)
            generator.AddElement(element);
        generator.Generate();
        // The map sorts the files by their path with forward slashes, so the result does not
        // depend on the order in which the file system lists a folder or on the platform's
        // separator.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(target))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), target).generic_string()] = ReadFileBytes(entry.path());
        return files;
    }

    // Generates the elements; answers "name ok" or "name failed" for each, in order.
    static std::vector<std::string> GenerateReporting(
        PCodeGenerator& generator, const std::vector<MC::UMLModelElement>& elements)
    {
        for (const MC::UMLModelElement& element : elements)
            generator.AddElement(element);
        std::vector<std::string> results;
        // The element's outcome is taken from the event and not from the files, so a failure is
        // seen even where it leaves nothing behind. The results come in the order in which the run
        // reaches the elements.
        generator.OnGenerated
            = [&](PCodeGenerator&, const MC::UMLModelElement& element, bool succeeded, int, int) {
                  results.push_back(element.GetName() + (succeeded ? " ok" : " failed"));
              };
        generator.Generate();
        // The callback refers to the local results by reference. It is taken off before the
        // function returns, so a later run of the same generator cannot write into a list that is
        // gone.
        generator.OnGenerated = nullptr;
        return results;
    }

    // Puts the files into one text, each after a line "==== " with its name, so that one golden
    // file covers a whole run. A file that is missing, added or renamed then shows as a difference
    // too.
    static std::string Joined(const std::map<std::string, std::string>& files)
    {
        std::string text;
        for (const auto& [name, content] : files)
            text += "==== " + name + "\r\n" + content;
        return text;
    }

    std::unique_ptr<kit::TModelMaker> Make;
    std::unique_ptr<PCodeGenerator> Generator;
    std::vector<std::string> Logged;
};

// The outputs of the model of every construct, one golden file per setting.
struct TGoldenCase {
    const char* Golden;
    TCppCodeGenOptions Options;
    // Passed to BuildConstructModel by the golden test to ask for the Microsoft and managed
    // constructs; the compile test passes false instead.
    bool MsAndManaged;
};

// The cases are built as copies of one another, so a setting changed in one reaches those copied
// from it later. publicFirst is the source of privateFirst, modelOrder and microsoft; splitFolders
// starts from privateFirst, managed from microsoft. Changing publicFirst can therefore alter all
// six golden files.
std::vector<TGoldenCase> GoldenCases()
{
    std::vector<TGoldenCase> cases;
    TCppCodeGenOptions publicFirst;
    publicFirst.MemberOrder = TMemberOrder::PublicFirst;
    publicFirst.PackageAsNamespace = true;
    // The text has two lines, several marks that start with @ and a run of three @ in a row, so
    // the golden files also fix how marks standing next to each other are replaced.
    publicFirst.HeaderComment = "// @f (@e) @@@d\n// @p by @a, @c, @r";
    publicFirst.DefaultHeaderInclude = "#include <string>\n#define DECLARE_WIDGET(a, b)";
    publicFirst.DefaultBodyInclude = "#include <cstdio>";
    cases.push_back({ "public_first.txt", publicFirst, false });

    TCppCodeGenOptions privateFirst = publicFirst;
    privateFirst.MemberOrder = TMemberOrder::PrivateFirst;
    privateFirst.PackageAsNamespace = false;
    privateFirst.BraceOnNewLine = true;
    privateFirst.UseTabs = true;
    // Without a header comment the file starts straight at its guard. splitFolders is copied from
    // this case and has no comment either.
    privateFirst.HeaderComment.clear();
    privateFirst.HeaderSubDirectory = "include";
    privateFirst.BodySubDirectory = "src";
    privateFirst.FileNameCase = kestrum::TFileNameCase::LowerCase;
    privateFirst.HeaderFileExt = ".hpp";
    privateFirst.BodyFileExt = ".cc";
    cases.push_back({ "private_first.txt", privateFirst, false });

    TCppCodeGenOptions modelOrder = publicFirst;
    modelOrder.MemberOrder = TMemberOrder::ModelOrder;
    modelOrder.NamespaceAsSubDirectory = true;
    modelOrder.IndentWidth = 4;
    modelOrder.FileNameCase = kestrum::TFileNameCase::UpperCase;
    cases.push_back({ "model_order.txt", modelOrder, false });

    // Headers and bodies apart, each in folders of their packages: includes between folders.
    TCppCodeGenOptions splitFolders = privateFirst;
    // Still set from privateFirst are the folders "include" and "src", the extensions ".hpp" and
    // ".cc" and the tabs. Together with the package folders, a body has to climb out of "src" to
    // reach its header under "include".
    splitFolders.PackageAsNamespace = true;
    splitFolders.NamespaceAsSubDirectory = true;
    splitFolders.FileNameCase = kestrum::TFileNameCase::AsInModel;
    splitFolders.BraceOnNewLine = false;
    cases.push_back({ "split_folders.txt", splitFolders, false });

    TCppCodeGenOptions microsoft = publicFirst;
    microsoft.MsSpecific = true;
    cases.push_back({ "microsoft.txt", microsoft, true });

    TCppCodeGenOptions managed = microsoft;
    managed.ManagedCpp = true;
    cases.push_back({ "managed.txt", managed, true });
    return cases;
}

// Gives the project fixed texts, so whatever part of them the header comment takes up is the same
// in each run.
void SetProjectTexts(const MC::UMLProject& project)
{
    project.SetTitle("Shapes");
    project.SetAuthor("Ann");
    project.SetCompany("Tulvo");
    project.SetCopyright("(c) 2026");
}

TEST_F(CodeGeneratorTest, EveryConstructMatchesItsGoldenOutput)
{
    InstallProfiles(true);
    SetProjectTexts(Project);
    for (const TGoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.Golden);
        TempDir target;
        const std::string text = Joined(GenerateConstructs(c.Options, target.Path(), c.MsAndManaged));
        // The comparison is an EXPECT, so one differing golden file does not keep the remaining
        // cases from running, and the trace above tells which case a message belongs to.
        const kit::TGoldenComparison compared = kit::CompareWithGolden(text, Golden / c.Golden);
        EXPECT_TRUE(compared.Matches) << compared.Message;
        // A fresh model for the next case.
        App.DeleteModel(Project.FindByName("Model"));
    }
}

// g++ -std=c++17 -fsyntax-only over every header and body of the construct model, each file
// a translation unit of its own, with every layout; the Microsoft keywords are defined away,
// the managed extensions are no C++ and stay out. The one include folder is the headers' own,
// as a user sets it: an include line finds its file from where it stands.
TEST_F(CodeGeneratorTest, GeneratedCodeCompiles)
{
    if (!kit::ToolOnPath("g++"))
        GTEST_SKIP() << "g++ is not on PATH";
    InstallProfiles(true);
    SetProjectTexts(Project);
    for (const TGoldenCase& c : GoldenCases()) {
        // The managed case is left out before any model is built, so nothing has to be deleted on
        // this path.
        if (c.Options.ManagedCpp)
            continue;
        SCOPED_TRACE(c.Golden);
        TempDir target;
        // Unlike the golden test, this passes false for the Microsoft and managed constructs in
        // every case, the Microsoft options included. Only the keywords that those options bring
        // into ordinary constructs then remain, and the definitions below take care of them.
        const std::map<std::string, std::string> files = GenerateConstructs(c.Options, target.Path(), false);
        // One compiler run over all files of the case.
        std::vector<std::string> command { "g++", "-std=c++17", "-fsyntax-only", "-Wall", "-x", "c++",
            "-I" + (target.Path() / c.Options.HeaderSubDirectory).string() };
        // "-D__cdecl=" defines the word as empty, so g++ reads the declaration as if it were not
        // there. __interface cannot vanish, because a class head needs a keyword in its place; it
        // becomes struct.
        if (c.Options.MsSpecific) {
            for (const char* keyword : { "__cdecl", "__stdcall", "__fastcall", "__event", "__w64" })
                command.push_back(std::string("-D") + keyword + "=");
            command.push_back("-D__interface=struct");
        }
        int headers = 0;
        int bodies = 0;
        // A file counts as a header by its extension and otherwise as a body. Compiling alone
        // would not notice a file that was not written at all, which is why the numbers are
        // checked too.
        for (const auto& [name, content] : files) {
            command.push_back((target.Path() / name).string());
            (fs::path(name).extension() == c.Options.HeaderFileExt ? headers : bodies) += 1;
        }
        const kit::TToolRun run = kit::RunTool(command);
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.ExitCode, 0) << Joined(files) << "\n" << run.Output;
        // In one folder the second "Item" is refused.
        const bool folders = c.Options.NamespaceAsSubDirectory;
        // The model has two classes named "Item". With package folders both are written, 25
        // headers and 12 bodies. In one folder the second would land on the first one's files and
        // is refused, which leaves one header and one body fewer: 24 and 11.
        EXPECT_EQ(headers, folders ? 25 : 24);
        EXPECT_EQ(bodies, folders ? 12 : 11);
        App.DeleteModel(Project.FindByName("Model"));
    }
}

TEST_F(CodeGeneratorTest, TheRunLogsBeginAndEndAndRaisesBothEventsPerElement)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass a = Make->Class(package, "A");
    Make->Operation(a, "f");
    const MC::UMLClass bad = Make->Class(package, "B");
    const MC::UMLInterface i = Make->Interface(package, "I");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    // A is added twice, but the generator counts 3 elements: an element it already has is not
    // taken again, so its events come only once below.
    for (const MC::UMLModelElement& element :
        { MC::UMLModelElement(a), MC::UMLModelElement(bad), MC::UMLModelElement(i), MC::UMLModelElement(a) })
        generator.AddElement(element);
    ASSERT_EQ(generator.GetElementCount(), 3);
    // B's header cannot be written: a folder stands where the file would go.
    fs::create_directories(target.Path() / "B.h");
    std::vector<std::string> events;
    generator.OnGenerating = [&](PCodeGenerator&, const MC::UMLModelElement& element, int total, int index) {
        events.push_back(
            "> " + element.GetName() + " " + std::to_string(index) + "/" + std::to_string(total));
    };
    generator.OnGenerated
        = [&](PCodeGenerator&, const MC::UMLModelElement& element, bool succeeded, int, int index) {
              events.push_back(
                  "< " + element.GetName() + " " + std::to_string(index) + (succeeded ? " ok" : " failed"));
          };
    generator.Generate();
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "> A 1/3", "< A 1 ok", "> B 2/3", "< B 2 failed", "> I 3/3", "< I 3 ok" }));
    EXPECT_TRUE(fs::exists(target.Path() / "A.h"));
    EXPECT_TRUE(fs::exists(target.Path() / "A.cpp"));
    EXPECT_TRUE(fs::exists(target.Path() / "I.h"));
    EXPECT_FALSE(fs::exists(target.Path() / "I.cpp")); // interfaces never get a body
    ASSERT_EQ(Logged.size(), 3u);
    EXPECT_EQ(Logged.front(), "C++ 코드 생성을 시작합니다. (3 요소)");
    // rfind with position 0 finds the text only at the very start, so this tests for a prefix.
    // What follows "메세지 : " is the reason, which is left out of the comparison.
    EXPECT_EQ(Logged[1].rfind("코드를 생성하는 과정에서 오류가 발생하였습니다.(B)\r\n메세지 : ", 0), 0u)
        << Logged[1];
    EXPECT_EQ(Logged.back(), "C++ 코드 생성을 완료했습니다.");
}

// A file standing where a package's folder must go: the element fails with the folder and why.
TEST_F(CodeGeneratorTest, AFolderThatCannotBeMadeIsToldWithTheFolderAndWhy)
{
    const MC::UMLPackage model = Make->Package(Project, "M");
    const MC::UMLClass c = Make->Class(Make->Package(model, "P"), "C");
    TempDir target;
    // An ordinary file named "P" takes the place of the folder that package P needs. The folder
    // setting alone brings the conflict about; without it C.h would go straight into the target.
    WriteFileAtomic(target.Path() / "P", "a file where the folder would go");
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    options.NamespaceAsSubDirectory = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(model);
    generator.AddElement(c);
    generator.Generate();
    const std::string folder = (target.Path() / "P").string();
    ASSERT_EQ(Logged.size(), 3u);
    // Three messages are nested: the element error holds the folder error, and that one holds the
    // reason. The expected text is put together from the same message table, so a change of
    // wording does not break the test while a change of nesting does.
    EXPECT_EQ(Logged[1],
        kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
            { "C",
                kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CANNOT_CREATE_DIRECTORY,
                    { folder,
                        kestrum::FormatMsg(
                            kestrum::TKestrumMessage::ERR_FILE_IN_PLACE_OF_FOLDER, { folder }) }) }));
    // The file in the way must be left as it was, not replaced by a folder.
    EXPECT_EQ(ReadFileBytes(target.Path() / "P"), "a file where the folder would go");
}

TEST_F(CodeGeneratorTest, WithoutItsReferencesTheRunFailsAtOnce)
{
    // The generator is made here and not by NewGenerator, since that would give it a target
    // folder. Only the application is set, so Generate must throw before it does anything. A try
    // block is used because the message is checked as well as the type.
    PCodeGenerator generator;
    generator.SetApplication(App);
    try {
        generator.Generate();
        ADD_FAILURE() << "ran without a folder and a base package";
    } catch (const kit::ENotInitialized& error) {
        EXPECT_EQ(error.Message(), "코드생성기가 초기화되지 않았습니다.");
    }
}

// A class's name is an identifier, a package folder's need not be: the guard is one whatever the
// folders are called.
TEST_F(CodeGeneratorTest, IncludeGuardsAreIdentifiersWhateverTheName)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    TempDir target;
    TCppCodeGenOptions options;
    // This format and the guard treat a name differently. "my folder" becomes "my_folder" in the
    // path, while "Ab-c+d" keeps its signs there as "ab-c+d"; the guard turns both signs into
    // underscores and gives "_AB_C_D__ITEM_H".
    options.FileNameCase = kestrum::TFileNameCase::LowerWithUnderscore;
    options.NamespaceAsSubDirectory = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(package);
    struct Case {
        const char* Folder;
        const char* Name;
        const char* Guard;
        const char* File;
    };
    // A guard is an underscore, the folder, two underscores, the class and "_H", in capitals: "my
    // folder" and "Shape" give "_MY_FOLDER__SHAPE_H". Korean letters have no case and are valid in
    // identifiers, so they stay as they are and still tell files apart.
    for (const Case& c : { Case { "my folder", "Shape", "_MY_FOLDER__SHAPE_H", "my_folder/shape.h" },
             Case { "Ab-c+d", "Item", "_AB_C_D__ITEM_H", "ab-c+d/item.h" },
             Case { "도형", "도형", "_도형__도형_H", "도형/도형.h" },
             Case { "장바구니", "장바구니", "_장바구니__장바구니_H", "장바구니/장바구니.h" } }) {
        // HeaderText and HeaderPath answer for a class that was not added to the generator, so new
        // classes can be made and asked for in the loop with one generator.
        const MC::UMLClass cls = Make->Class(Make->Package(package, c.Folder), c.Name);
        const std::string text = generator.HeaderText(cls);
        EXPECT_NE(text.find(std::string("#if !defined(") + c.Guard + ")\r\n#define " + c.Guard + "\r\n"),
            std::string::npos)
            << text;
        EXPECT_EQ(generator.HeaderPath(cls), target.Path() / c.File);
    }
}

TEST_F(CodeGeneratorTest, NamesThatWouldLeaveTheTargetFolderFailTheirElementOnly)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    // A package named ".." would, as a folder, lead from "out" back to the temporary folder around
    // it. The target is therefore a folder one level down, so that an escaping file would land
    // where the test can still find it.
    const MC::UMLPackage up = Make->Package(root, "..");
    const MC::UMLClass escaping = Make->Class(up, "Escape");
    const MC::UMLClass slashed = Make->Class(root, "a\\b");
    const MC::UMLClass dot = Make->Class(root, "x/y");
    const MC::UMLClass good = Make->Class(root, "Good");
    TempDir target;
    const fs::path inner = target.Path() / "out";
    fs::create_directories(inner);
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    options.NamespaceAsSubDirectory = true;
    PCodeGenerator& generator = NewGenerator(options, inner);
    generator.SetRootPackage(root);
    for (const MC::UMLClass& cls : { escaping, slashed, dot, good })
        generator.AddElement(cls);
    std::vector<bool> results;
    generator.OnGenerated = [&](PCodeGenerator&, const MC::UMLModelElement&, bool succeeded, int, int) {
        results.push_back(succeeded);
    };
    generator.Generate();
    EXPECT_EQ(results, (std::vector<bool> { false, false, false, true }));
    EXPECT_FALSE(fs::exists(target.Path() / "Escape.h"));
    EXPECT_FALSE(fs::exists(inner / "a\\b.h"));
    EXPECT_TRUE(fs::exists(inner / "Good.h"));
    // Files are counted from the outer folder, not from the target. Good has no operation and so
    // no body, which makes Good.h the one file expected anywhere.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // The first line, one line for each of the three refused classes, and the last line.
    EXPECT_EQ(Logged.size(), 5u);
}

TEST_F(CodeGeneratorTest, AnInheritedOperationTheClassDeclaresItselfIsDeclaredOnce)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLInterface shape = Make->Interface(package, "IShape");
    Make->Operation(shape, "draw");
    Make->Operation(shape, "area");
    const MC::UMLClass circle = Make->Class(package, "Circle");
    Make->Realize(package, circle, shape);
    Make->Operation(circle, "draw");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    const std::string header = generator.HeaderText(circle);
    // Circle declares draw itself, and the generator adds area because IShape asks for it. The own
    // operation comes first, and draw must not be added a second time. The body follows the same
    // order, with a definition for both.
    EXPECT_NE(
        header.find("class Circle : public IShape {\r\npublic:\r\n  void draw();\r\n  void area();\r\n};"),
        std::string::npos)
        << header;
    const std::string body = generator.BodyText(circle);
    EXPECT_NE(body.find("void Circle::draw() {\r\n\r\n};\r\n\r\nvoid Circle::area() {"), std::string::npos)
        << body;
}

TEST_F(CodeGeneratorTest, ACycleOfGeneralizationsEnds)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass a = Make->Class(package, "A");
    const MC::UMLClass b = Make->Class(package, "B");
    // The last argument makes f abstract. That is what B has to implement, and what leaves A
    // without anything to define.
    Make->Operation(a, "f", 0, true);
    Make->Generalize(package, a, b);
    Make->Generalize(package, b, a);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    // B inherits A's abstract f; A's walk comes back to A through B and stops.
    EXPECT_NE(generator.BodyText(b).find("void B::f() {"), std::string::npos);
    // A's only operation is abstract and needs no definition, so the body text is empty. Asking
    // for texts works here although a run refuses both classes: the refusal belongs to Generate.
    EXPECT_EQ(generator.BodyText(a), "");
    // Each is the other's base: their headers would include each other.
    generator.AddElement(a);
    generator.AddElement(b);
    generator.Generate();
    // The first line, one error for each class and the last line. Each error names its own class
    // first and the other one second, so the two messages mirror each other.
    ASSERT_EQ(Logged.size(), 4u);
    EXPECT_NE(Logged[1].find("\"::P::A\"와(과) \"::P::B\"은(는) 서로의 완전한 선언이"), std::string::npos)
        << Logged[1];
    EXPECT_NE(Logged[2].find("\"::P::B\"와(과) \"::P::A\"은(는) 서로의 완전한 선언이"), std::string::npos)
        << Logged[2];
    EXPECT_TRUE(fs::is_empty(target.Path()));
}

TEST_F(CodeGeneratorTest, OneRunKeepsWhatItsBasesAskForWhateverTheOrderOfItsClasses)
{
    // What a run keeps of a base (whether anything above it is abstract or an interface with
    // operations) must not cost a declaration nor add one. Shape (abstract area) <- Middle
    // (area) <- Square, and Shape <- Circle; Plain (done) <- Plainer; IRun (run) realized by
    // Runner (run) <- Sprinter; Loop (abstract spin) <-> Cycle.
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass shape = Make->Class(package, "Shape");
    Make->Operation(shape, "area", 0, true);
    const MC::UMLClass middle = Make->Class(package, "Middle");
    Make->Generalize(package, shape, middle);
    Make->Operation(middle, "area");
    const MC::UMLClass square = Make->Class(package, "Square");
    Make->Generalize(package, middle, square);
    const MC::UMLClass circle = Make->Class(package, "Circle");
    Make->Generalize(package, shape, circle);
    const MC::UMLClass plain = Make->Class(package, "Plain");
    Make->Operation(plain, "done");
    const MC::UMLClass plainer = Make->Class(package, "Plainer");
    Make->Generalize(package, plain, plainer);
    const MC::UMLInterface run = Make->Interface(package, "IRun");
    Make->Operation(run, "run");
    const MC::UMLClass runner = Make->Class(package, "Runner");
    Make->Realize(package, runner, run);
    Make->Operation(runner, "run");
    const MC::UMLClass sprinter = Make->Class(package, "Sprinter");
    Make->Generalize(package, runner, sprinter);
    const MC::UMLClass loop = Make->Class(package, "Loop");
    Make->Operation(loop, "spin", 0, true);
    const MC::UMLClass cycle = Make->Class(package, "Cycle");
    Make->Generalize(package, loop, cycle);
    Make->Generalize(package, cycle, loop);
    // The counts follow from who has to implement what. Circle gets area because Shape leaves it
    // abstract; Square gets nothing because Middle has already implemented it. Runner declares run
    // itself and must not get it twice, Sprinter finds it done in Runner, and Plainer's base asks
    // for nothing.
    const struct {
        const char* File;
        const char* Piece;
        size_t Count; // how often the header holds the piece
    } cases[] = {
        { "Middle.h", "  void area();", 1 },
        { "Square.h", "area", 0 },
        { "Circle.h", "  void area();", 1 },
        { "Plainer.h", "done", 0 },
        { "Runner.h", "  void run();", 1 },
        { "Sprinter.h", "run()", 0 },
    };
    const std::vector<MC::UMLModelElement> basesFirst
        = { shape, middle, square, circle, plain, plainer, run, runner, sprinter, loop, cycle };
    // Bases first, then leaves first: the second run meets each base through its subclass.
    for (const std::vector<MC::UMLModelElement>& order :
        { basesFirst, std::vector<MC::UMLModelElement>(basesFirst.rbegin(), basesFirst.rend()) }) {
        // Each order gets a new folder and a new generator, so nothing that was kept in the first
        // run can help or harm the second.
        TempDir target;
        PCodeGenerator& generator = NewGenerator({}, target.Path());
        generator.SetRootPackage(package);
        for (const MC::UMLModelElement& element : order)
            generator.AddElement(element);
        generator.Generate();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.File);
            const std::string text = ReadFileBytes(target.Path() / c.File);
            size_t count = 0;
            // The search goes on one character after the last match, which ends at npos and counts
            // each occurrence once.
            for (size_t at = text.find(c.Piece); at != std::string::npos; at = text.find(c.Piece, at + 1))
                ++count;
            EXPECT_EQ(count, c.Count) << text;
        }
        // Each is the other's base: their headers would include each other.
        EXPECT_FALSE(fs::exists(target.Path() / "Loop.h"));
        EXPECT_FALSE(fs::exists(target.Path() / "Cycle.h"));
    }
}

TEST_F(CodeGeneratorTest, DefinitionsDropDefaultsAndKeepWhatMustMatchTheDeclaration)
{
    InstallProfiles(true);
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass cls = Make->Class(package, "Foo");
    const MC::UMLOperation f = Make->Operation(cls, "f");
    // The parameter gets a default value and the function a const and a throw list. C++ allows the
    // default only once, in the declaration, while const and the throw list must be repeated in
    // the definition or it would not match. Hence "int n = 3" in the header becomes "int n" in the
    // body.
    Make->Parameter(f, "n", "int").SetDefaultValue("3");
    f.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    f.SetTaggedValueAsString("Cpp", "CppMemberFunction", "CppThrow", "int");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    EXPECT_NE(generator.HeaderText(cls).find("  void f(int n = 3) const throw(int);"), std::string::npos);
    EXPECT_NE(generator.BodyText(cls).find("void Foo::f(int n) const throw(int) {"), std::string::npos);
}

TEST_F(CodeGeneratorTest, PackageMembersGoToThePublicSectionAndNoLabelIsEmpty)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass cls = Make->Class(package, "Foo");
    // The attributes differ only in the number for their visibility. 3 is the one that must end up
    // under "public:", as do shared and, with the same number, the operation g.
    Make->Attribute(cls, "hidden", "int", 2);
    Make->Attribute(cls, "shared", "int", 3);
    Make->Operation(cls, "g", 3);
    for (const TMemberOrder order :
        { TMemberOrder::PublicFirst, TMemberOrder::PrivateFirst, TMemberOrder::ModelOrder }) {
        TempDir target;
        TCppCodeGenOptions options;
        options.MemberOrder = order;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(package);
        const std::string header = generator.HeaderText(cls);
        EXPECT_NE(header.find("public:\r\n"), std::string::npos) << header;
        EXPECT_NE(header.find("  int shared;"), std::string::npos) << header;
        EXPECT_NE(header.find("  void g();"), std::string::npos) << header;
        // A line with nothing but a colon is what a label without a word would look like. The
        // search rules it out in all three orders, while the lines before make sure that the
        // members are still there.
        EXPECT_EQ(header.find("\r\n:\r\n"), std::string::npos) << header;
        EXPECT_NE(generator.BodyText(cls).find("void Foo::g() {"), std::string::npos);
    }
}

TEST_F(CodeGeneratorTest, AParameterTypedByAClassifierKeepsItsTypeAndOnlyAnUntypedOneGetsInt)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass bar = Make->Class(package, "Bar");
    const MC::UMLClass cls = Make->Class(package, "Foo");
    const MC::UMLOperation f = Make->Operation(cls, "f");
    // The type name is given as empty and the classifier is set as the type, so the generator has
    // to look at the classifier before it decides that a parameter has no type.
    Make->Parameter(f, "typed", "").SetType_(bar);
    Make->Parameter(f, "untyped", "");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    const std::string header = generator.HeaderText(cls);
    EXPECT_NE(header.find("\r\n\r\nclass Bar;\r\n\r\nclass Foo {"), std::string::npos) << header;
    EXPECT_NE(header.find("  void f(Bar typed, int untyped);"), std::string::npos) << header;
    // Only HeaderText was called, so Logged holds no first and last line of a run. The single
    // entry is the note about "untyped", which was written as int; "typed" must not cause one.
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Logged[0], "파라미터 \"untyped\" 의 타입이 정의되지 않았습니다.");
}

TEST_F(CodeGeneratorTest, IncludesAreComparedExactlyAndPathsJoinPortably)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass upper = Make->Class(package, "Item");
    const MC::UMLClass lower = Make->Class(package, "item");
    const MC::UMLClass cls = Make->Class(package, "Foo");
    Make->Attribute(cls, "a", upper);
    Make->Attribute(cls, "b", lower);
    // Item is used a second time after item. The includes must hold "Item.h" and "item.h" once
    // each: a comparison that ignored case would lose the second file, and none at all would
    // repeat the first.
    Make->Attribute(cls, "c", upper);
    TempDir target;
    TCppCodeGenOptions options;
    // The backslash in the option has to work as a separator on each platform: the header is
    // expected two folders down, in "inc" and then "gen". Only the text and the path are asked
    // for, so a file system that ignores case plays no part.
    options.HeaderSubDirectory = "inc\\gen";
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(package);
    const std::string header = generator.HeaderText(cls);
    EXPECT_NE(header.find("#include \"Item.h\"\r\n#include \"item.h\"\r\n\r\n"), std::string::npos) << header;
    EXPECT_EQ(generator.HeaderPath(cls), target.Path() / "inc" / "gen" / "Foo.h");
}

TEST_F(CodeGeneratorTest, AClassifierOfAnotherPackageIsNamedFromTheNamespaceTheCodeStandsIn)
{
    const MC::UMLPackage probe = Make->Package(Project, "Probe");
    const MC::UMLPackage a = Make->Package(probe, "A");
    const MC::UMLPackage b = Make->Package(probe, "B");
    const MC::UMLClass base = Make->Class(a, "Base");
    const MC::UMLEnumeration color = Make->Enumeration(a, "Color", { "Red" });
    const MC::UMLInterface face = Make->Interface(a, "IFace");
    const MC::UMLClass derived = Make->Class(b, "Derived");
    Make->Generalize(b, base, derived);
    Make->Realize(b, derived, face);
    Make->Attribute(derived, "color", color);
    const MC::UMLOperation use = Make->Operation(derived, "use");
    // A parameter with an empty type name and a classifier set as its type; the result below is
    // done the same way. This covers the names in a signature beside those of bases, attributes
    // and associations.
    Make->Parameter(use, "other", "").SetType_(base);
    Make->Result(use, "").SetType_(color);
    Make->Associate(b, derived, base, "partner");
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(probe);
    struct TCase {
        const char* Expected;
        bool Header;
    };
    // The root package Probe is not part of the names: code stands in "namespace B" and says
    // A::Base, not Probe::A::Base. The flag selects header or body, and the body case checks the
    // result type in front of Derived::use.
    for (const TCase& c : {
             TCase { "#include \"Base.h\"\r\n#include \"IFace.h\"\r\n#include \"Color.h\"\r\n\r\nnamespace B "
                     "{\r\n",
                 true },
             TCase { "  class Derived : public A::Base, public A::IFace {\r\n", true },
             TCase { "    A::Color color;\r\n", true },
             TCase { "    A::Color use(A::Base other);\r\n", true },
             TCase { "    A::Base *partner;\r\n", true },
             TCase { "  A::Color Derived::use(A::Base other) {\r\n", false },
         }) {
        const std::string text = c.Header ? generator.HeaderText(derived) : generator.BodyText(derived);
        EXPECT_NE(text.find(c.Expected), std::string::npos) << c.Expected << "\n" << text;
    }
    // Within B a class named A hides the namespace A: the names start at the top.
    Make->Class(b, "A");
    // The same generator is asked again after the model has changed and must take the new class
    // into account. A bare A would now mean the class B::A, so the leading "::" is what keeps the
    // names pointing at the package.
    const std::string header = generator.HeaderText(derived);
    EXPECT_NE(header.find("class Derived : public ::A::Base, public ::A::IFace {"), std::string::npos)
        << header;
    EXPECT_NE(header.find("    ::A::Color color;"), std::string::npos) << header;
}

// One run keeps what it read of each classifier: a type met again, by the same class or another,
// and types of one name in different packages are each named from where the code stands.
TEST_F(CodeGeneratorTest, OneRunNamesEveryTypeFromEachClassHoweverOftenItIsMet)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage a = Make->Package(root, "A");
    const MC::UMLPackage b = Make->Package(root, "B");
    const MC::UMLClass itemA = Make->Class(a, "Item");
    const MC::UMLClass itemB = Make->Class(b, "Item");
    const MC::UMLClass userA = Make->Class(a, "UserA");
    const MC::UMLClass userB = Make->Class(b, "UserB");
    for (const MC::UMLClass& user : { userA, userB }) {
        // The first and the third attribute have the same type, and the second has a type of the
        // same name from the other package. Whatever is kept for a type must depend on the
        // classifier and not on its name, or the second would be mixed up with the others.
        Make->Attribute(user, "first", itemA);
        Make->Attribute(user, "second", itemB);
        Make->Attribute(user, "third", itemA);
        Make->Parameter(Make->Operation(user, "take"), "item", "").SetType_(itemB);
    }
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(root);
    // UserB stands between the two mentions of UserA, so types already met for a class in A are
    // met again for one in B. The name for Item in A must then be "A::Item" and not the "Item"
    // that was right for UserA.
    for (const MC::UMLClass& cls : { userA, userB, userA })
        generator.AddElement(cls);
    generator.Generate();
    struct TCase {
        const char* File;
        const char* Piece;
    };
    for (const TCase& c : {
             TCase { "UserA.h", "    Item first;\r\n    B::Item second;\r\n    Item third;\r\n" },
             TCase { "UserA.h", "void take(B::Item item);" },
             TCase { "UserB.h", "    A::Item first;\r\n    Item second;\r\n    A::Item third;\r\n" },
             TCase { "UserB.h", "void take(Item item);" },
         }) {
        const std::string text = ReadFileBytes(target.Path() / c.File);
        EXPECT_NE(text.find(c.Piece), std::string::npos) << c.File << ": " << c.Piece << "\n" << text;
    }
}

TEST_F(CodeGeneratorTest, ANestedClassIsNamedThroughItsOwnerOutsideIt)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass outer = Make->Class(package, "Outer");
    const MC::UMLClass inner = Make->Class(outer, "Inner");
    Make->Attribute(outer, "own", inner);
    Make->Result(Make->Operation(outer, "first"), "").SetType_(inner);
    const MC::UMLClass user = Make->Class(package, "User");
    Make->Attribute(user, "item", inner);
    for (const bool namespaces : { false, true }) {
        SCOPED_TRACE(namespaces);
        TempDir target;
        TCppCodeGenOptions options;
        options.PackageAsNamespace = namespaces;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        // With the project as the root, package P itself counts as a namespace when packages do.
        // The generated members then stand one level deeper, which the indent string allows for:
        // two spaces more, or none.
        generator.SetRootPackage(Project);
        const std::string indent = namespaces ? "  " : "";
        const std::string userHeader = generator.HeaderText(user);
        EXPECT_NE(userHeader.find(indent + "  Outer::Inner item;\r\n"), std::string::npos) << userHeader;
        // A class nested in another cannot be declared ahead from outside, and User also holds it
        // by value. The header of the outer class is therefore the one to include.
        EXPECT_NE(userHeader.find("#include \"Outer.h\""), std::string::npos) << userHeader;
        // Inside its owner the bare name finds it; before the qualified name of a definition
        // the code stands in the namespace.
        const std::string outerHeader = generator.HeaderText(outer);
        EXPECT_NE(outerHeader.find(indent + "  Inner own;\r\n"), std::string::npos) << outerHeader;
        EXPECT_NE(outerHeader.find(indent + "  Inner first();\r\n"), std::string::npos) << outerHeader;
        const std::string body = generator.BodyText(outer);
        // The result type comes before "Outer::first", where the compiler is not yet inside Outer,
        // so it has to be written as "Outer::Inner". In the class itself, as checked above,
        // "Inner" is enough.
        EXPECT_NE(body.find(indent + "Outer::Inner Outer::first() {"), std::string::npos) << body;
    }
}

TEST_F(CodeGeneratorTest, AnInterfaceDeclaresItsOperationsPureVirtualWithAVirtualDestructor)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLInterface face = Make->Interface(package, "IFace");
    Make->Parameter(Make->Operation(face, "f"), "x", "int");
    Make->Result(Make->Operation(face, "g", 0, true), "double");
    // An operation with classifier scope becomes a static function. C++ allows no static virtual,
    // so this one gets neither "virtual" nor "= 0".
    Make->Operation(face, "make").SetOwnerScope(MORVANE::skClassifier);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    std::string header = generator.HeaderText(face);
    // f is not marked abstract and g is, yet both are written pure virtual: in an interface the
    // mark makes no difference.
    EXPECT_NE(
        header.find("class IFace {\r\npublic:\r\n  virtual ~IFace() {}\r\n  virtual void f(int x) = 0;\r\n"
                    "  virtual double g() = 0;\r\n  static void make();\r\n};"),
        std::string::npos)
        << header;
    EXPECT_EQ(generator.BodyText(face), "");

    // Its own destructor is defined empty, and the one it gets is left out.
    Make->Operation(face, "IFace").SetStereotype("destroy");
    header = generator.HeaderText(face);
    // The first search makes sure that the added destructor at the top is gone, the second that
    // the modelled one stands where the model has it, after make. With both present the class
    // would declare its destructor twice.
    EXPECT_EQ(header.find("virtual ~IFace() {}\r\n  virtual void f"), std::string::npos) << header;
    EXPECT_NE(header.find("  static void make();\r\n  virtual ~IFace() {}\r\n};"), std::string::npos)
        << header;

    // A Microsoft interface may declare no destructor.
    TCppCodeGenOptions microsoft;
    microsoft.MsSpecific = true;
    const MC::UMLInterface other = Make->Interface(package, "IOther");
    Make->Operation(other, "h");
    // This call destroys the generator used so far, so the reference named generator must not be
    // used from here on.
    PCodeGenerator& ms = NewGenerator(microsoft, target.Path());
    ms.SetRootPackage(package);
    header = ms.HeaderText(other);
    EXPECT_NE(
        header.find("__interface IOther {\r\npublic:\r\n  virtual void h() = 0;\r\n};"), std::string::npos)
        << header;
}

// Names that cannot be one file name in the target folder fail their element with the message
// of unsafe names, control characters shown; nothing is written for them.
TEST_F(CodeGeneratorTest, EmptyDotAndControlCharacterNamesAreRefused)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    struct TCase {
        std::string Name;
        std::string Shown;
    };
    // Each name is paired with the form in which the message shows it. Control characters appear
    // as \x and two hexadecimal digits. The length 9 is given because the text holds a NUL:
    // without it the string would end after ".bashrc" and be an ordinary file name.
    const std::vector<TCase> cases {
        { "", "" },
        { ".", "." },
        { "..", ".." },
        { std::string(".bashrc\0x", 9), ".bashrc\\x00x" },
        { "tab\tbed", "tab\\x09bed" },
        { "del\x7f", "del\\x7F" },
    };
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    for (const TCase& c : cases) {
        const MC::UMLClass cls = Make->Class(package, "");
        cls.SetName(c.Name);
        // Makes sure the whole name, NUL included, has passed through the model. A name cut short
        // on the way would make the checks below prove something else.
        ASSERT_EQ(cls.GetName(), c.Name);
        Make->Operation(cls, "f");
        generator.AddElement(cls);
    }
    std::vector<bool> results;
    generator.OnGenerated = [&](PCodeGenerator&, const MC::UMLModelElement&, bool succeeded, int, int) {
        results.push_back(succeeded);
    };
    generator.Generate();
    EXPECT_EQ(results, std::vector<bool>(cases.size(), false));
    EXPECT_TRUE(fs::is_empty(target.Path()));
    // One error line for each name, with the first and the last line of the run around them. The
    // line for case i is therefore at i + 1.
    ASSERT_EQ(Logged.size(), cases.size() + 2);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NE(
            Logged[i + 1].find("\"" + cases[i].Shown + "\"은(는) 출력 디렉토리 안의 파일 이름이 될 수 없어"),
            std::string::npos)
            << Logged[i + 1];

    // Options holding NUL are refused as well: the whole path counts, as the system reads it.
    const MC::UMLClass fine = Make->Class(package, "Fine");
    // Both options carry text after a NUL, again with the length given. A system call would stop
    // reading there, so ".h" followed by NUL and ".txt" would be written as something other than
    // what the option says. HeaderPath throws before any file is opened.
    TCppCodeGenOptions extension;
    extension.HeaderFileExt = std::string(".h\0.txt", 7);
    TCppCodeGenOptions folder;
    folder.HeaderSubDirectory = std::string("gen\0x", 5);
    for (const TCppCodeGenOptions& options : { extension, folder }) {
        PCodeGenerator& cut = NewGenerator(options, target.Path());
        cut.SetRootPackage(package);
        EXPECT_THROW(cut.HeaderPath(fine), Exception);
    }
}

TEST_F(CodeGeneratorTest, TwoClassesOfOneNameInOneFolderAreNotWrittenOverEachOther)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass first = Make->Class(Make->Package(root, "P1"), "Foo");
    // The two classes named Foo differ in one attribute, so the file itself tells which of them
    // was written. Package folders are off, so both belong in the same Foo.h.
    Make->Attribute(first, "one", "int");
    const MC::UMLClass second = Make->Class(Make->Package(root, "P2"), "Foo");
    Make->Attribute(second, "two", "int");
    const MC::UMLClass other = Make->Class(root, "Bar");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    for (const MC::UMLClass& cls : { first, second, other })
        generator.AddElement(cls);
    std::vector<bool> results;
    generator.OnGenerated = [&](PCodeGenerator&, const MC::UMLModelElement&, bool succeeded, int, int) {
        results.push_back(succeeded);
    };
    generator.Generate();
    // The first class to reach the file keeps it. The second fails and leaves it alone, and the
    // run goes on to Bar.
    EXPECT_EQ(results, (std::vector<bool> { true, false, true }));
    const std::string written = ReadFileBytes(target.Path() / "Foo.h");
    EXPECT_NE(written.find("int one;"), std::string::npos) << written;
    EXPECT_EQ(written.find("int two;"), std::string::npos) << written;
    ASSERT_EQ(Logged.size(), 3u);
    EXPECT_EQ(Logged[1],
        "코드를 생성하는 과정에서 오류가 발생하였습니다.(Foo)\r\n메세지 : \""
            + (target.Path() / "Foo.h").string()
            + "\" 파일은 이번 코드 생성에서 \"::Root::P1::Foo\"의 코드로 이미 생성되었으므로 다시 쓰지 "
              "않습니다.");

    // A second run writes the files again.
    Logged.clear();
    results.clear();
    // Which files were written is remembered for one run only, or the first Foo would now be
    // refused by its own file. The elements and the event handler are kept from before, so the
    // results are the same.
    generator.Generate();
    EXPECT_EQ(results, (std::vector<bool> { true, false, true }));
}

// Includes between folders of packages go from the file that holds them, so each finds its own
// file whatever -I says; guards keep the folders and every letter that can stand in a name.
TEST_F(CodeGeneratorTest, GuardsAndIncludePathsTellFilesApartWhateverTheirNames)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage p1 = Make->Package(root, "P1");
    const MC::UMLPackage p2 = Make->Package(root, "P2");
    const MC::UMLClass first = Make->Class(p1, "Item");
    Make->Attribute(first, "weight", "int");
    const MC::UMLClass second = Make->Class(p2, "Item");
    // Item of P2 has a member and a parameter of the type Item of P1. Its header must include a
    // file with its own name from another folder, which works only if the path says which one is
    // meant and if the two guards differ.
    Make->Attribute(second, "other", first);
    Make->Parameter(Make->Operation(second, "take"), "from", "").SetType_(first);
    const MC::UMLClass user = Make->Class(p2, "User");
    Make->Attribute(user, "item", second);
    const MC::UMLClass top = Make->Class(root, "Top");
    Make->Attribute(top, "item", second);
    const MC::UMLClass card = Make->Class(p1, "카드결제");
    Make->Operation(card, "승인");
    const MC::UMLClass cart = Make->Class(p1, "장바구니");
    const MC::UMLClass sheet = Make->Class(p1, "주문서");
    Make->Attribute(sheet, "결제", card);
    Make->Attribute(sheet, "바구니", cart);
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    options.NamespaceAsSubDirectory = true;
    options.HeaderSubDirectory = "inc";
    options.BodySubDirectory = "src";
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(root);
    for (const MC::UMLClass& cls : { first, second, user, top, card, cart, sheet })
        generator.AddElement(cls);
    generator.Generate();
    // Exactly the first and the last line: no element failed. If there were more, the second line,
    // which is then the first error, is shown.
    ASSERT_EQ(Logged.size(), 2u) << Logged[1];
    struct TCase {
        const char* File;
        const char* Piece;
    };
    // The paths can be followed by hand. From "inc/P2/Item.h" one step up and into P1 gives
    // "../P1/Item.h"; User stands in the same folder and says "Item.h"; Top stands above and says
    // "P2/Item.h". A body in "src/P2" goes up twice and down through "inc".
    for (const TCase& c : {
             TCase { "inc/P1/Item.h", "#if !defined(_P1__ITEM_H)\r\n#define _P1__ITEM_H\r\n" },
             TCase { "inc/P2/Item.h", "#if !defined(_P2__ITEM_H)\r\n#define _P2__ITEM_H\r\n" },
             TCase { "inc/P2/Item.h", "\r\n#include \"../P1/Item.h\"\r\n" },
             TCase { "inc/P2/User.h", "\r\n#include \"Item.h\"\r\n" },
             TCase { "inc/Top.h", "#if !defined(_TOP_H)\r\n" },
             TCase { "inc/Top.h", "\r\n#include \"P2/Item.h\"\r\n" },
             TCase { "src/P2/Item.cpp",
                 "#include \"../../inc/P2/Item.h\"\r\n#include \"../../inc/P1/Item.h\"\r\n" },
             TCase { "src/P1/카드결제.cpp", "#include \"../../inc/P1/카드결제.h\"\r\n" },
             TCase { "inc/P1/카드결제.h", "#if !defined(_P1__카드결제_H)\r\n" },
             TCase { "inc/P1/주문서.h", "#include \"카드결제.h\"\r\n#include \"장바구니.h\"\r\n" },
         }) {
        const std::string text = ReadFileBytes(target.Path() / c.File);
        EXPECT_NE(text.find(c.Piece), std::string::npos) << c.File << ": " << c.Piece << "\n" << text;
    }
    // Nothing but the files themselves tells the compiler where the others are.
    if (!kit::ToolOnPath("g++"))
        return;
    // No -I is given, so an include can be found only through the path written in it. The two
    // headers named Item.h make this matter, as a wrong path could pick up the other one.
    std::vector<std::string> command { "g++", "-std=c++17", "-fsyntax-only", "-Wall", "-x", "c++" };
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        if (entry.is_regular_file())
            command.push_back(entry.path().string());
    const kit::TToolRun run = kit::RunTool(command);
    ASSERT_TRUE(run.Started);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
}

// Members by value, bases and default arguments need the class complete; pointers, references,
// parameters and results only its name, declared ahead in its namespace.
TEST_F(CodeGeneratorTest, AHeaderIncludesWhatItNeedsCompleteAndDeclaresTheRestAhead)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage shop = Make->Package(root, "Shop");
    const MC::UMLClass base = Make->Class(shop, "Base");
    const MC::UMLEnumeration state = Make->Enumeration(shop, "State", { "Open" });
    const MC::UMLClass order = Make->Class(shop, "Order");
    const MC::UMLClass line = Make->Class(shop, "Line");
    const MC::UMLClass note = Make->Class(shop, "Note");
    const MC::UMLClass stamp = Make->Class(shop, "Stamp");
    const MC::UMLClass mark = Make->Class(shop, "Mark");
    // The composition makes Order hold Line by value, and its other end is made navigable so that
    // Line points back to Order. Line's header must then declare Order ahead: if it included
    // "Order.h", the two headers would include each other.
    const MC::UMLAssociationEnd whole = Make->Compose(shop, order, line, "lines").GetOtherSide();
    whole.SetIsNavigable(true);
    whole.SetName("order");
    Make->Generalize(shop, base, line);
    Make->Attribute(line, "state", state);
    Make->Attribute(line, "stamp", stamp);
    Make->Attribute(line, "note", note).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    // A static member is only declared in the class, and C++ lets that declaration use an
    // incomplete type. Neither this one nor the pointer above may therefore bring "Note.h" into
    // the header.
    const MC::UMLAttribute shared = Make->Attribute(line, "shared", note);
    shared.SetOwnerScope(MORVANE::skClassifier);
    Make->Result(Make->Operation(line, "owner"), "").SetType_(order);
    Make->Parameter(Make->Operation(line, "moveTo"), "to", "", MORVANE::pdkInout).SetType_(order);
    // Taking a Stamp by value in a declaration would need only its name, but the member stamp
    // needs it complete. The include covers both, so a "class Stamp;" beside it is checked to be
    // missing.
    Make->Parameter(Make->Operation(line, "stampWith"), "with", "").SetType_(stamp);
    const MC::UMLParameter reset = Make->Parameter(Make->Operation(line, "reset"), "to", "");
    reset.SetType_(mark);
    // The default value "Mark()" makes an object right in the header. This turns a parameter that
    // could do with a declaration into one that needs "Mark.h".
    reset.SetDefaultValue("Mark()");
    Make->Class(line, "Part");
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(root);
    for (const MC::UMLModelElement& element :
        std::initializer_list<MC::UMLModelElement> { order, line, base, state, note, stamp, mark })
        generator.AddElement(element);
    generator.Generate();
    const std::string lineHeader = ReadFileBytes(target.Path() / "Line.h");
    // The expected order is the base, the members by value, the class of the default argument, an
    // empty line and the forward declarations. These are opened and closed in a namespace of their
    // own, before the one that holds Line.
    EXPECT_NE(
        lineHeader.find("\r\n\r\n#include \"Base.h\"\r\n#include \"State.h\"\r\n#include \"Stamp.h\"\r\n"
                        "#include \"Mark.h\"\r\n\r\n"
                        "namespace Shop { class Note; }\r\nnamespace Shop { class Order; }\r\n\r\n"
                        "namespace Shop {\r\n"),
        std::string::npos)
        << lineHeader;
    EXPECT_EQ(lineHeader.find("Order.h"), std::string::npos) << lineHeader;
    EXPECT_EQ(lineHeader.find("Note.h"), std::string::npos) << lineHeader;
    EXPECT_EQ(lineHeader.find("class Stamp;"), std::string::npos) << lineHeader;
    const std::string orderHeader = ReadFileBytes(target.Path() / "Order.h");
    EXPECT_NE(orderHeader.find("#include \"Line.h\"\r\n\r\nnamespace Shop {\r\n"), std::string::npos)
        << orderHeader;
    EXPECT_NE(orderHeader.find("    Line lines;\r\n"), std::string::npos) << orderHeader;
    // The definitions take and give them by value: the body includes them.
    const std::string lineBody = ReadFileBytes(target.Path() / "Line.cpp");
    // Line's own header comes first, followed by the classes whose objects pass through its
    // functions. Order is new compared with the header: owner returns one, and a definition needs
    // the complete class.
    EXPECT_NE(lineBody.find("#include \"Line.h\"\r\n#include \"Order.h\"\r\n#include \"Stamp.h\"\r\n"
                            "#include \"Mark.h\"\r\n\r\n"),
        std::string::npos)
        << lineBody;
    if (!kit::ToolOnPath("g++"))
        return;
    for (const char* file : { "Line.h", "Order.h", "Line.cpp" }) {
        const kit::TToolRun run = kit::RunTool(
            { "g++", "-std=c++17", "-fsyntax-only", "-x", "c++", (target.Path() / file).string() });
        EXPECT_EQ(run.ExitCode, 0) << file << "\n" << run.Output;
    }
}

// A cycle of classes each holding the next by value, as a base, through a default argument or
// through a nested class that cannot be declared ahead, is no C++: its classes are logged and
// not written; a class that only uses one of them is.
TEST_F(CodeGeneratorTest, ClassesThatNeedEachOtherCompleteAreLoggedAndNotWritten)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass a = Make->Class(root, "A");
    const MC::UMLClass b = Make->Class(root, "B");
    // A and B hold each other by value, the shortest cycle. User below holds A but nothing leads
    // from A back to it, so it is no part of the cycle.
    Make->Attribute(a, "b", b);
    Make->Attribute(b, "a", a);
    const MC::UMLClass user = Make->Class(root, "User");
    Make->Attribute(user, "a", a);
    const MC::UMLClass x = Make->Class(root, "X");
    const MC::UMLClass y = Make->Class(root, "Y");
    const MC::UMLClass z = Make->Class(root, "Z");
    // This cycle has three links of different kinds: X derives from Y, Y holds Z, and Z has a
    // function whose default argument makes an X. Each of them needs the next class complete.
    Make->Generalize(root, y, x);
    Make->Compose(root, y, z, "z");
    Make->Parameter(Make->Operation(z, "f"), "x", "").SetType_(x);
    z.GetOperationAt(0).GetParameterAt(0).SetDefaultValue("X()");
    const MC::UMLClass host = Make->Class(root, "Host");
    const MC::UMLClass guest = Make->Class(host, "Guest");
    const MC::UMLClass visitor = Make->Class(root, "Visitor");
    // The association gives Visitor only a pointer to Guest, but Guest is nested in Host and can
    // be named only once Host is complete. Since Host holds a Visitor by value, the two need each
    // other.
    Make->Associate(root, visitor, guest, "guest");
    Make->Attribute(host, "visitor", visitor);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    const std::vector<std::string> results
        = GenerateReporting(generator, { a, b, user, x, y, z, host, visitor });
    EXPECT_EQ(results,
        (std::vector<std::string> { "A failed", "B failed", "User ok", "X failed", "Y failed", "Z failed",
            "Host failed", "Visitor failed" }));
    // Builds the expected error for a class and the one it needs next. Around the cycle of three
    // the pairs are X with Y, Y with Z and Z with X, so a message points to the next link and not
    // simply to some member of the cycle.
    const auto cycle = [](const char* name, const char* other) {
        return "코드를 생성하는 과정에서 오류가 발생하였습니다.(" + std::string(name)
            + ")\r\n메세지 : \"::Root::" + name + "\"와(과) \"::Root::" + other
            + "\"은(는) 서로의 완전한 선언이 있어야 하므로 컴파일할 수 있는 C++ 코드가 되지 않아 생성하지 "
              "않습니다.";
    };
    EXPECT_EQ(Logged,
        (std::vector<std::string> { "C++ 코드 생성을 시작합니다. (8 요소)", cycle("A", "B"), cycle("B", "A"),
            cycle("X", "Y"), cycle("Y", "Z"), cycle("Z", "X"), cycle("Host", "Visitor"),
            cycle("Visitor", "Host"), "C++ 코드 생성을 완료했습니다." }));
    EXPECT_TRUE(fs::exists(target.Path() / "User.h"));
    // Z.cpp is in the list because Z has an operation and would have a body; a refused class must
    // leave neither file.
    for (const char* file : { "A.h", "B.h", "X.h", "Y.h", "Z.h", "Z.cpp", "Host.h", "Visitor.h" })
        EXPECT_FALSE(fs::exists(target.Path() / file)) << file;
}

// Before the qualified name of a definition the code stands in the namespace: a template and
// a class nested in it are named there with the template's arguments.
TEST_F(CodeGeneratorTest, ATemplateNamedBeforeADefinitionTakesItsArguments)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage package = Make->Package(root, "P");
    const MC::UMLClass box = Make->Class(package, "Box");
    Make->TemplateParameter(box, "V", "Class");
    const MC::UMLClass inner = Make->Class(box, "Inner");
    Make->Result(Make->Operation(box, "self"), "").SetType_(box);
    Make->Result(Make->Operation(box, "first"), "").SetType_(inner);
    Make->Parameter(Make->Operation(box, "swap"), "other", "").SetType_(box);
    Make->Result(Make->Operation(inner, "outer"), "").SetType_(box);
    Make->Result(Make->Operation(inner, "again"), "").SetType_(inner);
    const MC::UMLClass plain = Make->Class(package, "Plain");
    Make->Result(Make->Operation(plain, "copy"), "").SetType_(plain);
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(root);
    // Inside the template its own name and that of its nested class stand for the current
    // instance, so the header writes Box and Inner without arguments.
    const std::string header = generator.HeaderText(box);
    EXPECT_NE(header.find("    Box self();\r\n    Inner first();\r\n    void swap(Box other);\r\n"),
        std::string::npos)
        << header;
    const std::string body = generator.BodyText(box);
    // A result stands before "Box<V>::", where the class is not yet entered, so it needs the
    // arguments, and Inner also needs typename because it depends on V. The parameter of swap
    // comes after the qualified name, inside the class again, and is a plain Box.
    for (const char* piece : {
             "  template <class V> Box<V> Box<V>::self() {\r\n",
             "  template <class V> typename Box<V>::Inner Box<V>::first() {\r\n",
             "  template <class V> void Box<V>::swap(Box other) {\r\n",
             "  template <class V> Box<V> Box<V>::Inner::outer() {\r\n",
             "  template <class V> typename Box<V>::Inner Box<V>::Inner::again() {\r\n",
         })
        EXPECT_NE(body.find(piece), std::string::npos) << piece << "\n" << body;
    EXPECT_NE(generator.BodyText(plain).find("  Plain Plain::copy() {\r\n"), std::string::npos);
}

// A create operation is the class's constructor and a destroy operation its destructor,
// whatever the operations are named; a class does not take them over from what it realizes.
TEST_F(CodeGeneratorTest, ConstructorsAndDestructorsTakeTheirClassNameWhateverTheOperationName)
{
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass foo = Make->Class(package, "Foo");
    // The operation is named Init but marked "create", and the other one Done but marked
    // "destroy". The stereotype decides, so they are written as Foo(int n) and ~Foo(), without a
    // result type.
    const MC::UMLOperation init = Make->Operation(foo, "Init");
    init.SetStereotype("create");
    Make->Parameter(init, "n", "int");
    Make->Operation(foo, "Done").SetStereotype("destroy");
    const MC::UMLInterface face = Make->Interface(package, "IFace");
    Make->Operation(face, "Release").SetStereotype("destroy");
    Make->Operation(face, "run");
    const MC::UMLClass impl = Make->Class(package, "Impl");
    Make->Realize(package, impl, face);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    const std::string header = generator.HeaderText(foo);
    EXPECT_NE(header.find("class Foo {\r\npublic:\r\n  Foo(int n);\r\n  ~Foo();\r\n};"), std::string::npos)
        << header;
    const std::string body = generator.BodyText(foo);
    EXPECT_NE(body.find("Foo::Foo(int n) {"), std::string::npos) << body;
    EXPECT_NE(body.find("Foo::~Foo() {"), std::string::npos) << body;
    const std::string faceHeader = generator.HeaderText(face);
    EXPECT_NE(faceHeader.find(
                  "class IFace {\r\npublic:\r\n  virtual ~IFace() {}\r\n  virtual void run() = 0;\r\n};"),
        std::string::npos)
        << faceHeader;
    // Impl gets run, which the interface leaves to it, but no trace of Release. A destructor
    // belongs to the class that has it; copying it under the name of an ordinary function would
    // also give Impl something the interface does not ask for.
    const std::string implHeader = generator.HeaderText(impl);
    EXPECT_NE(
        implHeader.find("class Impl : public IFace {\r\npublic:\r\n  void run();\r\n};"), std::string::npos)
        << implHeader;
}

// A symbolic link standing in the target folder for a generated file or folder is written
// through only when it leads to a place inside that folder; else its element fails with a
// message naming it and the run goes on.
TEST_F(CodeGeneratorTest, ALinkLeadingOutsideTheTargetFolderIsRefusedAndTheRunGoesOn)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass outFile = Make->Class(root, "OutFile");
    const MC::UMLClass plain = Make->Class(root, "Plain");
    const MC::UMLClass inside = Make->Class(root, "Inside");
    const MC::UMLClass dangling = Make->Class(root, "Dangling");
    const MC::UMLClass deep = Make->Class(Make->Package(root, "Away"), "Deep");
    for (const MC::UMLClass& cls : { outFile, plain, inside, dangling, deep })
        Make->Operation(cls, "f");
    TempDir outside;
    WriteFileAtomic(outside.Path() / "victim.h", "keep");
    TempDir target;
    const fs::path t = target.Path();
    // Four links cover the ways out and one way in. This one leads to an existing file outside;
    // Inside.h leads to a place in the target that has a folder but no file yet; Dangling.h leads
    // outside to a file that does not exist; Away leads a whole package folder outside.
    fs::create_symlink(outside.Path() / "victim.h", t / "OutFile.h");
    fs::create_directories(t / "real");
    fs::create_symlink("real/Inside.h", t / "Inside.h");
    // The link is relative and steps over to the other temporary folder, so it relies on both of
    // them having the same parent.
    fs::create_symlink("../" + outside.Path().filename().string() + "/made.h", t / "Dangling.h");
    fs::create_symlink(outside.Path(), t / "Away");
    TCppCodeGenOptions options;
    // Only with package folders does class Deep go through "Away", the link that stands in place
    // of a folder.
    options.NamespaceAsSubDirectory = true;
    PCodeGenerator& generator = NewGenerator(options, t);
    generator.SetRootPackage(root);
    const std::vector<std::string> results
        = GenerateReporting(generator, { outFile, plain, inside, dangling, deep });
    EXPECT_EQ(results,
        (std::vector<std::string> {
            "OutFile failed", "Plain ok", "Inside ok", "Dangling failed", "Deep failed" }));
    EXPECT_EQ(ReadFileBytes(outside.Path() / "victim.h"), "keep");
    // The outside folder still holds one entry, victim.h. That rules out both made.h, which
    // writing through the dangling link would have created, and files of Deep.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
    // The permitted link is still a link and the text is in the file it leads to. The generator
    // wrote through it and did not put a new file in its place.
    EXPECT_TRUE(fs::is_symlink(t / "Inside.h"));
    EXPECT_NE(ReadFileBytes(t / "real" / "Inside.h").find("class Inside"), std::string::npos);
    EXPECT_TRUE(fs::exists(t / "Plain.cpp"));
    // The message names the link itself, not where it leads. For Deep that is the folder "Away",
    // since the path leaves the target there and not at the file.
    const auto refused = [](const char* name, const fs::path& link) {
        return "코드를 생성하는 과정에서 오류가 발생하였습니다.(" + std::string(name) + ")\r\n메세지 : "
            + FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() });
    };
    ASSERT_EQ(Logged.size(), 5u);
    EXPECT_EQ(Logged[1], refused("OutFile", t / "OutFile.h"));
    EXPECT_EQ(Logged[2], refused("Dangling", t / "Dangling.h"));
    EXPECT_EQ(Logged[3], refused("Deep", t / "Away"));
}

} // namespace

namespace {

TEST_F(CodeGeneratorTest, AManagedDelegateNeedsExactlyOneOperation)
{
    InstallProfiles(true);
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass handler = Make->Class(package, "Handler");
    handler.SetStereotype2("Cpp", "CppDelegate");
    Make->Parameter(Make->Operation(handler, "Invoke"), "x", "int");
    TempDir target;
    TCppCodeGenOptions options;
    options.MsSpecific = true;
    options.ManagedCpp = true;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(Project);
    // Outside any namespace, and no body.
    EXPECT_NE(
        generator.HeaderText(handler).find("#using <mscorlib.dll>\r\n\r\n__delegate void Invoke(int x);\r\n"),
        std::string::npos);
    // A delegate is a declaration only, so nothing is defined for its one operation and the body
    // consists of the lines at its head.
    EXPECT_EQ(generator.BodyText(handler), "#include \"Handler.h\"\r\n#using <mscorlib.dll>\r\n\r\n");
    // A second operation makes the class unfit for a delegate, which stands for a single
    // signature. The header then has no __delegate at all, and the log has one line, which also
    // shows that the valid form above logged nothing.
    Make->Operation(handler, "Other");
    const std::string header = generator.HeaderText(handler);
    EXPECT_EQ(header.find("__delegate"), std::string::npos);
    EXPECT_EQ(Logged, std::vector<std::string> { "delegate의 형식에 맞지 않는 클래스입니다.(Handler)" });
}

} // namespace

namespace {

// g++ over every file a run wrote, each a translation unit of its own: its output, empty when
// all compiled.
std::string CompileErrors(const fs::path& target)
{
    // Without g++ the answer is empty, just as for code that compiles. Callers can then expect an
    // empty text on any machine, and their other checks still count.
    if (!kit::ToolOnPath("g++"))
        return {};
    // No -I is given, so the files have to find one another by the paths in their include lines.
    std::vector<std::string> command { "g++", "-std=c++17", "-fsyntax-only", "-x", "c++" };
    for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.is_regular_file())
            command.push_back(entry.path().string());
    const kit::TToolRun run = kit::RunTool(command);
    return run.Started && run.ExitCode == 0 ? std::string() : run.Output;
}

// How often the file holds the piece.
size_t CountIn(const fs::path& file, const std::string& piece)
{
    // The whole file is read as bytes, so a piece that spans lines has to contain the CRLF that
    // the generator writes.
    const std::string text = ReadFileBytes(file);
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// C++ takes an operation for an inherited one by its name, its parameters' types and its
// const, whatever the parameters are called, a parameter's own const and the result (which
// may be narrower): such an operation the class declares itself is not declared again, and
// one two bases ask for is declared once. A const that differs makes another operation.
TEST_F(CodeGeneratorTest, AnOperationImplementedUnderOtherNamesOrANarrowerResultIsDeclaredOnce)
{
    InstallProfiles(true);
    const MC::UMLPackage package = Make->Package(Project, "P");
    const MC::UMLClass account = Make->Class(package, "Account");
    const MC::UMLInterface payer = Make->Interface(package, "IPayer");
    Make->Parameter(Make->Operation(payer, "pay"), "amount", "int");
    // The interface returns an Account pointer. Card below returns a Card pointer, and since Card
    // derives from Account, C++ accepts this as the same function with a narrower result.
    const MC::UMLParameter given = Make->Result(Make->Operation(payer, "get"), "");
    given.SetType_(account);
    given.SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    const MC::UMLInterface other = Make->Interface(package, "IOther");
    Make->Parameter(Make->Operation(other, "pay"), "sum", "int");
    const MC::UMLOperation settle = Make->Operation(account, "settle", 0, true);
    Make->Parameter(settle, "note", "int");
    settle.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    Make->Result(Make->Operation(account, "total", 0, true), "double");
    Make->Parameter(Make->Operation(account, "check", 0, true), "n", "int");
    // Operations are numbered in the order they were made: settle is 0, total 1 and check 2. This
    // makes check const in the base, while Card declares one that is not.
    account.GetOperationAt(2).SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    // Makes a class that derives from Account and realizes both interfaces. It has to implement
    // pay, which both ask for, along with get and the three abstract operations of Account.
    const auto implementer = [&](const char* name) {
        const MC::UMLClass made = Make->Class(package, name);
        Make->Generalize(package, account, made);
        Make->Realize(package, made, payer);
        Make->Realize(package, made, other);
        return made;
    };
    const MC::UMLClass card = implementer("Card");
    // The const on Card's own parameter is no part of the function's type, so "pay(const int
    // value)" still implements "pay(int amount)".
    Make->Parameter(Make->Operation(card, "pay"), "value", "int")
        .SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    const MC::UMLParameter narrower = Make->Result(Make->Operation(card, "get"), "");
    narrower.SetType_(card);
    narrower.SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    const MC::UMLOperation own = Make->Operation(card, "settle");
    Make->Parameter(own, "text", "int");
    own.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    Make->Result(Make->Operation(card, "total"), "double");
    Make->Parameter(Make->Operation(card, "check"), "m", "int");
    const MC::UMLClass cash = implementer("Cash");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(package);
    EXPECT_EQ(GenerateReporting(generator, { account, payer, other, card, cash }),
        (std::vector<std::string> { "Account ok", "IPayer ok", "IOther ok", "Card ok", "Cash ok" }));
    EXPECT_EQ(CompileErrors(target.Path()), "");
    // Cash declares nothing itself and gets each operation once, pay included although two
    // interfaces ask for it. Card has all of them already, except that its check lacks the const:
    // the inherited one is another function and is added, which makes 2.
    const struct {
        const char* Piece;
        size_t InCard, InCash;
    } cases[] = {
        { " pay(", 1, 1 },
        { " get(", 1, 1 },
        { " settle(", 1, 1 },
        { " total(", 1, 1 },
        { " check(", 2, 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountIn(target.Path() / "Card.h", c.Piece), c.InCard) << c.Piece;
        EXPECT_EQ(CountIn(target.Path() / "Cash.h", c.Piece), c.InCash) << c.Piece;
    }
    EXPECT_EQ(CountIn(target.Path() / "Card.h", "  Card* get();\r\n"), 1u);
    // Card's own check comes first and the const one for Account after it, as two lines in a row.
    EXPECT_EQ(
        CountIn(target.Path() / "Card.h", "  void check(int m);\r\n  void check(int n) const;\r\n"), 1u);
}

// Inside a class the member types of its bases come before those of the classes around it:
// where one of them carries the name, the class's own is named from the top.
TEST_F(CodeGeneratorTest, AShortNameIsWrittenOnlyWhereNoInheritedMemberTypeTakesIt)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLInterface map = Make->Interface(root, "Map");
    const MC::UMLInterface mapEntry = Make->Interface(map, "Entry");
    Make->Operation(mapEntry, "key");
    const MC::UMLClass abstractMap = Make->Class(root, "AbstractMap");
    Make->Realize(root, abstractMap, map);
    const MC::UMLClass treeMap = Make->Class(root, "TreeMap");
    const MC::UMLClass entry = Make->Class(treeMap, "Entry");
    const MC::UMLClass sub = Make->Class(treeMap, "Sub");
    // Sub is nested in TreeMap, which has an Entry, and derives from AbstractMap, which gets
    // another Entry from Map. Inside Sub a bare "Entry" would find the inherited one first, so the
    // attribute e would silently have the wrong type.
    Make->Generalize(treeMap, abstractMap, sub);
    Make->Attribute(sub, "e", entry);
    Make->Attribute(sub, "m", mapEntry).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    Make->Attribute(treeMap, "root", entry);
    for (const bool namespaces : { false, true }) {
        SCOPED_TRACE(namespaces);
        TempDir target;
        TCppCodeGenOptions options;
        options.PackageAsNamespace = namespaces;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(Project);
        EXPECT_EQ(GenerateReporting(generator, { map, abstractMap, treeMap }),
            (std::vector<std::string> { "Map ok", "AbstractMap ok", "TreeMap ok" }));
        EXPECT_EQ(CompileErrors(target.Path()), "");
        const std::string text = ReadFileBytes(target.Path() / "TreeMap.h");
        const std::string indent = namespaces ? "  " : "";
        // One line for each situation: TreeMap's Entry seen from Sub is named from the top, with
        // "::Root" in front when packages are namespaces; Map's Entry is named through Map; and in
        // TreeMap itself, where nothing is inherited, "Entry" is enough.
        for (const std::string& line :
            { indent + "    " + (namespaces ? "::Root" : "") + "::TreeMap::Entry e;\r\n",
                indent + "    Map::Entry *m;\r\n", indent + "  Entry root;\r\n" })
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// A name C++ reserves cannot name a type, a member, a literal, a parameter or a namespace: the
// element fails with the name and where it stands, and nothing is written for it.
TEST_F(CodeGeneratorTest, ANameCppReservesFailsItsElement)
{
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage core = Make->Package(root, "Core");
    const MC::UMLClass base = Make->Class(core, "Base");
    const MC::UMLClass holder = Make->Class(root, "Holder");
    // From here on each class places a reserved word somewhere else: an attribute, a literal, a
    // parameter, an operation, a class and a package. The element to be named in the message is
    // kept in a variable.
    const MC::UMLAttribute member = Make->Attribute(holder, "new", base);
    const MC::UMLEnumeration kind = Make->Enumeration(root, "Kind", { "first", "default" });
    const MC::UMLClass param = Make->Class(root, "Param");
    const MC::UMLParameter ofClass = Make->Parameter(Make->Operation(param, "take"), "class", "int");
    const MC::UMLClass ops = Make->Class(root, "Ops");
    const MC::UMLOperation remove = Make->Operation(ops, "delete");
    const MC::UMLClass type = Make->Class(root, "register");
    const MC::UMLPackage reserved = Make->Package(root, "namespace");
    const MC::UMLClass inside = Make->Class(reserved, "Inside");
    const MC::UMLClass user = Make->Class(root, "User");
    // User has no bad name of its own. It only points to a class in the package "namespace", but
    // would have to write that package's name to do so, and fails with the package as the place.
    Make->Associate(root, user, inside, "inside");
    TempDir target;
    TCppCodeGenOptions options;
    // Package names reach the code only as namespaces, so without this setting "namespace" would
    // not be written anywhere.
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(Project);
    const std::vector<std::string> results
        = GenerateReporting(generator, { base, holder, kind, param, ops, type, inside, user });
    EXPECT_EQ(results,
        (std::vector<std::string> { "Base ok", "Holder failed", "Kind failed", "Param failed", "Ops failed",
            "register failed", "Inside failed", "User failed" }));
    const auto why = [](const std::string& element, const std::string& name, const MC::UMLModelElement& at) {
        return kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
            { element,
                kestrum::FormatMsg(
                    kestrum::TKestrumMessage::ERR_RESERVED_NAME, { name, at.GetPathname() }) });
    };
    // The first and the last line are taken from the log itself, so only the errors between them
    // are compared here, together with their number and order.
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(), why("Holder", "new", member),
            why("Kind", "default", kind.GetLiteralAt(1)), why("Param", "class", ofClass),
            why("Ops", "delete", remove), why("register", "register", type),
            why("Inside", "namespace", reserved), why("User", "namespace", reserved), Logged.back() }));
    EXPECT_EQ(CompileErrors(target.Path()), "");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    // Base has no operations, so its header is the only file of the run.
    EXPECT_EQ(files, 1); // Base.h
}

// A class is complete only after its closing brace: a class holding itself by value is no C++
// and is refused; a nested class that derives from or holds a class around it is written after
// the outermost one, out of line; a class that holds such a nested class by value is refused.
TEST_F(CodeGeneratorTest, AClassNeedingAClassAroundItCompleteIsWrittenAfterItOrRefused)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass node = Make->Class(root, "Node");
    const MC::UMLAttribute next = Make->Attribute(node, "next", node);
    const MC::UMLClass tree = Make->Class(root, "Tree");
    // A composition of Tree with itself is a member by value just like the attribute of Node. The
    // message must then name the association end, which is why it is kept.
    const MC::UMLAssociationEnd child = Make->Compose(root, tree, tree, "child");
    const MC::UMLClass link = Make->Class(root, "Link");
    // Link refers to itself in three ways that C++ allows inside an unfinished class: through a
    // pointer, as a static member, which is only declared there, and through an association, which
    // is written as a pointer.
    Make->Attribute(link, "next", link).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    Make->Attribute(link, "shared", link).SetOwnerScope(MORVANE::skClassifier);
    Make->Associate(root, link, link, "previous");
    const MC::UMLClass outer = Make->Class(root, "Outer");
    const MC::UMLClass part = Make->Class(outer, "Part");
    // Part derives from the class it is nested in and also holds one by value. Outer is complete
    // only after its closing brace, so Part is declared inside and written behind it. Outer may
    // still point to Part, since that needs no complete class.
    Make->Generalize(outer, outer, part);
    Make->Attribute(part, "copy", outer);
    Make->Operation(part, "f");
    Make->Attribute(outer, "part", part).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    const MC::UMLClass mid = Make->Class(outer, "Mid");
    const MC::UMLClass deep = Make->Class(mid, "Deep");
    // Deep needs the outermost class, not the one directly around it. Mid can stay in place and
    // only declares Deep, whose definition comes after Outer as "Outer::Mid::Deep".
    Make->Generalize(mid, outer, deep);
    const MC::UMLClass box = Make->Class(root, "Box");
    Make->TemplateParameter(box, "T", "Class");
    const MC::UMLClass lid = Make->Class(box, "Lid");
    Make->Generalize(box, box, lid);
    Make->Operation(lid, "open");
    const MC::UMLClass whole = Make->Class(root, "Whole");
    const MC::UMLClass piece = Make->Class(whole, "Piece");
    // Piece can be complete only after Whole, because it derives from it, while Whole holds a
    // Piece and needs it complete first. No order satisfies both, so Whole is refused, naming the
    // attribute and its type.
    Make->Generalize(whole, whole, piece);
    const MC::UMLAttribute held = Make->Attribute(whole, "piece", piece);
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    const std::vector<std::string> results
        = GenerateReporting(generator, { node, tree, link, outer, box, whole });
    EXPECT_EQ(results,
        (std::vector<std::string> {
            "Node failed", "Tree failed", "Link ok", "Outer ok", "Box ok", "Whole failed" }));
    const auto why
        = [](const std::string& element, const MC::UMLModelElement& member, const MC::UMLModelElement& type) {
              return kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
                  { element,
                      kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_INCOMPLETE_TYPE,
                          { member.GetPathname(), type.GetPathname() }) });
          };
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(), why("Node", next, node), why("Tree", child, tree),
            why("Whole", held, piece), Logged.back() }));
    const std::string outerHeader = ReadFileBytes(target.Path() / "Outer.h");
    // The pieces show the three places in turn: the declarations of Part and Deep inside Outer,
    // then Part with its members, then Deep with its qualified name.
    for (const char* piece : { "class Outer {\r\npublic:\r\n  class Part;\r\n  class Mid {\r\n  public:\r\n  "
                               "  class Deep;\r\n  };\r\n",
             "};\r\n\r\nclass Outer::Part : public Outer {\r\npublic:\r\n  Outer copy;\r\n  void "
             "f();\r\n};\r\n",
             "};\r\n\r\nclass Outer::Mid::Deep : public Outer {\r\n};\r\n" })
        EXPECT_NE(outerHeader.find(piece), std::string::npos) << piece << "\n" << outerHeader;
    EXPECT_NE(ReadFileBytes(target.Path() / "Outer.cpp").find("void Outer::Part::f() {"), std::string::npos);
    const std::string boxHeader = ReadFileBytes(target.Path() / "Box.h");
    // Outside the template the nested class needs the template head again and the argument in
    // "Box<T>::Lid". After the colon the name of the base is looked up inside Box, where plain
    // "Box" is enough.
    EXPECT_NE(
        boxHeader.find("\r\n\r\ntemplate <class T> class Box<T>::Lid : public Box {\r\n"), std::string::npos)
        << boxHeader;
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// Nested classes written out of line because they need a class around them are written in
// the order they need each other, whatever the model's order: a base among them comes before
// the classes deriving from it, and those are out of line too. Only classes that need each
// other complete (to hold, derive from, or name a type nested in each other), which no order
// can write, fail.
TEST_F(CodeGeneratorTest, NestedClassesOutOfLineFollowEachOtherInTheOrderTheyNeed)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass outer = Make->Class(root, "Outer");
    const MC::UMLClass part = Make->Class(outer, "Part");
    Make->Generalize(outer, outer, part);
    const MC::UMLClass leaf = Make->Class(outer, "Leaf");
    // Leaf needs nothing of Outer directly, but its base Part is written only after Outer. Leaf
    // has to move out behind Part, or its base would be incomplete.
    Make->Generalize(outer, part, leaf);
    Make->Operation(leaf, "grow");
    const MC::UMLClass map = Make->Class(root, "Map");
    // Listed before the class it derives from, which holds the class around both.
    const MC::UMLClass keyIter = Make->Class(map, "KeyIter");
    const MC::UMLClass iter = Make->Class(map, "Iter");
    // KeyIter is listed before Iter in the model but derives from it, and Iter holds the class
    // around both. The order of the model would put the derived class first, so the generator has
    // to turn the two round.
    Make->Generalize(map, iter, keyIter);
    Make->Attribute(iter, "owner", map);
    const MC::UMLClass last = Make->Class(map, "Last");
    Make->Attribute(last, "key", keyIter);
    const MC::UMLClass knot = Make->Class(root, "Knot");
    const MC::UMLClass left = Make->Class(knot, "Left");
    const MC::UMLClass right = Make->Class(knot, "Right");
    // Left and Right both derive from Knot, which moves them out of line. There each of them holds
    // the other by value, so whichever came first would meet an incomplete member.
    Make->Generalize(knot, knot, left);
    Make->Generalize(knot, knot, right);
    const MC::UMLAttribute leftHolds = Make->Attribute(left, "right", right);
    Make->Attribute(right, "left", left);
    // Each names a type nested in the other, which C++ looks into only once it is complete.
    const MC::UMLClass pair = Make->Class(root, "Pair");
    const MC::UMLClass one = Make->Class(pair, "One");
    const MC::UMLClass two = Make->Class(pair, "Two");
    const MC::UMLAttribute oneNames = Make->Attribute(one, "in", Make->Class(two, "In"));
    oneNames.SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    Make->Attribute(two, "in", Make->Class(one, "In"))
        .SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    EXPECT_EQ(GenerateReporting(generator, { outer, map, knot, pair }),
        (std::vector<std::string> { "Outer ok", "Map ok", "Knot failed", "Pair failed" }));
    const auto why
        = [](const std::string& element, const MC::UMLModelElement& member, const MC::UMLModelElement& type) {
              return kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
                  { element,
                      kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_INCOMPLETE_TYPE,
                          { member.GetPathname(), type.GetPathname() }) });
          };
    // A refused class gets one message although the need runs both ways: it names the member of
    // the first class, Left's "right" and One's "in". For Pair the incomplete type is Two, the
    // class that has to be looked into, and not the type nested in it.
    EXPECT_EQ(Logged,
        (std::vector<std::string> {
            Logged.front(), why("Knot", leftHolds, right), why("Pair", oneNames, two), Logged.back() }));
    const std::string outerHeader = ReadFileBytes(target.Path() / "Outer.h");
    EXPECT_NE(outerHeader.find("class Outer {\r\npublic:\r\n  class Part;\r\n  class Leaf;\r\n};\r\n\r\n"
                               "class Outer::Part : public Outer {\r\n};\r\n\r\n"
                               "class Outer::Leaf : public Part {\r\n"),
        std::string::npos)
        << outerHeader;
    const std::string mapHeader = ReadFileBytes(target.Path() / "Map.h");
    const size_t iterAt = mapHeader.find("class Map::Iter {");
    const size_t keyIterAt = mapHeader.find("class Map::KeyIter : public Iter {");
    const size_t lastAt = mapHeader.find("class Map::Last {");
    // A search that fails gives npos, the largest size_t. If Iter or KeyIter were missing, one of
    // the two comparisons would fail; only the last position needs a test of its own.
    EXPECT_TRUE(iterAt < keyIterAt && keyIterAt < lastAt && lastAt != std::string::npos) << mapHeader;
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// A nested type of a later section used by a member of an earlier one, by value, as a
// parameter, a result or through a pointer: the nested types come first, each under its own
// label, in either section order. One written out of line is declared there. A nested class
// used by an earlier sibling (as a parameter, a reference, a result or through a pointer) is
// declared ahead of them, once, in its own section; a nested enumeration, which cannot be,
// comes before the nested classes. A nested class that derives from a sibling, holds it by
// value or names a type nested in it comes after it, in place unless the sibling is out of line.
TEST_F(CodeGeneratorTest, ANestedTypeIsDeclaredBeforeTheMembersOfEarlierSectionsThatUseIt)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass holder = Make->Class(root, "Holder");
    const MC::UMLClass hidden = Make->Class(holder, "Hidden");
    hidden.SetVisibility(MORVANE::vkPrivate);
    const MC::UMLClass shown = Make->Class(holder, "Shown");
    const MC::UMLEnumeration mode = Make->Enumeration(holder, "Mode", { "On", "Off" });
    mode.SetVisibility(MORVANE::vkProtected);
    // Needs the class around it complete: written out of line.
    const MC::UMLClass part = Make->Class(holder, "Part");
    part.SetVisibility(MORVANE::vkPrivate);
    Make->Generalize(holder, holder, part);
    // The attribute is public and its type is private. With the public section first, its nested
    // type would come too late, so the generator has to put Hidden ahead under its own label.
    Make->Attribute(holder, "kept", hidden);
    Make->Parameter(Make->Operation(holder, "take"), "h", "").SetType_(hidden);
    Make->Result(Make->Operation(holder, "mode"), "").SetType_(mode);
    Make->Attribute(holder, "first", part).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    Make->Attribute(holder, "own", shown, MORVANE::vkPrivate);
    // Holds the class around it: out of line as well.
    const MC::UMLClass later = Make->Class(holder, "Later");
    later.SetVisibility(MORVANE::vkPrivate);
    Make->Attribute(later, "owner", holder);
    // Shown uses Later by value in a parameter, by reference and through a pointer. None of these
    // needs more than the name in a declaration, so one "class Later;" ahead of Shown serves all
    // three, although Later itself is written out of line.
    Make->Parameter(Make->Operation(shown, "pass"), "l", "").SetType_(later);
    Make->Parameter(Make->Operation(shown, "lend"), "l", "", MORVANE::pdkInout).SetType_(later);
    Make->Attribute(shown, "next", later).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    Make->Result(Make->Operation(hidden, "mode"), "").SetType_(mode);
    Make->Result(Make->Operation(hidden, "shown"), "").SetType_(shown);
    // Names a type nested in a later sibling, which must be complete first.
    const MC::UMLClass early = Make->Class(holder, "Early");
    const MC::UMLClass late = Make->Class(holder, "Late");
    // A type nested in Late can be named only once Late is complete, even for a pointer. Declaring
    // Late ahead is not enough, so Early has to come after it.
    Make->Attribute(early, "inner", Make->Class(late, "Inner"))
        .SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    // Derives from a later sibling and holds another by value: written after them, in place.
    const MC::UMLClass heir = Make->Class(holder, "Heir");
    Make->Generalize(holder, late, heir);
    Make->Attribute(heir, "store", Make->Class(holder, "Store"));
    // Names a type nested in a class written out of line: out of line after it.
    Make->Parameter(Make->Operation(Make->Class(holder, "User"), "use"), "b", "")
        .SetType_(Make->Class(part, "Bit"));
    // Only the order of the members changes between the rounds. The model stays the same, so an
    // order that happens to suit it cannot hide a missing declaration.
    for (const TMemberOrder order :
        { TMemberOrder::PublicFirst, TMemberOrder::PrivateFirst, TMemberOrder::ModelOrder }) {
        TempDir target;
        TCppCodeGenOptions options;
        options.MemberOrder = order;
        PCodeGenerator& generator = NewGenerator(options, target.Path());
        generator.SetRootPackage(root);
        EXPECT_EQ(GenerateReporting(generator, { holder }), std::vector<std::string> { "Holder ok" });
        EXPECT_EQ(CompileErrors(target.Path()), "") << ReadFileBytes(target.Path() / "Holder.h");
        EXPECT_EQ(CountIn(target.Path() / "Holder.h", "class Later;"), 1u);
        // Heir needs its siblings Late and Store complete, but not the class around them. It can
        // stay inside Holder, and the qualified form that marks a class written outside must not
        // appear.
        EXPECT_EQ(CountIn(target.Path() / "Holder.h", "class Holder::Heir"), 0u);
        // Nothing out of line leaves its label behind empty.
        for (const char* labels : { "public:\r\nprivate:\r\n", "private:\r\npublic:\r\n" })
            EXPECT_EQ(CountIn(target.Path() / "Holder.h", labels), 0u) << labels;
    }
}

// A name that is no C++ identifier fails its element as a reserved one does, with the name and
// the element bearing it; an element with several such names is told every one. An operation
// may be named "operator" and a symbol; Korean names are identifiers, a right-to-left override
// is none and is shown escaped.
TEST_F(CodeGeneratorTest, NamesThatAreNoCppIdentifiersFailTheirElementNamingEachOne)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass useCase = Make->Class(root, "<Use Case Name>");
    // As the name of a class "operator <" is no identifier and fails. The same name on an
    // operation of the Korean class further down is allowed and written.
    const MC::UMLClass symbol = Make->Class(root, "operator <");
    const MC::UMLClass several = Make->Class(root, "Several");
    const MC::UMLAttribute reserved = Make->Attribute(several, "new", "int");
    const MC::UMLAttribute keyword = Make->Attribute(several, "class", "int");
    const MC::UMLAttribute quoted = Make->Attribute(several, "a&b\"c'd", "int");
    const MC::UMLOperation spaced = Make->Operation(several, "two words");
    const MC::UMLParameter turned = Make->Parameter(spaced, "ab\u202Ecd", "int");
    Make->Attribute(several, "new", "int");
    const MC::UMLClass korean = Make->Class(root, "사용자");
    Make->Attribute(korean, "이름", "int");
    Make->Parameter(Make->Operation(korean, "operator <"), "other", "int");
    Make->Parameter(Make->Operation(korean, "operator+="), "other", "int");
    const MC::UMLClass holder = Make->Class(root, "Holder");
    // Holder's own names are fine. It points to the class with the bad name and would have to
    // write it, so it fails too, and the message names the other class.
    Make->Attribute(holder, "kept", useCase).SetTaggedValueAsString("Cpp", "CppPointer", "CppPointer", "*");
    const MC::UMLClass path = Make->Class(root, "a/b");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    EXPECT_EQ(GenerateReporting(generator, { useCase, symbol, several, korean, holder, path }),
        (std::vector<std::string> { "<Use Case Name> failed", "operator < failed", "Several failed",
            "사용자 ok", "Holder failed", "a/b failed" }));
    using kestrum::FormatMsg;
    using M = kestrum::TKestrumMessage;
    const auto invalid = [](const std::string& name, const std::string& at) {
        return FormatMsg(M::ERR_INVALID_NAME, { name, at });
    };
    const auto failed = [](const std::string& element, const std::string& why) {
        return FormatMsg(M::ERR_CODE_GEN_ERROR, { element, why });
    };
    // The reasons for one element are joined by CRLF in a single log entry: first the two members
    // of one name, then the reserved words, then the names that are no identifiers, the last of
    // them from a parameter. The run thus tells everything at once and does not stop at the first
    // reason.
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(),
            failed("<Use Case Name>", invalid("<Use Case Name>", useCase.GetPathname())),
            failed("operator <", invalid("operator <", symbol.GetPathname())),
            // The second "new" is no second reserved name, but a second member of one name.
            failed("Several",
                FormatMsg(M::ERR_MEMBER_NAME_CLASH, { reserved.GetPathname(), reserved.GetPathname() })
                    + "\r\n" + FormatMsg(M::ERR_RESERVED_NAME, { "new", reserved.GetPathname() }) + "\r\n"
                    + FormatMsg(M::ERR_RESERVED_NAME, { "class", keyword.GetPathname() }) + "\r\n"
                    + invalid("a&b\"c'd", quoted.GetPathname()) + "\r\n"
                    + invalid("two words", spaced.GetPathname()) + "\r\n"
                    + invalid("ab\\u202Ecd", kit::VisibleName(turned.GetPathname()))),
            failed("Holder", invalid("<Use Case Name>", useCase.GetPathname())),
            // A path-like name says why it is no C++ name as well as why it is no file name.
            failed("a/b",
                invalid("a/b", path.GetPathname()) + "\r\n" + FormatMsg(M::ERR_UNSAFE_FILE_NAME, { "a/b" })),
            Logged.back() }));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(target.Path()))
        written.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string> { "사용자.cpp", "사용자.h" }));
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// C++ tells overloads apart by their parameters' types and const: an "out" and an "inout"
// parameter are both references, and one type written in other words is one type, so two such
// operations fail their class, naming both.
TEST_F(CodeGeneratorTest, OperationsCppCannotTellApartFailTheirClass)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass taker = Make->Class(root, "Taker");
    // An "out" and an "inout" int are both written "int&", so the two functions would have one
    // signature although the model tells them apart.
    Make->Parameter(Make->Operation(taker, "take"), "a", "int", MORVANE::pdkOut);
    Make->Parameter(Make->Operation(taker, "take"), "b", "int", MORVANE::pdkInout);
    const MC::UMLClass fine = Make->Class(root, "Fine");
    // These three stay apart: by value, by reference, and by reference in a const function. They
    // are the counterpart to Taker, and the compiler confirms below that the class declaring them
    // is accepted.
    Make->Parameter(Make->Operation(fine, "take"), "a", "int");
    Make->Parameter(Make->Operation(fine, "take"), "b", "int", MORVANE::pdkOut);
    const MC::UMLOperation constant = Make->Operation(fine, "take");
    Make->Parameter(constant, "c", "int", MORVANE::pdkInout);
    constant.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
    // One type in other words is the same parameter type.
    const MC::UMLClass spelt = Make->Class(root, "Spelt");
    // Both texts name the type unsigned long: the order of the words, the optional int and the
    // number of spaces make no difference to C++. Comparing the texts as they stand would let the
    // pair through.
    Make->Parameter(Make->Operation(spelt, "take"), "a", "unsigned long int");
    Make->Parameter(Make->Operation(spelt, "take"), "b", "long  unsigned");
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    EXPECT_EQ(GenerateReporting(generator, { taker, fine, spelt }),
        (std::vector<std::string> { "Taker failed", "Fine ok", "Spelt failed" }));
    // The messages quote the operations in the words of the model, "long  unsigned" with its two
    // spaces included, so that a user finds them there.
    EXPECT_EQ(Logged,
        (std::vector<std::string> { Logged.front(),
            kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
                { "Taker",
                    kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_SAME_SIGNATURE,
                        { taker.GetPathname(), "take(out a : int)", "take(inout b : int)" }) }),
            kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
                { "Spelt",
                    kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_SAME_SIGNATURE,
                        { spelt.GetPathname(), "take(a : unsigned long int)",
                            "take(b : long  unsigned)" }) }),
            Logged.back() }));
    EXPECT_FALSE(fs::exists(target.Path() / "Taker.h"));
    EXPECT_FALSE(fs::exists(target.Path() / "Spelt.h"));
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// An operator named by a type is a conversion function: its type stands apart from "operator"
// and it has no result type, neither in its declaration nor in its definition, whether the
// model gives a result or not. A symbol follows "operator" directly.
TEST_F(CodeGeneratorTest, AConversionOperatorIsWrittenApartFromItsKeywordWithoutAResult)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLClass meter = Make->Class(root, "Meter");
    const struct {
        const char* Name;
        const char* Result; // none when empty
        const char* Declared;
        const char* Defined;
    } cases[] = {
        { "int", "int", "  operator int() const;\r\n", "Meter::operator int() const" },
        { "bool", "", "  operator bool() const;\r\n", "Meter::operator bool() const" },
        { "unsigned long", "", "  operator unsigned long() const;\r\n",
            "Meter::operator unsigned long() const" },
        { "+", "int", "  int operator+(int step) const;\r\n", "int Meter::operator+(int step) const" },
    };
    for (const auto& c : cases) {
        const MC::UMLOperation operation = Make->Operation(meter, c.Name);
        operation.SetStereotype2("Cpp", "CppOperator");
        operation.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
        // An empty text means that the model gives no result at all. "int" has one and "bool" has
        // none, and both must be written without a result type.
        if (*c.Result)
            Make->Result(operation, c.Result);
        // Comparing through string_view looks at the characters; == on the two pointers would
        // compare addresses. Only the symbol gets a parameter, since a conversion function takes
        // none.
        if (std::string_view(c.Name) == "+")
            Make->Parameter(operation, "step", "int");
    }
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    EXPECT_EQ(GenerateReporting(generator, { meter }), (std::vector<std::string> { "Meter ok" }));
    const std::string header = ReadFileBytes(target.Path() / "Meter.h");
    const std::string body = ReadFileBytes(target.Path() / "Meter.cpp");
    for (const auto& c : cases) {
        EXPECT_NE(header.find(c.Declared), std::string::npos) << c.Name << "\n" << header;
        // The line break in front ties the definition to the start of its line, so a result type
        // written before "Meter::operator int" would be found out.
        EXPECT_NE(body.find(std::string("\r\n") + c.Defined), std::string::npos) << c.Name << "\n" << body;
    }
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// An enumeration without a scope of its own declares its literals in the scope around it: in a
// class a literal may not bear the class's name, another literal's (of another enumeration or
// its own), a member's or a template parameter's; at namespace level not another literal's of
// that namespace. In its class the class's name means the class: a member type, a static member,
// a function other than a constructor may not bear it, nor a data member once the class has a
// constructor; a data member's name no other data member nor function. The class, or the
// enumeration at namespace level, fails naming both; what C++ allows is written and compiles.
TEST_F(CodeGeneratorTest, ANameItsScopeDeclaresOtherwiseFailsItsClass)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    const MC::UMLPackage shop = Make->Package(root, "Shop");
    const MC::UMLPackage depot = Make->Package(root, "Depot");
    // A class or enumeration to generate with the reasons it must be refused for. An empty list
    // means that it has to be written.
    struct TCase {
        MC::UMLClassifier Written;
        std::vector<std::string> Refused;
    };
    std::vector<TCase> cases;
    // Expects the literal at the index to clash with an element given by its path, so the same
    // helper serves clashes with literals, members, types and classes.
    const auto clash = [](const MC::UMLEnumeration& owner, int index, const std::string& other) {
        return kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_LITERAL_NAME_CLASH,
            { owner.GetLiteralAt(index).GetPathname(), other });
    };
    const auto likeClass = [](const MC::UMLModelElement& member, const MC::UMLClassifier& owner) {
        return kestrum::FormatMsg(
            kestrum::TKestrumMessage::ERR_NAMED_LIKE_CLASS, { member.GetPathname(), owner.GetPathname() });
    };
    // Adds an operation marked "create". Some of the clashes exist only in a class that has a
    // constructor, so the cases switch this on where they need it.
    const auto constructor = [this](const MC::UMLClass& owner) {
        Make->Operation(owner, "make").SetStereotype2("UMLStandard", "create");
    };
    {
        const MC::UMLClass both = Make->Class(shop, "Both");
        const MC::UMLEnumeration first = Make->Enumeration(both, "First", { "X", "Y" });
        const MC::UMLEnumeration second = Make->Enumeration(both, "Second", { "X" });
        cases.push_back({ both, { clash(first, 0, second.GetLiteralAt(0).GetPathname()) } });
        const MC::UMLClass twice = Make->Class(shop, "Twice");
        // Both literals are in the same enumeration. The message gives the first as the offender
        // and the second as the other, which is why index 1 is passed on the right.
        const MC::UMLEnumeration kind = Make->Enumeration(twice, "Kind", { "A", "A" });
        cases.push_back({ twice, { clash(kind, 0, kind.GetLiteralAt(1).GetPathname()) } });
        const MC::UMLClass box = Make->Class(shop, "Box");
        cases.push_back({ box, { clash(Make->Enumeration(box, "Kind", { "Box" }), 0, box.GetPathname()) } });
        const MC::UMLClass holder = Make->Class(shop, "Holder");
        const MC::UMLAttribute size = Make->Attribute(holder, "size", "int");
        cases.push_back(
            { holder, { clash(Make->Enumeration(holder, "Kind", { "size" }), 0, size.GetPathname()) } });
        const MC::UMLClass runner = Make->Class(shop, "Runner");
        const MC::UMLOperation run = Make->Operation(runner, "run");
        cases.push_back(
            { runner, { clash(Make->Enumeration(runner, "Mode", { "run" }), 0, run.GetPathname()) } });
        const MC::UMLClass linked = Make->Class(shop, "Linked");
        const MC::UMLAssociationEnd next = Make->Associate(shop, linked, box, "next");
        cases.push_back(
            { linked, { clash(Make->Enumeration(linked, "Mode", { "next" }), 0, next.GetPathname()) } });
        const MC::UMLClass holding = Make->Class(shop, "Holding");
        // A template parameter is expected to be shown by the path of its class with the name in
        // angle brackets, here "<T>".
        Make->TemplateParameter(holding, "T", "Class");
        cases.push_back({ holding,
            { clash(Make->Enumeration(holding, "Kind", { "T" }), 0, holding.GetPathname() + "<T>") } });
    }
    {
        const MC::UMLClass nest = Make->Class(shop, "Nest");
        cases.push_back({ nest, { likeClass(Make->Class(nest, "Nest"), nest) } });
        const MC::UMLClass counter = Make->Class(shop, "Counter");
        const MC::UMLAttribute count = Make->Attribute(counter, "Counter", "int");
        count.SetOwnerScope(MORVANE::skClassifier);
        cases.push_back({ counter, { likeClass(count, counter) } });
        const MC::UMLClass timer = Make->Class(shop, "Timer");
        // The operation is named like its class but has no "create" mark. It is then an ordinary
        // function, and C++ would read that name as a constructor.
        cases.push_back({ timer, { likeClass(Make->Operation(timer, "Timer"), timer) } });
        const MC::UMLClass made = Make->Class(shop, "Made");
        // The constructor is what turns the attribute Made into a clash. The class Fine further
        // down has an attribute of its own name without a constructor and is written.
        constructor(made);
        cases.push_back({ made, { likeClass(Make->Attribute(made, "Made", "int"), made) } });
        const auto memberClash = [](const MC::UMLModelElement& one, const MC::UMLModelElement& other) {
            return kestrum::FormatMsg(
                kestrum::TKestrumMessage::ERR_MEMBER_NAME_CLASH, { one.GetPathname(), other.GetPathname() });
        };
        const MC::UMLClass twins = Make->Class(shop, "Twins");
        // The first attribute is made on a line of its own, because the second is made inside the
        // call that builds the message. This fixes the order in the model that the message
        // reflects.
        const MC::UMLAttribute first = Make->Attribute(twins, "x", "int");
        cases.push_back({ twins, { memberClash(first, Make->Attribute(twins, "x", "long")) } });
        const MC::UMLClass getter = Make->Class(shop, "Getter");
        const MC::UMLAttribute value = Make->Attribute(getter, "value", "int");
        cases.push_back({ getter, { memberClash(value, Make->Operation(getter, "value")) } });
        const MC::UMLClass pointing = Make->Class(shop, "Pointing");
        const MC::UMLAttribute next = Make->Attribute(pointing, "next", "int");
        cases.push_back({ pointing, { memberClash(next, Make->Associate(shop, pointing, timer, "next")) } });
        const MC::UMLClass chain = Make->Class(shop, "Chain");
        constructor(chain);
        cases.push_back({ chain, { likeClass(Make->Associate(shop, chain, timer, "Chain"), chain) } });
    }
    {
        // A literal named like a type of its scope hides the type from any name the code gives it.
        const MC::UMLClass shadow = Make->Class(shop, "Shadow");
        // The enumeration has a literal with its own name. In the class the literal would hide the
        // type, so code that says Kind would no longer name the enumeration.
        const MC::UMLEnumeration kind = Make->Enumeration(shadow, "Kind", { "Kind" });
        cases.push_back({ shadow, { clash(kind, 0, kind.GetPathname()) } });
        const MC::UMLClass hider = Make->Class(shop, "Hider");
        const MC::UMLClass part = Make->Class(hider, "Part");
        cases.push_back(
            { hider, { clash(Make->Enumeration(hider, "Kind", { "Part" }), 0, part.GetPathname()) } });
    }
    {
        // What C++ allows: a literal named like a class or namespace around its scope, which the
        // code there then names from the top; literals of one name in two classes, or in a
        // nested class; a data member named like a class without a constructor.
        const MC::UMLClass fine = Make->Class(shop, "Fine");
        Make->Enumeration(fine, "Kind", { "Alpha", "Beta" });
        const MC::UMLClass part = Make->Class(fine, "Part");
        const MC::UMLClass inner = Make->Class(fine, "Inner");
        // The literals of the nested class take the names Fine, Part and Depot away from the code
        // inside Inner. The three associations below lead to exactly these, so they can be written
        // only with names that start at the top.
        Make->Enumeration(inner, "Mode", { "Fine", "Part", "Alpha", "Depot" });
        Make->Associate(shop, inner, part, "part");
        Make->Associate(shop, inner, fine, "owner");
        const MC::UMLClass money = Make->Class(depot, "Money");
        Make->Associate(shop, inner, money, "money");
        Make->Attribute(fine, "Fine", "int");
        // The nested constructor is the one operation in Fine, and a definition for it is why
        // Fine.cpp is among the files expected.
        constructor(inner);
        cases.push_back({ fine, {} });
        cases.push_back({ money, {} });
    }
    {
        const MC::UMLEnumeration left = Make->Enumeration(shop, "Left", { "X", "Y" });
        const MC::UMLEnumeration right = Make->Enumeration(shop, "Right", { "X", "Z" });
        // Left and Right both declare X in the namespace Shop. They are separate elements, so each
        // of them fails and names the other's literal; Y and Z cause no clash.
        cases.push_back({ left, { clash(left, 0, right.GetLiteralAt(0).GetPathname()) } });
        cases.push_back({ right, { clash(right, 0, left.GetLiteralAt(0).GetPathname()) } });
        cases.push_back({ Make->Enumeration(shop, "Alone", { "W" }), {} });
        // The literal Spare meets a class of that name in the same namespace. The class is made in
        // the call and is not added to the run: the clash comes from the model, not from what is
        // generated.
        const MC::UMLEnumeration tone = Make->Enumeration(shop, "Tone", { "Spare" });
        cases.push_back({ tone, { clash(tone, 0, Make->Class(shop, "Spare").GetPathname()) } });
        // Another namespace.
        cases.push_back({ Make->Enumeration(depot, "Far", { "X", "Y" }), {} });
    }
    TempDir target;
    TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    PCodeGenerator& generator = NewGenerator(options, target.Path());
    generator.SetRootPackage(root);
    std::vector<MC::UMLModelElement> elements;
    std::vector<std::string> expectedResults, expectedLog;
    // The expected results and log are derived from the cases, in their order. A case with no
    // reasons adds no log line, so the two lists need not have the same length.
    for (const TCase& c : cases) {
        const std::string name = c.Written.GetName();
        elements.push_back(c.Written);
        expectedResults.push_back(name + (c.Refused.empty() ? " ok" : " failed"));
        std::string why;
        for (const std::string& refused : c.Refused)
            why += (why.empty() ? "" : "\r\n") + refused;
        if (!why.empty())
            expectedLog.push_back(
                kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR, { name, why }));
    }
    EXPECT_EQ(GenerateReporting(generator, elements), expectedResults);
    ASSERT_GE(Logged.size(), 2u);
    // The first and the last line are cut off, so the rest must be just the errors. The assertion
    // before it makes sure that there are two lines to cut.
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(target.Path()))
        if (entry.is_regular_file())
            written.push_back(fs::relative(entry.path(), target.Path()).generic_string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string> { "Alone.h", "Far.h", "Fine.cpp", "Fine.h", "Money.h" }));
    const std::string fine = ReadFileBytes(target.Path() / "Fine.h");
    // These are the names for which a literal of Inner stands in the way. Written from the top
    // they still lead to the class, its nested class and the other package.
    for (const char* member :
        { "::Shop::Fine::Part *part;", "::Shop::Fine *owner;", "::Depot::Money *money;" })
        EXPECT_NE(fine.find(member), std::string::npos) << member << "\n" << fine;
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

// C++ takes no function that is static and virtual or const, no constructor that is virtual,
// static or const, no destructor that is static or const: its class fails naming the function
// and the two; each of them alone is written and compiles.
TEST_F(CodeGeneratorTest, AFunctionWithWhatCppTakesNotTogetherFailsItsClass)
{
    InstallProfiles(true);
    const MC::UMLPackage root = Make->Package(Project, "Root");
    // Powers of two, so that several traits can be joined with | and tested one by one with &.
    // "Static | Const" is 1 + 8 = 9, and 9 & Virtual gives 0.
    enum TTrait { Static = 1, Virtual = 2, Abstract = 4, Const = 8 };
    // Makes one operation with the given stereotype, none when the text is empty, and sets what
    // the bits ask for. Static is the classifier scope and abstract a property of the model;
    // virtual and const are tagged values of the Cpp profile.
    const auto function
        = [this](const MC::UMLClass& owner, const char* name, const char* stereotype, int traits) {
              const MC::UMLOperation made = Make->Operation(owner, name);
              if (*stereotype)
                  made.SetStereotype2("UMLStandard", stereotype);
              if (traits & Static)
                  made.SetOwnerScope(MORVANE::skClassifier);
              if (traits & Virtual)
                  made.SetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual", true);
              if (traits & Abstract)
                  made.SetIsAbstract(true);
              if (traits & Const)
                  made.SetTaggedValueAsBoolean("Cpp", "CppConst", "CppConst", true);
              return made;
          };
    // The table first pairs what C++ refuses and then gives the traits that may stand.
    // StaticAbstract is expected as "static virtual", because an abstract operation is written as
    // a pure virtual one; FineVirtual shows that virtual, abstract and const go together.
    const struct {
        const char* Class;
        const char* Stereotype;
        int Traits;
        const char* Apart; // nullptr when written
    } cases[] = {
        { "StaticVirtual", "", Static | Virtual, "static virtual" },
        { "StaticAbstract", "", Static | Abstract, "static virtual" },
        { "StaticConst", "", Static | Const, "static const" },
        { "VirtualMaker", "create", Virtual, "create virtual" },
        { "StaticMaker", "create", Static, "create static" },
        { "ConstMaker", "create", Const, "create const" },
        { "StaticEnd", "destroy", Static, "destroy static" },
        { "ConstEnd", "destroy", Const, "destroy const" },
        { "FineStatic", "", Static, nullptr },
        { "FineVirtual", "", Virtual | Abstract | Const, nullptr },
        { "FineMaker", "create", 0, nullptr },
        { "FineEnd", "destroy", Virtual, nullptr },
    };
    std::vector<MC::UMLModelElement> elements;
    std::vector<std::string> expectedResults, expectedLog;
    for (const auto& c : cases) {
        const MC::UMLClass owner = Make->Class(root, c.Class);
        // The operation is named "f" in every class. For a constructor or a destructor the name
        // does not reach the code, but the message still shows the operation as the model has it,
        // which ModelSignature gives.
        const MC::UMLOperation made = function(owner, "f", c.Stereotype, c.Traits);
        elements.push_back(owner);
        expectedResults.push_back(std::string(c.Class) + (c.Apart ? " failed" : " ok"));
        if (c.Apart)
            expectedLog.push_back(kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_CODE_GEN_ERROR,
                { c.Class,
                    kestrum::FormatMsg(kestrum::TKestrumMessage::ERR_MODIFIERS_TOGETHER,
                        { owner.GetPathname() + "::" + kit::ModelSignature(made), c.Apart }) }));
    }
    TempDir target;
    PCodeGenerator& generator = NewGenerator({}, target.Path());
    generator.SetRootPackage(root);
    EXPECT_EQ(GenerateReporting(generator, elements), expectedResults);
    ASSERT_GE(Logged.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(Logged.begin() + 1, Logged.end() - 1), expectedLog);
    // A refused class must leave no header, and an accepted one must have it, so a run that fails
    // or writes everything cannot pass.
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(target.Path() / (std::string(c.Class) + ".h")), c.Apart == nullptr) << c.Class;
    EXPECT_EQ(CompileErrors(target.Path()), "");
}

} // namespace
