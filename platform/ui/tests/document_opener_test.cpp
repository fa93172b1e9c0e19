/*
 * Checks which files and addresses get through the free functions to the installed port. The
 * fixture installs a recording opener for each test, and the tests compare both the returned value
 * and what the opener received, since a refused request must not reach it at all.
 */
#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

// Records before it answers, so a request that the port turns down still counts as delivered.
class RecordingOpener : public PDocumentOpener {
public:
    bool OpenDocument(const std::filesystem::path& file) override
    {
        Opened.push_back(file);
        return Answer;
    }
    bool OpenAddress(const std::string& address) override
    {
        Addresses.push_back(address);
        return Answer;
    }
    std::vector<std::filesystem::path> Opened;
    std::vector<std::string> Addresses;
    bool Answer = true;
};

class DocumentOpenerTest : public ::testing::Test {
protected:
    DocumentOpenerTest() { SetDocumentOpener(&FOpener); }
    // This body runs before the members are destroyed, so the global never points to a dead
    // FOpener.
    ~DocumentOpenerTest() override { SetDocumentOpener(nullptr); }

    TempDir FDir;
    RecordingOpener FOpener;
};

} // namespace

TEST_F(DocumentOpenerTest, OnlyExistingRegularFilesReachTheDesktop)
{
    const auto script = FDir.Write("run.js", "//");
    const auto pipe = FDir.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(OpenDocument(script));
    EXPECT_FALSE(OpenDocument(FDir.Path())); // a folder
    EXPECT_FALSE(OpenDocument(pipe)); // would block whoever reads it
    EXPECT_FALSE(OpenDocument(FDir.Path() / "missing.js"));
    // The whole string is taken as one relative path, and no file has that name.
    EXPECT_FALSE(OpenDocument("notepad.exe readme.txt")); // a command line is no file
    ASSERT_EQ(FOpener.Opened.size(), 1u);
    EXPECT_EQ(FOpener.Opened[0], script);
}

TEST_F(DocumentOpenerTest, TheDesktopsRefusalAndAMissingPortFail)
{
    const auto page = FDir.Write("help.html", "<p/>");
    FOpener.Answer = false;
    EXPECT_FALSE(OpenDocument(page));
    SetDocumentOpener(nullptr);
    EXPECT_FALSE(OpenDocument(page));
    // The one entry is the call the port refused; the call without a port added nothing.
    EXPECT_EQ(FOpener.Opened.size(), 1u);
}

TEST_F(DocumentOpenerTest, OnlyWebAndFileAddressesReachTheBrowser)
{
    struct Case {
        const char* Address;
        bool Browsable;
    };
    const Case cases[] = {
        { "http://example.org/a?b=c", true },
        { "HTTPS://example.org", true },
        { "file:///tmp/readme.txt", true },
        { "http://", false }, // nothing after the scheme
        { "javascript://alert(1)", false },
        { "ftp://example.org", false },
        { "smb://server/share", false },
        { "/usr/bin/xterm", false },
        { "http://example.org/a b", false }, // a blank could start a second argument
        { "http://example.org/\n-e", false },
        { "", false },
    };
    std::vector<std::string> expected;
    // Answer stays true here, so a false from OpenAddress can only come from the address check.
    for (const Case& c : cases) {
        EXPECT_EQ(IsBrowsableAddress(c.Address), c.Browsable) << c.Address;
        EXPECT_EQ(OpenAddress(c.Address), c.Browsable) << c.Address;
        if (c.Browsable)
            expected.push_back(c.Address);
    }
    EXPECT_EQ(FOpener.Addresses, expected);
    SetDocumentOpener(nullptr);
    EXPECT_FALSE(OpenAddress("http://example.org"));
}
