/*
 * Answers INI lookups from a process-wide cache of parsed files and writes by replacing the whole
 * file. A read takes the file's stamp, reuses the cached parse while the stamp matches, and
 * otherwise parses again. A write checks its text first. It then edits the file under the write
 * mutex and drops the cached parse, or, during an update, edits lines in memory that the outermost
 * EndUpdate saves.
 */
#include "platform/ini/ini_file.h"

#include "platform/files/file_io.h"
#include "platform/ini/ini_data.h"
#include "platform/rtl/conversions.h"

#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

namespace {

// What tells one version of a file from the next: an atomic replace changes the
// inode, an edit in place the size or the modification time.
struct TFileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t ModifiedNs = 0;

    bool operator==(const TFileStamp&) const = default;
};

// A directory fails here just as a missing file does, so lookups in it give defaults. stat follows
// symbolic links, so the stamp describes the target.
bool StampOf(const std::filesystem::path& path, TFileStamp& stamp)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    stamp.Device = info.st_dev;
    stamp.Inode = info.st_ino;
    stamp.Size = info.st_size;
    // 2 s and 5 ns give 2000000005. The cast comes first so that the product is computed in 64
    // bits.
    stamp.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

class TIniCache {
public:
    static TIniCache& Instance()
    {
        static TIniCache cache;
        return cache;
    }

    // Returns shared ownership, so the caller's data outlives a replaced or erased entry. Two
    // threads may parse the same file at once; the later store wins, and an outdated stamp makes
    // the next lookup parse again.
    std::shared_ptr<const TIniData> Get(const std::filesystem::path& path)
    {
        TFileStamp stamp;
        if (!StampOf(path, stamp)) {
            return Empty();
        }
        std::string key = path.string();
        {
            std::lock_guard lock(FMutex);
            auto it = FEntries.find(key);
            if (it != FEntries.end() && it->second.Stamp == stamp) {
                return it->second.Data;
            }
        }
        // Parsed outside the lock; the stamp was taken first, so a change during the
        // read shows as a new stamp on the next lookup.
        std::shared_ptr<const TIniData> data;
        try {
            data = std::make_shared<const TIniData>(TIniData::Parse(ReadFileBytes(path)));
        } catch (const Exception&) {
            return Empty(); // unreadable reads as missing: every lookup gives its default
        }
        std::lock_guard lock(FMutex);
        FEntries[key] = { stamp, data };
        return data;
    }

    // After a write this makes the next lookup parse the new file without depending on a changed
    // stamp.
    void Forget(const std::filesystem::path& path)
    {
        std::lock_guard lock(FMutex);
        FEntries.erase(path.string());
    }

    void Clear()
    {
        std::lock_guard lock(FMutex);
        FEntries.clear();
    }

    // Writes of the whole process go one at a time, so none is lost between read and replace.
    std::mutex& WriteMutex() { return FWriteMutex; }

private:
    struct TEntry {
        TFileStamp Stamp;
        std::shared_ptr<const TIniData> Data;
    };

    // Stands for a missing or unreadable file. It is not stored in FEntries, so a file that
    // appears later is noticed by the next lookup.
    static std::shared_ptr<const TIniData> Empty()
    {
        static const auto empty = std::make_shared<const TIniData>();
        return empty;
    }

    // Guards FEntries and is not held during file access. A writer takes FWriteMutex first and
    // FMutex inside Forget; code that took them in reverse could deadlock.
    std::mutex FMutex;
    std::mutex FWriteMutex;
    std::unordered_map<std::string, TEntry> FEntries;
};

// Line breaks are not trimmed: "kept \r\n" comes back whole because it ends in neither a blank nor
// a tab.
std::string WithoutTrailingBlanks(std::string_view text)
{
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void CheckLineSafe(std::string_view text, std::string_view what, std::string_view forbidden)
{
    if (text.find_first_of(forbidden) != std::string_view::npos) {
        throw EIniFileError(
            "The " + std::string(what) + " \"" + std::string(text) + "\" cannot be written to an INI file");
    }
}

} // namespace

TIniFile::TIniFile(std::filesystem::path fileName)
    : FFileName(std::move(fileName))
{
}

TIniFile::~TIniFile()
{
    if (FPending) {
        // An update left open by a failure: keep what was collected, as writes one by one would have.
        try {
            // Depth 1 makes EndUpdate write at once, however deeply the open updates were nested.
            FUpdateDepth = 1;
            EndUpdate();
        } catch (...) {
        }
    }
}

std::shared_ptr<const TIniData> TIniFile::Data() const
{
    return TIniCache::Instance().Get(FFileName);
}

std::string TIniFile::ReadString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    // The local keeps the parse alive while value points into it, even if another thread drops the
    // cache entry.
    auto data = Data();
    const std::string* value = data->Find(section, key);
    return value ? *value : WithoutTrailingBlanks(defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    auto data = Data();
    const std::string* text = data->Find(section, key);
    int value = 0;
    return text && TryStrToInt(*text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(std::string_view section) const
{
    auto data = Data();
    return data->Sections.count(IniFoldName(section)) != 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return Data()->Find(section, key) != nullptr;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    CheckLineSafe(section, "section name", "]\r\n");
    CheckLineSafe(key, "key", "=\r\n");
    CheckLineSafe(value, "value", "\r\n");
    std::string name = IniFoldName(key);
    // The folded key is tested because blanks in front are trimmed: " ;K" would read back as a
    // comment and " [K" as a header.
    if (IniFoldName(section).empty() || name.empty() || name.front() == ';' || name.front() == '[') {
        throw EIniFileError("The key \"" + std::string(key) + "\" in section \"" + std::string(section)
            + "\" cannot be written to an INI file");
    }
    if (FPending) {
        FPending->Set(section, key, value);
        FPendingChanged = true;
        return;
    }
    TIniCache& cache = TIniCache::Instance();
    std::lock_guard lock(cache.WriteMutex());
    TIniLines lines(FileExists(FFileName) ? ReadFileBytes(FFileName) : std::string());
    lines.Set(section, key, value);
    WriteFileAtomic(FFileName, lines.Bytes());
    cache.Forget(FFileName);
}

void TIniFile::BeginUpdate()
{
    // Nested calls just count. If the outermost read fails, the depth returns to 0, so no
    // EndUpdate is owed.
    if (FUpdateDepth++ == 0) {
        try {
            FPending = std::make_unique<TIniLines>(
                FileExists(FFileName) ? ReadFileBytes(FFileName) : std::string());
        } catch (...) {
            FUpdateDepth = 0;
            throw;
        }
    }
}

void TIniFile::EndUpdate()
{
    // An unmatched call does nothing. With two updates open, the first call lowers the depth from
    // 2 to 1 and returns, and the second writes.
    if (FUpdateDepth == 0 || --FUpdateDepth > 0) {
        return;
    }
    // Moved out before the write, so a failure still closes the update and the destructor does not
    // try again.
    std::unique_ptr<TIniLines> pending = std::move(FPending);
    // Without a write in between, the file is neither rewritten nor created.
    if (!std::exchange(FPendingChanged, false)) {
        return;
    }
    TIniCache& cache = TIniCache::Instance();
    std::lock_guard lock(cache.WriteMutex());
    WriteFileAtomic(FFileName, pending->Bytes());
    cache.Forget(FFileName);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFileFlushCache()
{
    TIniCache::Instance().Clear();
}
