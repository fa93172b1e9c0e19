// The run of the Java code generator: files and folders, refusals, the header, package and
// import lines, tags and failures.
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/code_generator_fixture.h"

#include "addins/kit/testing/edited_project.h"
#include "addins/kit/text/file_frame.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace MC = MORVANE::Client;
using wendrel::TWendrelMessage;

using CodeGeneratorRunTest = CodeGeneratorTest;

// Uses a generator of its own, as the one in the fixture already has its references. This one gets
// the application and the target folder but no base package, and that single gap must be enough to
// refuse the run.
TEST_F(CodeGeneratorRunTest, WithoutItsReferencesTheRunRefusesToStart)
{
    wendrel::PCodeGenerator bare;
    std::vector<std::string> logged;
    bare.OnLog = [&](const std::string& text) { logged.push_back(text); };
    bare.SetApplication(App);
    bare.SetTargetDirectory(Target.Path().string());
    EXPECT_FALSE(bare.IsInitialized());
    try {
        bare.Generate();
        // Reached when Generate returns normally; without it the test would pass although nothing
        // was thrown.
        ADD_FAILURE() << "ran without a base package";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Code generator is not initialized");
    }
    // The refusal comes before the begin message, so the log stays empty.
    EXPECT_TRUE(logged.empty());
    // The fixture's TearDown releases just its own generator, so this one lets go of the
    // application here.
    bare.SetApplication({});
}

// A run logs one line at its start and one at its end. Other tests build on this: a log of three
// lines holds exactly one message of interest, at index 1.
TEST_F(CodeGeneratorRunTest, AnEmptyListLogsTheBeginAndTheEndOnly)
{
    EXPECT_EQ(Generate({}),
        (std::vector<std::string> { FormatMsg(TWendrelMessage::MSG_CODE_GEN_BEGIN, { 0 }),
            Msg(TWendrelMessage::MSG_CODE_GEN_FINISH) }));
    EXPECT_TRUE(std::filesystem::is_empty(Target.Path()));
}

TEST_F(CodeGeneratorRunTest, ElementsAreAddedOnceInOrder)
{
    const MC::UMLClass a = Class(Model, "A");
    const MC::UMLClass b = Class(Model, "B");
    Generator.AddElement(b);
    Generator.AddElement(a);
    // The second b is ignored and b keeps its first place, so three calls leave the list B, A.
    // Index 2 is then past the end and throws.
    Generator.AddElement(b);
    ASSERT_EQ(Generator.GetElementCount(), 2);
    EXPECT_EQ(Generator.GetElement(0).GetName(), "B");
    EXPECT_EQ(Generator.GetElement(1).GetName(), "A");
    EXPECT_THROW(Generator.GetElement(2), EListError);
}

TEST_F(CodeGeneratorRunTest, PackagesBecomeFoldersAndPackageLines)
{
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLPackage deep = Package(util, "deep");
    const MC::UMLClass list = Class(util, "List");
    const MC::UMLClass node = Class(deep, "Node");
    const MC::UMLClass top = Class(Model, "Top");
    Generate({ list, node, top });
    EXPECT_EQ(
        Events, (std::vector<std::string> { "+List", "ok List", "+Node", "ok Node", "+Top", "ok Top" }));
    EXPECT_EQ(Generator.FilePath(list), Target.Path() / "util" / "List.java");
    EXPECT_EQ(Lines("util/List.java"),
        (std::vector<std::string> { "package util;", "", "public class List {", "}" }));
    // The package line joins the names of the nested packages with dots, just as the folders are
    // joined in the path.
    EXPECT_EQ(Lines("util/deep/Node.java").front(), "package util.deep;");
    // Directly in the base package: no package line, the class head comes first.
    EXPECT_EQ(Lines("Top.java"), (std::vector<std::string> { "public class Top {", "}" }));
}

TEST_F(CodeGeneratorRunTest, PathsAndJavaNamesFollowTheOwnersFromTheBasePackage)
{
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLClass list = Class(util, "List");
    const MC::UMLModel other = Factory.CreateModel(Project);
    other.SetName("Other");
    const MC::UMLClass outside = Class(Package(other, "lib"), "Foo");
    // Inside the base package the path starts with "::" and leaves out the name of the base
    // itself, which is why the base answers an empty path. A path without the leading "::", as for
    // Other below, marks an element outside.
    EXPECT_EQ(Generator.RelativePath(list), "::util::List");
    EXPECT_EQ(Generator.RelativePath(Model), "");
    // Outside the base package: the names from below the project.
    EXPECT_EQ(Generator.RelativePath(outside), "Other::lib::Foo");
    EXPECT_EQ(Generator.PackageFolders(list), std::vector<std::string> { "util" });
    // An element outside the base package gets no list at all, which is different from an empty
    // list of folders.
    EXPECT_EQ(Generator.PackageFolders(outside), std::nullopt);
    struct Case {
        const char* Path;
        const char* Name;
    };
    // A leading "::" in front of a name is dropped and the other separators turn into dots:
    // "::util::List" gives "util.List". A separator standing alone is the exception and gives a
    // single dot.
    for (const Case& c : { Case { "::util::List", "util.List" }, Case { "", "" }, Case { "::", "." },
             Case { "List", "List" }, Case { "a::b", "a.b" } })
        EXPECT_EQ(wendrel::PCodeGenerator::JavaName(c.Path), c.Name) << c.Path;
    EXPECT_TRUE(wendrel::PCodeGenerator::EnclosingPackage(list).IsSameObject(util));
    const MC::UMLClass inner = Class(list, "Inner");
    // Inner is owned by the class List, so the search has to climb past the class to reach the
    // package util.
    EXPECT_TRUE(wendrel::PCodeGenerator::EnclosingPackage(inner).IsSameObject(util));
}

// A name of three blanks counts as no name. The events still carry the raw name, hence the run of
// blanks after "+" and "failed" in the expected texts.
TEST_F(CodeGeneratorRunTest, ABlankNameIsRefusedAndTheRunGoesOn)
{
    const MC::UMLClass blank = Class(Model, "   ");
    const MC::UMLClass next = Class(Model, "Next");
    const std::vector<std::string> log = Generate({ blank, next });
    EXPECT_EQ(Events, (std::vector<std::string> { "+   ", "failed    ", "+Next", "ok Next" }));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], FormatMsg(TWendrelMessage::MSG_CODE_GEN_NONAME, { "UMLClass", blank.GetPathname() }));
    EXPECT_FALSE(File("Next.java").empty());
}

// The class itself has a name, but the package above it has none. The message therefore differs
// from the one for a blank element, though it still names the class, and no folder or file is left
// behind.
TEST_F(CodeGeneratorRunTest, APackageWithoutNameOnTheWayRefusesTheElement)
{
    const MC::UMLPackage unnamed = Package(Model, "");
    const MC::UMLClass inside = Class(unnamed, "Inside");
    const std::vector<std::string> log = Generate({ inside });
    EXPECT_EQ(Events.back(), "failed Inside");
    EXPECT_EQ(log[1],
        FormatMsg(TWendrelMessage::MSG_CODE_GEN_NAMESPACE_NONAME, { "UMLClass", inside.GetPathname() }));
    EXPECT_TRUE(std::filesystem::is_empty(Target.Path()));
}

// Tries names that would mean something else to the file system, once as a package and once as a
// class: dots, separators of both kinds and control characters. Each must end in a failed event,
// one message and an empty target folder.
TEST_F(CodeGeneratorRunTest, NamesThatAreNoFileNamesNeverLeaveTheTargetFolder)
{
    struct Case {
        std::string Folder; // empty: the class lies in the base package
        // Two of the cases hold a NUL, so they are built with an explicit length; a plain literal
        // would end at the NUL. For ".bashrc" that is 7 characters, the NUL and the A, which makes
        // 9.
        std::string Name;
        // The path name as the message shows it.
        std::string Shown;
    };
    // NUL would cut the name where the system reads it.
    const Case cases[] = {
        { "..", "Evil", "" },
        { ".", "Dot", "" },
        { "a/b", "Slash", "" },
        { "a\\b", "Backslash", "" },
        { "", "../Escape", "" },
        { "", "..", "" },
        { "", ".", "" },
        { "", "x\\y", "" },
        { "", std::string(".bashrc\0A", 9), "::Base8::.bashrc\\x00A" },
        { "", "tab\tA", "::Base9::tab\\x09A" },
        { std::string("n\0ul", 4), "Fine", "::Base10::n\\x00ul::Fine" },
    };
    // The place where a file would land if a ".." were followed: the folder ".." with the class
    // Evil, or the class "../Escape", leads one level above the target folder.
    const std::filesystem::path outside = Target.Path().parent_path();
    int index = 0;
    for (const Case& c : cases) {
        // A base package of its own for each case: names like ".." must not meet each other.
        const MC::UMLModel base = Factory.CreateModel(Project);
        // The number in the name is the position of the case, counted from 0, and the Shown texts
        // contain it. Putting a new case in front of the last three means changing Base8, Base9
        // and Base10 there.
        base.SetName("Base" + std::to_string(index++));
        Generator.SetRootPackage(base);
        // A package and a model are different types, so both branches are converted to the
        // namespace type that they share.
        const MC::UMLClass element = Class(
            !c.Folder.empty() ? MC::UMLNamespace(Package(base, c.Folder)) : MC::UMLNamespace(base), c.Name);
        const std::vector<std::string> log = Generate({ element });
        EXPECT_EQ(Events.back(), "failed " + c.Name) << c.Name;
        ASSERT_EQ(log.size(), 3u) << c.Name;
        // An empty Shown means that the message carries the path name unchanged. The cases with
        // control characters spell out the escaped form instead, such as \x09 for the tab.
        EXPECT_EQ(log[1],
            FormatMsg(TWendrelMessage::MSG_CODE_GEN_INVALID_PATH_NAME,
                { "UMLClass", c.Shown.empty() ? element.GetPathname() : c.Shown }));
        EXPECT_TRUE(std::filesystem::is_empty(Target.Path())) << c.Name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "Evil.java"));
    EXPECT_FALSE(std::filesystem::exists(outside / "Escape.java"));
}

// Other is a sibling of the base package, so no folder below the target can be worked out for its
// class. The refusal uses the same message as an invalid name.
TEST_F(CodeGeneratorRunTest, AnElementOutsideTheBasePackageIsRefused)
{
    const MC::UMLModel other = Factory.CreateModel(Project);
    other.SetName("Other");
    const MC::UMLClass outside = Class(other, "Outside");
    const std::vector<std::string> log = Generate({ outside });
    EXPECT_EQ(Events.back(), "failed Outside");
    EXPECT_EQ(log[1],
        FormatMsg(TWendrelMessage::MSG_CODE_GEN_INVALID_PATH_NAME, { "UMLClass", outside.GetPathname() }));
}

TEST_F(CodeGeneratorRunTest, HeaderStampsAreReplacedOnceAndTheDoubledAtProtectsTheLetter)
{
    // The title contains a stamp itself. In the expected header it still reads "Shop @e", which
    // shows that a text put in for a stamp is not searched for stamps again.
    Project.SetTitle("Shop @e");
    Project.SetCompany("Tulvo");
    Project.SetAuthor("Kim");
    Project.SetCopyright("(c) 2026");
    const MC::UMLClass account = Class(Package(Model, "bank"), "Account");
    Generator.SetHeaderComment("// @e (@@e) @d\r\n// @p|@c|@a|@r\r\n// @f\r\n");
    const std::string text = TextOf(account);
    // @f gives the full path of the file, including the target folder, so the expected text is
    // built from the same parts.
    const std::string path = (Target.Path() / "bank" / "Account.java").string();
    EXPECT_EQ(Lines("bank/Account.java"),
        (std::vector<std::string> { "// Account (@e) " + kit::TodayShortDate(),
            "// Shop @e|Tulvo|Kim|(c) 2026", "// " + path, "", "package bank;", "", "public class Account {",
            "}" }))
        << text;
}

TEST_F(CodeGeneratorRunTest, TheFileLayoutOfATwoLineHeaderAndAPackage)
{
    // As the wizard hands the template over: every line followed by CR LF. One empty line
    // stands between the sections, however many the parts above would give.
    Generator.SetHeaderComment("A\r\nB\r\n");
    const MC::UMLClass type = Class(Package(Model, "p"), "T");
    // Called for the file it writes; the text it returns is not needed, as Lines reads the file
    // again.
    TextOf(type);
    EXPECT_EQ(Lines("p/T.java"),
        (std::vector<std::string> { "A", "B", "", "package p;", "", "public class T {", "}" }));
    // A template with line feeds only still gives CR LF after every line.
    Generator.SetHeaderComment("A\nB");
    TextOf(type);
    // Lines splits at CR LF alone. Had the bare line feed of the template been kept, "A\nB" would
    // be a single entry and index 1 would not be "B".
    EXPECT_EQ(Lines("p/T.java").at(1), "B");
}

// The import of the package app leads, followed by those of Main in the order they were made.
// Duplicates are kept: util.* appears twice, once from each owner.
TEST_F(CodeGeneratorRunTest, ImportsOfThePackageComeBeforeThoseOfTheElement)
{
    const MC::UMLPackage app = Package(Model, "app");
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLClass list = Class(util, "List");
    const MC::UMLClass main = Class(app, "Main");
    Import(app, util);
    Import(main, list);
    Import(main, util);
    // The base package itself has no Java name: logged, left out, the file still written.
    Import(main, Model);
    const std::vector<std::string> log = Generate({ main });
    EXPECT_EQ(Lines("app/Main.java"),
        (std::vector<std::string> { "package app;", "", "import util.*;", "import util.List;",
            "import util.*;", "", "public class Main {", "}" }));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(
        log[1], FormatMsg(TWendrelMessage::MSG_CODE_GEN_IMPORT_NONAME, { "UMLModel", Model.GetPathname() }));
    EXPECT_EQ(Events.back(), "ok Main");
}

TEST_F(CodeGeneratorRunTest, ASelectedNestedClassHasAFileInTheFolderOfItsOuterClass)
{
    const MC::UMLPackage util = Package(Model, "util");
    const MC::UMLClass outer = Class(util, "Outer");
    const MC::UMLClass inner = Class(outer, "Inner");
    // Selecting Inner adds a file and takes nothing away from Outer, whose own file still contains
    // the nested class.
    Generate({ outer, inner });
    EXPECT_EQ(Lines("util/Outer/Inner.java"), (std::vector<std::string> { "public class Inner {", "}" }));
    EXPECT_EQ(Lines("util/Outer.java"),
        (std::vector<std::string> {
            "package util;", "", "public class Outer {", "", "    public class Inner {", "    }", "}" }));
}

TEST_F(CodeGeneratorRunTest, TwoClassesOfOneFileAreNotWrittenOverEachOther)
{
    // The program keeps the names in one package apart; a project file may still hold two alike.
    Class(Package(Model, "util"), "Twin");
    // The attribute marks the second twin, so the end of the test can tell whose text is in the
    // file.
    Factory.CreateAttribute(Class(Package(Model, "util2"), "Twin")).SetName("onlyInTheSecond");
    TempDir saved;
    // The two packages are created under different names and made equal in the saved project by a
    // replacement in its text. The project is then opened again with two packages called util,
    // each with a class Twin.
    ReopenEdited(App, saved.Path() / "twins.mdj", ">util2<", ">util<");
    const MC::UMLModel model = App.GetProjectManager().GetProject().FindByName("Model").As<MC::UMLModel>();
    ASSERT_TRUE(model);
    std::vector<MC::UMLModelElement> twins;
    for (const MC::UMLModelElement& package : model.OwnedElements())
        for (const MC::UMLModelElement& twin : package.As<MC::UMLNamespace>().OwnedElements())
            twins.push_back(twin);
    ASSERT_EQ(twins.size(), 2u);
    // Equal path names confirm that the edit took effect; otherwise the two would be written to
    // different folders and nothing would clash.
    ASSERT_EQ(twins[0].GetPathname(), twins[1].GetPathname());
    // The base package set by the fixture comes from the project before it was reopened, so the
    // generator is pointed at the model found in the new one.
    Generator.SetRootPackage(model);
    const std::vector<std::string> log = Generate(twins);
    EXPECT_EQ(Events, (std::vector<std::string> { "+Twin", "ok Twin", "+Twin", "failed Twin" }));
    ASSERT_EQ(log.size(), 3u);
    const std::filesystem::path path = Target.Path() / "util" / "Twin.java";
    // The message is nested: the outer text names the element that failed, the inner one the file
    // and the path name of the element that already has it.
    EXPECT_EQ(log[1],
        FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
            { "Twin",
                FormatMsg(
                    TWendrelMessage::ERR_FILE_NAME_CLASH, { path.string(), twins[0].GetPathname() }) }));
    // The first twin has no attribute, so the missing name proves that its file was left as it
    // was.
    EXPECT_EQ(File("util/Twin.java").find("onlyInTheSecond"), std::string::npos);
}

TEST_F(CodeGeneratorRunTest, AFolderThatCannotBeMadeFailsTheElementOnly)
{
    // A file where the package's folder would go.
    WriteFileAtomic(Target.Path() / "blocked", "x");
    const MC::UMLClass blocked = Class(Package(Model, "blocked"), "B");
    const MC::UMLClass fine = Class(Model, "Fine");
    const std::vector<std::string> log = Generate({ blocked, fine });
    EXPECT_EQ(Events, (std::vector<std::string> { "+B", "failed B", "+Fine", "ok Fine" }));
    // The folder and why it cannot be made.
    const std::string folder = (Target.Path() / "blocked").string();
    // Three messages are nested here, from the outside in: the element failed, its folder could
    // not be made, and a file stands in the folder's place.
    EXPECT_EQ(log[1],
        FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR,
            { "B",
                FormatMsg(TWendrelMessage::ERR_CANNOT_CREATE_DIRECTORY,
                    { folder, FormatMsg(TWendrelMessage::ERR_FILE_IN_PLACE_OF_FOLDER, { folder }) }) }));
    EXPECT_FALSE(File("Fine.java").empty());
}

TEST_F(CodeGeneratorRunTest, AFailedWriteKeepsTheFileThatWasThere)
{
    // Permission bits do not hold the superuser back, so the write would succeed and the test
    // would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const MC::UMLClass kept = Class(Model, "Kept");
    Attribute(kept, "value", "int");
    WriteFileAtomic(Target.Path() / "Kept.java", "old");
    // Mode 0500 takes away the right to create, rename or delete entries in the folder. The file
    // Kept.java itself keeps its own permissions and stays readable.
    ASSERT_EQ(chmod(Target.Path().c_str(), 0500), 0);
    Generate({ kept });
    // The rights are given back before the checks, so that the temporary folder can be removed
    // whatever they find.
    chmod(Target.Path().c_str(), 0700);
    EXPECT_EQ(Events.back(), "failed Kept");
    EXPECT_EQ(File("Kept.java"), "old");
}

TEST_F(CodeGeneratorRunTest, FilesAreUtf8WithCrLfAfterEveryLine)
{
    const MC::UMLClass type = Class(Model, "Doc");
    type.SetDocumentation("한글 설명\n둘째 줄");
    Generator.SetCreateJavaDoc(true);
    TextOf(type);
    // Compares the whole file at once, so the encoding and the line ends are both checked. The
    // line feed in the documentation becomes a new comment line with its own star and a CR LF.
    EXPECT_EQ(File("Doc.java"), "/**\r\n * 한글 설명\r\n * 둘째 줄\r\n**/\r\npublic class Doc {\r\n}\r\n");
}

// The fixture does not include the Java profile by itself. A log of two lines, the begin and the
// end, means that reading the absent tags added no message.
TEST_F(CodeGeneratorRunTest, TagsReadAsTheirDefaultsSilentlyWithoutTheProfile)
{
    const MC::UMLClass type = Class(Model, "Plain");
    Attribute(type, "x", "int");
    const std::vector<std::string> log = Generate({ type });
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(
        Lines("Plain.java"), (std::vector<std::string> { "public class Plain {", "    public int x;", "}" }));
}

TEST_F(CodeGeneratorRunTest, AnUnreadableTagIsLoggedWhileTheProfileIsIncluded)
{
    IncludeJavaProfile();
    const MC::UMLClass type = Class(Model, "Odd");
    const MC::UMLAttribute field = Attribute(type, "x", "int");
    // The tag is read as a number, and "many" is none. The run reports it once and carries on as
    // if there were no dimensions, so the field comes out as a plain int.
    field.SetTaggedValueAsString("Java", "JavaDimensions", "JavaDimensions", "many");
    const std::vector<std::string> log = Generate({ type });
    EXPECT_EQ(Events.back(), "ok Odd");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], FormatMsg(TWendrelMessage::ERR_CANNOT_READ_TAG_VALUE, { "Java", "JavaDimensions" }));
    EXPECT_EQ(LineWith(File("Odd.java"), " x;"), "    public int x;");
}

} // namespace
