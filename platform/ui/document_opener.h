#pragma once

#include <filesystem>

// Opens a file with the desktop's default application for its kind, for code that must not
// depend on a widget toolkit. Nothing here ever builds a command line or starts a shell: the
// program installs a port that hands the file to the desktop; tests install a fake that
// records the files. Without a port a request is written to the standard error stream and
// fails, so headless runs never start anything.
class PDocumentOpener {
public:
    virtual ~PDocumentOpener() = default;
    // True when the desktop took the file.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

// The installed port, or nil. The caller keeps ownership; installing nil removes it.
PDocumentOpener* GetDocumentOpener();
void SetDocumentOpener(PDocumentOpener* opener);

// Only an existing regular file is handed on (never a folder, device or pipe); false otherwise.
bool OpenDocument(const std::filesystem::path& file);
