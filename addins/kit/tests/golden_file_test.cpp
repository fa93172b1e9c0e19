/*
 * Checks text comparison against a stored golden file, and the running of outside tools, through
 * their visible results. Each comparison returns a flag and a message, and the tests look for
 * fragments of that message instead of its full wording. Files go into a temporary folder of the
 * test's own, so nothing in the source tree is read or changed.
 */
#include "addins/kit/testing/golden_file.h"

#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GoldenFileTest, LineEndsDoNotMatterButTextDoes)
{
    TempDir dir;
    const auto golden = dir.Write("a.h", "class A\n{\n};\n");
    EXPECT_TRUE(kit::CompareWithGolden("class A\r\n{\r\n};\r\n", golden).Matches);

    const kit::TGoldenComparison changed
        = kit::CompareWithGolden("class A\r\n{\r\n  int x;\r\n};\r\n", golden);
    EXPECT_FALSE(changed.Matches);
    EXPECT_NE(changed.Message.find("a.h:3: expected \"};\", generated \"  int x;\""), std::string::npos)
        << changed.Message;

    // Generated text that stops early is a difference too, reported at the first golden line left
    // over.
    const kit::TGoldenComparison shorter = kit::CompareWithGolden("class A\n{\n", golden);
    EXPECT_NE(shorter.Message.find(":3: expected \"};\", generated the end"), std::string::npos)
        << shorter.Message;

    const kit::TGoldenComparison missing = kit::CompareWithGolden("x", dir.Path() / "none.h");
    EXPECT_FALSE(missing.Matches);
    EXPECT_NE(missing.Message.find("none.h"), std::string::npos);
}

TEST(GoldenFileTest, AnUpdateRunTakesTheGeneratedTextOver)
{
    TempDir dir;
    // Neither the folder "sub" nor the file exists yet, so the update run has to make both.
    const auto golden = dir.Path() / "sub" / "b.h";
    ::setenv("MORVANE_UPDATE_GOLDEN", "1", 1);
    const kit::TGoldenComparison taken = kit::CompareWithGolden("x\r\ny\r\n", golden);
    ::unsetenv("MORVANE_UPDATE_GOLDEN");
    EXPECT_TRUE(taken.Matches);
    // The bytes are read back raw: the stored text has bare line feeds although CRLF was given.
    EXPECT_EQ(ReadFileBytes(golden), "x\ny\n");
}

TEST(GoldenFileTest, ToolsRunWithoutAShellAndReportTheirOutput)
{
    TempDir dir;
    const kit::TToolRun echo = kit::RunTool({ "echo", "a;b", "$HOME" }, dir.Path());
    EXPECT_TRUE(echo.Started);
    EXPECT_EQ(echo.ExitCode, 0);
    // No shell: ";" and "$HOME" reach the program as they are.
    EXPECT_EQ(echo.Output, "a;b $HOME\n");

    const kit::TToolRun where = kit::RunTool({ "pwd" }, dir.Path());
    // The temporary folder may be reached through a symbolic link, so the expected path is
    // resolved before it is compared.
    EXPECT_EQ(where.Output, std::filesystem::canonical(dir.Path()).string() + "\n");

    // A program that runs and fails still counts as started; only one that cannot be found does
    // not.
    const kit::TToolRun failing = kit::RunTool({ "false" });
    EXPECT_TRUE(failing.Started);
    EXPECT_EQ(failing.ExitCode, 1);

    const kit::TToolRun missing = kit::RunTool({ "morvane-no-such-tool" });
    EXPECT_FALSE(missing.Started);
    EXPECT_TRUE(kit::ToolOnPath("echo"));
    EXPECT_FALSE(kit::ToolOnPath("morvane-no-such-tool"));
}

} // namespace
