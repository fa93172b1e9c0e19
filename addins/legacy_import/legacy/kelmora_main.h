#pragma once

#include "addins/legacy_import/legacy/legacy_file_kind.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/vector.h"
#include "platform/rtl/exceptions.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuvrek {

class PClassRegistry;
class PDiagram;

// A diagram file that is missing, of another kind or holds no diagram.
class ELoadDiagramException : public Exception {
public:
    using Exception::Exception;
};

// The reader of one import: recognises a legacy file by its first token and (as it grows)
// reads it into the legacy structures it owns. Failures become the error text and a false
// result.
class PKelmoraMain {
public:
    PKelmoraMain();
    // Reads objects of the classes of `registry` only (tests).
    explicit PKelmoraMain(const PClassRegistry& registry);

    // Reads the signature; false (with the error text) when the file cannot be read.
    bool ExamineFile(const std::filesystem::path& fileName);

    // A single diagram file; false (with the error text) when it cannot be read.
    bool LoadDiagram(const std::filesystem::path& fileName);
    // One diagram file into the reader's objects; null when the file holds none. Raises
    // ELoadDiagramException for a missing or foreign file, and the stream's failures with
    // the file and the record they broke in.
    PDiagram* ReadDiagramFile(const std::filesystem::path& path);

    // The diagram of LoadDiagram, and the models its top-level views show.
    PDiagram* GetDiagram() const { return FDiagram; }
    const PVector& GetModels() const { return FModels; }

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
    // Owns every object read, so all end together with the reader.
    const PClassRegistry& FRegistry;
    PObjectPool FPool;
    PDiagram* FDiagram = nullptr;
    PVector FModels;
    TLegacyFileKind FFileKind = TLegacyFileKind::Unsupported;
    std::string FErrorText;
    std::string FSignature;
};

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxLegacyFileBytes = 256U * 1024U * 1024U;

// The leading bytes of a file, at most `limit`; raises EInOutError naming the file when it
// cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit);

} // namespace nuvrek
