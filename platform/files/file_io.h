#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reads and safe writes. Failures raise EInOutError naming the file.

// The largest file read unless a caller says otherwise: the most an XML document may hold.
constexpr std::uintmax_t kMaxReadFileBytes = 0x7FFFFFFF;

// Reads only regular files (a pipe or a device in the file's place is refused, never
// waited for or read without end) of at most `maxBytes` bytes.
std::string ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxReadFileBytes);

// Writes through a temporary file in the same folder, flushed to disk, then renamed
// over `path`. A failure (missing folder, read-only target, full disk, the file-size limit
// once SIGXFSZ is ignored) leaves any existing file untouched and raises. The target keeps
// its permission bits, and a symbolic link is written through (the link stays). Temporary
// files that saves of the same target killed halfway left behind are removed (see
// TAtomicFileWriter).
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The same for text: every line end ("\n", "\r\n" or "\r") is written as CR LF when
// `crlf` is true, as LF otherwise.
void WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text, bool crlf);

// A file that is to take `target`'s place, staged beside `target` under a temporary name: a
// second name of `source` (a link is followed to the file it names), or where the file system
// makes none, a copy of its bytes flushed to disk. Commit renames it over `target`, whatever file
// is there, read-only or not; until then `target` stays as it is, and one freed without Commit is
// removed. A folder in `target`'s place is refused at once. Failures raise EInOutError.
class TStagedFileCopy {
public:
    TStagedFileCopy(const std::filesystem::path& source, const std::filesystem::path& target);
    ~TStagedFileCopy();
    TStagedFileCopy(const TStagedFileCopy&) = delete;
    TStagedFileCopy& operator=(const TStagedFileCopy&) = delete;

    void Commit();

private:
    std::filesystem::path FTarget;
    std::filesystem::path FStaged;
};

// The first symbolic link on the way from `folder` down to `path` (a folder of the way or the
// path's own name) whose end, every link after it followed, lies outside `folder`: the path up
// to that link, as the caller names it. Empty when there is none: what is missing on the way
// would be made inside, and a loop of links fails its write on its own. A path that is not
// below `folder` is answered whole. `folder` itself may be reached through links.
std::filesystem::path LinkLeadingOutside(
    const std::filesystem::path& path, const std::filesystem::path& folder);

bool FileExists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);

// Last modification time in nanoseconds since the epoch; raises when the file is missing.
int64_t FileLastWriteTimeNs(const std::filesystem::path& path);

// Read-only means the owner's write bit is clear (whoever runs the program, root included).
// A missing file is not read-only.
bool IsFileReadOnly(const std::filesystem::path& path);
// Clears every write bit, or sets the owner's one back.
void SetFileReadOnly(const std::filesystem::path& path, bool readOnly);
