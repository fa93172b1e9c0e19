/*
 * Runs the path helpers over tables of input and expected text, with the tests that need real
 * folders sharing a fixture. The fixture writes a small tree of mixed-case names into a temporary
 * folder, and its tests ask for those names in another case or with backslashes. The remaining
 * tests compare text alone and need no such tree. The loops add the input or the row number to a
 * failed check, so the message tells which row broke.
 */
#include "platform/files/paths.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

class FilesPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FDir.Write("NLS/Strs.lng", "x");
        FDir.Write("Data/Sub/File.TXT", "x");
        // These two names differ only in case, so the tree needs a case-sensitive file system.
        // Elsewhere the second write would land on the first file, and the "dup" rows would have
        // nothing to choose between.
        FDir.Write("dup/a.txt", "x");
        FDir.Write("dup/A.txt", "x");
        FDir.Write("Profiles/UML Standard/Std.prf", "x");
    }

    TempDir FDir;
};

} // namespace

TEST_F(FilesPathsTest, ResolveTable)
{
    struct Case {
        const char* text;
        const char* expected; // relative to the temporary folder
    };
    const Case cases[] = {
        { "NLS\\STRS.LNG", "NLS/Strs.lng" },
        { "nls/strs.lng", "NLS/Strs.lng" },
        { "NLS\\Strs.lng", "NLS/Strs.lng" },
        { "data\\SUB\\file.txt", "Data/Sub/File.TXT" },
        { "Data\\\\Sub\\.\\FILE.txt", "Data/Sub/File.TXT" },
        { "profiles\\uml standard\\STD.PRF", "Profiles/UML Standard/Std.prf" },
        { "dup\\a.txt", "dup/a.txt" }, // an exact match wins
        { "dup\\A.TXT", "dup/A.txt" }, // else the first in byte order
        { "NLS\\new.lng", "NLS/new.lng" }, // missing file: the folder is still found
        { "nothing\\Here.txt", "nothing/Here.txt" },
        { "data\\missing\\sub\\file.txt", "Data/missing/sub/file.txt" },
        { "NLS\\..\\data", "NLS/../Data" },
        { "NLS\\", "NLS" },
        { "", "" },
    };
    for (const Case& c : cases) {
        // Joining an empty path would append a separator, and std::filesystem holds "dir/" and
        // "dir" to be different paths, so the empty row compares with the folder itself.
        const fs::path expected = c.expected[0] ? FDir.Path() / c.expected : FDir.Path();
        EXPECT_EQ(ResolvePath(FDir.Path(), c.text), expected) << c.text;
    }
}

TEST_F(FilesPathsTest, AbsoluteTextIgnoresBase)
{
    // The folder part keeps its real case and slashes while the tail has neither. As the base does
    // not exist, the right answer can come only from the text.
    const std::string text = FDir.Path().string() + "\\nls\\STRS.lng";
    EXPECT_EQ(ResolvePath("/nonexistent", text), FDir.Path() / "NLS/Strs.lng");
}

TEST_F(FilesPathsTest, ProgramDirOverrides)
{
    // Taken before an override is in place, because the last check expects this same folder once
    // both overrides are gone.
    const fs::path own = ProgramDir();
    EXPECT_TRUE(fs::exists(own / "morvane_files_tests")) << own;

    setenv("MORVANE_PROGRAM_DIR", "/opt/elsewhere", 1);
    EXPECT_EQ(ProgramDir(), fs::path("/opt/elsewhere"));
    // A folder set by call outranks the environment variable, and an empty path withdraws it,
    // which lets the variable show through again. Both are process-wide, so they must be undone
    // before the test ends. The checks are EXPECT, not ASSERT, so a failed one still reaches that
    // cleanup.
    SetProgramDir(FDir.Path());
    EXPECT_EQ(ProgramDir(), FDir.Path());
    EXPECT_EQ(ResolveProgramFile("nls\\strs.LNG"), FDir.Path() / "NLS/Strs.lng");
    SetProgramDir({});
    EXPECT_EQ(ProgramDir(), fs::path("/opt/elsewhere"));
    unsetenv("MORVANE_PROGRAM_DIR");
    EXPECT_EQ(ProgramDir(), own);
}

TEST(FilesPaths, NativeSeparators)
{
    EXPECT_EQ(ToNativeSeparators("NLS\\STRS.LNG"), "NLS/STRS.LNG");
    // Separators are swapped one for one: the two backslashes become two slashes and are not
    // merged, unlike in ResolvePath.
    EXPECT_EQ(ToNativeSeparators("a/b\\\\c"), "a/b//c");
}

TEST(FilesPaths, RelativePathTable)
{
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    // Dot parts are folded first, so "/p/proj/./units/../a.mvu" gives "a.mvu", and a slash ending
    // the base changes nothing. When one side is absolute and the other relative, the path comes
    // back as it was.
    const Case cases[] = {
        { "/p/proj/units/a.mvu", "/p/proj", "units/a.mvu" },
        { "/p/proj/./units/../a.mvu", "/p/proj/", "a.mvu" },
        { "/p/other/a.mvu", "/p/proj", "../other/a.mvu" },
        { "units/a.mvu", "/p/proj", "units/a.mvu" },
        { "/p/a.mvu", "relative/base", "/p/a.mvu" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativePath(c.path, c.base), fs::path(c.expected)) << c.path;
}

TEST(FilesPaths, FileNamePartsTable)
{
    struct Case {
        const char* text;
        const char* name;
        const char* dir;
        const char* ext;
        const char* changed; // extension changed to ".bak"
    };
    // Both separators count, and the extension starts at the last dot of the last name: "c.tar.gz"
    // has ".gz", while "dir.d/file" has none. A lone final dot is itself an extension, so "file."
    // becomes "file.bak" and not "file..bak".
    const Case cases[] = {
        { "NLS\\STRS.LNG", "STRS.LNG", "NLS", ".LNG", "NLS\\STRS.bak" },
        { "/a/b/c.tar.gz", "c.tar.gz", "/a/b", ".gz", "/a/b/c.tar.bak" },
        { "file", "file", "", "", "file.bak" },
        { "dir.d/file", "file", "dir.d", "", "dir.d/file.bak" },
        { "/file.txt", "file.txt", "/", ".txt", "/file.bak" },
        { "a//b", "b", "a//", "", "a//b.bak" },
        { "file.", "file.", "", ".", "file.bak" },
        { "dir\\", "", "dir", "", "dir\\.bak" },
        { "", "", "", "", ".bak" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileName(c.text), c.name) << c.text;
        EXPECT_EQ(ExtractFileDir(c.text), c.dir) << c.text;
        EXPECT_EQ(ExtractFileExt(c.text), c.ext) << c.text;
        EXPECT_EQ(ChangeFileExt(c.text, ".bak"), c.changed) << c.text;
    }
}

// A character below U+0020 or U+007F makes no name a user gives: a NUL cuts the name the
// system sees, and the others come only from a script or a damaged list.
TEST(FilesPaths, PlainFileNamesTable)
{
    struct Case {
        // A std::string and not a char pointer, so that a row can hold a NUL. That row passes its
        // length, 6, for x, the NUL and the four characters of ".mvj".
        std::string Name;
        bool Plain;
    };
    const Case cases[] = {
        { "/home/u/Model.mvj", true },
        { "이름 있는 모델.mvj", true },
        { "a b~c.mvj", true },
        { "", true },
        { std::string("x\0.mvj", 6), false },
        { "x\t.mvj", false },
        { "x\n.mvj", false },
        { "x\r.mvj", false },
        { "x\x1F.mvj", false },
        { "x\x7F.mvj", false },
        { "folder\x01/x.mvj", false },
    };
    // Reports the row number, since the names under test may hold characters that do not print.
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFileName(c.Name), c.Plain) << "case " << (&c - cases);
}
