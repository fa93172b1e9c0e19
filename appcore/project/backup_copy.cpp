#include "appcore/project/backup_copy.h"

#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"

#include <filesystem>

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

} // namespace

void MakeBackupCopy(const std::string& fileName, std::string_view extension, std::string_view backupExtension)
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
    // An old copy may be read-only; it goes first, as its folder allows.
    fs::remove(backup, error);
    // Every save replaces the file by a rename, so a second name for it keeps the previous
    // content without copying it; where links cannot be made, the bytes are copied.
    fs::create_hard_link(file, backup, error);
    if (error)
        WriteFileAtomic(backup, ReadFileBytes(file));
}
