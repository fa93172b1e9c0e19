#include "framework/core/html_help.h"
#include "framework/core/log_manager.h"
#include "platform/files/paths.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A viewer that writes its arguments, one a line, beside itself and ends.
constexpr const char* FakeViewer = "#!/bin/sh\n"
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                                   "mv \"$0.tmp\" \"$0.args\"\n";

class HtmlHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        FOldProgramDir = ProgramDir();
        SetProgramDir(Dir.Path());
        GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) { Log.push_back(line); };
    }
    void TearDown() override
    {
        CloseAllHelp();
        FinalizeHtmlHelp();
        GlobalLogManager().OnLog = nullptr;
        SetProgramDir(FOldProgramDir);
    }

    std::filesystem::path MakeViewer(const char* name)
    {
        const std::filesystem::path path = Dir.Write(std::string("bin/") + name, FakeViewer);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // The arguments the viewer got; waits for the child to have written them.
    std::vector<std::string> ArgumentsOf(const std::filesystem::path& viewer)
    {
        const std::filesystem::path file = viewer.string() + ".args";
        for (int i = 0; i < 3000 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::vector<std::string> args;
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        std::filesystem::remove(file);
        return args;
    }

    TempDir Dir;
    std::vector<std::string> Log;

private:
    std::filesystem::path FOldProgramDir;
};

TEST_F(HtmlHelpTest, TopicOfTheProgramsHelpFileGoesToTheViewer)
{
    const std::string help = Dir.Write("MORVANE.chm", "ITSF").string();
    const struct {
        const char* Viewer;
        std::vector<std::string> Topic;
        std::vector<std::string> Contents;
    } cases[] = {
        { "xchm", { "file:" + help + "#xchm:/ref_win_addinmgr.htm" }, { help } },
        { "kchmviewer", { "-showPage", "ref_win_addinmgr.htm", help }, { help } },
    };
    for (const auto& c : cases) {
        const std::filesystem::path viewer = MakeViewer(c.Viewer);
        SetHelpViewer(viewer.string());
        ShowHelpTopic("ref_win_addinmgr.htm");
        EXPECT_EQ(ArgumentsOf(viewer), c.Topic) << c.Viewer;
        ShowHelpContents();
        EXPECT_EQ(ArgumentsOf(viewer), c.Contents) << c.Viewer;
    }
    EXPECT_TRUE(Log.empty());
}

TEST_F(HtmlHelpTest, TextsReachTheViewerVerbatimWithoutAShell)
{
    const std::filesystem::path viewer = MakeViewer("xchm");
    SetHelpViewer(viewer.string());
    const std::string file = Dir.Write("odd $(name) 'x'.chm", "ITSF").string();
    ShowHelpFile(file);
    EXPECT_EQ(ArgumentsOf(viewer), (std::vector<std::string> { file }));
    EXPECT_EQ(CallHtmlHelp(file + "::/a;touch pwned.htm", HH_DISPLAY_TOPIC), 1);
    EXPECT_EQ(
        ArgumentsOf(viewer), (std::vector<std::string> { "file:" + file + "#xchm:/a;touch pwned.htm" }));
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "pwned.htm"));
}

TEST_F(HtmlHelpTest, RelativeFileNameReachesTheViewerAsAPathNotAnOption)
{
    const std::filesystem::path viewer = MakeViewer("kchmviewer");
    SetHelpViewer(viewer.string());
    const std::filesystem::path file = std::filesystem::current_path() / "-help-option-test.chm";
    std::ofstream(file) << "ITSF";
    ShowHelpFile(file.filename().string());
    EXPECT_EQ(ArgumentsOf(viewer), (std::vector<std::string> { file.string() }));
    std::filesystem::remove(file);
}

TEST_F(HtmlHelpTest, WithoutAViewerRequestsOnlyLog)
{
    Dir.Write("MORVANE.chm", "ITSF");
    SetHelpViewer("");
    ShowHelpContents();
    EXPECT_EQ(CallHtmlHelp((Dir.Path() / "MORVANE.chm").string(), HH_DISPLAY_TOPIC), 0);
    EXPECT_EQ(CallHtmlHelp({}, HH_CLOSE_ALL), 0);
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_NE(
        Log[0].find("No help viewer is installed (xchm or kchmviewer): cannot show "), std::string::npos);
}

TEST_F(HtmlHelpTest, MissingHelpFileOnlyLogs)
{
    const std::filesystem::path viewer = MakeViewer("xchm");
    SetHelpViewer(viewer.string());
    ShowHelpTopic("ref_dialog_elemlist.htm");
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_NE(Log[0].find("Help file not found: " + (Dir.Path() / "MORVANE.chm").string()), std::string::npos)
        << Log[0];
    EXPECT_FALSE(std::filesystem::exists(viewer.string() + ".args"));
}

TEST_F(HtmlHelpTest, ViewerIsFoundOnThePathOnce)
{
    const std::filesystem::path viewer = MakeViewer("kchmviewer");
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", ("::" + viewer.parent_path().string() + ":/nonexistent").c_str(), 1);
    FinalizeHtmlHelp();
    InitializeHtmlHelp();
    EXPECT_EQ(GetHelpViewer(), viewer.string());
    setenv("PATH", "/nonexistent", 1);
    InitializeHtmlHelp(); // bound already
    EXPECT_EQ(GetHelpViewer(), viewer.string());
    FinalizeHtmlHelp();
    InitializeHtmlHelp();
    EXPECT_EQ(GetHelpViewer(), "");
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(HtmlHelpTest, HelpFileNameCanBeChanged)
{
    EXPECT_EQ(GetHelpFileName(), "MORVANE.chm");
    const std::filesystem::path viewer = MakeViewer("xchm");
    SetHelpViewer(viewer.string());
    const std::string help = Dir.Write("OTHER.CHM", "ITSF").string();
    SetHelpFileName("other.chm"); // found whatever its letter case
    ShowHelpContents();
    EXPECT_EQ(ArgumentsOf(viewer), (std::vector<std::string> { help }));
    SetHelpFileName("MORVANE.chm");
}

} // namespace
