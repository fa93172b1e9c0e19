#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/morvane_application.h"
#include "appcore/commands/create_commands.h"
#include "appcore/project/project_manager.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/core/object_handle.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/model/document.h"
#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_unit_document.h"

#include <filesystem>
#include <functional>

namespace {

bool IsProject(const PUMLPackage* package)
{
    return dynamic_cast<const PUMLProject*>(package) != nullptr;
}

// A package stored as a separate unit.
bool IsUnitPackage(const PUMLPackage* package)
{
    return package && !IsProject(package) && package->IsDocumentElement();
}

void RaiseImproperElement()
{
    throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
}

// Unit operations that need a unit package.
void CheckUnitPackage(const PUMLPackage* package)
{
    if (!IsUnitPackage(package))
        RaiseImproperElement();
}

} // namespace

// ---- project ------------------------------------------------------------------------------

void PMorvaneApplication::NewProject(const std::string& approachName)
{
    CheckNotChanging();
    if (!CloseProject())
        return;
    FProjectManager->NewProject(approachName);
    IncludeAutoIncludeProfiles();
    ClearHistory();
}

void PMorvaneApplication::IncludeAutoIncludeProfiles()
{
    const PExtensionManager* extensions = GlobalExtensionManager();
    if (!extensions)
        return;
    for (int i = 0; i < extensions->GetAvailableProfileCount(); ++i)
        if (const PProfile* profile = extensions->GetAvailableProfileAt(i); profile->GetAutoInclude())
            FProjectManager->IncludeProfile(profile->GetName());
}

bool PMorvaneApplication::OpenProject(const std::string& fileName)
{
    CheckNotChanging();
    CheckFileNameCharacters(fileName);
    // Closing comes first; a file that is not there or cannot be a project must not cost the
    // user the open project.
    PProjectManager::CheckProjectFile(fileName);
    if (!CloseProject())
        return false;
    FProjectManager->OpenProject(fileName);
    ClearHistory();
    return true;
}

bool PMorvaneApplication::SaveProject()
{
    if (!FProjectManager->SaveProject())
        return false;
    ClearHistory();
    return true;
}

bool PMorvaneApplication::SaveProjectAs(const std::string& fileName)
{
    ValidateFileName(fileName);
    if (!FProjectManager->SaveProjectAs(fileName))
        return false;
    ClearHistory();
    return true;
}

bool PMorvaneApplication::CloseProject()
{
    CheckNotChanging();
    FSelectionManager->DeselectAll();
    // The project manager releases the history itself before it frees the model.
    if (!FProjectManager->CloseProject())
        return false;
    ClearHistory();
    return true;
}

void PMorvaneApplication::UpdateDocuments()
{
    FProjectManager->UpdateDocuments();
}

void PMorvaneApplication::SaveAllUnits()
{
    FProjectManager->SaveAllUnits();
}

// ---- units, fragments, frameworks, profiles -----------------------------------------------

PUMLUnitDocument* PMorvaneApplication::SeparateUnit(PUMLPackage* package, const std::string& fileName)
{
    CheckNotChanging();
    ValidateFileName(fileName);
    CheckElementWritable(package);
    if (!package || IsProject(package) || package->IsDocumentElement())
        RaiseImproperElement();
    // The unit file is written at once; a unit that cannot be written is taken back, so that
    // no save lists a unit without a file.
    PUMLUnitDocument* unit = FProjectManager->SeparateUnitAndSave(package, fileName);
    if (unit)
        MarkModified(package->GetNamespace());
    return unit;
}

void PMorvaneApplication::MergeUnit(PUMLPackage* package)
{
    CheckNotChanging();
    CheckElementWritable(package ? package->GetNamespace() : nullptr);
    CheckUnitPackage(package);
    FProjectManager->MergeUnit(package);
    MarkModified(package);
}

PUMLUnitDocument* PMorvaneApplication::OpenUnit(PUMLPackage* package, const std::string& fileName)
{
    CheckNotChanging();
    CheckFileNameCharacters(fileName);
    CheckElementWritable(package);
    PUMLUnitDocument* unit = FProjectManager->OpenUnit(package, fileName);
    MarkModified(package);
    ClearHistory();
    return unit;
}

void PMorvaneApplication::DeleteUnit(PUMLPackage* package)
{
    CheckNotChanging();
    CheckElementWritable(package ? package->GetNamespace() : nullptr);
    CheckUnitPackage(package);
    if (!package->CanDelete())
        return;
    FProjectManager->MergeUnit(package);
    DeleteModel(package);
    ClearHistory();
}

bool PMorvaneApplication::SaveUnit(PUMLPackage* package)
{
    CheckUnitPackage(package);
    return FProjectManager->SaveUnit(package);
}

bool PMorvaneApplication::SaveUnitAs(PUMLPackage* package, const std::string& fileName)
{
    ValidateFileName(fileName);
    CheckElementWritable(package ? package->GetNamespace() : nullptr);
    CheckUnitPackage(package);
    if (!FProjectManager->SaveUnitAs(package, fileName))
        return false;
    // The owner's document lists the unit's file.
    MarkModified(package->GetNamespace());
    return true;
}

void PMorvaneApplication::ExportModelFragment(PUMLPackage* package, const std::string& fileName)
{
    ValidateFileName(fileName);
    if (IsProject(package))
        RaiseImproperElement();
    FProjectManager->ExportModelFragment(package, fileName);
}

void PMorvaneApplication::ImportModelFragment(PUMLPackage* package, const std::string& fileName)
{
    CheckNotChanging();
    CheckFileNameCharacters(fileName);
    CheckElementWritable(package);
    FProjectManager->ImportModelFragment(package, fileName);
    MarkModified(package);
}

void PMorvaneApplication::ImportFramework(PUMLPackage* package, const std::string& frameworkName)
{
    CheckNotChanging();
    CheckElementWritable(package);
    FProjectManager->ImportFramework(package, frameworkName);
    MarkModified(package);
}

void PMorvaneApplication::IncludeProfile(const std::string& profileName)
{
    CheckNotChanging();
    CheckElementWritable(GetProject());
    FProjectManager->IncludeProfile(profileName);
    MarkModified(GetProject());
}

void PMorvaneApplication::ExcludeProfile(const std::string& profileName)
{
    CheckNotChanging();
    CheckElementWritable(GetProject());
    FProjectManager->ExcludeProfile(profileName);
    ClearHistory();
    MarkModified(GetProject());
}

// ---- file names ---------------------------------------------------------------------------

void PMorvaneApplication::ValidateFileName(const std::string& fileName)
{
    const size_t delimiter = fileName.rfind('/');
    const std::string folder
        = delimiter == std::string::npos ? std::string() : fileName.substr(0, delimiter + 1);
    const std::string name = delimiter == std::string::npos ? fileName : fileName.substr(delimiter + 1);
    CheckFileNameCharacters(fileName);
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw EDirectoryNotFound(MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND));
    if (name.empty() || fileName.find_first_of("*?\"<>|") != std::string::npos
        || name.find_first_of("\\/:*?\"<>|") != std::string::npos)
        throw EInvalidFileName(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
}

void PMorvaneApplication::CheckFileNameCharacters(const std::string& fileName)
{
    if (!IsPlainFileName(fileName))
        throw EInvalidFileName(MessageText(TMessageKey::ERR_INVALID_FILE_NAME));
}

// ---- history ------------------------------------------------------------------------------

void PMorvaneApplication::ClearHistory()
{
    FCommandExecutor->ClearHistory();
}

namespace {

// Undoes or redoes one entry; a group inside an update, closed also when the step raises.
void ReplayStep(PMorvaneApplication& application, bool grouped, const std::function<void()>& step)
{
    if (!grouped) {
        step();
        return;
    }
    application.BeginUpdate();
    try {
        step();
    } catch (...) {
        application.EndUpdate(false, false);
        throw;
    }
    application.EndUpdate(false, false);
}

} // namespace

void PMorvaneApplication::Undo()
{
    // Neither the step under way nor what a delete about to run holds is taken back under it;
    // refused like any change then, it can be asked again once the step is done.
    CheckNotChanging();
    PCommandExecutor& executor = *FCommandExecutor;
    ReplayStep(*this, executor.CanUndo() && executor.IsUndoGroup(), [&executor] { executor.Undo(); });
}

void PMorvaneApplication::Redo()
{
    CheckNotChanging();
    PCommandExecutor& executor = *FCommandExecutor;
    // Undoing a diagram's creation closed its editor; bringing the diagram back opens it again,
    // as its creation did. The diagram is read before the replay and held by a handle: a
    // listener may end the history, and the command with it, before the replay returns.
    const auto* created = dynamic_cast<const PCreateDiagramCommand*>(executor.GetEngine().PeekRedo());
    const PObjectHandle<PUMLDiagram> diagram(created ? created->GetDiagram() : nullptr);
    ReplayStep(*this, executor.CanRedo() && executor.IsRedoGroup(), [&executor] { executor.Redo(); });
    if (PUMLDiagram* redone = diagram.Get(); redone && redone->GetOwner())
        RequestOpenDiagram(redone);
}

bool PMorvaneApplication::CanUndo() const
{
    return FCommandExecutor->CanUndo();
}

bool PMorvaneApplication::CanRedo() const
{
    return FCommandExecutor->CanRedo();
}
