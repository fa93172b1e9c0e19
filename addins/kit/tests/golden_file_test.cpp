#include "addins/kit/text/golden_file.h"

#include "platform/files/file_io.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GoldenFileTest, LineEndsDoNotMatterButTextDoes)
{
    TempDir dir;
    const auto golden = dir.Write("a.h", "class A\n{\n};\n");
    EXPECT_TRUE(Kit::CompareWithGolden("class A\r\n{\r\n};\r\n", golden).Matches);

    const Kit::TGoldenComparison changed
        = Kit::CompareWithGolden("class A\r\n{\r\n  int x;\r\n};\r\n", golden);
    EXPECT_FALSE(changed.Matches);
    EXPECT_NE(changed.Message.find("a.h:3: expected \"};\", generated \"  int x;\""), std::string::npos)
        << changed.Message;

    const Kit::TGoldenComparison shorter = Kit::CompareWithGolden("class A\n{\n", golden);
    EXPECT_NE(shorter.Message.find(":3: expected \"};\", generated the end"), std::string::npos)
        << shorter.Message;

    const Kit::TGoldenComparison missing = Kit::CompareWithGolden("x", dir.Path() / "none.h");
    EXPECT_FALSE(missing.Matches);
    EXPECT_NE(missing.Message.find("none.h"), std::string::npos);
}

TEST(GoldenFileTest, AnUpdateRunTakesTheGeneratedTextOver)
{
    TempDir dir;
    const auto golden = dir.Path() / "sub" / "b.h";
    ::setenv("MORVANE_UPDATE_GOLDEN", "1", 1);
    const Kit::TGoldenComparison taken = Kit::CompareWithGolden("x\r\ny\r\n", golden);
    ::unsetenv("MORVANE_UPDATE_GOLDEN");
    EXPECT_TRUE(taken.Matches);
    EXPECT_EQ(ReadFileBytes(golden), "x\ny\n");
}

TEST(GoldenFileTest, LinesSplitAtEveryKindOfLineEnd)
{
    EXPECT_EQ(Kit::SplitLines("a\r\nb\nc\rd"), (std::vector<std::string> { "a", "b", "c", "d" }));
    EXPECT_EQ(Kit::SplitLines("a\n\n"), (std::vector<std::string> { "a", "" }));
    EXPECT_TRUE(Kit::SplitLines("").empty());
}

TEST(GoldenFileTest, ToolsRunWithoutAShellAndReportTheirOutput)
{
    TempDir dir;
    const Kit::TToolRun echo = Kit::RunTool({ "echo", "a;b", "$HOME" }, dir.Path());
    EXPECT_TRUE(echo.Started);
    EXPECT_EQ(echo.ExitCode, 0);
    // No shell: ";" and "$HOME" reach the program as they are.
    EXPECT_EQ(echo.Output, "a;b $HOME\n");

    const Kit::TToolRun where = Kit::RunTool({ "pwd" }, dir.Path());
    EXPECT_EQ(where.Output, std::filesystem::canonical(dir.Path()).string() + "\n");

    const Kit::TToolRun failing = Kit::RunTool({ "false" });
    EXPECT_TRUE(failing.Started);
    EXPECT_EQ(failing.ExitCode, 1);

    const Kit::TToolRun missing = Kit::RunTool({ "morvane-no-such-tool" });
    EXPECT_FALSE(missing.Started);
    EXPECT_TRUE(Kit::ToolOnPath("echo"));
    EXPECT_FALSE(Kit::ToolOnPath("morvane-no-such-tool"));
}

} // namespace
