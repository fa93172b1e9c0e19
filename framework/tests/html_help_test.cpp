/*
 * Checks that help pages resolve beside the program, go to the desktop to be opened, and end in a
 * message box when that fails. The fixture points the program folder at a temporary one with two
 * pages, while a recording opener and a recording message port stand in for the desktop and the
 * boxes.
 */
#include "framework/core/html_help.h"
#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records the files handed to the desktop; refuses them when told to.
class TRecordingOpener : public PDocumentOpener {
public:
    // Installs itself as the global opener for its lifetime. Copying is deleted because the
    // registration is by address.
    TRecordingOpener() { SetDocumentOpener(this); }
    ~TRecordingOpener() override { SetDocumentOpener(nullptr); }
    TRecordingOpener(const TRecordingOpener&) = delete;
    TRecordingOpener& operator=(const TRecordingOpener&) = delete;

    // Records the file even when it then refuses it, so Opened lists attempts and not successes.
    bool OpenDocument(const fs::path& file) override
    {
        Opened.push_back(file);
        return Accepts;
    }

    std::vector<fs::path> Opened;
    bool Accepts = true;
};

// Both the program folder and the help file name are global, so TearDown sets them back; it runs
// before the members, and with them Dir, are destroyed.
class HtmlHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        FOldProgramDir = ProgramDir();
        SetProgramDir(Dir.Path());
        Dir.Write("help/index.htm", "<html><body>Contents</body></html>");
        Dir.Write("help/ref_win_addinmgr.htm", "<html><body>Add-ins</body></html>");
    }
    void TearDown() override
    {
        SetHelpFileName("help/index.htm");
        SetProgramDir(FOldProgramDir);
    }

    // Hands over the box texts and clears them, so the next call sees only newer boxes.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const TMessageRequest& request : Messages.Requests)
            texts.push_back(request.Text);
        Messages.Requests.clear();
        return texts;
    }

    TempDir Dir;
    TRecordingOpener Opener;
    TRecordingMessagePort Messages;

private:
    fs::path FOldProgramDir;
};

TEST_F(HtmlHelpTest, TopicsAndTheContentsArePagesBesideTheProgram)
{
    ShowHelpTopic("ref_win_addinmgr.htm");
    ShowHelpContents();
    EXPECT_EQ(Opener.Opened,
        (std::vector<fs::path> {
            Dir.Path() / "help" / "ref_win_addinmgr.htm", Dir.Path() / "help" / "index.htm" }));
    EXPECT_TRUE(Boxes().empty());
    // This page was not written: resolving a topic does not check that it exists.
    EXPECT_EQ(HelpTopicFile("ref_dialog_print.htm"), Dir.Path() / "help" / "ref_dialog_print.htm");
}

TEST_F(HtmlHelpTest, APageThatCannotBeOpenedIsToldInABox)
{
    const fs::path missing = Dir.Path() / "help" / "ref_dialog_elemlist.htm";
    ShowHelpTopic("ref_dialog_elemlist.htm");
    EXPECT_TRUE(Opener.Opened.empty()) << "a missing page never reaches the desktop";
    EXPECT_EQ(Boxes(),
        std::vector<std::string> {
            FormatMessageText(TMessageKey::ERR_HELP_CANNOT_OPEN, { missing.string() }) });

    // A page that exists but is refused by the desktop gives the same message as a missing one,
    // with its full path.
    Opener.Accepts = false;
    ShowHelpContents();
    EXPECT_EQ(Boxes(),
        std::vector<std::string> { FormatMessageText(
            TMessageKey::ERR_HELP_CANNOT_OPEN, { (Dir.Path() / "help" / "index.htm").string() }) });
}

TEST_F(HtmlHelpTest, ATopicIsAPageOfTheHelpFolderAndNothingElse)
{
    // The file exists just outside the help folder, so "../secret.htm" is turned down for its
    // place and not for being missing.
    Dir.Write("secret.htm", "outside");
    for (const char* topic : { "../secret.htm", "/etc/passwd", "..", "" }) {
        EXPECT_TRUE(HelpTopicFile(topic).empty()) << topic;
        ShowHelpTopic(topic);
        // With no path to show, the box names the topic as it was given.
        EXPECT_EQ(Boxes(),
            std::vector<std::string> { FormatMessageText(TMessageKey::ERR_HELP_CANNOT_OPEN, { topic }) })
            << topic;
    }
    EXPECT_TRUE(Opener.Opened.empty());
}

TEST_F(HtmlHelpTest, AnyHelpFileOpensByItsPathAndTheContentsPageCanBeChanged)
{
    const fs::path addIn = Dir.Write("addins/kestrum/help.html", "<html></html>");
    ShowHelpFile(addIn.string());
    const fs::path other = Dir.Write("manual/start.htm", "<html></html>");
    SetHelpFileName("manual/start.htm");
    ShowHelpContents();
    // Topics follow the contents page: with "manual/start.htm" set, they are looked for in
    // "manual" instead of "help".
    EXPECT_EQ(HelpTopicFile("a.htm"), Dir.Path() / "manual" / "a.htm");
    EXPECT_EQ(Opener.Opened, (std::vector<fs::path> { addIn, other }));
    ShowHelpFile("");
    EXPECT_EQ(Boxes().size(), 1u);
}

} // namespace
