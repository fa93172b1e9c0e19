// The application object's events: the window is brought up to date first, then the event
// kind goes to the automation clients.

#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_subscriber.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/core/log_manager.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/rtl/conversions.h"
#include "platform/ui/message_port.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

#include <QApplication>
#include <QCursor>
#include <filesystem>

namespace {

// A batch of menu-state steps, repainted once.
class TBarUpdate {
public:
    // Locks the bars for the object's lifetime. Most handlers put it in a block of its own, so
    // that the destructor unlocks before PublishEvent, and it unlocks also when a step throws.
    explicit TBarUpdate(PMainFormMenuStateHandler& states)
        : FStates(states)
    {
        FStates.LockBarUpdate();
    }
    ~TBarUpdate() { FStates.UnlockBarUpdate(); }
    // Copying is barred because a second object would unlock once more for a single lock.
    TBarUpdate(const TBarUpdate&) = delete;
    TBarUpdate& operator=(const TBarUpdate&) = delete;

private:
    PMainFormMenuStateHandler& FStates;
};

// Gives the last part of a path: "work/shop.prj" becomes "shop.prj". An empty name, which a
// project not yet saved has, stays empty.
std::string FileNameOnly(const std::string& fileName)
{
    return std::filesystem::path(fileName).filename().string();
}

} // namespace

// The order matters: pending edits are posted while the inspector still shows the old elements,
// then the inspector moves to the new selection, then the menu flags are set and the menus updated
// from them. Subscribers are told last.
void PMain::HandleSelectionChanged()
{
    Guarded([this] {
        TInspectorFrame& inspector = Inspector();
        // While a change made elsewhere runs (a script's), an edit left typing here would be a
        // change inside it: it goes with the selection it was typed for.
        if (!FApplication.IsChanging()) {
            inspector.PostEdits();
        }
        RedrawActiveEditor();
        // Read after the edits are posted, so the count is the one that holds once they have taken
        // effect.
        const int models = FApplication.GetSelectedModelCount();
        InspectSelection(true);
        if (models > 0) {
            Information().ShowAdvice(FApplication.GetSelectedModelAt(0)->GetClassName());
        }
        // Set only for a selection of exactly one model. With two units selected it stays null,
        // and the unit flag and the single-model flag both come out false.
        const PModel* first = models == 1 ? FApplication.GetSelectedModelAt(0) : nullptr;
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        {
            TBarUpdate lock(states);
            // The project heads a document as well, so it has to be ruled out explicitly; a unit
            // here is any other document element.
            states.SetUnitSelected(first && first->IsDocumentElement() && first != FApplication.GetProject());
            states.SetModelSelected(models == 1);
            // Selected views count only while a diagram is active.
            states.SetViewSelected(
                FApplication.GetActiveDiagramView() && FApplication.GetSelectedViewCount() > 0);
            states.UpdateUnitMenu();
            states.UpdateEditMenu();
            states.UpdateFormatMenu();
            states.UpdateModelAddMenu();
            states.UpdateStatusBar();
        }
        PublishEvent(EVK_SELECTION_CHANGED);
    });
}

void PMain::HandleActiveDiagramChanged()
{
    Guarded([this] {
        PDiagramView* active = FApplication.GetActiveDiagramView();
        // Without an active diagram nothing is drawn or published, but the menus below are still
        // updated so that they follow the loss of the diagram.
        if (active) {
            RefreshActiveEditor();
            RedrawActiveEditor();
            PublishEvent(EVK_DIAGRAM_ACTIVATED);
        }
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        // Taken after the event is published, so the bars are not held locked while subscribers
        // run.
        TBarUpdate lock(states);
        // Not `active`: a subscriber told of it may have taken that diagram away meanwhile.
        states.SetDiagramActivated(FApplication.GetActiveDiagramView() != nullptr);
        states.UpdateMainMenus();
        states.UpdateEditMenu();
    });
}

// The set of new views is not used: the active editor is refreshed as a whole, and only the models
// go into the browser tree.
void PMain::HandleElementsCreated(const POrderedSet& models, const POrderedSet&)
{
    Guarded([&] {
        RefreshActiveEditor();
        RedrawActiveEditor();
        Browser().AddElements(models);
        Inspector().RefreshValues();
        PublishEvent(EVK_ELEMENTS_ADDED);
    });
}

// Runs while the elements still exist. What the window holds of them is let go here: tree nodes,
// open diagrams, messages and the selection. HandleElementsDeleted redraws the editor once they
// are gone.
void PMain::HandleElementsDeleting(const POrderedSet& models, const POrderedSet& views)
{
    Guarded([&] {
        if (models.GetCount() > 0) {
            Browser().RemoveElements(models);
        }
        for (PObject* object : models) {
            // The two tests are independent, so an object that is both a diagram and a model has
            // its editor closed and its messages removed.
            if (auto* diagram = dynamic_cast<PUMLDiagram*>(object)) {
                CloseDiagram(diagram);
            }
            if (const auto* model = dynamic_cast<const PModel*>(object)) {
                Information().RemoveMessagesOf(model);
            }
        }
        FApplication.DeselectElements(models, views);
        Inspector().RefreshValues();
        PublishEvent(EVK_ELEMENTS_DELETING);
    });
}

void PMain::HandleElementsDeleted()
{
    Guarded([this] {
        RefreshActiveEditor();
        RedrawActiveEditor();
        Inspector().RefreshValues();
        PublishEvent(EVK_ELEMENTS_DELETED);
    });
}

void PMain::HandleModelsChanged(const POrderedSet& models)
{
    Guarded([&] {
        // A changed model can be a diagram whose name stands on a tab, so the captions are renewed
        // along with the rest.
        FMainForm.GetWorkingArea()->UpdateTabCaptions();
        RefreshActiveEditor();
        RedrawActiveEditor();
        Browser().UpdateElements(models);
        Inspector().RefreshValues();
        {
            // The status bar names the selected element by its path, which a rename changes.
            TBarUpdate lock(*FMenuStateHandler);
            FMenuStateHandler->UpdateStatusBar();
        }
        PublishEvent(EVK_MODELS_CHANGED);
    });
}

void PMain::HandleViewsChanged(const POrderedSet& views)
{
    Guarded([&] {
        // The views update themselves before the single redraw, so the editor paints once however
        // many of them changed.
        for (PObject* object : views) {
            if (auto* view = dynamic_cast<PView*>(object)) {
                view->Update();
            }
        }
        RedrawActiveEditor();
        {
            TBarUpdate lock(*FMenuStateHandler);
            FMenuStateHandler->UpdateFormatMenu();
        }
        PublishEvent(EVK_VIEWS_CHANGED);
    });
}

void PMain::HandleDocumentModified()
{
    Guarded([this] {
        {
            TBarUpdate lock(*FMenuStateHandler);
            FMenuStateHandler->UpdateStatusBar();
        }
        PublishEvent(EVK_DOCUMENT_MODIFIED);
    });
}

void PMain::HandleDocumentSaved()
{
    Guarded([this] {
        {
            TBarUpdate lock(*FMenuStateHandler);
            FMenuStateHandler->UpdateStatusBar();
        }
        PublishEvent(EVK_DOCUMENT_SAVED);
    });
}

// The caption is the bare file name; the read-only text is added only when asked for and when the
// project document is read-only. HandleProjectSaved asks without it, and the save commands then
// end in RefreshDocumentStates, which puts it back where it applies.
void PMain::ShowProjectCaption(bool withReadOnlyMark)
{
    std::string caption = FileNameOnly(FApplication.GetFileName());
    const PDocument* project = FApplication.GetProjectDocument();
    if (withReadOnlyMark && project && project->IsReadOnly()) {
        caption += " " + MessageText(TMessageKey::TXT_DOC_STATUS_READONLY);
    }
    FMainForm.SetProjectCaption(caption);
}

void PMain::HandleProjectOpened()
{
    Guarded([this] {
        // The browser gets the project before anything is focused, because FocusElement needs the
        // project's node to be in the tree.
        Browser().SetProject(FApplication.GetProject());
        Inspector().SetProject(FApplication.GetProject());
        if (IsBrowserShown()) {
            FMainForm.GetModelExplorer()->FocusElement(FApplication.GetProject());
        }
        if (FApplication.GetDocumentCount() > 0) {
            ShowProjectCaption(true);
        }
        if (FMainForm.isVisible()) {
            FMainForm.GetWorkingArea()->UpdateAllDiagramViews();
        }
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        {
            TBarUpdate lock(states);
            // The flag is set before the menu updates that follow from it; the other way round
            // they would show the state before opening.
            states.SetProjectOpened(true);
            states.UpdateMainMenus();
            states.UpdateStatusBar();
        }
        PublishEvent(EVK_PROJECT_OPENED);
    });
}

void PMain::HandleProjectSaved()
{
    Guarded([this] {
        ShowProjectCaption(false);
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        {
            TBarUpdate lock(states);
            states.UpdateEditMenu();
            states.UpdateStatusBar();
        }
        PublishEvent(EVK_PROJECT_SAVED);
    });
}

void PMain::HandleProjectClosing()
{
    Guarded([this] {
        // The diagrams are closed while the project still exists, and subscribers hear of the
        // closing after that.
        CloseAllDiagrams();
        PublishEvent(EVK_PROJECT_CLOSING);
    });
}

void PMain::HandleProjectClosed()
{
    Guarded([this] {
        // The panels let go of the old project's objects here. The inspector is emptied and its
        // collection editor detached before the rebuild, which would otherwise go over elements of
        // a project that is closed.
        Browser().SetProject(nullptr);
        Inspector().ClearInspection();
        Inspector().DetachCollectionEditor();
        Inspector().Rebuild();
        FMainForm.SetProjectCaption(FileNameOnly(FApplication.GetFileName()));
        Information().ClearAllMessages();
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        {
            TBarUpdate lock(states);
            // These flags are cleared directly, before the menus are updated, and do not wait for
            // a later selection or diagram event to reset them.
            states.SetProjectOpened(false);
            states.SetUnitSelected(false);
            states.SetDiagramActivated(false);
            states.UpdateMainMenus();
            states.UpdateStatusBar();
        }
        PublishEvent(EVK_PROJECT_CLOSED);
    });
}

// Answers through canClose: true for an unmodified project or a No, and for a Yes only if the save
// took. Any other answer, and any Exception, gives false, so that doubt keeps the project open. It
// catches for itself instead of using Guarded because a failure must also set the answer.
void PMain::QuerySaveBeforeClose(bool& canClose)
{
    try {
        if (!FApplication.IsModified()) {
            canClose = true;
            return;
        }
        TMessageRequest question = QuestionRequest(MessageText(TMessageKey::QUERY_SAVE_MODIFICATION), true);
        question.Unasked = MessageText(TMessageKey::MSG_SAVE_OR_DISCARD_UNASKED);
        switch (ShowMessageBox(question)) {
        case TModalResult::mrYes:
            // This returns normally after a cancelled file dialog and after a file error it has
            // reported in a box, so the modified flag is what tells whether the save succeeded.
            SaveProjectCommand();
            // A cancelled or failed save keeps the project.
            canClose = !FApplication.IsModified();
            break;
        case TModalResult::mrNo:
            canClose = true;
            break;
        default:
            canClose = false;
            break;
        }
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
        canClose = false;
    }
}

void PMain::HandleUnitSeparated(PUMLPackage* package)
{
    if (!package) {
        return;
    }
    Guarded([&] {
        // UpdateElements takes a set, so the one package is wrapped in one. Its node is refreshed
        // in place, without a rebuild of the tree.
        POrderedSet packages;
        packages.Add(package);
        Browser().UpdateElements(packages);
        PublishEvent(EVK_UNIT_SEPARATED);
    });
}

void PMain::HandleUnitMerged(PUMLPackage* package)
{
    if (!package) {
        return;
    }
    Guarded([&] {
        POrderedSet packages;
        packages.Add(package);
        Browser().UpdateElements(packages);
        PublishEvent(EVK_UNIT_MERGED);
    });
}

void PMain::HandleUnitOpened()
{
    Guarded([this] {
        // An opened unit brings in a whole subtree, so the tree is rebuilt here, where separating
        // and merging update just one node.
        Browser().Rebuild(true, true);
        PublishEvent(EVK_UNIT_OPENED);
    });
}

// Shared by saving, loading and resolving. Position 50 of 200 shows 25 percent and a wait cursor;
// position 200, or a total of 0, shows the completion text, logs it if asked and takes the cursor
// away. The cursor thus depends on a final call at the total; for a project load that fails
// midway, OpenProjectFailed removes it instead.
void PMain::ShowProgress(
    const std::string& front, int position, int total, int progressKey, int completeKey, bool logged)
{
    // A total of 0 would divide by nothing: it counts as done.
    const int percent = total > 0 ? RoundHalfEven(position * 100.0 / total) : 100;
    if (total > 0 && position < total) {
        FMainForm.SetStatus(front + MessageText(static_cast<TMessageKey>(progressKey)), percent);
        // The hourglass of the work itself may be up already; only the one set here goes at
        // the end, so the work's own stays balanced.
        if (!FProgressCursor && !QApplication::overrideCursor()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            FProgressCursor = true;
        }
        return;
    }
    const std::string done = front + MessageText(static_cast<TMessageKey>(completeKey));
    // Two calls in a row: the bar is first shown full and then emptied, while the completion text
    // stays.
    FMainForm.SetStatus(done, percent);
    FMainForm.SetStatus(done, 0);
    if (logged) {
        GlobalLogManager().Log(done);
    }
    if (FProgressCursor) {
        QApplication::restoreOverrideCursor();
        FProgressCursor = false;
    }
}

void PMain::HandleSavingProgress(const std::string& text, int position, int total)
{
    Guarded([&] {
        // The text becomes a prefix, parted from the message by a space. The keys travel as plain
        // numbers and are turned back into TMessageKey in ShowProgress.
        ShowProgress(text + " ", position, total, static_cast<int>(TMessageKey::MSG_STATUS_FILE_SAVING),
            static_cast<int>(TMessageKey::MSG_STATUS_FILE_SAVING_COMPLETE), true);
    });
}

void PMain::HandleLoadingProgress(const std::string& text, int position, int total)
{
    Guarded([&] {
        ShowProgress(text + " ", position, total, static_cast<int>(TMessageKey::MSG_STATUS_FILE_LOADING),
            static_cast<int>(TMessageKey::MSG_STATUS_FILE_LOADING_COMPLETE), true);
    });
}

void PMain::HandleResolvingProgress(int position, int total)
{
    Guarded([&] {
        // Resolving has no file to name, so the prefix is empty, and its completion is not logged.
        ShowProgress({}, position, total, static_cast<int>(TMessageKey::MSG_STATUS_REFERENCE_RESOLVING),
            static_cast<int>(TMessageKey::MSG_STATUS_REFERENCE_RESOLVING_COMPLETE), false);
    });
}

void PMain::HandleOpenDiagramRequest(PDiagram* diagram)
{
    if (diagram) {
        Guarded([&] { OpenDiagram(diagram); });
    }
}

void PMain::HandleShowInExplorerRequest(PModel* model)
{
    if (model) {
        Guarded([&] { FMainForm.GetModelExplorer()->ShowElement(model); });
    }
}

// What can be pasted may have changed, so the edit menu alone is refreshed; no event is published.
void PMain::HandleClipboardChanged()
{
    Guarded([this] {
        TBarUpdate lock(*FMenuStateHandler);
        FMenuStateHandler->UpdateEditMenu();
    });
}

void PMain::HandleHistoryChanged()
{
    Guarded([this] {
        TBarUpdate lock(*FMenuStateHandler);
        FMenuStateHandler->UpdateEditMenu();
    });
}

void PMain::HandleHistoryDiscarded()
{
    // A line in the output page rather than a box: the profile manager has asked already.
    GlobalLogManager().Log(MessageText(TMessageKey::MSG_HISTORY_DISCARDED));
}

// Nothing is prepared when a batch starts; the work is done once, in HandleEndUpdate.
void PMain::HandleBeginUpdate() { }

void PMain::HandleEndUpdate(bool completelyRebuild, bool useUpdateLock)
{
    // A batch publishes nothing: the whole window is brought up to date once.
    Guarded([&] {
        // The documents are brought up to date before the tree is rebuilt, so that its nodes are
        // made from their current state.
        FApplication.UpdateDocuments();
        Browser().Rebuild(completelyRebuild, useUpdateLock);
        RefreshActiveEditor();
        RedrawActiveEditor();
        // The selection changed unheard, and what the inspector showed may have left it.
        InspectSelection(false);
        // The batch's own events were dropped, so the groups follow the state as it is now.
        UpdateAllMenuStates(true);
    });
}

// This and the panel accessors below dereference what the main form returns without a test, so
// they may be called only while the form has its panels.
PModelExplorer& PMain::Explorer() const
{
    return FMainForm.GetModelExplorer()->GetExplorer();
}

TBrowserFrame& PMain::Browser() const
{
    return *FMainForm.GetBrowser();
}

// The browser's own flag can be on while the main window is hidden, so both are tested.
bool PMain::IsBrowserShown() const
{
    return FMainForm.isVisible() && FMainForm.GetBrowserVisible();
}

TInspectorFrame& PMain::Inspector() const
{
    return *FMainForm.GetInspector();
}

TInformationFrame& PMain::Information() const
{
    return *FMainForm.GetInformationFrame();
}

// Brings the inspector in line with the selection. With rebuild false, the elements shown are
// compared with the selected ones, and if they agree only the values are refreshed. Shown A, B
// against selected A, B is the same; against B, A it differs at index 0 and everything is rebuilt.
// Two empty lists count as the same.
void PMain::InspectSelection(bool rebuild)
{
    TInspectorFrame& inspector = Inspector();
    const int models = FApplication.GetSelectedModelCount();
    bool same = !rebuild && inspector.GetInspectedCount() == models;
    // The count test above keeps GetInspectedAt in range, and the loop stops at the first
    // difference.
    for (int index = 0; same && index < models; ++index) {
        same = inspector.GetInspectedAt(index) == FApplication.GetSelectedModelAt(index);
    }
    if (same) {
        inspector.RefreshValues();
        return;
    }
    // Emptied first, because the elements are added one by one to what is already there.
    inspector.ClearInspection();
    for (int index = 0; index < models; ++index) {
        inspector.AddInspectedElement(FApplication.GetSelectedModelAt(index));
    }
    inspector.Rebuild();
}
