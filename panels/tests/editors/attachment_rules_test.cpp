/*
 * Checks the attachment rules and the opener while recording, instead of performing, what would
 * reach the desktop. The first tests call free functions with plain values and with files in a
 * temporary directory. The opener tests share a fixture in which RecordingDesktop is installed as
 * the global document opener and a message port collects the requests, so a test can compare the
 * returned bool with what each recorder received. Answers to questions have to be queued in the
 * port before Open is called.
 */
#include "panels/editors/attachment_opener.h"
#include "panels/editors/attachment_rules.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AttachmentRules, ListItemsShowURLsAndMissingFilesWhole)
{
    TempDir dir;
    const std::string file = dir.Write("notes.txt", "x").string();
    const auto url = AttachmentListItemOf("http://example.org/a");
    EXPECT_EQ(url.Caption, "http://example.org/a");
    EXPECT_EQ(url.Picture, TAttachmentPicture::URL);
    const auto existing = AttachmentListItemOf(file);
    EXPECT_EQ(existing.Caption, "notes.txt");
    EXPECT_EQ(existing.Picture, TAttachmentPicture::FileIcon);
    const std::string missing = (dir.Path() / "gone.doc").string();
    // The path is built but never written, so the file does not exist; the caption is then the
    // whole path and not just "gone.doc".
    EXPECT_EQ(AttachmentListItemOf(missing).Caption, missing);
    EXPECT_EQ(AttachmentListItemOf(missing).Picture, TAttachmentPicture::MissingFile);
    EXPECT_TRUE(CanOpenAttachment(file));
    EXPECT_TRUE(CanOpenAttachment("ftp://host/file")); // any URL may be asked for; the opener decides
    EXPECT_FALSE(CanOpenAttachment(missing));
    EXPECT_FALSE(CanOpenAttachment(dir.Path().string())); // a folder
}

// The arguments are the deleted index and the count that is left. Deleting index 2 of three leaves
// two, so 2 is past the end and the selection falls back to 1; with nothing left it is -1, no
// selection.
TEST(AttachmentRules, DeletingSelectsTheSameIndexOrTheNewLast)
{
    EXPECT_EQ(SelectionAfterDelete(2, 2), 1); // the last of three
    EXPECT_EQ(SelectionAfterDelete(0, 2), 0);
    EXPECT_EQ(SelectionAfterDelete(0, 0), -1);
}

TEST(AttachmentRules, TheItemDialogWantsANewNonEmptyText)
{
    // Two separate refusals: the text equals the one the dialog started with, or it differs but is
    // empty.
    EXPECT_FALSE(CanAcceptAttachmentText("http://", "http://"));
    EXPECT_FALSE(CanAcceptAttachmentText("http://", ""));
    EXPECT_TRUE(CanAcceptAttachmentText("http://", "http://a"));
}

TEST(AttachmentRules, CommandStates)
{
    struct Case {
        bool Enabled, ReadOnly, HasElement;
        int Selected, Count;
        bool Openable;
        // Read from the cases below, the flags begin with open and add and end with move up and
        // move down; the two between them need a selected item and a writable element.
        TAttachmentCommandStates Expected;
    };
    const Case cases[] = {
        // nothing inspected: everything off
        { false, false, false, -1, 0, false, {} },
        // writable, nothing selected: only add
        { true, false, true, -1, 3, false, { false, true, false, false, false, false } },
        // the first of three: no move up
        { true, false, true, 0, 3, true, { true, true, true, true, false, true } },
        // the last of three: no move down
        { true, false, true, 2, 3, true, { true, true, true, true, true, false } },
        // read-only: only open
        { true, true, true, 1, 3, true, { true, false, false, false, false, false } },
        // a missing file cannot be opened
        { true, false, true, 1, 3, false, { false, true, true, true, true, true } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            AttachmentCommandStatesOf(c.Enabled, c.ReadOnly, c.HasElement, c.Selected, c.Count, c.Openable),
            c.Expected);
}

// The desktop, recorded.
class RecordingDesktop : public PDocumentOpener {
public:
    // Installs itself while it lives and sets the global opener to null on destruction, so no
    // later test is left with a pointer to a dead object.
    RecordingDesktop() { SetDocumentOpener(this); }
    ~RecordingDesktop() override { SetDocumentOpener(nullptr); }
    // Always succeeds, so a false from PAttachmentOpener::Open in these tests comes from the
    // opener's own decision and not from the desktop.
    bool OpenDocument(const std::filesystem::path& file) override
    {
        Opened.push_back(file.string());
        return true;
    }
    bool OpenAddress(const std::string& address) override
    {
        Opened.push_back(address);
        return true;
    }
    std::vector<std::string> Opened;
};

class AttachmentOpenerTest : public ::testing::Test {
protected:
    // Writes any test file, plain documents included. The execute bit is added to the permissions
    // the file already has, so it stays readable for the classification.
    std::string Runnable(const char* name, const char* text, bool executeBit)
    {
        const auto file = FDir.Write(name, text);
        if (executeBit)
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        return file.string();
    }

    // Members are destroyed in reverse order: the opener goes first, then the desktop and the
    // port, and the directory with its files last.
    TempDir FDir;
    TRecordingMessagePort FPort;
    RecordingDesktop FDesktop;
    PAttachmentOpener FOpener;
};

TEST_F(AttachmentOpenerTest, FilesAreClassifiedByWhatOpeningThemCouldRun)
{
    using Kind = PAttachmentOpener::TFileKind;
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(Runnable("a.txt", "text", false)), Kind::Document);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the E of "ELF" would be read as part of the escape.
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(Runnable("tool",
                  "\x7f"
                  "ELF",
                  true)),
        Kind::Executable);
    // Neither script has the execute bit. The first is known by its extension in any letter case,
    // the second, having no extension, by the "#!" at its start.
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(Runnable("run.SH", "echo", false)), Kind::Script);
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(Runnable("noext", "#!/bin/sh\n", false)), Kind::Script);
    EXPECT_EQ(
        PAttachmentOpener::ClassifyFile(Runnable("x.desktop", "[Desktop Entry]", false)), Kind::DesktopEntry);
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(FDir.Path() / "missing"), Kind::Missing);
    // A folder exists but is not a file that can be opened, so it counts as missing.
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(FDir.Path()), Kind::Missing);
}

TEST_F(AttachmentOpenerTest, DocumentsGoToTheDesktopAndMissingFilesSaySo)
{
    const std::string document = Runnable("report.txt", "text", false);
    EXPECT_TRUE(FOpener.Open(document, false));
    EXPECT_FALSE(FOpener.Open((FDir.Path() / "gone.txt").string(), false));
    // Two calls but one request: a plain document opens without any question, and only the missing
    // file gives a message.
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(FPort.Requests[0].Text, "첨부 파일을 찾을 수 없습니다.");
    EXPECT_EQ(FDesktop.Opened, std::vector<std::string> { document });
}

// "run.sh\0.txt" reads as a text file by its name, yet the system opens "run.sh": a name the
// system would cut is no file to open, and nothing reaches the desktop.
TEST_F(AttachmentOpenerTest, ANameTheSystemWouldCutIsNoFile)
{
    Runnable("run.sh", "echo taken", false);
    // The length is given because the constructor would otherwise stop at the zero character: 6
    // for "run.sh", 1 for the zero and 4 for ".txt" make 11. As "run.sh" does exist, the Missing
    // result comes from the embedded zero and not from an absent file.
    const std::string cut = (FDir.Path() / std::string("run.sh\0.txt", 11)).string();
    EXPECT_EQ(PAttachmentOpener::ClassifyFile(cut), PAttachmentOpener::TFileKind::Missing);
    EXPECT_FALSE(FOpener.Open(cut, false));
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(FPort.Requests[0].Text, "첨부 파일을 찾을 수 없습니다.");
    EXPECT_TRUE(FDesktop.Opened.empty());
}

TEST_F(AttachmentOpenerTest, RunnableFilesOpenOnlyWhenTheUserAgrees)
{
    const std::string script = Runnable("install.sh", "rm -rf /", false);
    const std::string program = Runnable("tool", "binary", true);
    const std::string entry = Runnable("app.desktop", "[Desktop Entry]\nExec=xterm", false);
    // The answers are used up in the order of the Open calls: no for the script, no for the
    // program, yes for the desktop entry.
    FPort.Answers = { TModalResult::mrNo, TModalResult::mrNo, TModalResult::mrYes };
    EXPECT_FALSE(FOpener.Open(script, false));
    EXPECT_FALSE(FOpener.Open(program, false));
    EXPECT_TRUE(FOpener.Open(entry, false));
    ASSERT_EQ(FPort.Requests.size(), 3u);
    // The question must name the file it is about, and its preset answer is no, so confirming it
    // without reading opens nothing.
    EXPECT_NE(FPort.Requests[0].Text.find(script), std::string::npos);
    EXPECT_EQ(FPort.Requests[0].DefaultResult, TModalResult::mrNo);
    EXPECT_EQ(FDesktop.Opened, std::vector<std::string> { entry });
}

TEST_F(AttachmentOpenerTest, OnlyWebAndFileAddressesReachABrowser)
{
    std::vector<std::string> panel;
    // The second argument marks the text as an address. As long as ShowInPanel is unset, an
    // accepted address goes to the desktop.
    EXPECT_TRUE(FOpener.Open("https://example.org", true));
    EXPECT_FALSE(FOpener.Open("javascript://alert(1)", true));
    EXPECT_FALSE(FOpener.Open("smb://host/share", true));
    // Once set, this callback takes accepted addresses in place of the desktop; that is why the
    // https address ends up in Opened and the later http address in panel.
    FOpener.ShowInPanel = [&panel](const std::string& address) {
        panel.push_back(address);
        return true;
    };
    EXPECT_TRUE(FOpener.Open("http://example.org/b", true));
    EXPECT_FALSE(FOpener.Open("ssh://host", true)); // never to the panel either
    EXPECT_EQ(FDesktop.Opened, std::vector<std::string> { "https://example.org" });
    EXPECT_EQ(panel, std::vector<std::string> { "http://example.org/b" });
    // One message for each refused address: javascript, smb and ssh.
    EXPECT_EQ(FPort.Requests.size(), 3u);
    EXPECT_EQ(FPort.Requests[0].Text, "첨부 파일을 열 수 없습니다.");
}

} // namespace
