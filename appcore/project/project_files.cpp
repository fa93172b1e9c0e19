#include "appcore/project/project_files.h"

#include "platform/files/file_io.h"
#include "umlmodel/unit_file_names.h"

#include <filesystem>

std::string FullFileName(const std::string& fileName)
{
    return fileName.empty() ? fileName : std::filesystem::absolute(fileName).lexically_normal().string();
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    return !a.empty() && !b.empty() && SameFileName(a) == SameFileName(b);
}

void ClearReadOnly(const std::string& fileName)
{
    if (!fileName.empty() && FileExists(fileName) && IsFileReadOnly(fileName))
        SetFileReadOnly(fileName, false);
}

std::string SaveRecordFileName(const std::string& projectFileName)
{
    if (projectFileName.empty())
        return {};
    const std::filesystem::path project(projectFileName);
    return (project.parent_path() / ("." + project.filename().string() + ".saving")).string();
}
