#pragma once

#include <filesystem>
#include <string>

class PDocument;
class PUMLUnitDocument;

// File-name helpers of the project manager.

// Absolute and without "." or ".." parts; empty stays empty.
std::string FullFileName(const std::string& fileName);
// Whether two names, neither empty, name one file (in whatever spelling or link).
bool IsSameFile(const std::string& a, const std::string& b);
// The hidden file beside a project file that lists the unit files a save of several is writing
// (".P.mvj.saving" for "P.mvj"); it exists only while they are written, or after a save that
// was stopped halfway. Empty for a project without a file.
std::string SaveRecordFileName(const std::string& projectFileName);
// Raises EFileNotFound (message ERR_FILE_NOT_FOUND) naming the first sub-unit of the document
// whose file is not there: a file written while it lists such a unit would name a unit that
// is nowhere, and whoever opens it would miss the unit's package.
void CheckListedUnitFiles(const PUMLUnitDocument& document);
// Whether the document names a file that is not there (deleted or moved away outside the
// program): what it holds is then only in memory, so it counts as modified.
bool IsFileMissing(const PDocument& document);
// Modified, or its file missing: a save has something to write.
bool CountsAsModified(const PDocument& document);

// Before a file is written under a new name: an existing file loses its read-only mark. The
// file gets its permissions back when the clearance ends without Keep, so that a write that
// failed leaves the file as it was.
class TReadOnlyClearance {
public:
    explicit TReadOnlyClearance(const std::string& fileName);
    ~TReadOnlyClearance();
    TReadOnlyClearance(const TReadOnlyClearance&) = delete;
    TReadOnlyClearance& operator=(const TReadOnlyClearance&) = delete;

    // The write went through: the file keeps the mark it has now.
    void Keep() { FCleared = false; }

private:
    std::string FFileName;
    std::filesystem::perms FPermissions = std::filesystem::perms::none;
    bool FCleared = false;
};
