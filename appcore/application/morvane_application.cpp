/*
 * Builds the four services, listens to their callbacks and passes these on as the application's
 * own events, storing the event arguments first so that a publisher can read them by index. An
 * open update silences most of these relays; closing it cleans the selection, refreshes the
 * diagram views and fires one closing event. Group actions pair a command group with such an
 * update, so each bracket opened must be ended or cancelled by the same caller. Most of the
 * remaining methods forward to a service, and the end of the code holds the single global
 * instance.
 */
#include "appcore/application/morvane_application.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/project/project_manager.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/core/log_manager.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/undo/undo_exceptions.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_document.h"

PMorvaneApplication::PMorvaneApplication()
    : FProjectManager(std::make_unique<PProjectManager>())
    , FCommandExecutor(std::make_unique<PCommandExecutor>())
    , FSelectionManager(std::make_unique<PSelectionManager>())
    , FClipboardManager(std::make_unique<PClipboardManager>())
{
    // The relays reach across services: a project callback clears the executor's history, and an
    // executor callback changes the selection. They are therefore connected once all four services
    // exist.
    ConnectProjectManager();
    ConnectCommandExecutor();
    ConnectSelectionManager();
    ConnectClipboardManager();
}

PMorvaneApplication::~PMorvaneApplication()
{
    // The services go first, in the order they were made; none reports while it goes.
    FProjectManager.reset();
    FCommandExecutor.reset();
    FSelectionManager.reset();
    FClipboardManager.reset();
    // Keeping nothing withdraws the free notifications still registered, so an object that
    // outlives the application does not report to a listener that is gone.
    KeepModels(POrderedSet());
    KeepViews(POrderedSet());
    KeepDocument(nullptr);
    KeepUnit(nullptr);
}

// ---- relays -------------------------------------------------------------------------------

void PMorvaneApplication::ConnectProjectManager()
{
    PProjectManager& manager = *FProjectManager;
    manager.OnDocumentModified = [this](PProjectManager&, PDocument& document) {
        if (FUpdating)
            return;
        // The argument is stored before the event fires, here and in the relays below, so a
        // listener that asks GetEventArgDocument already gets this document.
        KeepDocument(&document);
        if (OnDocumentModified)
            OnDocumentModified(*this, document);
    };
    manager.OnDocumentSaved = [this](PProjectManager&, PDocument& document) {
        if (FUpdating)
            return;
        KeepDocument(&document);
        if (OnDocumentSaved)
            OnDocumentSaved(*this, document);
    };
    // Makes a callback from a pointer to an event member. The member is read when the callback
    // runs, not now, so a listener installed or replaced after construction is still the one
    // called.
    const auto relay = [this](NotifyEvent PMorvaneApplication::*event) {
        return [this, event](PProjectManager&) {
            if (!FUpdating && this->*event)
                (this->*event)(*this);
        };
    };
    manager.OnProjectOpened = relay(&PMorvaneApplication::OnProjectOpened);
    manager.OnProjectSaved = relay(&PMorvaneApplication::OnProjectSaved);
    manager.OnProjectClosing = relay(&PMorvaneApplication::OnProjectClosing);
    manager.OnProjectClosed = relay(&PMorvaneApplication::OnProjectClosed);
    manager.OnCloseQuery = [this](PProjectManager&, bool& canClose) {
        if (OnProjectCloseQuery)
            OnProjectCloseQuery(*this, canClose);
    };
    // No command may outlive the elements it names.
    manager.OnReleaseHistory = [this](PProjectManager&) { FCommandExecutor->ClearHistory(); };
    manager.OnUnitSeparated = [this](PProjectManager&, PUMLPackage& package) {
        if (FUpdating)
            return;
        // The unit argument is the package's own document if that is a unit document, and null
        // otherwise.
        KeepPackage(package, dynamic_cast<PUMLUnitDocument*>(package.GetDocument()));
        if (OnUnitSeparated)
            OnUnitSeparated(*this, package);
    };
    manager.OnUnitMerged = [this](PProjectManager&, PUMLPackage& package) {
        if (FUpdating)
            return;
        // A merged package no longer has a unit document to report, so the unit argument is
        // emptied.
        KeepPackage(package, nullptr);
        if (OnUnitMerged)
            OnUnitMerged(*this, package);
    };
    manager.OnUnitOpened = [this](PProjectManager&, PUMLPackage& package) {
        if (FUpdating)
            return;
        KeepPackage(package, dynamic_cast<PUMLUnitDocument*>(package.GetDocument()));
        if (OnUnitOpened)
            OnUnitOpened(*this, package);
    };
    // The same late lookup as relay, for the events that carry a text, a position and a total.
    const auto progress = [this](ProgressEvent PMorvaneApplication::*event) {
        return [this, event](PProjectManager&, const std::string& text, int position, int total) {
            if (!FUpdating && this->*event)
                (this->*event)(*this, text, position, total);
        };
    };
    manager.OnWriteProgress = progress(&PMorvaneApplication::OnSavingProgress);
    manager.OnReadProgress = progress(&PMorvaneApplication::OnLoadingProgress);
    manager.OnResolveProgress = progress(&PMorvaneApplication::OnResolvingProgress);
}

void PMorvaneApplication::ConnectCommandExecutor()
{
    PCommandExecutor& executor = *FCommandExecutor;
    executor.OnElementsCreated
        = [this](PCommandExecutor&, const POrderedSet& models, const POrderedSet& views) {
              if (FUpdating)
                  return;
              KeepModels(models);
              KeepViews(views);
              if (OnElementsCreated)
                  OnElementsCreated(*this, models, views);
          };
    executor.OnElementsDeleting
        = [this](PCommandExecutor&, const POrderedSet& models, const POrderedSet& views) {
              // Outside an update the listener deselects them; inside one the window still
              // reads the selection (its menus on activation), so they leave it now, unheard.
              if (FUpdating) {
                  // The event arguments are left alone on this path; only the selection changes,
                  // and its own relay stays silent because FUpdating is set.
                  FSelectionManager->DeselectElements(models, views);
                  return;
              }
              KeepModels(models);
              KeepViews(views);
              if (OnElementsDeleting)
                  OnElementsDeleting(*this, models, views);
          };
    executor.OnElementsDeleted = [this](PCommandExecutor&) {
        if (FUpdating)
            return;
        // The sets stored when the deletion was announced are emptied before the listener hears
        // that it is done, so no deleted element is offered as an argument.
        KeepModels(POrderedSet());
        KeepViews(POrderedSet());
        if (OnElementsDeleted)
            OnElementsDeleted(*this);
    };
    executor.OnModelsChanged = [this](PCommandExecutor&, const POrderedSet& models) {
        if (FUpdating)
            return;
        // Only the models are replaced. The view arguments still hold what an earlier event
        // stored, so a listener of this event should read just the models; OnViewsChanged is the
        // mirror case.
        KeepModels(models);
        if (OnModelsChanged)
            OnModelsChanged(*this, models);
    };
    executor.OnViewsChanged = [this](PCommandExecutor&, const POrderedSet& views) {
        if (FUpdating)
            return;
        KeepViews(views);
        if (OnViewsChanged)
            OnViewsChanged(*this, views);
    };
    executor.OnHistoryChanged = [this](PCommandExecutor&) {
        if (!FUpdating && OnHistoryChanged)
            OnHistoryChanged(*this);
    };
    executor.OnHistoryDiscarded = [this](PCommandExecutor&) {
        if (OnHistoryDiscarded)
            OnHistoryDiscarded(*this);
    };
}

void PMorvaneApplication::ConnectSelectionManager()
{
    PSelectionManager& selection = *FSelectionManager;
    selection.OnSelectionChanged = [this](PSelectionManager& sender) {
        if (FUpdating)
            return;
        POrderedSet selected;
        sender.GetSelectedModels(selected);
        // Models and views are both stored before the event, since OnSelectionChanged passes
        // neither and its listener can read them as event arguments.
        KeepModels(selected);
        sender.GetSelectedViews(selected);
        KeepViews(selected);
        if (OnSelectionChanged)
            OnSelectionChanged(*this);
    };
    selection.OnActiveDiagramChanged = [this](PSelectionManager&) {
        if (!FUpdating && OnActiveDiagramChanged)
            OnActiveDiagramChanged(*this);
    };
}

void PMorvaneApplication::ConnectClipboardManager()
{
    FClipboardManager->OnClipboardChanged = [this](int contentKind) {
        if (!FUpdating && OnClipboardChanged)
            OnClipboardChanged(contentKind);
    };
}

// ---- event arguments -----------------------------------------------------------------------

void PMorvaneApplication::KeepModels(const POrderedSet& models)
{
    // The old set is put aside and the new one watched before anything is forgotten, because
    // Forget tests against what is kept now. Going from {A, B} to {B, C}, A loses its notification
    // while B is found in the new set and stays watched.
    POrderedSet previous(std::move(FEventModels));
    FEventModels.Clear();
    FEventModels.Assign(models);
    for (PObject* object : FEventModels)
        AddFreeNotification(object, this);
    for (PObject* object : previous)
        Forget(object);
}

void PMorvaneApplication::KeepViews(const POrderedSet& views)
{
    // Follows the same order as KeepModels: store, watch, then forget the earlier views.
    POrderedSet previous(std::move(FEventViews));
    FEventViews.Clear();
    FEventViews.Assign(views);
    for (PObject* object : FEventViews)
        AddFreeNotification(object, this);
    for (PObject* object : previous)
        Forget(object);
}

void PMorvaneApplication::KeepDocument(PDocument* document)
{
    // When the same document is kept again, Forget finds it still in FEventDocument and leaves its
    // notification in place. Forgetting before the assignment would rely on the old value instead.
    PDocument* previous = FEventDocument;
    FEventDocument = document;
    AddFreeNotification(document, this);
    Forget(previous);
}

void PMorvaneApplication::KeepUnit(PUMLUnitDocument* unit)
{
    PUMLUnitDocument* previous = FEventUnit;
    FEventUnit = unit;
    AddFreeNotification(unit, this);
    Forget(previous);
}

// Stores the arguments of a unit event: the package as the only model, no document, and the given
// unit or null. The view arguments are not touched.
void PMorvaneApplication::KeepPackage(PUMLPackage& package, PUMLUnitDocument* unit)
{
    POrderedSet models;
    models.Add(&package);
    KeepModels(models);
    KeepDocument(nullptr);
    KeepUnit(unit);
}

// Stops watching an object only when none of the four places holds it. A unit document can be both
// the document and the unit argument; dropping it from one must not end the watch the other
// depends on.
void PMorvaneApplication::Forget(PObject* object)
{
    if (!object || FEventModels.Contains(object) || FEventViews.Contains(object) || object == FEventDocument
        || object == FEventUnit)
        return;
    RemoveFreeNotification(object, this);
}

// Clears the object from every place that may hold it, since one object can be in several. It is
// being freed at this point, so it serves only as a key for comparison and none of its members may
// be used.
void PMorvaneApplication::ObjectFreed(PObject* object) noexcept
{
    FEventModels.Remove(object);
    FEventViews.Remove(object);
    if (object == FEventDocument)
        FEventDocument = nullptr;
    if (object == FEventUnit)
        FEventUnit = nullptr;
}

PModel* PMorvaneApplication::GetEventArgModelAt(int index) const
{
    return static_cast<PModel*>(FEventModels.GetAt(index));
}

PView* PMorvaneApplication::GetEventArgViewAt(int index) const
{
    return static_cast<PView*>(FEventViews.GetAt(index));
}

PDocument* PMorvaneApplication::GetEventArgDocument() const
{
    return FEventDocument;
}

PUMLUnitDocument* PMorvaneApplication::GetEventArgUnit() const
{
    return FEventUnit;
}

// ---- update nesting ------------------------------------------------------------------------

void PMorvaneApplication::BeginUpdate()
{
    if (FUpdateCount == 0) {
        // Fires while FUpdating is still false and the count is 0, so events caused by this
        // listener are passed on as usual. If it throws, no update has been opened.
        if (OnBeginUpdate)
            OnBeginUpdate(*this);
        FUpdating = true;
    }
    ++FUpdateCount;
}

// Closes one level; the work is done by the call that brings the count to 0. The selection is
// walked from the end because DeselectModel shortens the list, and a model without a meta class is
// one taken out of the model.
void PMorvaneApplication::EndUpdate(bool completelyRebuild, bool useUpdateLock)
{
    // An unmatched EndUpdate would make the next BeginUpdate hold nothing back.
    if (FUpdateCount == 0)
        return;
    // With three nested updates the count goes 3, 2, 1, 0, and just the third call gets past this
    // line.
    if (--FUpdateCount > 0)
        return;
    // What the update took out of the model leaves the selection, unheard as the rest of the
    // update: outside one, the listener of the deletion deselects it.
    for (int index = FSelectionManager->GetSelectedModelCount() - 1; index >= 0; --index)
        if (PModel* model = FSelectionManager->GetSelectedModelAt(index); !model->GetMetaClass())
            FSelectionManager->DeselectModel(model);
    // Set false after the deselection, which must stay silent, and before the views are refreshed
    // and OnEndUpdate fires, so whatever those two cause is reported again.
    FUpdating = false;
    UpdateAllDiagramViews();
    if (OnEndUpdate)
        OnEndUpdate(*this, completelyRebuild, useUpdateLock);
}

namespace {

// Visitor that updates the diagram views it meets and ignores other elements.
class PDiagramViewUpdater : public PVisitor {
public:
    void Visit(PElement* element) override
    {
        if (auto* view = dynamic_cast<PDiagramView*>(element))
            view->Update();
    }
};

} // namespace

// The notifications that keep views' texts in step with their models were dropped during the
// update: a diagram never opened (a picture of it, a printout) would show what it held before.
void PMorvaneApplication::UpdateAllDiagramViews()
{
    if (PUMLProject* project = GetProject()) {
        PDiagramViewUpdater updater;
        project->Accept(updater);
    }
}

uint64_t PMorvaneApplication::GetCaller() const
{
    return FCommandExecutor->GetCaller();
}

void PMorvaneApplication::SetCaller(uint64_t caller)
{
    FCommandExecutor->SetCaller(caller);
}

TScopedCaller::TScopedCaller(PMorvaneApplication* application, uint64_t caller)
    : FApplication(application)
{
    // Without an application both the constructor and the destructor do nothing. With one, it must
    // outlive this scope, because the destructor writes the earlier caller back into it.
    if (FApplication) {
        FBefore = FApplication->GetCaller();
        FApplication->SetCaller(caller);
    }
}

TScopedCaller::~TScopedCaller()
{
    if (FApplication)
        FApplication->SetCaller(FBefore);
}

void PMorvaneApplication::BeginGroupAction()
{
    // Every bracket opens its own update, nested ones too, which is why EndGroupAction and
    // CancelGroupAction close exactly one each time they end a bracket.
    BeginUpdate();
    // Recorded just for the outermost group. A nested bracket would otherwise replace the record
    // with the state after the outer group's first changes, and a full cancel could not restore
    // the flags.
    if (!FCommandExecutor->IsGroupOpen()) {
        FUnmodifiedAtGroup.clear();
        // The project document is null without a project; the loop below tests for that.
        std::vector<PDocument*> documents { GetProjectDocument() };
        for (int i = 0; i < GetUnitDocumentCount(); ++i)
            documents.push_back(GetUnitDocumentAt(i));
        for (PDocument* document : documents)
            if (document && !document->IsModified())
                FUnmodifiedAtGroup.push_back(std::make_unique<PObjectHandle<PDocument>>(document));
    }
    // Comes after the record is taken, because from here on IsGroupOpen answers true.
    FCommandExecutor->BeginGroup();
}

void PMorvaneApplication::EndGroupAction()
{
    // Another caller's bracket, and the update it opened, are not this one's to end.
    if (!FCommandExecutor->HasGroupOf(GetCaller()))
        return;
    // An entry that changed nothing would make the next Undo seem to do nothing.
    FCommandExecutor->EndGroup(true);
    // An inner bracket that ends leaves the record for the outer one, which may still be
    // cancelled.
    if (!FCommandExecutor->IsGroupOpen())
        FUnmodifiedAtGroup.clear();
    // Closes the update this bracket opened. For two nested brackets the count goes from 2 to 1
    // here, and the closing event waits for the outer one.
    EndUpdate(false, false);
}

void PMorvaneApplication::CancelGroupAction()
{
    // Taking back a group undoes commands: not under a command that is running or replayed.
    CheckNotChanging();
    if (!FCommandExecutor->HasGroupOf(GetCaller()))
        return;
    // Becomes true when the executor reports that the whole group was taken back; only then may
    // the documents' flags be restored.
    bool whole = false;
    try {
        whole = FCommandExecutor->CancelGroup();
    } catch (const ECancelGroupRefused&) {
        // A refusal leaves the group open, so its update must stay open as well. Calling EndUpdate
        // here would unbalance the later EndGroupAction or another cancel.
        throw;
    } catch (...) {
        // Any other exception comes after the group has ended, so its update is closed before the
        // exception passes on. The documents stay modified, since some of the changes may remain.
        if (!FCommandExecutor->IsGroupOpen())
            FUnmodifiedAtGroup.clear();
        EndUpdate(false, false);
        throw;
    }
    // Cancelling an inner bracket skips this part: the outer group is still open and may hold
    // changes of its own, so flags and record wait for it.
    if (!FCommandExecutor->IsGroupOpen()) {
        // Inside the update: the documents' events are held back with the rest.
        if (whole)
            for (const auto& document : FUnmodifiedAtGroup)
                if (PDocument* unchanged = document->Get())
                    unchanged->SetModified(false);
        // Dropped also when the group was not taken back whole, so the next outermost group starts
        // with an empty record.
        FUnmodifiedAtGroup.clear();
    }
    EndUpdate(false, false);
}

bool PMorvaneApplication::IsChanging() const
{
    return FCommandExecutor->GetEngine().IsRunning();
}

// Elements a running command handles must not be freed, moved or handled by a second command
// under it; nor those a delete is about to take while it tells who hears of the selection.
void PMorvaneApplication::CheckNotChanging() const
{
    // Callers place this check before their first change, as CancelGroupAction does, so that the
    // exception leaves everything as it was.
    if (IsChanging() || FDeselectingForDelete > 0)
        throw EEngineBusy();
}

// ---- pass-throughs -------------------------------------------------------------------------

void PMorvaneApplication::Log(const std::string& text)
{
    GlobalLogManager().Log(text);
}

void PMorvaneApplication::SetHistoryLimit(int limit)
{
    FCommandExecutor->SetHistoryLimit(limit);
}

void PMorvaneApplication::SetBackupEnabled(bool enabled)
{
    FProjectManager->SetBackupEnabled(enabled);
}

std::string PMorvaneApplication::GetFileName() const
{
    const PUMLProjectDocument* document = FProjectManager->GetProjectDocument();
    return document ? document->GetFileName() : std::string();
}

bool PMorvaneApplication::IsModified() const
{
    return FProjectManager->IsModified();
}

bool PMorvaneApplication::IsUnitsModified() const
{
    return FProjectManager->IsUnitsModified();
}

PUMLProject* PMorvaneApplication::GetProject() const
{
    return FProjectManager->GetProject();
}

PUMLProjectDocument* PMorvaneApplication::GetProjectDocument() const
{
    return FProjectManager->GetProjectDocument();
}

int PMorvaneApplication::GetUnitDocumentCount() const
{
    return FProjectManager->GetUnitDocumentCount();
}

PUMLUnitDocument* PMorvaneApplication::GetUnitDocumentAt(int index) const
{
    return FProjectManager->GetUnitDocumentAt(index);
}

int PMorvaneApplication::GetDocumentCount() const
{
    return FProjectManager->GetDocumentCount();
}

PElement* PMorvaneApplication::GetDocumentRootAt(int index) const
{
    return FProjectManager->GetDocumentRootAt(index);
}

void PMorvaneApplication::RequestOpenDiagram(PDiagram* diagram)
{
    if (!FUpdating && OnOpenDiagramRequest)
        OnOpenDiagramRequest(*this, diagram);
}

void PMorvaneApplication::RequestShowInExplorer(PModel* model)
{
    if (!FUpdating && OnShowInExplorerRequest)
        OnShowInExplorerRequest(*this, model);
}

// ---- selection -----------------------------------------------------------------------------

void PMorvaneApplication::SetActiveDiagram(PDiagramView* diagramView)
{
    FSelectionManager->SetActiveDiagramView(diagramView);
}

PDiagramView* PMorvaneApplication::GetActiveDiagramView() const
{
    return FSelectionManager->GetActiveDiagramView();
}

int PMorvaneApplication::GetSelectedModelCount() const
{
    return FSelectionManager->GetSelectedModelCount();
}

PModel* PMorvaneApplication::GetSelectedModelAt(int index) const
{
    return FSelectionManager->GetSelectedModelAt(index);
}

int PMorvaneApplication::GetSelectedViewCount() const
{
    return FSelectionManager->GetSelectedViewCount();
}

PView* PMorvaneApplication::GetSelectedViewAt(int index) const
{
    return FSelectionManager->GetSelectedViewAt(index);
}

// Answers a copy, so a caller may remove entries from it, or change the selection while walking
// it, without disturbing the manager's own list.
POrderedSet PMorvaneApplication::SelectedViews(const PClassInfo* viewClass) const
{
    POrderedSet views;
    if (viewClass)
        FSelectionManager->GetSelectedViewsOfClass(views, *viewClass);
    else
        FSelectionManager->GetSelectedViews(views);
    return views;
}

// An element out of the model (deleted, held for undo) selects nothing: the explorer, whose
// tree an update leaves as it was, may report one late.
void PMorvaneApplication::SelectModel(PModel* model)
{
    // An element out of the model is replaced by null and the call is still made, unlike
    // SelectAdditionalModel, which makes no call and so leaves the selection as it is.
    FSelectionManager->SelectModel(model && model->GetMetaClass() ? model : nullptr);
}

void PMorvaneApplication::DeselectModel(PModel* model)
{
    // No meta class test here: a model already taken out of the model must still be able to leave
    // the selection.
    FSelectionManager->DeselectModel(model);
}

void PMorvaneApplication::SelectView(PView* view)
{
    FSelectionManager->SelectView(view);
}

void PMorvaneApplication::DeselectView(PView* view)
{
    FSelectionManager->DeselectView(view);
}

void PMorvaneApplication::SelectAdditionalView(PView* view)
{
    FSelectionManager->SelectAdditionalView(view);
}

void PMorvaneApplication::SelectAdditionalModel(PModel* model)
{
    if (model && model->GetMetaClass())
        FSelectionManager->SelectAdditionalModel(model);
}

void PMorvaneApplication::SelectArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    FSelectionManager->SelectArea(x1, y1, x2, y2);
}

void PMorvaneApplication::SelectAdditionalArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    FSelectionManager->SelectAdditionalArea(x1, y1, x2, y2);
}

void PMorvaneApplication::SelectAll()
{
    FSelectionManager->SelectAll();
}

void PMorvaneApplication::DeselectAllViews()
{
    FSelectionManager->DeselectAllViews();
}

void PMorvaneApplication::DeselectAllModels()
{
    FSelectionManager->DeselectAllModels();
}

void PMorvaneApplication::DeselectAll()
{
    FSelectionManager->DeselectAll();
}

void PMorvaneApplication::DeselectElements(const POrderedSet& models, const POrderedSet& views)
{
    FSelectionManager->DeselectElements(models, views);
}

// ---- the program's one instance ------------------------------------------------------------

namespace {

// Never destroyed with the statics: a program that leaves by exit() (the display went away)
// would otherwise free the model after the managers it reports to were gone. A normal end
// frees it through FreeGlobalMorvaneApplication.
std::unique_ptr<PMorvaneApplication>& Instance()
{
    // Made on first use, so callers do not depend on the order in which statics are initialised.
    // Only this small holder is left behind at exit; the application in it is freed by the reset
    // below.
    static auto* instance = new std::unique_ptr<PMorvaneApplication>;
    return *instance;
}

} // namespace

PMorvaneApplication* GlobalMorvaneApplication()
{
    return Instance().get();
}

PMorvaneApplication& CreateGlobalMorvaneApplication()
{
    // A second call answers the existing application. After FreeGlobalMorvaneApplication the
    // holder is empty and a new one is made.
    if (!Instance())
        Instance() = std::make_unique<PMorvaneApplication>();
    return *Instance();
}

void FreeGlobalMorvaneApplication()
{
    // The holder is already null while the destructor runs, so code called from there that asks
    // GlobalMorvaneApplication gets null and must allow for it. A call with no application does
    // nothing.
    Instance().reset();
}
