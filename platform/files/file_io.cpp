#include "platform/files/file_io.h"

#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_reader.h"
#include "platform/files/paths.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseIO(const char* action, const fs::path& path, const std::string& reason, int error = 0)
{
    throw EInOutError(
        std::string("Cannot ") + action + " file \"" + path.string() + "\". " + reason, path.string(), error);
}

[[noreturn]] void RaiseErrno(const char* action, const fs::path& path, int error)
{
    RaiseIO(action, path, std::strerror(error), error);
}

// Closes the descriptor and removes the temporary file unless the write went through. A file
// without a name (an empty path) needs no removing: it goes with its last descriptor.
class TempFile {
public:
    TempFile(int fd, fs::path path)
        : FFd(fd)
        , FPath(std::move(path))
    {
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (FFd >= 0)
            ::close(FFd);
        if (!FKept && !FPath.empty())
            ::unlink(FPath.c_str());
    }
    int Fd() const { return FFd; }
    const fs::path& Path() const { return FPath; }
    // Closes the descriptor and reports the close error, where delayed write errors show.
    int Close()
    {
        const int result = ::close(FFd);
        FFd = -1;
        return result == 0 ? 0 : errno;
    }
    void Keep() { FKept = true; }

private:
    int FFd;
    fs::path FPath;
    bool FKept = false;
};

fs::path FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// What the temporary files of a target are named after: "." and a prefix of its name, then
// ".tmp", the writing process's number, "-" and a counter. Only a prefix of the name goes into
// them, so a target whose name is near the file system's limit can still be written.
std::string TempPrefix(const fs::path& target)
{
    std::string stem = target.filename().string();
    if (stem.size() > 64) {
        size_t cut = 64;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return "." + stem + ".tmp";
}

bool AllDigits(std::string_view text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The prefix a temporary file of ours carries (see TempPrefix) and the process that wrote it,
// read from its name; none for any other name.
std::optional<std::pair<std::string_view, pid_t>> ParseTempName(std::string_view name)
{
    const size_t dash = name.rfind('-');
    if (name.empty() || name[0] != '.' || dash == std::string_view::npos || !AllDigits(name.substr(dash + 1)))
        return std::nullopt;
    const size_t digits = name.find_last_not_of("0123456789", dash - 1);
    constexpr std::string_view tag = ".tmp";
    if (digits == std::string_view::npos || dash - digits - 1 == 0 || dash - digits - 1 > 9
        || digits + 1 < tag.size() + 1 || name.substr(digits + 1 - tag.size(), tag.size()) != tag)
        return std::nullopt;
    return std::make_pair(name.substr(0, digits + 1),
        static_cast<pid_t>(std::stol(std::string(name.substr(digits + 1, dash - digits - 1)))));
}

// What one listing of a folder found: the temporary files of ours there by prefix. A listing
// serves as many further saves into the folder as the folder held entries, so many files
// written into one folder cost a listing now and then (in all about twice the entries)
// instead of one each, while a temporary that another program's killed save leaves in a folder
// already listed is found within that many saves. Every temporary is checked again before it
// goes.
struct TFolderListing {
    std::unordered_map<std::string, std::vector<std::string>> TempsByPrefix;
    size_t SavesLeft = 0;
};

struct TFolderListings {
    std::mutex Lock;
    std::unordered_map<std::string, TFolderListing> ByFolder;
};

// Never freed: a save may run while the process ends.
TFolderListings& FolderListings()
{
    static auto* listings = new TFolderListings;
    return *listings;
}

TFolderListing ListFolder(const fs::path& folder)
{
    TFolderListing listing;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        ++listing.SavesLeft;
        const std::string name = it->path().filename().string();
        if (const auto parsed = ParseTempName(name); parsed && parsed->second != ::getpid())
            listing.TempsByPrefix[std::string(parsed->first)].push_back(name);
    }
    return listing;
}

// Temporary files of this target left by a save that never finished (the process was killed,
// the machine went down): ours by name and owner, written by a process that no longer runs.
void RemoveStaleTemporaries(const fs::path& target)
{
    const fs::path folder = FolderOf(target);
    TFolderListings& listings = FolderListings();
    const std::lock_guard<std::mutex> hold(listings.Lock);
    auto found = listings.ByFolder.find(folder.native());
    if (found == listings.ByFolder.end() || found->second.SavesLeft == 0) {
        // Listings of folders written long ago go; listing again is always sound.
        if (listings.ByFolder.size() >= 256)
            listings.ByFolder.clear();
        found = listings.ByFolder.insert_or_assign(folder.native(), ListFolder(folder)).first;
    } else {
        --found->second.SavesLeft;
    }
    const auto temps = found->second.TempsByPrefix.find(TempPrefix(target));
    if (temps == found->second.TempsByPrefix.end())
        return;
    std::vector<std::string>& names = temps->second;
    std::erase_if(names, [&](const std::string& name) {
        const fs::path path = folder / name;
        const pid_t writer = ParseTempName(name)->second;
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0)
            return true;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            return false;
        // A writer still running keeps its file; the next listing looks at it again.
        return ::kill(writer, 0) != 0 && errno == ESRCH && ::unlink(path.c_str()) == 0;
    });
    if (names.empty())
        found->second.TempsByPrefix.erase(temps);
}

std::string NextTempName(const fs::path& target)
{
    static std::atomic<unsigned> counter { 0 };
    return TempPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Tries `make` (true when it made the file, errno set when not) on temporary names beside the
// target until one is free; answers that name. Failures are reported under `shown`.
template <class Make> fs::path OnFreeTempName(const fs::path& target, const fs::path& shown, Make&& make)
{
    for (int attempt = 0;; ++attempt) {
        fs::path path = FolderOf(target) / NextTempName(target);
        if (make(path))
            return path;
        if (errno != EEXIST || attempt >= 100)
            RaiseErrno("create", shown, errno);
    }
}

TempFile CreateTempBeside(const fs::path& target, mode_t mode)
{
    int fd = -1;
    fs::path path = OnFreeTempName(target, target, [&](const fs::path& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
    });
    return TempFile(fd, std::move(path));
}

// Naming a file opened without a name takes its descriptor's entry under /proc.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// The file of a target that does not exist yet, without a name until Commit links it in: the
// folder gains one entry rather than a temporary's and a rename's, and a writer that never
// commits (a process killed halfway included) leaves nothing behind. A temporary beside it
// where the file system has no unnamed files.
TempFile CreateNewFileBeside(const fs::path& target)
{
    if (CanNameUnnamedFiles()) {
        const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TempFile(fd, {});
    }
    return CreateTempBeside(target, 0666);
}

// Gives an unnamed file its target's name; a file that appeared there meanwhile is replaced,
// through a temporary name, as any existing file is.
void LinkIn(int fd, const fs::path& target, const fs::path& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return;
    if (errno != EEXIST)
        RaiseErrno("create", path, errno);
    const fs::path temp = OnFreeTempName(target, path, [&](const fs::path& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        RaiseErrno("create", path, error);
    }
}

void WriteAll(int fd, std::string_view bytes, const fs::path& target)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            RaiseErrno("write", target, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

struct TLinkEnd {
    fs::path Path;
    bool Exists = false;
    // The end's own when it exists, from the chain's last look: a save looks its target up once.
    struct stat Status { };
};

// The file a chain of symbolic links ends at, which need not exist yet: replacing that
// file keeps every link, a dangling one included.
TLinkEnd FollowLinks(const fs::path& path)
{
    TLinkEnd end { path };
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(end.Path.c_str(), &end.Status) != 0)
            return end;
        if (!S_ISLNK(end.Status.st_mode)) {
            end.Exists = true;
            return end;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(end.Path, ec);
        if (ec)
            RaiseIO("create", path, ec.message(), ec.value());
        end.Path = next.is_absolute() ? next : end.Path.parent_path() / next;
    }
    RaiseErrno("create", path, ELOOP);
}

// Whether `path` is `folder` or below it, both absolute and normal.
bool IsWithinFolder(const fs::path& path, const fs::path& folder)
{
    auto at = path.begin();
    for (const fs::path& part : folder) {
        if (part.empty())
            continue; // the trailing separator of a folder
        if (at == path.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}

// Where a link leads once every link after it is followed; none for a loop. The end is made
// canonical as far as it exists.
std::optional<fs::path> LinkEnd(const fs::path& link)
{
    fs::path end = link;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            std::error_code error;
            const fs::path canonical = fs::weakly_canonical(end, error);
            return error ? end.lexically_normal() : canonical;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(end, error);
        if (error)
            return std::nullopt;
        end = next.is_absolute() ? next : end.parent_path() / next;
    }
    return std::nullopt;
}

} // namespace

fs::path LinkLeadingOutside(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    if (relative.empty())
        return path;
    for (const fs::path& part : relative)
        if (part == "..")
            return path;
    // Where the folder is, asked only once a link is met: nearly every path has none.
    std::optional<fs::path> realFolder;
    fs::path named = folder;
    for (const fs::path& part : relative) {
        if (part == ".")
            continue;
        named /= part;
        struct stat st { };
        if (::lstat(named.c_str(), &st) != 0)
            return {};
        if (!S_ISLNK(st.st_mode))
            continue;
        const std::optional<fs::path> end = LinkEnd(named);
        if (!end)
            return {};
        if (!realFolder) {
            std::error_code error;
            const fs::path absolute = fs::absolute(folder, error);
            realFolder = fs::weakly_canonical(absolute, error);
            if (error)
                realFolder = absolute.lexically_normal();
        }
        if (!IsWithinFolder(*end, *realFolder))
            return named;
    }
    return {};
}

std::string ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes)
{
    TFileReader reader(path, maxBytes);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(reader.Size()));
    char buffer[65536];
    while (const size_t count = reader.Read(buffer, sizeof buffer))
        bytes.append(buffer, count);
    return bytes;
}

TStagedFileCopy::TStagedFileCopy(const fs::path& source, const fs::path& target)
    : FTarget(target)
{
    CheckNoNulInFileName(target, "create");
    struct stat st { };
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        RaiseIO("create", target, "It is not a regular file", EISDIR);
    RemoveStaleTemporaries(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = FolderOf(target) / NextTempName(target);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            FStaged = std::move(name);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    // No second name here (another file system, or one without links): the bytes are copied.
    const std::string bytes = ReadFileBytes(source);
    TempFile copy = CreateTempBeside(target, 0666);
    WriteAll(copy.Fd(), bytes, target);
    if (::fsync(copy.Fd()) != 0)
        RaiseErrno("write", target, errno);
    if (const int error = copy.Close())
        RaiseErrno("write", target, error);
    copy.Keep();
    FStaged = copy.Path();
}

TStagedFileCopy::~TStagedFileCopy()
{
    if (!FStaged.empty())
        ::unlink(FStaged.c_str());
}

void TStagedFileCopy::Commit()
{
    if (::rename(FStaged.c_str(), FTarget.c_str()) != 0)
        RaiseErrno("create", FTarget, errno);
    FStaged.clear();
}

struct TAtomicFileWriter::TState {
    fs::path Path;
    fs::path Target;
    bool Exists = false;
    struct stat Old { };
    TempFile Temp;
};

TAtomicFileWriter::TAtomicFileWriter(const fs::path& path)
{
    CheckNoNulInFileName(path, "create");
    const TLinkEnd end = FollowLinks(path);
    // A folder in its place is told as the system tells it, so that callers can say why.
    if (end.Exists && !S_ISREG(end.Status.st_mode))
        RaiseIO("create", path, "It is not a regular file", S_ISDIR(end.Status.st_mode) ? EISDIR : 0);
    // Root could rename over a read-only file; the owner's write bit is what counts.
    if (end.Exists && (end.Status.st_mode & S_IWUSR) == 0)
        RaiseIO("create", path, "The file is read-only");
    // Nor may a save replace a file its user may not write, though the folder would let the
    // rename do it (a file of another user in a shared folder).
    if (end.Exists && ::faccessat(AT_FDCWD, end.Path.c_str(), W_OK, AT_EACCESS) != 0)
        RaiseErrno("create", path, errno);
    RemoveStaleTemporaries(end.Path);
    F.reset(new TState { path, end.Path, end.Exists, end.Status,
        end.Exists ? CreateTempBeside(end.Path, S_IRUSR | S_IWUSR) : CreateNewFileBeside(end.Path) });
}

TAtomicFileWriter::~TAtomicFileWriter() = default;

void TAtomicFileWriter::Write(std::string_view bytes)
{
    WriteAll(F->Temp.Fd(), bytes, F->Path);
}

void TAtomicFileWriter::Commit()
{
    Replace(true);
}

void TAtomicFileWriter::CommitUnflushed()
{
    Replace(false);
}

void TAtomicFileWriter::Replace(bool flush)
{
    const fs::path& path = F->Path;
    TempFile& temp = F->Temp;
    if (F->Exists) {
        if (::fchmod(temp.Fd(), F->Old.st_mode & 07777) != 0)
            RaiseErrno("write", path, errno);
        struct stat now { };
        // Best effort: only root may give files away.
        if (::fstat(temp.Fd(), &now) == 0 && (now.st_uid != F->Old.st_uid || now.st_gid != F->Old.st_gid))
            (void)!::fchown(temp.Fd(), F->Old.st_uid, F->Old.st_gid);
    }
    if (flush && ::fsync(temp.Fd()) != 0)
        RaiseErrno("write", path, errno);
    if (temp.Path().empty()) {
        // Linking needs the descriptor open: a delayed write error that only closing reports
        // fails the save with the new file already in place.
        LinkIn(temp.Fd(), F->Target, path);
        if (const int error = temp.Close(); error != 0)
            RaiseErrno("write", path, error);
    } else {
        if (const int error = temp.Close(); error != 0)
            RaiseErrno("write", path, error);
        if (::rename(temp.Path().c_str(), F->Target.c_str()) != 0)
            RaiseErrno("create", path, errno);
    }
    temp.Keep();
    if (!flush)
        return;

    // Make the rename itself durable; failing here loses nothing that was there.
    const fs::path dir = F->Target.has_parent_path() ? F->Target.parent_path() : fs::path(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void FlushFileSystem(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

void WriteFileAtomic(const fs::path& path, std::string_view bytes)
{
    TAtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

void WriteTextFileAtomic(const fs::path& path, std::string_view text, bool crlf)
{
    const char* lineEnd = crlf ? "\r\n" : "\n";
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            bytes += lineEnd;
        } else if (c == '\n') {
            bytes += lineEnd;
        } else {
            bytes += c;
        }
    }
    WriteFileAtomic(path, bytes);
}

bool FileExists(const fs::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const fs::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileLastWriteTimeNs(const fs::path& path)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        RaiseErrno("open", path, errno);
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool IsFileReadOnly(const fs::path& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

void SetFileReadOnly(const fs::path& path, bool readOnly)
{
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0)
        RaiseErrno("open", path, errno);
    const mode_t mode = readOnly ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                 : (st.st_mode | S_IWUSR);
    if (::chmod(path.c_str(), mode & 07777) != 0)
        RaiseErrno("change", path, errno);
}
