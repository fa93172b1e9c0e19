// The File menu's commands and the other project-level operations: they choose files and
// targets, ask the user and keep the window in step; the application object does the work.

#include "shell/main/main_controller.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/morvane_application.h"
#include "framework/model/document.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "nls/save_dialog_ex.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/files/file_io.h"
#include "platform/qt/controls/open_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "platform/xml/xml_error.h"
#include "shell/dialogs/import_framework_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/main_form.h"
#include "shell/printing/diagram_page_printer.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

#include <QApplication>
#include <cerrno>
#include <filesystem>

namespace {

// Turns "work/part.unt" into "part.unt" for the question that DeleteUnitCommand asks.
std::string FileNameWithoutFolder(const std::string& fileName)
{
    return std::filesystem::path(fileName).filename().string();
}

// A file that cannot be written, in the window's words rather than the system's: the file,
// then why where the reason is one the user can act on.
std::string SavingFailedText(const EInOutError& error)
{
    // Without a file name the sentence about the file could not be filled in, so the exception's
    // own message is used.
    if (error.GetFileName().empty()) {
        return error.Message();
    }
    std::string text = FormatMessageText(TMessageKey::ERR_FILE_SAVING_FAILED, { error.GetFileName() });
    // The code is matched against errno values, and a known reason goes on a second line. EACCES
    // gives the file line and the write-denied line; a code not listed, such as ENOSPC, leaves the
    // file line alone.
    switch (error.GetErrorCode()) {
    case ENOENT:
    case ENOTDIR:
        // A link may lead into a folder that is gone, which no check of the typed name saw.
        if (!DirectoryExists(std::filesystem::path(error.GetFileName()).parent_path())) {
            text += "\r\n" + MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND);
        }
        // If the folder does exist, no reason is added, since the missing folder is then not the
        // cause.
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        text += "\r\n" + MessageText(TMessageKey::ERR_FILE_WRITE_DENIED);
        break;
    case EISDIR:
        text += "\r\n" + MessageText(TMessageKey::ERR_FILE_NAME_IS_FOLDER);
        break;
    default:
        break;
    }
    return text;
}

// Runs a save: the two file-name failures and a file that cannot be written are told in a box
// of their own and end the command there; everything else goes to the dispatcher.
template <typename Body> void WithFileNameErrors(Body&& body)
{
    // The handlers are tried from top to bottom, so the two name failures are matched before the
    // general file error. After a reported error the caller goes on behind this call, which lets
    // the save commands still refresh the document states.
    try {
        body();
    } catch (const EDirectoryNotFound& error) {
        ShowErrorBox(error.what());
    } catch (const EInvalidFileName& error) {
        ShowErrorBox(error.what());
    } catch (const EInOutError& error) {
        ShowErrorBox(SavingFailedText(error));
    }
}

} // namespace

// Runs the dialog through the runner in FDialogRunners and returns the chosen name. An empty
// string means no dialog, no runner or a cancelled choice, and callers treat all three as nothing
// to do. filterIndex may be null; it is written only when a file was accepted, so the caller must
// give it a start value.
std::string PMain::ChooseFile(TOpenDialog* dialog, const std::string& proposed, int* filterIndex)
{
    if (!dialog || !FDialogRunners.RunFileDialog) {
        return {};
    }
    // Set for an empty proposal too, because the main form's dialogs are used again and could
    // otherwise offer the name from an earlier run.
    dialog->SetFileName(QString::fromStdString(proposed));
    if (!FDialogRunners.RunFileDialog(*dialog)) {
        return {};
    }
    if (filterIndex) {
        *filterIndex = dialog->FilterIndex();
    }
    return dialog->FileName().toStdString();
}

// Null unless exactly one model is selected and it is a package. The project can pass the cast as
// well, so a command that must leave it alone has to test for it, as DeleteUnitCommand does.
PUMLPackage* PMain::SelectedPackage() const
{
    if (FApplication.GetSelectedModelCount() != 1) {
        return nullptr;
    }
    return dynamic_cast<PUMLPackage*>(FApplication.GetSelectedModelAt(0));
}

void PMain::NewProjectFrom(const std::string& approachName)
{
    FApplication.NewProject(approachName);
    // An empty approach name makes a blank project, for which no default diagrams are opened.
    if (!approachName.empty()) {
        OpenDefaultDiagrams();
    }
}

// Reports an Exception from opening by itself and returns false, so callers need not handle it.
// True means that OpenProject returned, which is also the case when the earlier project was kept.
bool PMain::OpenProjectFile(const std::string& fileName)
{
    try {
        FApplication.OpenProject(fileName);
    } catch (const Exception& error) {
        OpenProjectFailed(error);
        return false;
    }
    // The save question may have kept the project that was open; it then stays in front.
    OpenDefaultDiagrams();
    // The name is asked of the application object and not taken from the argument: if the earlier
    // project was kept, fileName was not opened and must not enter the recent list.
    FMainForm.AddRecentFile(FApplication.GetFileName());
    return true;
}

void PMain::OpenProjectFailed(const Exception& error)
{
    // A file that is no project says so in the program's words, not the parser's.
    const bool notAProject
        = dynamic_cast<const EXmlError*>(&error) || dynamic_cast<const EInvalidFileFormat*>(&error);
    const std::string message
        = notAProject ? MessageText(TMessageKey::ERR_INVALID_MODEL_FILE) : error.Message();
    // A load that failed midway never made its final ShowProgress call, so the status text and the
    // bar are emptied here, before the box appears.
    FMainForm.SetStatus({}, 0);
    // Qt keeps override cursors on a stack. The flag makes sure that only the one set by
    // ShowProgress is popped, not one that other code put up.
    if (FProgressCursor) {
        QApplication::restoreOverrideCursor();
        FProgressCursor = false;
    }
    ShowErrorBox(message);
    // The project open before was closed by the attempt: the user gets a blank one to work on.
    if (!FApplication.GetProject()) {
        Guarded([this] { FApplication.NewProject({}); });
    }
}

void PMain::NewDefaultProject()
{
    Guarded([this] {
        // Without the dialog the approach name is empty, and NewProjectFrom then makes a blank
        // project.
        NewProjectFrom(
            FDialogs.NewProjectForm ? FDialogs.NewProjectForm->GetDefaultApproach() : std::string());
    });
}

void PMain::ShowNewProjectDialog()
{
    TNewProjectForm* dialog = FDialogs.NewProjectForm;
    // Cancelling the dialog leaves the present project as it is.
    if (!dialog || !dialog->Execute()) {
        return;
    }
    Guarded([&] {
        switch (dialog->GetResultKind()) {
        case TNewProjectForm::rkNewProject:
            NewProjectFrom(dialog->GetSelectedApproachName());
            break;
        // An existing and a recent file differ only in how they were picked; both are opened by
        // name.
        case TNewProjectForm::rkExistingFile:
        case TNewProjectForm::rkRecentFile:
            OpenProjectFile(dialog->GetSelectedFileName());
            break;
        }
    });
}

void PMain::OpenProjectCommand()
{
    const std::string fileName = ChooseFile(FMainForm.GetOpenDialog(), {});
    if (fileName.empty()) {
        return;
    }
    OpenProjectFile(fileName);
}

void PMain::SaveProjectCommand()
{
    PUMLProject* project = FApplication.GetProject();
    if (!project) {
        return;
    }
    WithFileNameErrors([&] {
        // A project without a file name is saved through the dialog, with its title proposed; one
        // that has a name is written only if it is modified. Units are asked about only after the
        // project itself was saved.
        if (FApplication.GetFileName().empty()) {
            const std::string fileName = ChooseFile(FMainForm.GetSaveDialog(), project->GetTitle());
            if (!fileName.empty() && FApplication.SaveProjectAs(fileName)) {
                FMainForm.AddRecentFile(FApplication.GetFileName());
                QuerySaveChangedUnits();
            }
        } else if (FApplication.IsModified() && FApplication.SaveProject()) {
            QuerySaveChangedUnits();
        }
    });
    // Stands outside WithFileNameErrors, so the caption and the tree are brought up to date after
    // a reported failure too.
    RefreshDocumentStates();
}

void PMain::SaveProjectAsCommand()
{
    if (!FApplication.GetProject()) {
        return;
    }
    WithFileNameErrors([&] {
        // The present file name is proposed. Unlike the plain save there is no test for changes,
        // so an unmodified project can be written under another name.
        const std::string fileName = ChooseFile(FMainForm.GetSaveDialog(), FApplication.GetFileName());
        if (!fileName.empty() && FApplication.SaveProjectAs(fileName)) {
            FMainForm.AddRecentFile(FApplication.GetFileName());
            QuerySaveChangedUnits();
        }
    });
    RefreshDocumentStates();
}

void PMain::QuerySaveChangedUnits()
{
    // The question is put only when a unit has changes, because && stops at the first false. Any
    // answer but Yes leaves the units unsaved.
    if (FApplication.IsUnitsModified()
        && AskQuestion(MessageText(TMessageKey::QUERY_SAVE_CHANGED_UNITS)) == TModalResult::mrYes) {
        FApplication.SaveAllUnits();
    }
    RefreshDocumentStates();
}

bool PMain::CloseProjectCommand()
{
    return FApplication.CloseProject();
}

void PMain::SeparateUnitCommand()
{
    PUMLPackage* package = SelectedPackage();
    if (!package) {
        return;
    }
    // The result is not used, so a refusal can stop the command only by an exception. It comes
    // before the dialog so that no file is chosen in vain.
    CheckElementWritable(package);
    WithFileNameErrors([&] {
        const std::string fileName = ChooseFile(FMainForm.GetSaveUnitDialog(), package->GetName());
        if (!fileName.empty()) {
            FApplication.SeparateUnit(package, fileName);
        }
    });
}

void PMain::MergeUnitCommand()
{
    PUMLPackage* package = SelectedPackage();
    // Only a package that heads a document of its own has something to merge.
    if (!package || !package->IsDocumentElement()) {
        return;
    }
    // The owner is tested here, not the package, because merging brings the package back into what
    // the owner belongs to.
    CheckElementWritable(package->GetOwner());
    FApplication.MergeUnit(package);
}

void PMain::OpenUnitCommand()
{
    PUMLPackage* package = SelectedPackage();
    if (!package) {
        return;
    }
    CheckElementWritable(package);
    const std::string fileName = ChooseFile(FMainForm.GetOpenUnitDialog(), {});
    if (fileName.empty()) {
        return;
    }
    // A null result is allowed for: the package is still expanded, but nothing is selected or
    // focused.
    PUMLUnitDocument* unit = FApplication.OpenUnit(package, fileName);
    FMainForm.GetModelExplorer()->ExpandElement(package, false);
    if (auto* root = unit ? dynamic_cast<PModel*>(unit->GetDocumentElement()) : nullptr) {
        // The root is selected in the application object in any case; the tree is moved to it only
        // when the user can see the tree.
        FApplication.SelectModel(root);
        if (IsBrowserShown()) {
            FMainForm.GetModelExplorer()->FocusElement(root);
        }
    }
}

void PMain::DeleteUnitCommand()
{
    PUMLPackage* package = SelectedPackage();
    // The project heads a document too, so without the last test this command would offer to
    // delete it as a unit.
    if (!package || !package->IsDocumentElement() || package == FApplication.GetProject()) {
        return;
    }
    CheckElementWritable(package->GetOwner());
    const std::string question = FileNameWithoutFolder(package->GetDocument()->GetFileName()) + " "
        + MessageText(TMessageKey::QUERY_DELETE_UNIT);
    if (AskQuestion(question) == TModalResult::mrYes) {
        FApplication.DeleteUnit(package);
    }
}

void PMain::SaveUnitCommand()
{
    if (PUMLPackage* package = SelectedPackage()) {
        WithFileNameErrors([&] { FApplication.SaveUnit(package); });
    }
    RefreshDocumentStates();
}

void PMain::SaveUnitAsCommand()
{
    PUMLPackage* package = SelectedPackage();
    if (package && package->IsDocumentElement()) {
        CheckElementWritable(package->GetOwner());
        WithFileNameErrors([&] {
            const std::string fileName
                = ChooseFile(FMainForm.GetSaveUnitDialog(), package->GetDocument()->GetFileName());
            if (!fileName.empty()) {
                FApplication.SaveUnitAs(package, fileName);
            }
        });
    }
    RefreshDocumentStates();
}

PUMLPackage* PMain::ChooseImportTarget(TMessageKey caption)
{
    // The target: a project, model, subsystem or package, never "not specified".
    TElementSelectorForm* selector = Inspector().GetElementSelector();
    const std::vector<std::string> packages = { "UMLProject", "UMLModel", "UMLSubsystem", "UMLPackage" };
    selector->Filter(packages);
    // The selector is shared with other users, so their selectable types are cleared before the
    // ones for an import are added.
    selector->ClearSelectableModels();
    selector->AddSelectableModels(packages);
    selector->SetAllowNull(false);
    const bool chosen = selector->Execute(MessageText(caption), false);
    // The other users of the selector expect "not specified" back, whatever happened here.
    selector->SetAllowNull(true);
    // Null stands for a cancelled choice, on which the import commands end without a change.
    auto* package = chosen ? dynamic_cast<PUMLPackage*>(selector->GetSelectedModel()) : nullptr;
    if (package) {
        // Tested before the caller imports anything, so a target that refuses changes ends the
        // command with the model untouched.
        CheckElementWritable(package);
    }
    return package;
}

void PMain::ShowImported(PUMLPackage* package)
{
    // An import can add many nested elements, so the whole tree is rebuilt. The target is expanded
    // afterwards, as a rebuild could undo that.
    Browser().Rebuild(true, true);
    FMainForm.GetModelExplorer()->ExpandElement(package, false);
}

void PMain::ImportFrameworkCommand()
{
    TImportFrameworkForm* dialog = FDialogs.ImportFrameworkForm;
    if (!dialog || !dialog->Execute()) {
        return;
    }
    // The framework was chosen first and the target comes second; nothing is changed until both
    // are settled. ImportModelFragmentCommand goes the same way with a file.
    if (PUMLPackage* package = ChooseImportTarget(TMessageKey::MSG_ELEMSELTTL_IMPORT_FRAMEWORK)) {
        FApplication.ImportFramework(package, dialog->GetSelectedFrameworkName());
        ShowImported(package);
    }
}

void PMain::ImportModelFragmentCommand()
{
    const std::string fileName = ChooseFile(FMainForm.GetImportModelFragmentDialog(), {});
    if (fileName.empty()) {
        return;
    }
    if (PUMLPackage* package = ChooseImportTarget(TMessageKey::MSG_ELEMSELTTL_IMPORT_MODELFRAGMENT)) {
        FApplication.ImportModelFragment(package, fileName);
        ShowImported(package);
    }
}

void PMain::ExportModelFragmentCommand()
{
    PUMLPackage* package = SelectedPackage();
    if (!package) {
        return;
    }
    WithFileNameErrors([&] {
        const std::string fileName = ChooseFile(FMainForm.GetSaveModelFragmentDialog(), {});
        if (!fileName.empty()) {
            FApplication.ExportModelFragment(package, fileName);
        }
    });
}

void PMain::ExportDiagramCommand()
{
    PDiagramView* diagramView = FApplication.GetActiveDiagramView();
    // This test and the next run before the file dialog, so no name is asked for when there is
    // nothing to draw.
    if (!diagramView) {
        ShowErrorBox(MessageText(TMessageKey::ERR_DGM_EXPORT_NO_OPENED_DGM));
        return;
    }
    if (diagramView->GetOwnedViewCount() == 0) {
        ShowErrorBox(MessageText(TMessageKey::ERR_DGM_EXPORT_EMPTY_DGM));
        return;
    }
    const auto* diagram = dynamic_cast<const PUMLDiagram*>(diagramView->GetDiagram());
    // The switch below counts filters from 1, so this start value is the first filter; ChooseFile
    // overwrites it when a file is accepted.
    int filterIndex = 1;
    WithFileNameErrors([&] {
        const std::string fileName
            = ChooseFile(FMainForm.GetExportDiagramDialog(), diagram ? diagram->GetName() : "", &filterIndex);
        if (fileName.empty()) {
            return;
        }
        // The filter chosen decides the format, whatever extension was typed.
        switch (filterIndex) {
        // With filter 1 and "plan.bmp" typed, a JPEG is still written; filter 3 gives a bitmap.
        // Filters 4 and 5 share the metafile call and differ only in its flag. Any other index
        // writes nothing, so a filter added to the dialog needs a case here.
        case 1:
        case 2:
            FApplication.ExportDiagramAsJPEG(diagramView, fileName);
            break;
        case 3:
            FApplication.ExportDiagramAsBitmap(diagramView, fileName);
            break;
        case 4:
            FApplication.ExportDiagramAsMetafile(diagramView, fileName, true);
            break;
        case 5:
            FApplication.ExportDiagramAsMetafile(diagramView, fileName, false);
            break;
        default:
            break;
        }
    });
}

void PMain::PrintCommand()
{
    TPrintForm* form = FDialogs.PrintForm;
    if (!form) {
        return;
    }
    // The form is used again from one call to the next, so the earlier list is emptied before the
    // diagrams are collected afresh.
    form->ClearDiagrams();
    PUMLProject* project = FApplication.GetProject();
    form->SetProject(project);
    for (PDiagramView* diagramView : CollectDiagramsForPrint(project)) {
        form->AddDiagram(diagramView);
    }
    // Comes after the diagrams are added, so that the form already has its list when the active
    // one is made current.
    if (PDiagramView* active = FApplication.GetActiveDiagramView()) {
        form->SetCurrentDiagram(active);
    }
    form->exec();
}

void PMain::PageSetupCommand()
{
    if (FDialogs.PageSetupForm) {
        FDialogs.PageSetupForm->exec();
    }
}

// True means that a file was named, not that it opened, so the caller cannot read success from it.
// Failures are reported in OpenProjectFile.
bool PMain::OpenProjectFromCommandLine()
{
    const std::string fileName = FCommandLine.GetProjectFile();
    if (fileName.empty()) {
        return false;
    }
    // A file that fails leaves a blank project: the command line is done with either way.
    OpenProjectFile(fileName);
    return true;
}

void PMain::CheckModifiedDocumentFiles()
{
    Guarded([this] {
        // Run first, so that the document list and the marks for outside changes are current when
        // the loop reads them.
        FApplication.UpdateDocuments();
        std::string changed;
        for (int index = 0; index < FApplication.GetDocumentCount(); ++index) {
            const PElement* root = FApplication.GetDocumentRootAt(index);
            PDocument* document = root ? root->GetDocument() : nullptr;
            if (document && document->IsChangedOutside()) {
                // Told once per change.
                document->SetChangedOutside(false);
                // Puts one name on a line. The first gets no break before it, so files a and b
                // give "a", a line break and "b".
                changed += (changed.empty() ? "" : "\r\n") + document->GetFileName();
            }
        }
        if (changed.empty()) {
            return;
        }
        const std::string question = changed + "\r\n" + MessageText(TMessageKey::QUERY_RELOAD_PROJECT);
        if (AskQuestion(question) == TModalResult::mrYes) {
            // The whole project is opened again even if only one unit file changed.
            // OpenProjectFile reports a failure itself and leaves a project to work on.
            OpenProjectFile(FApplication.GetFileName());
        }
    });
}

void PMain::RefreshDocumentStates()
{
    Guarded([this] {
        // Comes first because the caption and the tree nodes below show states read from the
        // documents, such as read-only.
        FApplication.UpdateDocuments();
        if (FApplication.GetProject()) {
            ShowProjectCaption(true);
        }
        // Gathers the root of each document, so that all their nodes are updated in one call
        // without a rebuild of the tree.
        POrderedSet roots;
        for (int index = 0; index < FApplication.GetDocumentCount(); ++index) {
            roots.Add(FApplication.GetDocumentRootAt(index));
        }
        Browser().UpdateElements(roots);
        // Within a script's update the inspector may still show what the update took out of
        // the model; the selection never holds it.
        InspectSelection(false);
    });
}
