/*
 * Holds the one open project, with its document, its model and a flat list of the unit documents
 * below it, and takes it through new, open, save and close. Making or opening a project first
 * closes the present one, then builds the new state in the fields, and FreeProject takes that
 * state back if a step throws; FProjectClosed turns false only once the build succeeded. Units
 * missing at load are remembered by listing file, so that a save which would drop them asks first.
 */
#include "appcore/project/project_manager.h"

#include "appcore/factory/uml_factory.h"
#include "appcore/project/approach.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/backup_copy.h"
#include "appcore/project/model_structure_node.h"
#include "appcore/project/project_files.h"
#include "framework/core/log_manager.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_input_stream.h"
#include "umlmodel/uml_project_document_output_stream.h"
#include "umlmodel/uml_unit_loader.h"

#include <algorithm>
#include <optional>

namespace {

// Takes a unit's root only when no owner will free it, and only once: FreeProject gathers from the
// flat list and from the document tree, and a root listed twice would be freed twice.
void AddUnownedRoot(const PUMLUnitDocument& document, std::vector<PElement*>& roots)
{
    auto* root = dynamic_cast<PModel*>(document.GetDocumentElement());
    if (root && !root->GetOwner() && std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
}

void CollectUnownedUnitRoots(const PUMLUnitDocument& document, std::vector<PElement*>& roots)
{
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i) {
        AddUnownedRoot(*document.GetSubUnitDocumentAt(i), roots);
        CollectUnownedUnitRoots(*document.GetSubUnitDocumentAt(i), roots);
    }
}

} // namespace

PProjectManager::PProjectManager() = default;

PProjectManager::~PProjectManager() = default;

void PProjectManager::Notify(const NotifyEvent& event)
{
    if (event)
        event(*this);
}

PUMLUnitDocument* PProjectManager::GetUnitDocumentAt(int index) const
{
    if (index < 0 || index >= GetUnitDocumentCount())
        RaiseListIndexError(index);
    return FUnitDocuments[static_cast<size_t>(index)];
}

int PProjectManager::GetDocumentCount() const
{
    return FProjectDocument ? GetUnitDocumentCount() + 1 : 0;
}

// Index 0 is the project document and the units follow from 1, so index 3 answers the root of unit
// document 2. Without a project document the count is 0 and each index raises the error.
PElement* PProjectManager::GetDocumentRootAt(int index) const
{
    if (index < 0 || index >= GetDocumentCount())
        RaiseListIndexError(index);
    return index == 0 ? FProjectDocument->GetDocumentElement()
                      : GetUnitDocumentAt(index - 1)->GetDocumentElement();
}

// Asks the disk as well as the documents, so the answer can turn true without an edit when a file
// disappears.
bool PProjectManager::IsModified() const
{
    return (FProjectDocument && CountsAsModified(*FProjectDocument)) || IsUnitsModified();
}

bool PProjectManager::IsUnitsModified() const
{
    return std::any_of(FUnitDocuments.begin(), FUnitDocuments.end(),
        [](const PUMLUnitDocument* document) { return CountsAsModified(*document); });
}

void PProjectManager::Hook(PDocument& document)
{
    // The handler is looked up when the event fires, so one assigned after the hook is still
    // called. The lambdas hold the manager itself, which must therefore outlive the events of its
    // documents.
    document.OnModified = [this](PDocument& sender) {
        if (OnDocumentModified)
            OnDocumentModified(*this, sender);
    };
    document.OnSaved = [this](PDocument& sender) {
        if (OnDocumentSaved)
            OnDocumentSaved(*this, sender);
    };
}

// Lists a unit before its own sub-units, depth first: A holding A1, followed by B, gives A, A1, B.
// The list only points at the documents; FreeProject clears it without freeing them one by one.
void PProjectManager::AddUnitTree(PUMLUnitDocument& document)
{
    Hook(document);
    FUnitDocuments.push_back(&document);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        AddUnitTree(*document.GetSubUnitDocumentAt(i));
}

bool PProjectManager::CloseProject()
{
    if (FProjectClosed)
        return true;
    bool canClose = true;
    // The handler may refuse by setting canClose to false; nothing has been released at this
    // point.
    if (OnCloseQuery)
        OnCloseQuery(*this, canClose);
    if (!canClose)
        return false;
    // The first two events run while the project still exists and the last after it is gone, so
    // whatever holds model elements must let go of them in one of the first two.
    Notify(OnProjectClosing);
    Notify(OnReleaseHistory);
    FreeProject();
    Notify(OnProjectClosed);
    return true;
}

void PProjectManager::FreeProject()
{
    // A unit whose owner was never found holds a package that nothing else owns. The
    // document tree is walked too: an open that fails frees units it has not listed yet.
    std::vector<PElement*> roots;
    if (FProject)
        roots.push_back(FProject);
    for (const PUMLUnitDocument* document : FUnitDocuments)
        AddUnownedRoot(*document, roots);
    if (FProjectDocument)
        CollectUnownedUnitRoots(*FProjectDocument, roots);
    // The roots had to be gathered before this, because they are reached through the documents.
    FreeObject(FProjectDocument);
    FProjectDocument = nullptr;
    for (PElement* root : roots)
        FreeObject(root);
    FProject = nullptr;
    FProjectClosed = true;
    FUnitDocuments.clear();
    FMissingUnits.clear();
    if (PMetaModel* metaModel = GlobalMetaModel())
        metaModel->ClearInstances();
    if (PExtensionManager* extensions = GlobalExtensionManager())
        extensions->ExcludeAllProfilesOnClose();
}

void PProjectManager::NewProject(const std::string& approachName)
{
    // A refused close leaves the present project open and makes no new one.
    if (!CloseProject())
        return;
    auto* project = static_cast<PUMLProject*>(GlobalMetaModel()->CreateInstance("UMLProject"));
    project->SetTitle("Untitled");
    // The fields are set before the structure is built, so that FreeProject finds everything to
    // release if the build throws.
    FProject = project;
    FProjectDocument = new PUMLProjectDocument;
    FProjectDocument->SetDocumentElement(project);
    Hook(*FProjectDocument);
    // An approach manager given to this object goes before the global one. With no manager, an
    // empty name or an unknown name the project starts without a structure.
    PApproachManager* approaches = FApproaches ? FApproaches : GlobalApproachManager();
    const PApproach* approach
        = approaches && !approachName.empty() ? approaches->FindApproach(approachName) : nullptr;
    if (approach) {
        try {
            BuildModelStructure(approach->GetModelStructure(), *project);
        } catch (...) {
            FreeProject();
            throw;
        }
    }
    FProjectClosed = false;
    Notify(OnProjectOpened);
}

// Makes the children of a structure node inside the package, in order, and calls itself for each
// package made. Children of a framework import or a diagram are not visited, since both branches
// go on to the next node.
void PProjectManager::BuildModelStructure(const PModelStructureNode& structure, PUMLPackage& package)
{
    // Indexed by node kind: snkModel is 0, snkSubsystem 1 and snkPackage 2. Kinds 3 and 4 are
    // handled before the lookup, so the order of the enum and of this table must stay matched.
    static const char* const PackageKinds[] = { "Model", "Subsystem", "Package" };
    PUMLFactoryService& factory = FFactory ? *FFactory : UMLFactory();
    for (int i = 0; i < structure.GetChildNodeCount(); ++i) {
        const PModelStructureNode& node = *structure.GetChildNodeAt(i);
        if (node.GetKind() == snkFrameworkImport) {
            // The structure stands without the framework; the user learns why it is missing.
            try {
                ImportFramework(&package, node.GetName());
            } catch (const Exception& error) {
                GlobalLogManager().Log(error.Message());
                ShowErrorBox(error.Message());
            }
            continue;
        }
        if (node.GetKind() == snkDiagram) {
            // The cast relies on the kind alone: PDiagramNode sets snkDiagram itself, and a plain
            // node must never be made with that kind.
            const auto& diagramNode = static_cast<const PDiagramNode&>(node);
            PModel* createdOwner = nullptr;
            PUMLDiagram* diagram = factory.CreateDiagramByKind(
                &package, DiagramKindWord(diagramNode.GetDiagramKind()), createdOwner);
            diagram->SetDefaultDiagram(diagramNode.GetDefaultDiagram());
            diagram->SetName(node.GetName());
            continue;
        }
        PModel* element = factory.CreateModelByKind(
            &package, PackageKinds[node.GetKind()], PUMLFactoryService::TCreation {});
        element->SetName(node.GetName());
        BuildModelStructure(node, *static_cast<PUMLPackage*>(element));
    }
}

void PProjectManager::PrepareLoader(PUMLUnitLoader& loader, PReferenceResolver& resolver)
{
    // The resolver reports the total before the step, while the manager's event takes the step
    // first. The read and write progress events swap their numbers in the same way.
    resolver.OnProgress = [this](PReferenceResolver&, const std::string& text, int total, int step) {
        if (OnResolveProgress)
            OnResolveProgress(*this, text, step, total);
    };
    loader.OnReadProgress
        = [this](PDocumentInputStream&, const std::string& fileName, int total, int position) {
              if (OnReadProgress)
                  OnReadProgress(*this, fileName, position, total);
          };
    loader.OnProblem = [this](const PUMLUnitProblem& problem) { ReportUnitProblem(problem); };
    // During OpenProject this adds nothing, because the close before it emptied both; it counts
    // when a loader is prepared with a project open.
    if (FProjectDocument)
        loader.AddLoadedFile(FProjectDocument->GetFileName());
    for (const PUMLUnitDocument* document : FUnitDocuments)
        loader.AddLoadedFile(document->GetFileName());
}

void PProjectManager::ReportLoadFailure(const std::string& fileName) const
{
    const std::string text = FormatMessageText(TMessageKey::ERR_FILE_LOADING_FAILED, { fileName });
    GlobalLogManager().Log(text);
    ShowErrorBox(text);
}

void PProjectManager::ReportUnitProblem(const PUMLUnitProblem& problem)
{
    // Files that could not be brought in are logged and shown in a box; a unit that was loaded but
    // found no owner, or was put at the end, is only logged.
    switch (problem.Kind) {
    // The entry is keyed by the file that lists the unit, and ConfirmDroppedUnits looks it up by
    // the document's file name, so the two must be spelled alike.
    case upFileNotFound:
        // The line is gone from the file at its next save: asked about then.
        FMissingUnits[problem.ListingFile].push_back(problem.FileName);
        ReportLoadFailure(problem.FileName);
        break;
    case upRecursive:
    case upDuplicate:
        ReportLoadFailure(problem.FileName);
        break;
    case upUnknownOwner:
        GlobalLogManager().Log(FormatMessageText(TMessageKey::MSG_UNIT_NOT_ATTACHED, { problem.FileName }));
        break;
    case upIndexOutOfRange:
        GlobalLogManager().Log(FormatMessageText(TMessageKey::MSG_UNIT_APPENDED, { problem.FileName }));
        break;
    }
}

void PProjectManager::CheckProjectFile(const std::string& fileName)
{
    PUMLProjectDocumentInputStream(fileName, nullptr).CheckFile();
}

void PProjectManager::OpenProject(const std::string& fileName)
{
    // A file that cannot be a project must not cost the user the one open.
    CheckProjectFile(fileName);
    if (!CloseProject())
        return;
    TBusyCursorScope busy;
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    PrepareLoader(loader, resolver);
    PExtensionManager* extensions = GlobalExtensionManager();
    if (extensions)
        extensions->ClearIncludedProfiles();
    try {
        PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(fileName);
        // The field takes over the document at once, so the handler below can free it when a later
        // step throws.
        FProjectDocument = document.release();
        FProject = dynamic_cast<PUMLProject*>(FProjectDocument->GetDocumentElement());
        // A file without a project would leave the program with a document and no model.
        if (!FProject)
            throw EInvalidFileFormat(MessageText(TMessageKey::ERR_INVALID_MODEL_FILE));
        Hook(*FProjectDocument);
        for (int i = 0; i < FProjectDocument->GetSubUnitDocumentCount(); ++i)
            AddUnitTree(*FProjectDocument->GetSubUnitDocumentAt(i));
        // A profile that is not found is reported and the open goes on; any other exception
        // abandons the open.
        for (const std::string& profile : loader.GetProfileList()) {
            try {
                IncludeProfile(profile);
            } catch (const EProfileNotFound&) {
                const std::string text = FormatMessageText(TMessageKey::ERR_PROFILE_NOT_FOUND, { profile });
                GlobalLogManager().Log(text);
                ShowErrorBox(text);
            }
        }
        resolver.Resolve();
    } catch (...) {
        // The former project was closed before loading began, so a failed open leaves none open.
        FreeProject();
        throw;
    }
    FProjectClosed = false;
    Notify(OnProjectOpened);
    UpdateDocuments();
    // Comes last, when the project is already usable: it only informs the user and changes
    // nothing.
    ReportIncompleteSave();
}

void PProjectManager::ReportIncompleteSave() const
{
    const std::string record = SaveRecordFileName(FProjectDocument->GetFileName());
    if (record.empty() || !FileExists(record))
        return;
    std::string files;
    try {
        files = ReadFileBytes(record, 1024 * 1024);
    } catch (const EInOutError&) {
        return; // no record that can be read: nothing to tell
    }
    // Trailing line breaks are cut first, so that the list in the message does not end in empty
    // lines.
    while (!files.empty() && files.back() == '\n')
        files.pop_back();
    size_t at = 0;
    // Each "\n" becomes "\r\n", and the step of 2 passes the inserted pair; without it the same
    // "\n" would be found again without end. For "a\nb" the break at 1 is replaced and the search
    // goes on from 3, at "b".
    while ((at = files.find('\n', at)) != std::string::npos) {
        files.replace(at, 1, "\r\n");
        at += 2;
    }
    const std::string text
        = FormatMessageText(TMessageKey::MSG_SAVE_INCOMPLETE, { FProjectDocument->GetFileName(), files });
    GlobalLogManager().Log(text);
    TMessageRequest request;
    request.Text = text;
    request.Kind = TMessageKind::Warning;
    request.Buttons = mbOK;
    ShowMessageBox(request);
}

bool PProjectManager::ConfirmDroppedUnits(const PDocument& document) const
{
    const auto missing = FMissingUnits.find(document.GetFileName());
    // With no missing units on record there is nothing to ask, and the save may go on.
    if (missing == FMissingUnits.end())
        return true;
    std::string names;
    for (const std::string& name : missing->second)
        names += (names.empty() ? "" : "\r\n") + name;
    TMessageRequest request;
    request.Text = FormatMessageText(TMessageKey::QUERY_SAVE_DROPS_UNITS, { names, document.GetFileName() });
    request.Kind = TMessageKind::Warning;
    request.Buttons = mbYes | mbNo;
    request.DefaultResult = TModalResult::mrNo;
    // Any answer but Yes counts as a refusal, and No is the default button.
    return ShowMessageBox(request) == TModalResult::mrYes;
}

// `except` lets a document keep its own name: SaveProjectAs passes the project document, so saving
// onto its present file is allowed while the file of a unit is refused.
bool PProjectManager::IsProjectFile(const std::string& fileName, const PDocument* except) const
{
    std::vector<const PDocument*> documents(FUnitDocuments.begin(), FUnitDocuments.end());
    if (FProjectDocument)
        documents.push_back(FProjectDocument);
    return std::any_of(documents.begin(), documents.end(), [&](const PDocument* document) {
        return document != except && IsSameFile(document->GetFileName(), fileName);
    });
}

void PProjectManager::WriteProjectDocument()
{
    // A project never saved has no file yet: it is saved under a name first.
    if (FProjectDocument->GetFileName().empty())
        throw Exception(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
    // Checked before the backup and the stream exist, so a missing unit stops the save with the
    // project file untouched.
    CheckListedUnitFiles(*FProjectDocument);
    TBusyCursorScope busy;
    std::optional<TBackupCopy> backup;
    // Made before the write so that it holds the previous content: "P.mvj" is kept as "P.~vj".
    if (FBackupEnabled)
        backup.emplace(FProjectDocument->GetFileName(), ".mvj", ".~vj");
    PUMLProjectDocumentOutputStream stream(FProjectDocument->GetFileName());
    stream.OnProgress = [this](PDocumentOutputStream&, const std::string& fileName, int total, int position) {
        if (OnWriteProgress)
            OnWriteProgress(*this, fileName, position, total);
    };
    stream.SaveToFile(*FProjectDocument);
    // Reached only when the write went through; if SaveToFile throws, the staged copy is dropped
    // without taking the older backup's place.
    if (backup)
        backup->Keep();
    FMissingUnits.erase(FProjectDocument->GetFileName());
}

bool PProjectManager::SaveProject()
{
    // This comes before the project file because WriteProjectDocument throws when a listed unit
    // has no file on disk.
    if (FProjectDocument && !WriteMissingUnits(*FProjectDocument))
        return false;
    if (FProjectDocument && CountsAsModified(*FProjectDocument)) {
        if (!ConfirmDroppedUnits(*FProjectDocument))
            return false;
        WriteProjectDocument();
    }
    // Sent even when nothing needed writing, but not after a refusal or an exception.
    Notify(OnProjectSaved);
    return true;
}

bool PProjectManager::SaveProjectAs(const std::string& fileName)
{
    const std::string target = FullFileName(fileName);
    if (FProjectDocument && (target.empty() || IsProjectFile(target, FProjectDocument)))
        throw Exception(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
    // Asked while the document still has its old name, under which its missing units are recorded,
    // and before the target's read-only mark is touched.
    if (FProjectDocument
        && (!ConfirmDroppedUnits(*FProjectDocument) || !WriteMissingUnits(*FProjectDocument)))
        return false;
    // Lives to the end of the method: when the write throws, its destructor gives the target its
    // permissions back, unless Keep was reached.
    TReadOnlyClearance clearance(target);
    if (FProjectDocument) {
        const std::string oldName = FProjectDocument->GetFileName();
        // WriteProjectDocument takes its target from the document, so the name changes before the
        // write and is put back when the write fails.
        FProjectDocument->SetFileName(target);
        try {
            WriteProjectDocument();
        } catch (...) {
            FProjectDocument->SetFileName(oldName);
            throw;
        }
        // The write cleared the entry of the new name only; the one the user was asked about
        // stands under the old name.
        FMissingUnits.erase(oldName);
    }
    clearance.Keep();
    Notify(OnProjectSaved);
    return true;
}

void PProjectManager::UpdateDocuments()
{
    // OpenProject calls this after its opened event, so handlers of that event run before the file
    // status is refreshed.
    if (FProjectDocument)
        FProjectDocument->RefreshFileStatus();
    for (PUMLUnitDocument* document : FUnitDocuments)
        document->RefreshFileStatus();
}
