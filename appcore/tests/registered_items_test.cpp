/*
 * Checks how registered frameworks and approaches become listed objects. The loading tests write
 * XML files into a temporary folder, add registry entries that point at them, call LoadFrameworks
 * or LoadApproaches, and then look at the listed items and often at the logged messages. Two tests
 * skip the registry and hand a framework file straight to the reader. Entries and files have to be
 * in place before the load call, since the lists are filled there.
 */
#include "appcore/project/approach.h"
#include "appcore/project/framework.h"
#include "appcore/project/framework_reader.h"
#include "appcore/tests/project_fixture.h"
#include "platform/files/paths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The body is put in unescaped after the header, so a caller passes a whole BODY element, or an
// empty string for a file without one. The display name gets " types" added so that a test can
// tell it from the name.
std::string FrameworkFile(const std::string& name, const std::string& body)
{
    return "<?xml version=\"1.0\"?><MORVANEFRAMEWORK><HEADER><NAME>" + name + "</NAME><DISPLAYNAME>" + name
        + " types</DISPLAYNAME></HEADER>" + body + "</MORVANEFRAMEWORK>";
}

// Uses one text for both names and has no XML declaration, so these files also show that a file
// without one is read.
std::string ApproachFile(const std::string& name)
{
    return "<MORVANEAPPROACH><HEADER><NAME>" + name + "</NAME><DISPLAYNAME>" + name
        + "</DISPLAYNAME></HEADER></MORVANEAPPROACH>";
}

// These are the names of the registry keys that hold the items; the tests that call Register spell
// out the same keys in full.
const char* const FrameworksList = "Frameworks";
const char* const ApproachesList = "Approaches";

using RegisteredItemsTest = ProjectTest;

// Empty entries are dropped: two PROFILE elements give one profile and three UNIT elements give
// two files. The unknown element OTHER does no harm.
TEST_F(RegisteredItemsTest, FrameworkFileGivesUnitsInItsFolderAndProfiles)
{
    const fs::path file = Dir.Write("fw/lib.xml",
        FrameworkFile("Lib",
            "<BODY><IMPORTPROFILES><PROFILE>UMLStandard</PROFILE><PROFILE></PROFILE></IMPORTPROFILES>"
            "<FRAMEWORKMODELS><UNIT>Core.mvu</UNIT><UNIT/><UNIT>sub\\Extra.mvu</UNIT></FRAMEWORKMODELS>"
            "<OTHER/></BODY>"));
    // The second argument is the folder that the unit names are resolved against, the last one the
    // file to read. The reader fills this object in place.
    PFramework framework("Key", (Dir.Path() / "fw").string(), "", file.string());
    ASSERT_TRUE(PFrameworkReader().ReadFrameworkFile(framework));
    EXPECT_EQ(framework.GetName(), "Lib");
    EXPECT_EQ(framework.GetDisplayName(), "Lib types");
    EXPECT_EQ(framework.GetProfileNames(), (std::vector<std::string> { "UMLStandard" }));
    // "\" separates folders as "/" does.
    EXPECT_EQ(framework.GetUnitFiles(),
        (std::vector<std::string> {
            (Dir.Path() / "fw/Core.mvu").string(), (Dir.Path() / "fw/sub/Extra.mvu").string() }));
}

// Both header names are required, and an empty file fails just as a malformed one does.
TEST_F(RegisteredItemsTest, FrameworkFilesThatAreRejected)
{
    const std::vector<std::pair<const char*, std::string>> files {
        { "wrong root",
            "<MORVANEAPPROACH><HEADER><NAME>A</NAME><DISPLAYNAME>A</DISPLAYNAME></HEADER></"
            "MORVANEAPPROACH>" },
        { "no name", "<MORVANEFRAMEWORK><HEADER><DISPLAYNAME>A</DISPLAYNAME></HEADER></MORVANEFRAMEWORK>" },
        { "no display name", "<MORVANEFRAMEWORK><HEADER><NAME>A</NAME></HEADER></MORVANEFRAMEWORK>" },
        { "malformed", "<MORVANEFRAMEWORK><HEADER>" },
        { "empty", "" },
    };
    // The same file is overwritten in each round, while the framework is new, so no result carries
    // over. The printed label tells which case failed.
    for (const auto& [what, text] : files) {
        const fs::path file = Dir.Write("bad.xml", text);
        PFramework framework("Key", Dir.Path().string(), "", file.string());
        EXPECT_FALSE(PFrameworkReader().ReadFrameworkFile(framework)) << what;
    }
}

// Registered as zeta, Alpha, Broken, Missing, but loaded as Alpha, Broken, Missing, zeta: the
// order comes from the key names, not from the calls.
TEST_F(RegisteredItemsTest, RegistrationsLoadInRegistryOrderAndLogEachOne)
{
    Dir.Write("fw/b.xml",
        FrameworkFile("Beta", "<BODY><IMPORTPROFILES><PROFILE>P</PROFILE></IMPORTPROFILES></BODY>"));
    Dir.Write("fw/a.xml", FrameworkFile("Alpha", ""));
    Dir.Write("fw/broken.xml", "<MORVANEFRAMEWORK>");
    RegisterItem(FrameworksList, "zeta", Dir.Path() / "fw", "b.xml");
    RegisterItem(FrameworksList, "Alpha", Dir.Path() / "fw", "a.xml");
    RegisterItem(FrameworksList, "Broken", Dir.Path() / "fw", "broken.xml");
    RegisterItem(FrameworksList, "Missing", Dir.Path() / "fw", "none.xml");
    // This entry has a folder but no file name. It is neither listed nor logged, whereas Missing
    // names a file that does not exist and is logged as a failure: five entries, four messages.
    Register(
        "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Frameworks\\NoFile", { { "Path", Dir.Path().string() } });
    Frameworks.LoadFrameworks();

    ASSERT_EQ(Frameworks.GetAvailableFrameworkCount(), 2);
    EXPECT_EQ(Frameworks.GetAvailableFrameworkAt(0)->GetName(), "Alpha");
    EXPECT_EQ(Frameworks.GetAvailableFrameworkAt(1)->GetName(), "Beta");
    EXPECT_EQ(Frameworks.GetAvailableFrameworkAt(1)->GetRegistryName(), "zeta");
    // The search goes by the name inside the file, not by the registry name zeta, and it minds
    // upper and lower case.
    EXPECT_EQ(Frameworks.FindFramework("Beta"), Frameworks.GetAvailableFrameworkAt(1));
    EXPECT_EQ(Frameworks.FindFramework("beta"), nullptr);
    EXPECT_THROW(Frameworks.GetAvailableFrameworkAt(2), EListError);
    // Without a FRAMEWORKMODELS list the framework is listed; it brings only its profiles.
    EXPECT_TRUE(Frameworks.GetAvailableFrameworkAt(1)->GetUnitFiles().empty());
    // The messages carry the registry name, so Beta appears here as zeta.
    EXPECT_EQ(Logs,
        (std::vector<std::string> { "프레임워크 \"Alpha\" 읽기를 완료했습니다.",
            "프레임워크 \"Broken\"을(를) 읽는데 실패했습니다.",
            "프레임워크 \"Missing\"을(를) 읽는데 실패했습니다.",
            "프레임워크 \"zeta\" 읽기를 완료했습니다." }));
}

TEST_F(RegisteredItemsTest, PathsOfARegistration)
{
    Dir.Write("ap/a.xml", ApproachFile("A"));
    Dir.Write("ap/b.xml", ApproachFile("B"));
    RegisterItem(ApproachesList, "A", Dir.Path() / "ap", "a.xml");
    // Registered value by value because this entry also needs an icon.
    Register("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Approaches\\B",
        { { "Path", (Dir.Path() / "ap").string() }, { "FileName", "b.xml" },
            { "IconFileName", "icons\\b.ico" } });
    Approaches.LoadApproaches();
    ASSERT_EQ(Approaches.GetAvailableApproachCount(), 2);
    const PApproach& a = *Approaches.GetAvailableApproachAt(0);
    EXPECT_EQ(a.GetPath(), (Dir.Path() / "ap").string());
    EXPECT_EQ(a.GetFileName(), (Dir.Path() / "ap/a.xml").string());
    // No icon registered: the folder with a separator.
    EXPECT_EQ(a.GetIconFileName(), (Dir.Path() / "ap/").string());
    EXPECT_EQ(
        Approaches.GetAvailableApproachAt(1)->GetIconFileName(), (Dir.Path() / "ap/icons/b.ico").string());
}

TEST_F(RegisteredItemsTest, SameNameTwiceListsBothAndFindsTheFirst)
{
    Dir.Write("one/a.xml", ApproachFile("Same"));
    Dir.Write("two/a.xml", ApproachFile("Same"));
    RegisterItem(ApproachesList, "One", Dir.Path() / "one", "a.xml");
    RegisterItem(ApproachesList, "Two", Dir.Path() / "two", "a.xml");
    Approaches.LoadApproaches();
    ASSERT_EQ(Approaches.GetAvailableApproachCount(), 2);
    EXPECT_EQ(Approaches.FindApproach("Same")->GetRegistryName(), "One");
}

TEST_F(RegisteredItemsTest, AValueOfTheWrongTypeFailsThatItemOnly)
{
    Dir.Write("ap/a.xml", ApproachFile("A"));
    RegisterItem(ApproachesList, "A", Dir.Path() / "ap", "a.xml");
    // The values are written in registry file syntax here, which lets Path be a number where text
    // is expected; FileName therefore carries its own quotes.
    Register("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Approaches\\Bad",
        { { "Path", "dword:0000002a" }, { "FileName", "\"a.xml\"" } }, true);
    Approaches.LoadApproaches();
    EXPECT_EQ(Approaches.GetAvailableApproachCount(), 1);
    EXPECT_EQ(Logs,
        (std::vector<std::string> {
            "접근법 \"A\" 읽기를 완료했습니다.", "접근법 \"Bad\"을(를) 읽는데 실패했습니다." }));
}

TEST_F(RegisteredItemsTest, ARelativeFolderIsTakenBesideTheProgram)
{
    Dir.Write("program/approaches/a.xml", ApproachFile("A"));
    SetProgramDir(Dir.Path() / "program");
    RegisterItem(ApproachesList, "A", "approaches", "a.xml");
    Approaches.LoadApproaches();
    // Reset before the first ASSERT, because a failed one leaves the test at once and the folder
    // would stay set.
    SetProgramDir({});
    ASSERT_EQ(Approaches.GetAvailableApproachCount(), 1);
    EXPECT_EQ(Approaches.GetAvailableApproachAt(0)->GetPath(), (Dir.Path() / "program/approaches").string());
}

// Absent keys count as empty lists, not as errors.
TEST_F(RegisteredItemsTest, NoKeyNoItemsNoLog)
{
    Approaches.LoadApproaches();
    Frameworks.LoadFrameworks();
    EXPECT_EQ(Approaches.GetAvailableApproachCount(), 0);
    EXPECT_EQ(Frameworks.GetAvailableFrameworkCount(), 0);
    EXPECT_TRUE(Logs.empty());
}

} // namespace
