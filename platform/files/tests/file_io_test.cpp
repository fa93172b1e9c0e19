#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

#include "platform/testing/folder_open_count.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& path)
{
    struct stat st { };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FilesIOTest : public ::testing::Test {
protected:
    TempDir FDir;
};

} // namespace

TEST_F(FilesIOTest, WriteAndReadBack)
{
    const fs::path file = FDir.Path() / "a.bin";
    const std::string bytes("one\0two\r\n\xFF", 11);
    WriteFileAtomic(file, bytes);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    WriteFileAtomic(file, "second");
    EXPECT_EQ(ReadFileBytes(file), "second");
    WriteFileAtomic(file, "");
    EXPECT_EQ(ReadFileBytes(file), "");
    EXPECT_EQ(Entries(FDir.Path()), std::vector<std::string> { "a.bin" }) << "no temporary file stays behind";
}

// Pieces go to a temporary file: the old file stays whole until Commit, and a writer given
// up before it leaves no trace.
TEST_F(FilesIOTest, AFileWrittenInPiecesReplacesTheOldOneOnlyOnCommit)
{
    const fs::path file = FDir.Write("pieces.txt", "old content");
    {
        TAtomicFileWriter writer(file);
        writer.Write("first ");
        writer.Write("second");
        EXPECT_EQ(ReadFileBytes(file), "old content");
    }
    EXPECT_EQ(ReadFileBytes(file), "old content");
    EXPECT_EQ(Entries(FDir.Path()), std::vector<std::string> { "pieces.txt" });

    TAtomicFileWriter writer(file);
    writer.Write("first ");
    writer.Write("");
    writer.Write("second");
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(file), "first second");
    EXPECT_EQ(Entries(FDir.Path()), std::vector<std::string> { "pieces.txt" });
    EXPECT_THROW(writer.Commit(), EInOutError) << "a writer commits once";
    EXPECT_EQ(ReadFileBytes(file), "first second");
}

// Many files written in one go are replaced as atomically without a flush each, and made
// durable together afterwards.
TEST_F(FilesIOTest, AnUnflushedCommitReplacesTheFileAsACommitDoes)
{
    const fs::path file = FDir.Write("many.txt", "old");
    ::chmod(file.c_str(), 0640);
    {
        TAtomicFileWriter writer(file);
        writer.Write("new");
        EXPECT_EQ(ReadFileBytes(file), "old");
        writer.CommitUnflushed();
        EXPECT_THROW(writer.CommitUnflushed(), EInOutError) << "a writer commits once";
    }
    TAtomicFileWriter fresh(FDir.Path() / "fresh.txt");
    fresh.Write("made");
    fresh.CommitUnflushed();
    FlushFileSystem(FDir.Path());
    FlushFileSystem(FDir.Path() / "missing"); // best effort: nothing to flush, no failure
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(ReadFileBytes(FDir.Path() / "fresh.txt"), "made");
    EXPECT_EQ(Entries(FDir.Path()), (std::vector<std::string> { "fresh.txt", "many.txt" }));
}

// A file that does not exist yet is written without a name: the folder shows nothing of it
// before Commit, and a writer killed before it leaves nothing behind. A file that appears at
// the same name meanwhile is replaced as any existing file is.
TEST_F(FilesIOTest, ANewFileShowsInItsFolderOnlyOnCommit)
{
    const int probe = ::open(FDir.Path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    ::close(probe);

    const fs::path file = FDir.Path() / "new.txt";
    {
        TAtomicFileWriter writer(file);
        writer.Write("made");
        EXPECT_TRUE(Entries(FDir.Path()).empty());
        writer.Commit();
    }
    EXPECT_EQ(ReadFileBytes(file), "made");

    const fs::path raced = FDir.Path() / "raced.txt";
    TAtomicFileWriter writer(raced);
    writer.Write("ours");
    FDir.Write("raced.txt", "theirs");
    writer.CommitUnflushed();
    EXPECT_EQ(ReadFileBytes(raced), "ours");
    EXPECT_EQ(Entries(FDir.Path()), (std::vector<std::string> { "new.txt", "raced.txt" }));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TAtomicFileWriter killed(FDir.Path() / "killed.txt");
        killed.Write("half");
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Entries(FDir.Path()), (std::vector<std::string> { "new.txt", "raced.txt" }));
}

TEST_F(FilesIOTest, NewFileFollowsUmaskAndOldFileKeepsItsMode)
{
    const mode_t mask = ::umask(022);
    const fs::path file = FDir.Path() / "new.txt";
    WriteFileAtomic(file, "x");
    EXPECT_EQ(ModeOf(file), 0644u);
    ::chmod(file.c_str(), 0640);
    WriteFileAtomic(file, "y");
    EXPECT_EQ(ModeOf(file), 0640u);
    ::umask(mask);
}

TEST_F(FilesIOTest, FailedWritesLeaveTheOldFileUntouched)
{
    const fs::path readOnly = FDir.Write("locked.txt", "old content");
    SetFileReadOnly(readOnly, true);
    const fs::path folder = FDir.Path() / "folder";
    fs::create_directory(folder);
    const std::vector<std::string> before = Entries(FDir.Path());

    struct Case {
        const char* label;
        fs::path target;
    };
    const Case cases[] = {
        { "missing folder", FDir.Path() / "missing" / "file.txt" },
        { "read-only target", readOnly },
        { "folder as target", folder },
    };
    for (const Case& c : cases) {
        try {
            WriteFileAtomic(c.target, "new content");
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message().find(c.target.string()), std::string::npos)
                << c.label << ": " << e.Message();
        }
        EXPECT_THROW(WriteTextFileAtomic(c.target, "new\n", true), EInOutError) << c.label;
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "old content");
    EXPECT_TRUE(IsFileReadOnly(readOnly));
    EXPECT_EQ(Entries(FDir.Path()), before) << "nothing created, nothing left behind";
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FilesIOTest, WritesThroughSymbolicLinks)
{
    const fs::path real = FDir.Write("real.txt", "old");
    const fs::path link = FDir.Path() / "link.txt";
    fs::create_symlink(real, link);
    WriteFileAtomic(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "new");

    // Relative links, chains and links to a file not made yet stay links too.
    fs::create_directory(FDir.Path() / "sub");
    const fs::path dangling = FDir.Path() / "dangling.txt";
    fs::create_symlink("sub/later.txt", dangling);
    const fs::path chain = FDir.Path() / "chain.txt";
    fs::create_symlink("dangling.txt", chain);
    WriteFileAtomic(chain, "made");
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadFileBytes(FDir.Path() / "sub" / "later.txt"), "made");

    // A loop is refused without touching it.
    const fs::path loop = FDir.Path() / "loop.txt";
    fs::create_symlink("loop.txt", loop);
    EXPECT_THROW(WriteFileAtomic(loop, "x"), EInOutError);
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_EQ(fs::read_symlink(loop), "loop.txt");
}

// The links on the way from a folder to a path below it, the path's own name included, each
// followed to its end: the first whose end lies outside the folder is answered.
TEST_F(FilesIOTest, ALinkLeadingOutsideAFolderIsFoundOnTheWayToAPathBelowIt)
{
    const TempDir outside;
    const fs::path out = outside.Path();
    const fs::path root = FDir.Path() / "chosen";
    fs::create_directories(root / "real");
    fs::create_directories(out / "dir");
    fs::create_symlink(out / "victim.txt", root / "absolute.txt");
    fs::create_symlink("../" + out.filename().string() + "/x", root / "relative.txt");
    fs::create_symlink("../chosen/real/later.txt", root / "back_inside.txt");
    fs::create_symlink("real/later.txt", root / "inside.txt");
    fs::create_symlink("relative.txt", root / "chain.txt");
    fs::create_symlink(out / "dir", root / "away");
    fs::create_symlink("real", root / "near");
    fs::create_symlink(out / "y", root / "real" / "leaves.txt");
    fs::create_symlink(root, FDir.Path() / "chosen_link");
    fs::create_symlink("loop.txt", root / "loop.txt");
    struct TCase {
        fs::path Path;
        fs::path Folder;
        fs::path Found;
    };
    const std::vector<TCase> cases {
        { root / "plain.txt", root, {} },
        { root / "missing" / "deeper" / "a.txt", root, {} },
        { root / "absolute.txt", root, root / "absolute.txt" },
        { root / "relative.txt", root, root / "relative.txt" },
        { root / "back_inside.txt", root, {} },
        { root / "inside.txt", root, {} },
        { root / "chain.txt", root, root / "chain.txt" },
        { root / "away" / "a.txt", root, root / "away" },
        { root / "away" / "new" / "a.txt", root, root / "away" },
        { root / "near" / "a.txt", root, {} },
        { root / "near" / "leaves.txt", root, root / "near" / "leaves.txt" },
        // The chosen folder may itself be reached through a link.
        { FDir.Path() / "chosen_link" / "inside.txt", FDir.Path() / "chosen_link", {} },
        { FDir.Path() / "chosen_link" / "absolute.txt", FDir.Path() / "chosen_link",
            FDir.Path() / "chosen_link" / "absolute.txt" },
        // Inside the folder a link may lead anywhere within it.
        { root / "real" / "leaves.txt", root / "real", root / "real" / "leaves.txt" },
        { root / "inside.txt", root / "real", root / "inside.txt" },
        // A loop leads nowhere; writing it fails on its own.
        { root / "loop.txt", root, {} },
        // A path that is not below the folder is outside it.
        { root / ".." / "elsewhere.txt", root, root / ".." / "elsewhere.txt" },
        { out / "a.txt", root, out / "a.txt" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LinkLeadingOutside(c.Path, c.Folder), c.Found) << c.Path << " in " << c.Folder;
    EXPECT_TRUE(fs::is_empty(out / "dir"));
}

TEST_F(FilesIOTest, NamesAtTheFileSystemLimitCanBeWritten)
{
    const fs::path file = FDir.Path() / (std::string(240, 'n') + "끝.txt");
    WriteFileAtomic(file, "first");
    WriteFileAtomic(file, "second");
    EXPECT_EQ(ReadFileBytes(file), "second");
    EXPECT_EQ(Entries(FDir.Path()).size(), 1u);
}

// A full disk shows as a failing write; the file-size limit makes one on demand.
TEST_F(FilesIOTest, WriteThatRunsOutOfSpaceLeavesTheOldFileUntouched)
{
    const fs::path file = FDir.Write("full.txt", "old content");
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(WriteFileAtomic(file, std::string(100000, 'x')), EInOutError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFileBytes(file), "old content");
    EXPECT_EQ(Entries(FDir.Path()), std::vector<std::string> { "full.txt" }) << "the partial file is removed";
}

// A save killed halfway leaves its hidden temporary file; the next save of the same file
// removes it, and nothing of a writer still running nor of another file.
TEST_F(FilesIOTest, TemporariesOfSavesThatNeverEndedGoAtTheNextSave)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const fs::path file = FDir.Write("model.mvj", "old");
    for (const std::string& name : { ".model.mvj.tmp" + gone + "-3", ".model.mvj.tmp" + alive + "-4",
             ".model.mvj.tmp" + gone + "-x", ".other.mvj.tmp" + gone + "-1", "model.mvj.tmp" + gone + "-5" })
        FDir.Write(name, "left behind");
    WriteFileAtomic(file, "new");
    EXPECT_EQ(ReadFileBytes(file), "new");
    std::vector<std::string> kept { ".model.mvj.tmp" + alive + "-4", ".model.mvj.tmp" + gone + "-x",
        ".other.mvj.tmp" + gone + "-1", "model.mvj", "model.mvj.tmp" + gone + "-5" };
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(FDir.Path()), kept);
}

// Looking for those temporaries does not list the folder at every save: a thousand files
// written into one folder read it a few times, not a thousand.
TEST_F(FilesIOTest, ManySavesIntoOneFolderListItOnlyNowAndThen)
{
    TFolderOpenCount opens(FDir.Path());
    for (int i = 0; i < 1000; ++i) {
        TAtomicFileWriter writer(FDir.Path() / ("file" + std::to_string(i) + ".txt"));
        writer.Write("text");
        writer.CommitUnflushed();
    }
    EXPECT_LE(opens.Take(), 20);
    EXPECT_EQ(Entries(FDir.Path()).size(), 1000u);
}

// A temporary that a save killed halfway leaves in a folder listed a moment before still goes
// within as many saves into the folder as it holds files.
TEST_F(FilesIOTest, ATemporaryLeftAfterTheFolderWasListedGoesWithinAsManySavesAsTheFolderHoldsFiles)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    for (const char* name : { "a.txt", "b.txt", "c.txt", "d.txt" })
        FDir.Write(name, "other");
    const fs::path file = FDir.Path() / "model.mvj";
    WriteFileAtomic(file, "listed");
    const std::string left = ".model.mvj.tmp" + std::to_string(child) + "-7";
    FDir.Write(left, "left behind");
    for (int save = 0; save < 6; ++save)
        WriteFileAtomic(file, "save " + std::to_string(save));
    EXPECT_EQ(
        Entries(FDir.Path()), (std::vector<std::string> { "a.txt", "b.txt", "c.txt", "d.txt", "model.mvj" }));
}

TEST_F(FilesIOTest, LineEndsTable)
{
    struct Case {
        const char* text;
        bool crlf;
        const char* bytes;
    };
    const Case cases[] = {
        { "a\nb", true, "a\r\nb" },
        { "a\r\nb", true, "a\r\nb" },
        { "a\rb", true, "a\r\nb" },
        { "a\n\n", true, "a\r\n\r\n" },
        { "\r\n\r", true, "\r\n\r\n" },
        { "\n\r", true, "\r\n\r\n" },
        { "no end", true, "no end" },
        { "a\r\nb\rc\n", false, "a\nb\nc\n" },
        { "한글\n", true, "한글\r\n" },
    };
    const fs::path file = FDir.Path() / "text.txt";
    for (const Case& c : cases) {
        WriteTextFileAtomic(file, c.text, c.crlf);
        EXPECT_EQ(ReadFileBytes(file), c.bytes) << c.text;
    }
}

TEST_F(FilesIOTest, LastWriteTimeHasNanoseconds)
{
    const fs::path file = FDir.Write("t.txt", "x");
    const timespec times[2] = { { 1700000000, 0 }, { 1700000000, 123456789 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(FileLastWriteTimeNs(file), 1700000000123456789LL);
    WriteFileAtomic(file, "y");
    EXPECT_GT(FileLastWriteTimeNs(file), 1700000000123456789LL);
    EXPECT_THROW(FileLastWriteTimeNs(FDir.Path() / "missing"), EInOutError);
}

TEST_F(FilesIOTest, ReadOnlyIsTheOwnerWriteBit)
{
    const fs::path file = FDir.Write("r.txt", "x");
    ::chmod(file.c_str(), 0666);
    EXPECT_FALSE(IsFileReadOnly(file));
    SetFileReadOnly(file, true);
    EXPECT_TRUE(IsFileReadOnly(file));
    EXPECT_EQ(ModeOf(file), 0444u);
    SetFileReadOnly(file, false);
    EXPECT_FALSE(IsFileReadOnly(file));
    EXPECT_EQ(ModeOf(file), 0644u);
    // Other write bits do not make an owner-read-only file writable.
    ::chmod(file.c_str(), 0466);
    EXPECT_TRUE(IsFileReadOnly(file));
    EXPECT_FALSE(IsFileReadOnly(FDir.Path() / "missing"));
    EXPECT_THROW(SetFileReadOnly(FDir.Path() / "missing", true), EInOutError);
}

TEST_F(FilesIOTest, ExistenceAndReadErrors)
{
    const fs::path file = FDir.Write("e.txt", "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(FDir.Path()));
    EXPECT_FALSE(FileExists(FDir.Path() / "missing"));
    EXPECT_TRUE(DirectoryExists(FDir.Path()));
    EXPECT_FALSE(DirectoryExists(file));
    try {
        ReadFileBytes(FDir.Path() / "missing.txt");
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(),
            "Cannot open file \"" + (FDir.Path() / "missing.txt").string() + "\". No such file or directory");
    }
    EXPECT_THROW(ReadFileBytes(FDir.Path()), EInOutError);
}

// A pipe would make the read wait for a writer forever, and a link to a device such as
// /dev/zero would read until memory runs out.
TEST_F(FilesIOTest, OnlyRegularFilesAreReadAndWithinTheBound)
{
    const fs::path fifo = FDir.Path() / "fifo.mvj";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = FDir.Path() / "zero.mvj";
    fs::create_symlink("/dev/zero", zero);
    for (const fs::path& path : { fifo, zero, FDir.Path() }) {
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << path << " was read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot read file \"" + path.string() + "\". It is not a regular file");
        }
    }
    const fs::path file = FDir.Write("ten.txt", "0123456789");
    EXPECT_EQ(ReadFileBytes(file, 10), "0123456789");
    EXPECT_THROW(ReadFileBytes(file, 9), EInOutError);
    const fs::path link = FDir.Path() / "link.txt";
    fs::create_symlink(file, link);
    EXPECT_EQ(ReadFileBytes(link), "0123456789") << "a link to a regular file is read";
}

// A name holding a NUL is cut where the system reads it: "x\0.mvj" would name "x". Every read
// and write refuses it, and the file "x" stays as it was.
TEST_F(FilesIOTest, ANameHoldingANulIsRefusedAndTheFileItWouldCutToStays)
{
    const fs::path file = FDir.Write("x", "the user's own");
    const fs::path cut = FDir.Path() / std::string("x\0.mvj", 6);
    struct Case {
        const char* Label;
        std::function<void()> Run;
    };
    const Case cases[] = {
        { "WriteFileAtomic", [&] { WriteFileAtomic(cut, "replaced"); } },
        { "WriteTextFileAtomic", [&] { WriteTextFileAtomic(cut, "replaced", true); } },
        { "TAtomicFileWriter", [&] { TAtomicFileWriter writer(cut); } },
        { "ReadFileBytes", [&] { ReadFileBytes(cut); } },
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.Run(), EInOutError) << c.Label;
        EXPECT_EQ(ReadFileBytes(file), "the user's own") << c.Label;
        EXPECT_EQ(Entries(FDir.Path()), std::vector<std::string> { "x" }) << c.Label;
    }
}

// A folder in the file's place stays, and the failure carries the system's reason, so that the
// window can say why the file cannot be written.
TEST_F(FilesIOTest, AFolderInTheFilesPlaceIsRefusedWithTheSystemsReason)
{
    const fs::path folder = FDir.Path() / "taken.mvj";
    fs::create_directory(folder);
    try {
        WriteFileAtomic(folder, "bytes");
        ADD_FAILURE() << "written over a folder";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.GetErrorCode(), EISDIR);
        EXPECT_EQ(error.GetFileName(), folder.string());
    }
    EXPECT_TRUE(fs::is_directory(folder));
}

// The owner's write bit is not all: a file of another user that the saving user may not write
// is refused, though the folder would let a rename replace it. Only root can make such a file
// and then save as another user, which is what CI runs as.
TEST_F(FilesIOTest, ASaveRefusesAFileItsUserMayNotWriteThoughTheFolderAllowsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to save as another user over root's file";
    ASSERT_EQ(::chmod(FDir.Path().c_str(), 0777), 0);
    const fs::path file = FDir.Write("shared.mvj", "root's own");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_FALSE(IsFileReadOnly(file));
    // As the user nobody, in a process of its own: the save must raise, and nothing else.
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(4);
            try {
                WriteFileAtomic(file, "nobody's");
            } catch (const EInOutError&) {
                ::_exit(0);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(2);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(file), "root's own");
    struct stat st { };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

// A file staged to take another's place: until Commit the target keeps its bytes and freeing
// it leaves nothing behind; Commit puts the source's bytes there, over a read-only file too.
// The source is followed through a link; a folder in the target's place is refused at once.
TEST_F(FilesIOTest, AStagedCopyTakesTheTargetsPlaceOnlyAtCommit)
{
    const fs::path source = FDir.Path() / "source";
    const fs::path target = FDir.Path() / "target";
    WriteFileAtomic(source, "new");
    WriteFileAtomic(target, "old");
    fs::create_symlink("source", FDir.Path() / "link");
    {
        const TStagedFileCopy staged(FDir.Path() / "link", target);
        EXPECT_EQ(ReadFileBytes(target), "old");
    }
    EXPECT_EQ(Entries(FDir.Path()), (std::vector<std::string> { "link", "source", "target" }));

    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    TStagedFileCopy staged(FDir.Path() / "link", target);
    staged.Commit();
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_FALSE(fs::is_symlink(target));
    // The source replaced by a rename keeps the staged bytes apart from it.
    WriteFileAtomic(source, "newer");
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(Entries(FDir.Path()), (std::vector<std::string> { "link", "source", "target" }));

    fs::create_directory(FDir.Path() / "folder");
    EXPECT_THROW(TStagedFileCopy(source, FDir.Path() / "folder"), EInOutError);
    EXPECT_TRUE(fs::is_directory(FDir.Path() / "folder"));
}
