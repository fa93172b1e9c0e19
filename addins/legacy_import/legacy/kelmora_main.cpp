/*
 * Loads a legacy diagram, project or older class-diagram file into objects held by one pool, and
 * turns an Exception into a false result with its message in FErrorText. A single file passes
 * through ReadDiagramFile or M2Loader to AcceptDiagram, which puts a project around the diagram
 * when there is none. LoadProject picks one of two layouts by the signature, and both can reach
 * ReadDiagramFile for diagrams kept in files of their own. AddDiagram, ReadProject and
 * ReadProjectFolders use FProject unchecked, so NewProject has to run before them.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"

#include "addins/legacy_import/legacy/legacy_classes.h"
#include "addins/legacy_import/legacy/legacy_repairs.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/legacy/m2_loader.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "addins/legacy_import/stream/object_input_stream.h"

#include "platform/rtl/exceptions.h"
#include <system_error>

#include <fstream>

namespace nuvrek {

namespace {

// Enough for any signature after any sensible run of leading blanks.
constexpr std::size_t kSignatureBytes = 64 * 1024;

} // namespace

std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw EInOutError("Cannot open file \"" + fileName.string() + "\"");
    // The buffer takes the full limit before a byte is read: ExamineFile allocates 64 KiB even for
    // a tiny file.
    std::string bytes(limit, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(limit));
    // A file shorter than the limit sets only the eof and fail bits, so it is no error here; bad
    // means that the read itself broke.
    if (file.bad())
        throw EInOutError("Cannot read file \"" + fileName.string() + "\"");
    // Cuts the unused zeros: a file of 10 bytes read with a limit of 65536 comes back as 10 bytes.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

PKelmoraMain::PKelmoraMain()
    : FRegistry(LegacyClasses())
{
}

// The registry is kept by reference, so it must outlive the reader.
PKelmoraMain::PKelmoraMain(const PClassRegistry& registry)
    : FRegistry(registry)
{
}

bool PKelmoraMain::ExamineFile(const std::filesystem::path& fileName)
{
    try {
        PObjectPool pool;
        // The first token decides the kind, so the leading bytes are enough and the pool can end
        // with this call.
        PObjectStringInputStream stream(
            DecodeLegacyText(ReadFileBytes(fileName, kSignatureBytes)), FRegistry, pool);
        FSignature = stream.ReadToken();
        FFileKind = DetectFileKind(FSignature);
        // True means only that the file was read: an unknown signature also ends here, with the
        // kind Unsupported.
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

PDiagram* PKelmoraMain::ReadDiagramFile(const std::filesystem::path& path)
{
    // The overloads with an error code return instead of throwing, so a missing path or a folder
    // gets the not-found message below.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw ELoadDiagramException(FormatMsg(TNuvrekMessage::ERR_DGM_FILE_NOT_FOUND, { path.string() }));
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the read because ReadFileBytes allocates the whole size at once; a file of
    // exactly the limit still passes.
    if (error || size > kMaxLegacyFileBytes)
        throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
    // Each file has its own stream, but its objects go into the shared pool and so outlive that
    // stream.
    PObjectStringInputStream stream(
        DecodeLegacyText(ReadFileBytes(path, static_cast<std::size_t>(size))), FRegistry, FPool);
    const std::string signature = stream.ReadToken();
    if (DetectFileKind(signature) != TLegacyFileKind::Diagram)
        throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
    // Kept with this file's stream, so no other file read later sees it.
    stream.SetDiagramSignature(signature);
    PDiagram* diagram = nullptr;
    // The message becomes "path: message (object record)", and the bare throw keeps the
    // exception's type, which ReadProject relies on to tell ELoadDiagramException from the rest.
    try {
        diagram = ReadObjectAs<PDiagram>(stream, "PDiagram");
    } catch (Exception& e) {
        const std::string record = stream.GetCurrentRecord();
        e.SetMessage(path.string() + ": " + e.Message() + (record.empty() ? "" : " (object " + record + ")"));
        throw;
    }
    // Null is passed on, and the callers differ: LoadDiagram makes it an error, ReadProject logs
    // it and goes on.
    if (diagram) {
        RepairLegacyDiagram(*diagram, signature, FPool);
        diagram->SetFileName(path.string());
    }
    return diagram;
}

void PKelmoraMain::AnnounceFolder(const std::string& name)
{
    FProgress->SetImportingText(FormatMsg(TNuvrekMessage::TXT_STATUS_FOLDER_READING, { name }));
    FProgress->ResetImporting();
}

void PKelmoraMain::CompleteBar()
{
    // ProgressPosition turns 1 of 1 into 100, so the bar ends full even for a folder with no
    // diagrams or with skipped ones.
    FProgress->SetImportingProgress(1, 1, Msg(TNuvrekMessage::TXT_STATUS_COMPLETED));
}

bool PKelmoraMain::LoadDiagram(const std::filesystem::path& fileName)
{
    try {
        FProgress->SetImportingText(Msg(TNuvrekMessage::TXT_STATUS_DGM_READING));
        FProgress->ResetImporting();
        PDiagram* diagram = ReadDiagramFile(fileName);
        FProgress->SetImportingProgress(1, 1, fileName.filename().string());
        // The file was read without an exception but held no diagram; raising here gives that case
        // an error text too.
        if (!diagram)
            throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_STATUS_DGM_FILE_READING_FAILED));
        AcceptDiagram(*diagram);
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

bool PKelmoraMain::LoadClassDiagram(const std::filesystem::path& fileName)
{
    try {
        std::error_code error;
        const auto size = std::filesystem::file_size(fileName, error);
        if (error)
            throw EInOutError("Cannot open file \"" + fileName.string() + "\"");
        if (size > kMaxLegacyFileBytes)
            throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
        const std::string text = DecodeLegacyText(ReadFileBytes(fileName, static_cast<std::size_t>(size)));
        FProgress->SetImportingText(Msg(TNuvrekMessage::TXT_STATUS_DGM_READING));
        FProgress->ResetImporting();
        M2Loader loader(text, FPool);
        PDiagram* diagram = nullptr;
        try {
            diagram = loader.Load();
        } catch (Exception& e) {
            const std::string& record = loader.GetCurrentRecord();
            e.SetMessage(fileName.string() + ": " + e.Message() + " (line "
                + std::to_string(loader.GetLineNumber()) + (record.empty() ? "" : ", object " + record)
                + ")");
            throw;
        }
        FProgress->SetImportingProgress(1, 1, fileName.filename().string());
        if (!diagram)
            throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_STATUS_DGM_FILE_READING_FAILED));
        // The diagram is named after its file: "work/shop.mcd" gives the name "shop", while the
        // file name keeps the whole path.
        diagram->SetName(fileName.stem().string());
        diagram->SetFileName(fileName.string());
        FSignature = loader.GetSignature();
        AcceptDiagram(*diagram);
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

void PKelmoraMain::AcceptDiagram(PDiagram& diagram)
{
    // The cast is unchecked, so the children of a diagram must be views. A model shown by two
    // views is added once, and views without a model add nothing.
    for (PObject* child : diagram.GetChildren().Items()) {
        const auto* view = static_cast<const PView*>(child);
        if (view->GetModel() && !FModels.Contains(view->GetModel()))
            FModels.Add(view->GetModel());
    }
    FDiagram = &diagram;
    // An existing project is reused, so a second diagram loaded by the same reader joins the first
    // one's root folder.
    if (!FProject)
        NewProject();
    FProject->GetRootFolder()->AddItem(&diagram);
    AddDiagram(diagram);
    CompleteBar();
    Log(Msg(TNuvrekMessage::MSG_STATUS_FILE_READING_COMPLETED));
}

PProject* PKelmoraMain::NewProject()
{
    // The pool owns the project and its root folder; FProject only points to the latest one, and
    // replacing it frees nothing.
    FProject = FPool.Make<PProject>(FPool.Make<PFolder>());
    return FProject;
}

void PKelmoraMain::AddDiagram(PDiagram& diagram)
{
    FProject->GetDiagrams().Add(&diagram);
    // Only the direct children are walked. Three views of two models add three views and two
    // models, since both lists are tested for duplicates first.
    for (PObject* child : diagram.GetChildren().Items()) {
        auto* view = static_cast<PView*>(child);
        if (view->GetModel() && !FProject->GetModels().Contains(view->GetModel()))
            FProject->GetModels().Add(view->GetModel());
        if (!FProject->GetViews().Contains(view))
            FProject->GetViews().Add(view);
    }
}

bool PKelmoraMain::LoadProject(const std::filesystem::path& fileName)
{
    try {
        // Set before any reading, because relative diagram names are resolved against it.
        FProjectFileName = fileName;
        std::error_code error;
        const auto size = std::filesystem::file_size(fileName, error);
        // When the size cannot be asked, the read is still tried with the limit as its bound, so a
        // missing file fails with the "Cannot open file" text of ReadFileBytes.
        if (!error && size > kMaxLegacyFileBytes)
            throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
        PObjectStringInputStream stream(DecodeLegacyText(ReadFileBytes(fileName,
                                            error ? kMaxLegacyFileBytes : static_cast<std::size_t>(size))),
            FRegistry, FPool);
        const std::string signature = stream.ReadToken();
        if (DetectFileKind(signature) != TLegacyFileKind::Project)
            throw ELoadDiagramException(Msg(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
        // A diagram the stream knows by file name is read through a stream of its own, with its
        // own signature, into the same pool. OnDiagramFailure is not asked on this path.
        stream.OnDiagramFile = [this](const std::string& name) -> PObject* {
            const std::filesystem::path path = ResolvePath(FProjectFileName, name);
            Log(FormatMsg(TNuvrekMessage::MSG_STATUS_DGM_FILE_READING, { path.string() }));
            return ReadDiagramFile(path);
        };
        // FProject is set before its contents are read, so after a failure below GetProject
        // returns a partly filled project, not null.
        PProject* project = NewProject();
        project->SetFileName(fileName.string());
        try {
            project->ReadObject(stream);
            // DetectFileKind has let only versions 1 and 2 through, so anything but version 1 is
            // version 2 here.
            return signature == "MORVANE3PROJECTV1" ? ReadProject(stream) : ReadProjectFolders(stream);
        } catch (Exception& e) {
            const std::string record = stream.GetCurrentRecord();
            // Avoids naming the project file twice. A message that starts with a diagram's path
            // still gets the project's path in front, so both files are named.
            if (e.Message().rfind(fileName.string(), 0) != 0)
                e.SetMessage(fileName.string() + ": " + e.Message()
                    + (record.empty() ? "" : " (object " + record + ")"));
            throw;
        }
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

bool PKelmoraMain::ReadProject(PObjectInputStream& stream)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    // This layout is plain values: a folder count, then for each folder its name, a diagram count
    // and that many file names. A count of zero or less reads nothing.
    const int32_t folderCount = stream.ReadInteger();
    for (int32_t f = 0; f < folderCount; ++f) {
        PFolder* folder = FPool.Make<PFolder>();
        folder->SetName(stream.ReadString());
        FProject->GetRootFolder()->AddItem(folder);
        const int32_t diagramCount = stream.ReadInteger();
        AnnounceFolder(folder->GetName());
        for (int32_t i = 0; i < diagramCount; ++i) {
            const std::filesystem::path path = ResolvePath(FProjectFileName, stream.ReadString());
            Log(messages.Format(TNuvrekMessage::MSG_STATUS_DGM_FILE_READING, { path.string() }));
            PDiagram* diagram = nullptr;
            try {
                diagram = ReadDiagramFile(path);
            } catch (const ELoadDiagramException& e) {
                if (OnDiagramFailure && OnDiagramFailure(e.Message())) {
                    Log(e.Message() + " " + messages.Text(TNuvrekMessage::MSG_IGNORED));
                    continue;
                }
                // Stopped by the user: a cancellation, not a failure without words.
                Log(messages.Text(TNuvrekMessage::MSG_STATUS_DGM_FILE_READING_STOPPED));
                // FErrorText is left as it was, so IsCancelled is what tells this false from a
                // failure.
                FCancelled = true;
                return false;
            }
            if (!diagram) {
                Log(messages.Text(TNuvrekMessage::ERR_STATUS_DGM_FILE_READING_FAILED));
                continue;
            }
            folder->AddItem(diagram);
            FProject->GetDiagrams().Add(diagram);
            for (PObject* child : diagram->GetChildren().Items()) {
                const auto* view = static_cast<const PView*>(child);
                if (view->GetModel() && !FProject->GetModels().Contains(view->GetModel()))
                    FProject->GetModels().Add(view->GetModel());
            }
            // The position counts skipped diagrams too: with the second of four ignored, the bar
            // goes to 25, 75 and 100.
            FProgress->SetImportingProgress(i + 1, diagramCount, path.filename().string());
        }
        CompleteBar();
    }
    CompleteBar();
    Log(messages.Text(TNuvrekMessage::MSG_STATUS_FILE_READING_COMPLETED));
    return true;
}

bool PKelmoraMain::ReadProjectFolders(PObjectInputStream& stream)
{
    const int32_t count = stream.ReadInteger();
    // A lone folder is taken as the top of the tree: without a name it replaces the root folder,
    // with a name it goes below it. Its direct sub-folders are the ones announced on the bar.
    if (count == 1) {
        PFolder* folder = ReadObjectAs<PFolder>(stream, "PFolder");
        if (folder) {
            std::unordered_set<const PFolder*> visited;
            CollectFolder(*folder, true, visited);
            if (folder->GetName().empty())
                FProject->SetRootFolder(folder);
            else
                FProject->GetRootFolder()->AddItem(folder);
        }
    } else {
        for (int32_t i = 0; i < count; ++i) {
            PFolder* folder = ReadObjectAs<PFolder>(stream, "PFolder");
            if (!folder)
                continue;
            AnnounceFolder(folder->GetName());
            // The set is new for each folder of the list, so it stops loops within one tree but
            // does not join the trees.
            std::unordered_set<const PFolder*> visited;
            CollectFolder(*folder, false, visited);
            FProject->GetRootFolder()->AddItem(folder);
            CompleteBar();
        }
    }
    CompleteBar();
    Log(Msg(TNuvrekMessage::MSG_STATUS_FILE_READING_COMPLETED));
    return true;
}

void PKelmoraMain::CollectFolder(PFolder& folder, bool top, std::unordered_set<const PFolder*>& visited)
{
    // If A holds B and B holds A, the second visit to A finds it in the set and returns at once.
    if (!visited.insert(&folder).second)
        return;
    const int count = folder.GetItems().Count();
    for (int i = 0; i < count; ++i) {
        PObject* item = folder.GetItems().ElementAt(i);
        // Items that are neither diagram nor folder are passed over; so is null, for which both
        // casts give null.
        if (auto* diagram = dynamic_cast<PDiagram*>(item)) {
            AddDiagram(*diagram);
            FProgress->SetImportingProgress(i + 1, count, diagram->GetName());
        } else if (auto* sub = dynamic_cast<PFolder*>(item)) {
            if (top)
                AnnounceFolder(sub->GetName());
            // Passing false keeps the announcements to one level. Deeper folders still move the
            // bar, each by its own item count.
            CollectFolder(*sub, false, visited);
            if (top)
                CompleteBar();
        }
    }
}

} // namespace nuvrek
