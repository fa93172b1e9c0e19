/*
 * Keeps one registry file in memory as a key tree, beside a list of the operations not yet saved.
 * Apply puts a change in both, so Load can rebuild the tree from the file and replay the list over
 * it. A stamp taken with stat tells Refresh whether the file must be read again. Save does its
 * work under a lock: refresh, back up a file whose content was partly left out, write the whole
 * tree, and only then empty the list.
 */
#include "platform/registry/reg_hive.h"

#include "platform/files/file_io.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An exclusive lock on "<file>.lock" (the file itself is replaced by rename, so
// it cannot carry the lock), held for one save.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
    {
        std::string lockName = file.string() + ".lock";
        FFd = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (FFd >= 0) {
            int rc;
            // A signal can interrupt the wait for another process's lock; that is no failure, so
            // the wait starts again.
            do
                rc = ::flock(FFd, LOCK_EX);
            while (rc != 0 && errno == EINTR);
            if (rc == 0)
                return;
        }
        // Taken before close, which may overwrite errno.
        std::string reason = std::strerror(errno);
        if (FFd >= 0)
            ::close(FFd);
        throw ERegistryException("Cannot lock the registry file '" + file.string() + "': " + reason);
    }
    // Closing the descriptor releases the lock. The lock file stays on disk: were it removed, two
    // processes could each hold a lock on a different file of that name.
    ~FileLock() { ::close(FFd); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int FFd = -1;
};

int64_t Nanoseconds(const struct timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::string TimeStampText()
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

} // namespace

RegFileStamp StampOfFile(const std::filesystem::path& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0) {
        RegFileStamp missing;
        // A missing file or folder is an ordinary state with Error 0; another failure keeps its
        // errno, which Load reports.
        if (errno != ENOENT && errno != ENOTDIR)
            missing.Error = errno;
        return missing;
    }
    // A file replaced by rename normally brings another inode, so the stamp differs even when size
    // and modification time agree.
    return { true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
        static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim), 0 };
}

const std::vector<std::string>& RegClassesRootPath()
{
    static const std::vector<std::string> path { "SOFTWARE", "Classes" };
    return path;
}

RegHive::RegHive(std::filesystem::path file, HKEY rootKey)
    : FFile(std::move(file))
    , FRootKey(rootKey)
{
    FRoot.Present = true;
}

void RegHive::Refresh(std::vector<std::string>& problems)
{
    // A default stamp equals that of a missing file, so FLoaded is what forces the first Load.
    if (!FLoaded || StampOfFile(FFile) != FStamp)
        Load(problems);
}

void RegHive::Apply(const RegOp& op)
{
    ApplyRegOp(FRoot, op);
    FChanges.push_back(op);
}

void RegHive::Load(std::vector<std::string>& problems)
{
    // Stamped before reading: if the file changes in between, the stamp is the older one and the
    // next Refresh reads again. Stamped afterwards, that change could go unnoticed.
    FStamp = StampOfFile(FFile);
    FLoaded = true;
    FUnreadable = false;
    FRoot = RegKeyNode {};
    FRoot.Present = true;
    std::string text;
    if (FStamp.Error != 0) {
        // A file that may exist but cannot be reached reads as empty; saying so beats silence.
        problems.push_back(
            "Cannot read the registry file '" + FFile.string() + "': " + std::strerror(FStamp.Error));
        FUnreadable = true;
    }
    if (FStamp.Exists) {
        try {
            text = ReadFileBytes(FFile);
        } catch (const Exception& e) {
            problems.push_back(e.Message());
            FUnreadable = true;
        }
    }
    RegTextDocument doc = ParseRegText(text, FFile.string());
    if (!doc.Problems.empty())
        FUnreadable = true;
    problems.insert(problems.end(), doc.Problems.begin(), doc.Problems.end());
    for (RegTextEntry& entry : doc.Entries) {
        RegOp op;
        if (entry.Root == FRootKey) {
            op.Path = std::move(entry.Path);
        } else if (entry.Root == HKEY_CLASSES_ROOT && FRootKey == HKEY_LOCAL_MACHINE) {
            // In a machine file, HKEY_CLASSES_ROOT\.txt becomes SOFTWARE\Classes\.txt under the
            // HKEY_LOCAL_MACHINE root.
            op.Path = RegClassesRootPath();
            op.Path.insert(op.Path.end(), entry.Path.begin(), entry.Path.end());
        } else {
            // Its values go with it, reported once with the key line.
            if (entry.EntryKind == RegTextEntry::Key || entry.EntryKind == RegTextEntry::DeletedKey) {
                problems.push_back(FFile.string() + ":" + std::to_string(entry.Line) + ": keys of "
                    + RegRootKeyName(entry.Root) + " do not belong in this file");
            }
            // The skipped entry will be absent from the next write, so Save must copy the file
            // first.
            FUnreadable = true;
            continue;
        }
        TakeRegTextEntry(op, entry);
        ApplyRegOp(FRoot, op);
    }
    // Replayed last, so unsaved changes win over what the file says now.
    for (const RegOp& op : FChanges)
        ApplyRegOp(FRoot, op);
}

void RegHive::Save(std::vector<std::string>& problems)
{
    std::error_code ec;
    std::filesystem::create_directories(FFile.parent_path(), ec);
    if (ec)
        throw ERegistryException(
            "Cannot create the registry folder '" + FFile.parent_path().string() + "': " + ec.message());
    FileLock lock(FFile);
    // Read again only once the lock is held, so that changes another process saved while this one
    // waited are merged, not overwritten.
    Refresh(problems);
    // A failed copy throws out of Save before the original is replaced.
    if (FUnreadable && FStamp.Exists)
        BackUp(problems);
    RegTextWriter writer;
    WriteRegTree(FRoot, FRootKey, writer);
    try {
        WriteFileAtomic(FFile, writer.Text());
    } catch (const Exception& e) {
        throw ERegistryException(e.Message());
    }
    // Without a new stamp, the next Refresh would take this write for a foreign change.
    FStamp = StampOfFile(FFile);
    FUnreadable = false;
    // Reached only after a successful write; an exception above leaves the list for another try.
    FChanges.clear();
}

void RegHive::BackUp(std::vector<std::string>& problems)
{
    std::filesystem::path backup = FFile;
    backup += "." + TimeStampText() + ".bak";
    std::error_code ec;
    // A second backup within the same second gets "-1" before ".bak", a third "-2".
    for (int n = 1; std::filesystem::exists(backup, ec); ++n) {
        backup = FFile;
        backup += "." + TimeStampText() + "-" + std::to_string(n) + ".bak";
    }
    try {
        WriteFileAtomic(backup, ReadFileBytes(FFile));
    } catch (const Exception& e) {
        throw ERegistryException(e.Message());
    }
    problems.push_back(FFile.string()
        + ": its unreadable lines are left out from now on; the file as it was is kept as "
        + backup.string());
}
