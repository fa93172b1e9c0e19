#include "platform/testing/temp_dir.h"
#include "platform/ui/document_opener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

class RecordingOpener : public PDocumentOpener {
public:
    bool OpenDocument(const std::filesystem::path& file) override
    {
        Opened.push_back(file);
        return Answer;
    }
    std::vector<std::filesystem::path> Opened;
    bool Answer = true;
};

class DocumentOpenerTest : public ::testing::Test {
protected:
    DocumentOpenerTest() { SetDocumentOpener(&FOpener); }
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
    EXPECT_EQ(FOpener.Opened.size(), 1u);
}
