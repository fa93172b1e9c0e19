/*
 * Checks how TCommandLine turns the program's arguments into a start mode and a project file, with
 * a fresh object for each table row.
 */
#include "shell/main/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLineTest, SwitchesInAnyCaseAfterDashOrSlash)
{
    struct Case {
        std::vector<std::string> Arguments;
        TStartMode Mode;
    };
    // A switch needs exactly one dash or slash before it, so a bare word, a doubled dash and a
    // lone dash stay interactive; a file name ahead of the switch doesn't hide it.
    const Case cases[] = {
        { {}, TStartMode::smInteractive },
        { { "model.mvj" }, TStartMode::smInteractive },
        { { "-RegServer" }, TStartMode::smRegServer },
        { { "/regserver" }, TStartMode::smRegServer },
        { { "-UNREGSERVER" }, TStartMode::smUnregServer },
        { { "-Automation" }, TStartMode::smAutomation },
        { { "/Embedding" }, TStartMode::smAutomation },
        { { "a.mvj", "-automation" }, TStartMode::smAutomation },
        { { "Automation" }, TStartMode::smInteractive },
        { { "--Automation" }, TStartMode::smInteractive },
        { { "-" }, TStartMode::smInteractive },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCommandLine(c.Arguments).GetStartMode(), c.Mode) << ::testing::PrintToString(c.Arguments);
    }
}

TEST(CommandLineTest, ExactlyOneProjectArgument)
{
    struct Case {
        std::vector<std::string> Arguments;
        const char* Project;
    };
    // The extension must end the argument, so "dir.mvj/file" gives no project, and two candidates
    // give an empty name rather than the first.
    const Case cases[] = {
        { { "/home/u/Model.mvj" }, "/home/u/Model.mvj" },
        { { "MODEL.MVJ" }, "MODEL.MVJ" },
        { { "model.mvu" }, "" },
        { { "a.mvj", "b.mvj" }, "" },
        { { "" }, "" },
        { {}, "" },
        { { "dir.mvj/file" }, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCommandLine(c.Arguments).GetProjectFile(), c.Project)
            << ::testing::PrintToString(c.Arguments);
    }
}

TEST(CommandLineTest, ArgumentsAfterTheProgramName)
{
    // The count of 2 includes the program name, which is dropped, leaving one argument.
    const char* argv[] = { "morvane", "x.mvj" };
    EXPECT_EQ(TCommandLine(2, argv).GetArguments(), std::vector<std::string> { "x.mvj" });
}
