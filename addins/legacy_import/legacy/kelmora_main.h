#pragma once

#include "addins/legacy_import/legacy/import_progress.h"
#include "addins/legacy_import/legacy/legacy_file_kind.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/vector.h"
#include "platform/rtl/exceptions.h"

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

namespace nuvrek {

class PClassRegistry;
class PDiagram;
class PFolder;
class PObjectInputStream;
class PProject;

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

    // An older class-diagram file; false (with the error text) when it cannot be read.
    bool LoadClassDiagram(const std::filesystem::path& fileName);

    // A project file of either layout with the diagram files it names; false (with the error
    // text, or cancelled) when it cannot be read.
    bool LoadProject(const std::filesystem::path& fileName);
    PProject* GetProject() const { return FProject; }
    // The user stopped a version 1 project at a diagram that could not be read.
    bool IsCancelled() const { return FCancelled; }
    // Asked when a diagram file named by a version 1 project cannot be read: true ignores it,
    // false stops the reading. Without a listener the reading stops.
    std::function<bool(const std::string& message)> OnDiagramFailure;

    // The diagram of LoadDiagram, and the models its top-level views show.
    PDiagram* GetDiagram() const { return FDiagram; }
    const PVector& GetModels() const { return FModels; }

    TLegacyFileKind GetFileKind() const { return FFileKind; }
    const std::string& GetErrorText() const { return FErrorText; }
    // The signature of the last file examined: a project's or a diagram's.
    const std::string& GetSignature() const { return FSignature; }

    // The reading bar; none shows nothing.
    void SetProgress(IImportProgress* progress) { FProgress = progress ? progress : &FSilent; }
    IImportProgress& Progress() const { return *FProgress; }

    std::function<void(const std::string&)> OnLog;
    void Log(const std::string& text) const
    {
        if (OnLog)
            OnLog(text);
    }

private:
    PProject* NewProject();
    bool ReadProject(PObjectInputStream& stream);
    bool ReadProjectFolders(PObjectInputStream& stream);
    // Each folder once, so a folder that names itself or an ancestor cannot loop.
    // With `top`, each sub-folder is announced on the reading bar.
    void CollectFolder(PFolder& folder, bool top, std::unordered_set<const PFolder*>& visited);
    void AnnounceFolder(const std::string& name);
    void CompleteBar();
    void AddDiagram(PDiagram& diagram);
    // The diagram of a single file: in the project's root folder, remembered as the one read.
    void AcceptDiagram(PDiagram& diagram);

    // Owns every object read, so all end together with the reader.
    const PClassRegistry& FRegistry;
    PObjectPool FPool;
    PDiagram* FDiagram = nullptr;
    PProject* FProject = nullptr;
    std::filesystem::path FProjectFileName;
    bool FCancelled = false;
    PVector FModels;
    TLegacyFileKind FFileKind = TLegacyFileKind::Unsupported;
    std::string FErrorText;
    std::string FSignature;
    TSilentProgress FSilent;
    IImportProgress* FProgress = &FSilent;
};

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxLegacyFileBytes = 256U * 1024U * 1024U;

// The leading bytes of a file, at most `limit`; raises EInOutError naming the file when it
// cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit);

} // namespace nuvrek
