#pragma once

#include <filesystem>
#include <string>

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
    // True when the desktop's browser took the address; a port without one opens none.
    virtual bool OpenAddress(const std::string& address)
    {
        (void)address;
        return false;
    }
};

// The installed port, or nil. The caller keeps ownership; installing nil removes it.
PDocumentOpener* GetDocumentOpener();
void SetDocumentOpener(PDocumentOpener* opener);

// Only an existing regular file is handed on (never a folder, device or pipe); false otherwise.
bool OpenDocument(const std::filesystem::path& file);
// Whether a browser may be given the address: "http://", "https://" or "file://" in any
// letter case, then at least one character, and no blank or control character anywhere.
bool IsBrowsableAddress(const std::string& address);
// Only a browsable address is handed on; false otherwise.
bool OpenAddress(const std::string& address);
