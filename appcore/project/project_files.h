#pragma once

#include <string>

// File-name helpers of the project manager.

// Absolute and without "." or ".." parts; empty stays empty.
std::string FullFileName(const std::string& fileName);
// Whether two names, neither empty, name one file (in whatever spelling or link).
bool IsSameFile(const std::string& a, const std::string& b);
// Before a file is written under a new name: an existing file loses its read-only mark.
void ClearReadOnly(const std::string& fileName);
// The hidden file beside a project file that lists the unit files a save of several is writing
// (".P.mvj.saving" for "P.mvj"); it exists only while they are written, or after a save that
// was stopped halfway. Empty for a project without a file.
std::string SaveRecordFileName(const std::string& projectFileName);
