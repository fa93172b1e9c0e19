/*
 * Answers questions about file names and the files behind them for the project manager, and lifts
 * a read-only mark for the span of a write. The existence checks ask the disk at each call, so a
 * file deleted while the program runs is noticed by the next one.
 */
#include "appcore/project/project_files.h"

#include "framework/persistence/persistence_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "umlmodel/uml_unit_document.h"
#include "umlmodel/unit_file_names.h"

namespace fs = std::filesystem;

std::string FullFileName(const std::string& fileName)
{
    // The ".." parts are removed by text alone: "/a/b/../P.mvj" becomes "/a/P.mvj" even where b is
    // a link.
    return fileName.empty() ? fileName : fs::absolute(fileName).lexically_normal().string();
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    return !a.empty() && !b.empty() && SameFileName(a) == SameFileName(b);
}

std::string SaveRecordFileName(const std::string& projectFileName)
{
    if (projectFileName.empty())
        return {};
    const fs::path project(projectFileName);
    return (project.parent_path() / ("." + project.filename().string() + ".saving")).string();
}

void CheckListedUnitFiles(const PUMLUnitDocument& document)
{
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i) {
        const std::string& file = document.GetSubUnitDocumentAt(i)->GetFileName();
        std::error_code error;
        // With an error code the test answers false instead of throwing, so a path that cannot be
        // examined counts as missing.
        if (!fs::is_regular_file(file, error))
            throw EFileNotFound(FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { file }));
    }
}

bool IsFileMissing(const PDocument& document)
{
    std::error_code error;
    return !document.GetFileName().empty() && !fs::is_regular_file(document.GetFileName(), error);
}

bool CountsAsModified(const PDocument& document)
{
    return document.IsModified() || IsFileMissing(document);
}

TReadOnlyClearance::TReadOnlyClearance(const std::string& fileName)
    : FFileName(fileName)
{
    if (fileName.empty() || !FileExists(fileName) || !IsFileReadOnly(fileName))
        return;
    FPermissions = fs::status(fileName).permissions();
    SetFileReadOnly(fileName, false);
    FCleared = true;
}

TReadOnlyClearance::~TReadOnlyClearance()
{
    if (!FCleared)
        return;
    // Errors are dropped because this may run while the exception of the failed write is still
    // passing through.
    std::error_code ignored;
    fs::permissions(FFileName, FPermissions, fs::perm_options::replace, ignored);
}
