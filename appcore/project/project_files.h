#pragma once

#include <string>

// File-name helpers of the project manager.

// Absolute and without "." or ".." parts; empty stays empty.
std::string FullFileName(const std::string& fileName);
// Whether two names, neither empty, name one file (in whatever spelling or link).
bool IsSameFile(const std::string& a, const std::string& b);
// Before a file is written under a new name: an existing file loses its read-only mark.
void ClearReadOnly(const std::string& fileName);
