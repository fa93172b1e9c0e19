#include "appcore/application/morvane_application.h"

#include "appcore/application/command_executor.h"
#include "appcore/project/project_manager.h"
#include "framework/core/log_manager.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_project_document.h"

PMorvaneApplication::PMorvaneApplication()
    : FProjectManager(std::make_unique<PProjectManager>())
    , FCommandExecutor(std::make_unique<PCommandExecutor>())
{
    ConnectProjectManager();
    ConnectCommandExecutor();
}

PMorvaneApplication::~PMorvaneApplication()
{
    // The services go first, in the order they were made; neither reports while it goes.
    FProjectManager.reset();
    FCommandExecutor.reset();
}

// ---- relays -------------------------------------------------------------------------------

void PMorvaneApplication::ConnectProjectManager()
{
    PProjectManager& manager = *FProjectManager;
    manager.OnDocumentModified = [this](PProjectManager&, PDocument& document) {
        if (FUpdating)
            return;
        FEventDocument = &document;
        if (OnDocumentModified)
            OnDocumentModified(*this, document);
    };
    manager.OnDocumentSaved = [this](PProjectManager&, PDocument& document) {
        if (FUpdating)
            return;
        FEventDocument = &document;
        if (OnDocumentSaved)
            OnDocumentSaved(*this, document);
    };
    const auto relay = [this](NotifyEvent PMorvaneApplication::*event) {
        return [this, event](PProjectManager&) {
            if (!FUpdating && this->*event)
                (this->*event)(*this);
        };
    };
    manager.OnProjectOpened = relay(&PMorvaneApplication::OnProjectOpened);
    manager.OnProjectSaved = relay(&PMorvaneApplication::OnProjectSaved);
    manager.OnProjectClosing = [this](PProjectManager&) {
        if (!FUpdating && OnProjectClosing)
            OnProjectClosing(*this);
        // What the kept arguments name is freed next, also when the event was dropped.
        FEventModels.Clear();
        FEventViews.Clear();
    };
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
        KeepPackage(package, dynamic_cast<PUMLUnitDocument*>(package.GetDocument()));
        if (OnUnitSeparated)
            OnUnitSeparated(*this, package);
    };
    manager.OnUnitMerged = [this](PProjectManager&, PUMLPackage& package) {
        if (FUpdating)
            return;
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
              KeepElements(models, views);
              if (OnElementsCreated)
                  OnElementsCreated(*this, models, views);
          };
    executor.OnElementsDeleting
        = [this](PCommandExecutor&, const POrderedSet& models, const POrderedSet& views) {
              if (FUpdating) {
                  // The kept arguments must not name elements the history may free later.
                  for (PObject* model : models)
                      FEventModels.Remove(model);
                  for (PObject* view : views)
                      FEventViews.Remove(view);
                  return;
              }
              KeepElements(models, views);
              if (OnElementsDeleting)
                  OnElementsDeleting(*this, models, views);
          };
    executor.OnElementsDeleted = [this](PCommandExecutor&) {
        if (FUpdating)
            return;
        FEventModels.Clear();
        FEventViews.Clear();
        if (OnElementsDeleted)
            OnElementsDeleted(*this);
    };
    executor.OnModelsChanged = [this](PCommandExecutor&, const POrderedSet& models) {
        if (FUpdating)
            return;
        FEventModels.Assign(models);
        if (OnModelsChanged)
            OnModelsChanged(*this, models);
    };
    executor.OnViewsChanged = [this](PCommandExecutor&, const POrderedSet& views) {
        if (FUpdating)
            return;
        FEventViews.Assign(views);
        if (OnViewsChanged)
            OnViewsChanged(*this, views);
    };
    executor.OnHistoryChanged = [this](PCommandExecutor&) {
        if (!FUpdating && OnHistoryChanged)
            OnHistoryChanged(*this);
    };
}

void PMorvaneApplication::KeepElements(const POrderedSet& models, const POrderedSet& views)
{
    FEventModels.Assign(models);
    FEventViews.Assign(views);
}

void PMorvaneApplication::KeepPackage(PUMLPackage& package, PUMLUnitDocument* unit)
{
    FEventModels.Clear();
    FEventModels.Add(&package);
    FEventDocument = nullptr;
    FEventUnit = unit;
}

// ---- update nesting ------------------------------------------------------------------------

void PMorvaneApplication::BeginUpdate()
{
    if (FUpdateCount == 0) {
        if (OnBeginUpdate)
            OnBeginUpdate(*this);
        FUpdating = true;
    }
    ++FUpdateCount;
}

void PMorvaneApplication::EndUpdate(bool completelyRebuild, bool useUpdateLock)
{
    // An unmatched EndUpdate would make the next BeginUpdate hold nothing back.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0)
        return;
    FUpdating = false;
    if (OnEndUpdate)
        OnEndUpdate(*this, completelyRebuild, useUpdateLock);
}

void PMorvaneApplication::BeginGroupAction()
{
    BeginUpdate();
    FCommandExecutor->BeginGroup();
}

void PMorvaneApplication::EndGroupAction()
{
    FCommandExecutor->EndGroup();
    EndUpdate(false, false);
}

// ---- event arguments -----------------------------------------------------------------------

PModel* PMorvaneApplication::GetEventArgModelAt(int index) const
{
    return static_cast<PModel*>(FEventModels.GetAt(index));
}

PView* PMorvaneApplication::GetEventArgViewAt(int index) const
{
    return static_cast<PView*>(FEventViews.GetAt(index));
}

bool PMorvaneApplication::IsProjectDocument(const PDocument* document) const
{
    if (!document)
        return false;
    if (document == FProjectManager->GetProjectDocument())
        return true;
    for (int i = 0; i < FProjectManager->GetUnitDocumentCount(); ++i)
        if (FProjectManager->GetUnitDocumentAt(i) == document)
            return true;
    return false;
}

PDocument* PMorvaneApplication::GetEventArgDocument() const
{
    // Documents end with a close or a merge, whose events may have been dropped.
    return IsProjectDocument(FEventDocument) ? FEventDocument : nullptr;
}

PUMLUnitDocument* PMorvaneApplication::GetEventArgUnit() const
{
    return IsProjectDocument(FEventUnit) ? FEventUnit : nullptr;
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

// ---- the program's one instance ------------------------------------------------------------

namespace {

std::unique_ptr<PMorvaneApplication>& Instance()
{
    static std::unique_ptr<PMorvaneApplication> instance;
    return instance;
}

} // namespace

PMorvaneApplication* GlobalMorvaneApplication()
{
    return Instance().get();
}

PMorvaneApplication& CreateGlobalMorvaneApplication()
{
    if (!Instance())
        Instance() = std::make_unique<PMorvaneApplication>();
    return *Instance();
}

void FreeGlobalMorvaneApplication()
{
    Instance().reset();
}
