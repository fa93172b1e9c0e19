#include "appcore/project/backup_copy.h"

#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

std::string ReplaceAllIgnoringCase(const std::string& text, std::string_view from, std::string_view to)
{
    const std::string lower = LowerCase(text);
    const std::string lowerFrom = LowerCase(from);
    std::string result;
    size_t start = 0;
    for (size_t at = lower.find(lowerFrom); !from.empty() && at != std::string::npos;
         at = lower.find(lowerFrom, start)) {
        result.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    return result.append(text, start);
}

// Whether the backup's name is the file's own as the system reads it (a name holding a NUL
// is cut there), or a name of the very file the save will replace: removing it would remove
// the file, and the copy it would get is the file itself.
bool IsTheFileItself(const std::filesystem::path& file, const std::filesystem::path& backup)
{
    if (std::string_view(file.c_str()) == std::string_view(backup.c_str()))
        return true;
    struct stat end { };
    struct stat entry { };
    return ::stat(file.c_str(), &end) == 0 && ::lstat(backup.c_str(), &entry) == 0
        && end.st_dev == entry.st_dev && end.st_ino == entry.st_ino;
}

} // namespace

TBackupCopy::TBackupCopy(
    const std::string& fileName, std::string_view extension, std::string_view backupExtension)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(fileName, error))
        return;
    const fs::path file(fileName);
    const std::string name = file.filename().string();
    const std::string backupName = ReplaceAllIgnoringCase(name, extension, backupExtension);
    if (backupName == name)
        return;
    const fs::path backup = file.parent_path() / backupName;
    if (IsTheFileItself(file, backup))
        return;
    // Every save replaces the file by a rename, so a second name for it keeps the previous
    // content without copying it. A link is followed to the file it names: a second name of the
    // link would show the new version.
    FCopy = std::make_unique<TStagedFileCopy>(file, backup);
}

TBackupCopy::~TBackupCopy() = default;

void TBackupCopy::Keep() noexcept
{
    if (!FCopy)
        return;
    try {
        FCopy->Commit();
    } catch (const std::exception&) {
        // The save itself went through.
    }
    FCopy.reset();
}

void MakeBackupCopy(const std::string& fileName, std::string_view extension, std::string_view backupExtension)
{
    TBackupCopy(fileName, extension, backupExtension).Keep();
}
