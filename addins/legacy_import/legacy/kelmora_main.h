#pragma once

#include "addins/legacy_import/legacy/legacy_file_kind.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuvrek {

// The reader of one import: recognises a legacy file by its first token and (as it grows)
// reads it into the legacy structures it owns. Failures become the error text and a false
// result.
class PKelmoraMain {
public:
    // Reads the signature; false (with the error text) when the file cannot be read.
    bool ExamineFile(const std::filesystem::path& fileName);

    TLegacyFileKind GetFileKind() const { return FFileKind; }
    const std::string& GetErrorText() const { return FErrorText; }
    // The signature of the last file examined: a project's or a diagram's.
    const std::string& GetSignature() const { return FSignature; }

    std::function<void(const std::string&)> OnLog;
    void Log(const std::string& text) const
    {
        if (OnLog)
            OnLog(text);
    }

private:
    TLegacyFileKind FFileKind = TLegacyFileKind::Unsupported;
    std::string FErrorText;
    std::string FSignature;
};

// The leading bytes of a file, at most `limit`; raises EInOutError naming the file when it
// cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit);

} // namespace nuvrek
