/*
 * Runs the import of one legacy model file into the application, from the check that the file
 * exists to the final log entry. RunImport builds a processor, whose ImportFile examines the file
 * and picks a route by its kind. A project file replaces the open project, while a diagram file is
 * converted into an owner the user picks in the open one. Both routes load the legacy objects into
 * a shared reader first and only then hand them to the converter. Results travel back as a
 * TImportResult plus a message text, which RunImport shows and logs on failure.
 */
#include "addins/legacy_import/convert/importing_processor.h"

#include "addins/kit/client/group_bracket.h"
#include "addins/kit/client/open_project.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/legacy_import/convert/kelmora_converter.h"
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/element_selector.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_project.h"
#include "platform/rtl/exceptions.h"

#include <exception>
#include <memory>
#include <system_error>

namespace nuvrek {

namespace MC = MORVANE::Client;

namespace {

std::string Text(TNuvrekMessage key)
{
    return Msg(key);
}

} // namespace

// Clears the list of selectable kinds before adding three, so that nothing but a model, subsystem
// or package can be picked. A dialog that is not accepted gives an empty model, the value
// ImportIntoOpenProject takes as a cancelled import.
MC::Model SelectOwnerWithElementSelector(const MC::MorvaneApplication& application, const std::string& title)
{
    const MC::ElementSelector selector = application.GetElementSelector();
    selector.SetAllowNull(false);
    selector.Filter(MORVANE::fkClassifiers);
    selector.ClearSelectableModels();
    selector.AddSelectableModel("UMLModel");
    selector.AddSelectableModel("UMLSubsystem");
    selector.AddSelectableModel("UMLPackage");
    if (!selector.Execute(title))
        return {};
    return selector.GetSelectedModel();
}

// Only a reference to the user interface is kept, so `ui` must outlive the processor.
PImportingProcessor::PImportingProcessor(MC::MorvaneApplication application, IImportUi& ui)
    : FApplication(std::move(application))
    , FUi(ui)
{
}

// Without an application the text is dropped, so callers need no check of their own.
void PImportingProcessor::Log(const std::string& text) const
{
    if (FApplication)
        FApplication.Log(text);
}

// The reader lives on this call's stack and FReader points to it only while the call runs, so the
// import methods below work only when reached from here.
TImportResult PImportingProcessor::ImportFile(const std::filesystem::path& fileName, std::string& message)
{
    message.clear();
    // Failed is the starting value, so a file that cannot be examined and an unsupported kind need
    // only set the message.
    TImportResult result = TImportResult::Failed;
    PKelmoraMain reader;
    reader.SetProgress(&FUi.Progress());
    reader.OnLog = [this](const std::string& text) { Log(text); };
    // The user's answer goes back to the reader, which can then stop at a diagram it cannot read;
    // ImportProject sees that stop through IsCancelled.
    reader.OnDiagramFailure = [this](const std::string& text) { return FUi.AskIgnore(text); };
    FReader = &reader;
    try {
        Log(Text(TNuvrekMessage::MSG_STATUS_HEADER_READING));
        if (!reader.ExamineFile(fileName)) {
            message = reader.GetErrorText();
        } else {
            switch (reader.GetFileKind()) {
            case TLegacyFileKind::Project:
                result = ImportProject(fileName, message);
                break;
            case TLegacyFileKind::Diagram:
                result = ImportDiagram(fileName, message);
                break;
            case TLegacyFileKind::ClassDiagram:
                result = ImportClassDiagram(fileName, message);
                break;
            case TLegacyFileKind::Unsupported:
                message = Text(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED);
                break;
            }
        }
    } catch (...) {
        // Both ways out reset FReader, which would otherwise point to a destroyed reader, and
        // close the progress display. The close also runs when the import ended before
        // ShowProgress, for example when no owner was picked.
        FReader = nullptr;
        FUi.CloseProgress();
        throw;
    }
    FReader = nullptr;
    FUi.CloseProgress();
    return result;
}

bool PImportingProcessor::CloseCurrentProject()
{
    return kit::CloseOpenProject(FApplication.GetProjectManager());
}

TImportResult PImportingProcessor::ImportProject(const std::filesystem::path& fileName, std::string& message)
{
    try {
        Log(Text(TNuvrekMessage::MSG_STATUS_CLOSE_PROJECT));
        // Comes before the progress display and the loading, so a user who keeps the current
        // project ends the task here as cancelled, not failed.
        if (!CloseCurrentProject()) {
            Log(Text(TNuvrekMessage::MSG_STATUS_TASK_CANCELED));
            return TImportResult::Cancelled;
        }
        FUi.ShowProgress();
        Log(FormatMsg(TNuvrekMessage::MSG_STATUS_PJT_FILE_READING, { fileName.string() }));
        if (!FReader->LoadProject(fileName)) {
            // The user stopped the reading at a diagram that could not be read.
            if (FReader->IsCancelled()) {
                Log(Text(TNuvrekMessage::MSG_STATUS_TASK_CANCELED));
                return TImportResult::Cancelled;
            }
            message = FReader->GetErrorText();
            Log(message);
            Log(Text(TNuvrekMessage::ERR_STATUS_PJT_FILE_READING_FAILED));
            return TImportResult::Failed;
        }
        const MC::ProjectManager manager = FApplication.GetProjectManager();
        // The new project is made only after the legacy file has loaded, so a failed read leaves
        // no empty project behind.
        manager.NewProject();
        const MC::UMLProject project = manager.GetProject();
        {
            kit::TUpdateBracket bracket(FApplication);
            PKelmoraTo2003Converter converter(FApplication, FUi.Progress());
            Log(Text(TNuvrekMessage::MSG_STATUS_CONVERTING));
            converter.ConvertProject(*FReader->GetProject(), project);
            bracket.Close();
        }
        // A new project: no history of the user's to keep.
        FApplication.ClearHistory();
        return TImportResult::Done;
    } catch (const Exception& e) {
        message = e.Message();
        return TImportResult::Failed;
    }
}

TImportResult PImportingProcessor::ImportDiagram(const std::filesystem::path& fileName, std::string& message)
{
    return ImportIntoOpenProject(fileName, false, message);
}

TImportResult PImportingProcessor::ImportClassDiagram(
    const std::filesystem::path& fileName, std::string& message)
{
    return ImportIntoOpenProject(fileName, true, message);
}

// Shared route of both diagram kinds: `classDiagram` chooses only the loader, and the owner check,
// brackets and conversion are the same.
TImportResult PImportingProcessor::ImportIntoOpenProject(
    const std::filesystem::path& fileName, bool classDiagram, std::string& message)
{
    try {
        // Checked before the owner is asked for, since an owner can only be picked inside an open
        // project.
        if (!FApplication.GetProjectManager().GetProject()) {
            message = Text(TNuvrekMessage::ERR_STATUS_INVALID_PJT);
            return TImportResult::Failed;
        }
        const MC::Model owner
            = FUi.SelectDiagramOwner(FApplication, Text(TNuvrekMessage::TXT_ELEM_SELECTOR_TITLE));
        if (!owner) {
            Log(Text(TNuvrekMessage::MSG_STATUS_TASK_CANCELED));
            return TImportResult::Cancelled;
        }
        FUi.ShowProgress();
        Log(FormatMsg(TNuvrekMessage::MSG_STATUS_DGM_FILE_READING, { fileName.string() }));
        const bool read = classDiagram ? FReader->LoadClassDiagram(fileName) : FReader->LoadDiagram(fileName);
        if (!read) {
            message = FReader->GetErrorText();
            Log(Text(TNuvrekMessage::ERR_DGM_FILE_READING_FAILED_));
            return TImportResult::Failed;
        }
        {
            kit::TUpdateBracket bracket(FApplication);
            // One group of changes: the user undoes the import as a whole, and the history made
            // before it stays; a conversion that ends in an error is taken back whole.
            const kit::TGroupBracket group(FApplication, kit::TGroupBracket::TOnError::TakeBack);
            // Locals are destroyed in reverse order: the converter goes first, then the group
            // ends, and the update bracket last, so the group is closed or taken back while the
            // update bracket is still in place.
            PKelmoraTo2003Converter converter(FApplication, FUi.Progress());
            Log(Text(TNuvrekMessage::MSG_STATUS_CONVERTING));
            converter.ConvertDiagram(*FReader->GetDiagram(), owner);
        }
        return TImportResult::Done;
    } catch (const Exception& e) {
        message = e.Message();
        return TImportResult::Failed;
    }
}

TImportResult RunImport(
    const MC::MorvaneApplication& application, IImportUi& ui, const std::filesystem::path& fileName)
{
    PImportingProcessor processor(application, ui);
    processor.Log(Text(TNuvrekMessage::MSG_STATUS_TASK_START));
    processor.Log(Text(TNuvrekMessage::MSG_TASK_START_INFO));
    std::error_code error;
    // The overload with an error code does not throw; a path whose state cannot be determined
    // gives false and is reported as not found.
    if (!std::filesystem::exists(fileName, error)) {
        const std::string text = FormatMsg(TNuvrekMessage::ERR_FILE_NOT_FOUND, { fileName.string() });
        ui.ShowError(text);
        processor.Log(text);
        processor.Log(Text(TNuvrekMessage::ERR_STATUS_TASK_FAILED));
        return TImportResult::Failed;
    }
    std::string message;
    const TImportResult result = processor.ImportFile(fileName, message);
    if (result == TImportResult::Done) {
        processor.Log(Text(TNuvrekMessage::MSG_STATUS_TASK_COMPLETED));
    } else if (result == TImportResult::Failed) {
        // A cancelled result matches neither branch: the import method has already logged the
        // cancellation, and the user needs no error box for their own choice.
        ui.ShowError(message);
        processor.Log(message);
        processor.Log(Text(TNuvrekMessage::ERR_STATUS_TASK_FAILED));
    }
    return result;
}

} // namespace nuvrek
