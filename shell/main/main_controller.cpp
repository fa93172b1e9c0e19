/*
 * Joins the main window, its panels and the application object through callbacks. User actions
 * arrive from the form, the browser and the action processor and go on to FApplication, mostly
 * inside Guarded, which turns an Exception into an error box; the application's own callbacks
 * bring changes back to the menus and panels. Startup loads definitions and options,
 * HandleFirstActivation creates the add-ins and opens a project, HandleMainFormCloseQuery closes
 * the project and HandleMainFormClose saves options and layout. The form and the application
 * object outlive the controller, so the destructor has to take its callbacks off them again.
 */
#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/options/option_depository.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/diagram_map_form.h"
#include "diagrams/handlers/action_processor.h"
#include "framework/core/html_help.h"
#include "framework/core/log_manager.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/nls_manager.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/info/message_panel.h"
#include "panels/info/web_browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/files/paths.h"
#include "platform/qt/clipboard/qt_clipboard.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/images/image_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/addins/add_in_manager.h"
#include "shell/dialogs/add_in_mgr_form.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/application_events.h"
#include "shell/main/help_key_filter.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_add_in_host.h"
#include "shell/main/menu_state_handler.h"
#include "umlmodel/generated/uml_model_element.h"
#include "umlmodel/generated/uml_project.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Fills the FApplication reference in the constructor's initialiser list. A reference cannot be
// null, so a missing application object ends the construction with an Exception before any
// callback is connected.
PMorvaneApplication& ProgramApplication()
{
    PMorvaneApplication* application = GlobalMorvaneApplication();
    if (!application) {
        throw Exception("The application object does not exist.");
    }
    return *application;
}

// The writes of the close: one that fails (the settings file a folder, a full disk) does not
// stop the others, and nothing may leave the window's close event, which Qt cannot carry an
// exception through. What failed is told once each when they are done.
class TWritesOfTheClose {
public:
    // Runs one write at once and keeps the message if it throws, so the caller can go on with the
    // next write. Nothing is shown here; that waits for Tell.
    void Write(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const std::exception& error) {
            // The texts are compared by content: if saving the options and saving the layout both
            // fail with the same message, the list holds it once and Tell shows one box.
            if (std::find(FFailures.begin(), FFailures.end(), error.what()) == FFailures.end())
                FFailures.emplace_back(error.what());
        }
    }
    // In a box or, the window hidden, in the log.
    void Tell() const
    {
        for (const std::string& failure : FFailures)
            ShowErrorBox(failure);
    }

private:
    // Distinct messages, in the order in which they first occurred.
    std::vector<std::string> FFailures;
};

} // namespace

// The callbacks are connected before FMenuStateHandler exists. That works because the lambdas hold
// `this` and read the member when they run, not when they are connected; a callback that uses it
// must therefore not fire until the constructor has created it.
PMain::PMain(TMainForm& mainForm, TApplicationEvents& applicationEvents, POptionDepository& options,
    TCommandLine commandLine, TProgramDialogs dialogs)
    : FMainForm(mainForm)
    , FApplicationEvents(applicationEvents)
    , FOptions(options)
    , FApplication(ProgramApplication())
    , FCommandLine(std::move(commandLine))
    , FDialogs(dialogs)
{
    FDialogRunners = DefaultDialogRunners(FMainForm);
    ConnectApplicationEvents();
    ConnectMainFormEvents();
    ConnectNewProjectFormEvents();
    ConnectBrowserEvents();
    ConnectInspectorEvents();
    ConnectInformationEvents();
    ConnectApplicationObjectEvents();
    ConnectProfileManagerEvents();
    ConnectLogEvents();
    ConnectFindFormEvents();
    ConnectVerifierEvents();
    FMenuStateHandler = std::make_unique<PMainFormMenuStateHandler>(FMainForm, FApplication);
    FHelpKey = std::make_unique<THelpKeyFilter>(FMainForm);
    // An empty optional stands for "no editor is active", so the menu state handler can tell that
    // from a real percentage.
    FMenuStateHandler->ActiveEditorZoom = [this]() -> std::optional<int> {
        if (PDiagramEditor* editor = ActiveEditor()) {
            return editor->GetZoomPercent();
        }
        return std::nullopt;
    };
}

// The add-ins go first, while every callback is still connected, then the clipboard, then the
// callbacks. After a normal close HandleMainFormClose has already freed the add-ins; the second
// call finds empty pointers and does no further harm to the order.
PMain::~PMain()
{
    // Ended without the close sequence (an automation start): the add-ins still go properly.
    FreeAddInManager();
    Shutdown();
    // Qt keeps override cursors on a stack, and each one set needs one restore. Without this, a
    // controller destroyed in the middle of a progress display would leave its cursor on the whole
    // application.
    if (FProgressCursor) {
        QApplication::restoreOverrideCursor();
    }
    // The log manager is global and its callback holds `this`, so it must be cleared. It comes
    // after the add-ins are freed so that what they log while going still reaches HandleLogLine.
    GlobalLogManager().OnLog = nullptr;
    DisconnectApplicationObjectEvents();
    DisconnectDialogEvents();
    // The form and its browser outlive the controller; what they still report (an edit
    // closed or a focus lost while they go) reaches nobody.
    TBrowserFrame& browser = Browser();
    browser.OnElementSelect = nullptr;
    browser.OnElementRelocate = nullptr;
    browser.OnElementRename = nullptr;
    browser.OnElementAttributeChange = nullptr;
    browser.OnDiagramOpen = nullptr;
    browser.OnLabelEditBegin = nullptr;
    browser.OnLabelEditEnd = nullptr;
    browser.OnElementMove = nullptr;
    FMainForm.GetInspector()->OnOpenAttachment = nullptr;
    FMainForm.OnDiagramOpened = nullptr;
    FMainForm.OnDiagramClosed = nullptr;
    FMainForm.OnActiveEditorChanged = nullptr;
    FMainForm.OnActivate = nullptr;
    FMainForm.OnDeactivate = nullptr;
    FMainForm.OnActiveFrameChanged = nullptr;
    FMainForm.OnClose = nullptr;
    FMainForm.OnCloseQuery = nullptr;
    FMainForm.OnBarItemClick = nullptr;
}

// Takes the kind as an int and converts it to EventKind here. Without a global publisher the event
// is dropped silently.
void PMain::PublishEvent(int kind)
{
    if (PEventPublisher* publisher = GlobalEventPublisher()) {
        publisher->PublishEvent(static_cast<EventKind>(kind));
    }
}

// Runs the body and tells whether it got to its end. After an Exception the rest of that body is
// skipped and what it had already done stays done. Steps that must run regardless of each other
// therefore need separate Guarded calls, as in HandleFirstActivation.
bool PMain::Guarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
        return false;
    }
}

// ---- connections, one block per source, in the order they are made ----------------------

void PMain::ConnectApplicationEvents()
{
    TApplicationEvents& events = FApplicationEvents;
    events.OnActivate = [this] { HandleApplicationActivate(); };
    events.OnDeactivate = [this] { HandleApplicationDeactivate(); };
    events.OnMinimize = [this] { HandleApplicationMinimize(); };
    events.OnRestore = [this] { HandleApplicationRestore(); };
}

void PMain::ConnectMainFormEvents()
{
    TMainForm& form = FMainForm;
    form.OnShow = [](TMainForm&) {};
    form.OnFirstActivate = [this](TMainForm&) { HandleFirstActivation(); };
    form.OnClose = [this](TMainForm&) { HandleMainFormClose(); };
    // canClose is passed by reference: what the handler leaves in it is the answer the form gets.
    form.OnCloseQuery = [this](TMainForm&, bool& canClose) { HandleMainFormCloseQuery(canClose); };
    form.OnActivate = [this](TMainForm&) { HandleMainFormActivate(); };
    form.OnDeactivate = [this](TMainForm&) { HandleMainFormDeactivate(); };
    form.OnCreateElementRequest
        = [this](const std::string& kind, int argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
              HandleCreateElementRequest(kind, argument, x1, y1, x2, y2);
          };
    ConnectActionProcessorEvents();
    ConnectQuickDialogEvents();
    form.OnFileMenuClick = [this](QAction* item) { HandleFileMenu(item); };
    form.OnEditMenuClick = [this](QAction* item) { HandleEditMenu(item); };
    form.OnFormatMenuClick = [this](QAction* item) { HandleFormatMenu(item); };
    form.OnFormatCheckMenuClick = [this](QAction* item, bool down) { HandleFormatCheckMenu(item, down); };
    form.OnFontNameChange = [this](TMainForm&, const std::string& name) { HandleFontNameChange(name); };
    form.OnFontSizeChange = [this](TMainForm&, int size) { HandleFontSizeChange(size); };
    form.OnModelMenuClick = [this](QAction* item) { HandleModelMenu(item); };
    form.OnModelAddMenuClick
        = [this](const std::string& kind, int argument) { HandleModelAddMenu(kind, argument); };
    form.OnModelAddDiagramMenuClick = [this](const std::string& kind) { HandleModelAddDiagramMenu(kind); };
    form.OnViewMenuClick = [this](QAction* item) { HandleViewMenu(item); };
    form.OnViewCheckMenuClick = [this](QAction* item, bool down) { HandleViewCheckMenu(item, down); };
    form.OnZoomChange = [this](TMainForm&, int percent) { HandleZoomChange(percent); };
    form.OnToolsMenuClick = [this](QAction* item) { HandleToolsMenu(item); };
    form.OnHelpMenuClick = [this](QAction* item) { HandleHelpMenu(item); };
    // A command of the bars (Save above all) works on the value being typed in the inspector.
    form.OnBarItemClick = [this](TMainForm&) { Guarded([this] { Inspector().PostEdits(); }); };
    form.OnRecentFileAdded = [this](TMainForm&, const std::string& file) { HandleRecentFileAdded(file); };
    form.OnOpenRecentFile = [this](TMainForm&, const std::string& file) { HandleOpenRecentFile(file); };
    form.OnAttachmentButtonClick = [this](QAction* item) { HandleAttachmentMenu(item); };
    form.OnMessagesButtonClick = [this](QAction* item) { HandleMessagesMenu(item); };
    form.OnDropFiles = [this](TMainForm&, const std::string& file) { HandleDropFiles(file); };
    form.OnBrowserTitleBarClose = [this](TMainForm&) { HandleBrowserTitleBarClose(); };
    form.OnInspectorTitleBarClose = [this](TMainForm&) { HandleInspectorTitleBarClose(); };
    form.OnInformationTitleBarClose = [this](TMainForm&) { HandleInformationTitleBarClose(); };
    form.OnActiveFrameChanged = [this](TMainForm&, int) { HandleActiveFrameChanged(); };
    form.OnDiagramOpened = [this](TMainForm&) { HandleDiagramOpened(); };
    form.OnDiagramClosed = [this](TMainForm&) { HandleDiagramClosed(); };
    form.OnActiveEditorChanged = [this](TMainForm&) { HandleActiveEditorChanged(); };
    // The handler answers through `accept` whether the diagram takes what is dragged over it; the
    // drop itself comes separately, with its position.
    form.OnDiagramDragOver
        = [this](bool fromModelExplorer, bool& accept) { HandleDiagramDragOver(fromModelExplorer, accept); };
    form.OnDiagramDragDrop = [this](int32_t x, int32_t y) { HandleDiagramDragDrop(x, y); };
    form.GetDiagramMap()->OnMapScroll
        = [this](TDiagramMapForm&, int32_t dx, int32_t dy) { HandleDiagramMapScroll(dx, dy); };
}

void PMain::ConnectActionProcessorEvents()
{
    // What the select tool of a diagram editor asks for; a request without its view does nothing.
    PActionProcessor& processor = FMainForm.GetActionProcessor();
    PMorvaneApplication& app = FApplication;
    // Makes a callback out of a member function of the application that takes a view. The inner
    // lambda copies the member pointer and captures `app` by reference; as `app` is itself a
    // reference, that binds to the application object and stays valid after withView has returned.
    const auto withView = [](void (PMorvaneApplication::*operation)(PView*), PMorvaneApplication& app) {
        return [operation, &app](PView* view) {
            if (view) {
                Guarded([&] { (app.*operation)(view); });
            }
        };
    };
    processor.OnSelectView = withView(&PMorvaneApplication::SelectView, app);
    processor.OnDeselectView = withView(&PMorvaneApplication::DeselectView, app);
    processor.OnSelectAdditionalView = withView(&PMorvaneApplication::SelectAdditionalView, app);
    // An area has no view to test, so this one only needs the guard.
    processor.OnSelectArea = [&app](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        Guarded([&] { app.SelectArea(x1, y1, x2, y2); });
    };
    processor.OnMoveView = [&app](PView* view, int32_t dx, int32_t dy) {
        if (view) {
            Guarded([&] { app.MoveView(view, dx, dy); });
        }
    };
    processor.OnMoveSelectedViews
        = [&app](int32_t dx, int32_t dy) { Guarded([&] { app.MoveSelectedViews(dx, dy); }); };
    processor.OnMoveParasiticView = [&app](PParasiticView* view, double alpha, double distance) {
        if (view) {
            Guarded([&] { app.MoveParasiticView(view, alpha, distance); });
        }
    };
    processor.OnResizeNode
        = [&app](PNodeView* view, int32_t left, int32_t top, int32_t right, int32_t bottom) {
              if (view) {
                  Guarded([&] { app.ResizeNode(view, left, top, right, bottom); });
              }
          };
    processor.OnReshapeEdge = [&app](PEdgeView* edge, const PPoints& points) {
        if (edge) {
            Guarded([&] { app.ReshapeEdge(edge, points); });
        }
    };
    // Only the view being moved is tested. The container is handed on as it came, null included,
    // so MoveViewInto has to tell the cases apart.
    processor.OnMoveViewInto = [&app](PView* view, int32_t dx, int32_t dy, PView* container) {
        if (view) {
            Guarded([&] { app.MoveViewInto(view, dx, dy, container); });
        }
    };
    processor.OnMoveSelectedViewsInto = [&app](int32_t dx, int32_t dy, PView* container) {
        Guarded([&] { app.MoveSelectedViewsInto(dx, dy, container); });
    };
    // `newEnd` goes on untested as well; `tailEnd` tells which end of the edge is meant.
    processor.OnReconnectEdge = [&app](PEdgeView* edge, const PPoints& points, PView* newEnd, bool tailEnd) {
        if (edge) {
            Guarded([&] { app.ReconnectEdge(edge, points, newEnd, tailEnd); });
        }
    };
    processor.OnQuickDialog
        = [this](PView* view, int32_t x, int32_t y) { HandleQuickDialogRequest(view, x, y); };
}

void PMain::ConnectNewProjectFormEvents()
{
    // The dialogs are handed in as pointers and may be absent; without this one there is nothing
    // to connect.
    if (TNewProjectForm* dialog = FDialogs.NewProjectForm) {
        dialog->OnRecentFileRemoved
            = [this](TNewProjectForm&, const std::string& file) { HandleNewProjectRecentFileRemoved(file); };
    }
}

void PMain::ConnectBrowserEvents()
{
    TBrowserFrame& browser = Browser();
    browser.OnElementRelocate = [this](PModel* element, PModel* newOwner) {
        Guarded([&] { FApplication.RelocateModel(element, newOwner); });
    };
    // A selection in the browser goes to the application first. The rest of the window learns of
    // it from OnSelectionChanged, not from here.
    browser.OnElementSelect
        = [this](TBrowserFrame&, PModel* element) { Guarded([&] { FApplication.SelectModel(element); }); };
    browser.OnElementRename = [this](TBrowserFrame&, PModel* element, const std::string& name) {
        Guarded([&] {
            // A UML element's text may carry a stereotype in the name notation.
            if (dynamic_cast<PUMLModelElement*>(element)) {
                FApplication.ApplyNameExpression(element, name);
            } else {
                FApplication.RenameModel(element, name);
            }
        });
    };
    browser.OnElementAttributeChange
        = [this](TBrowserFrame&, PModel* element, const std::string& attribute, const std::string& value) {
              Guarded([&] { FApplication.ChangeModelAttribute(element, attribute, value); });
          };
    // The same handler serves the application's OnOpenDiagramRequest, so a diagram opened from the
    // browser and one requested through the application take the same path.
    browser.OnDiagramOpen = [this](TBrowserFrame&, PDiagram* diagram) { HandleOpenDiagramRequest(diagram); };
    // While a name is edited in place, the edit commands would act on the model instead.
    browser.OnLabelEditBegin
        = [this](TBrowserFrame&) { Guarded([&] { FMenuStateHandler->SetGeneralEditMenuEnabled(false); }); };
    // Must follow each OnLabelEditBegin, whether the name was changed or not: this is the call
    // that switches the general edit commands back on.
    browser.OnLabelEditEnd = [this](TBrowserFrame&, PModel*) {
        Guarded([&] { FMenuStateHandler->SetGeneralEditMenuEnabled(true); });
    };
    browser.OnElementMove
        = [this](TBrowserFrame&, PModel* owner, PModel* element, const std::string& collection, int index) {
              Guarded([&] { FApplication.ChangeCollectionItemOrder(owner, element, collection, index); });
          };
}

void PMain::ConnectInformationEvents()
{
    Information().OnMessageDblClick
        = [this](TInformationFrame&, PModel* element) { Guarded([&] { HandleMessageElement(element); }); };
}

// Each callback set here is cleared by name in DisconnectApplicationObjectEvents. One added here
// needs its line there too, or the application object would call into a destroyed controller.
void PMain::ConnectApplicationObjectEvents()
{
    PMorvaneApplication& app = FApplication;
    app.OnSelectionChanged = [this](PMorvaneApplication&) { HandleSelectionChanged(); };
    app.OnActiveDiagramChanged = [this](PMorvaneApplication&) { HandleActiveDiagramChanged(); };
    app.OnElementsCreated = [this](PMorvaneApplication&, const POrderedSet& models,
                                const POrderedSet& views) { HandleElementsCreated(models, views); };
    app.OnElementsDeleting = [this](PMorvaneApplication&, const POrderedSet& models,
                                 const POrderedSet& views) { HandleElementsDeleting(models, views); };
    app.OnElementsDeleted = [this](PMorvaneApplication&) { HandleElementsDeleted(); };
    app.OnModelsChanged
        = [this](PMorvaneApplication&, const POrderedSet& models) { HandleModelsChanged(models); };
    app.OnViewsChanged
        = [this](PMorvaneApplication&, const POrderedSet& views) { HandleViewsChanged(views); };
    app.OnDocumentModified = [this](PMorvaneApplication&, PDocument&) { HandleDocumentModified(); };
    app.OnDocumentSaved = [this](PMorvaneApplication&, PDocument&) { HandleDocumentSaved(); };
    app.OnProjectOpened = [this](PMorvaneApplication&) { HandleProjectOpened(); };
    app.OnProjectSaved = [this](PMorvaneApplication&) { HandleProjectSaved(); };
    app.OnProjectClosing = [this](PMorvaneApplication&) { HandleProjectClosing(); };
    app.OnProjectClosed = [this](PMorvaneApplication&) { HandleProjectClosed(); };
    // Closing can be stopped here: QuerySaveBeforeClose writes its answer into canClose, which
    // belongs to the application that asked.
    app.OnProjectCloseQuery
        = [this](PMorvaneApplication&, bool& canClose) { QuerySaveBeforeClose(canClose); };
    app.OnSavingProgress = [this](PMorvaneApplication&, const std::string& text, int position, int total) {
        HandleSavingProgress(text, position, total);
    };
    app.OnLoadingProgress = [this](PMorvaneApplication&, const std::string& text, int position, int total) {
        HandleLoadingProgress(text, position, total);
    };
    // The text of this phase is dropped; its handler takes just the position and the total.
    app.OnResolvingProgress = [this](PMorvaneApplication&, const std::string&, int position, int total) {
        HandleResolvingProgress(position, total);
    };
    app.OnOpenDiagramRequest
        = [this](PMorvaneApplication&, PDiagram* diagram) { HandleOpenDiagramRequest(diagram); };
    app.OnShowInExplorerRequest
        = [this](PMorvaneApplication&, PModel* model) { HandleShowInExplorerRequest(model); };
    app.OnUnitSeparated
        = [this](PMorvaneApplication&, PUMLPackage& package) { HandleUnitSeparated(&package); };
    app.OnUnitMerged = [this](PMorvaneApplication&, PUMLPackage& package) { HandleUnitMerged(&package); };
    app.OnUnitOpened = [this](PMorvaneApplication&, PUMLPackage&) { HandleUnitOpened(); };
    app.OnClipboardChanged = [this](int) { HandleClipboardChanged(); };
    app.OnHistoryChanged = [this](PMorvaneApplication&) { HandleHistoryChanged(); };
    app.OnHistoryDiscarded = [this](PMorvaneApplication&) { HandleHistoryDiscarded(); };
    app.OnBeginUpdate = [this](PMorvaneApplication&) { HandleBeginUpdate(); };
    app.OnEndUpdate = [this](PMorvaneApplication&, bool completelyRebuild, bool useUpdateLock) {
        HandleEndUpdate(completelyRebuild, useUpdateLock);
    };
}

void PMain::DisconnectApplicationObjectEvents()
{
    // The application object outlives the controller; its events must not reach a freed one.
    PMorvaneApplication& app = FApplication;
    app.OnSelectionChanged = nullptr;
    app.OnActiveDiagramChanged = nullptr;
    app.OnElementsCreated = nullptr;
    app.OnElementsDeleting = nullptr;
    app.OnElementsDeleted = nullptr;
    app.OnModelsChanged = nullptr;
    app.OnViewsChanged = nullptr;
    app.OnDocumentModified = nullptr;
    app.OnDocumentSaved = nullptr;
    app.OnProjectOpened = nullptr;
    app.OnProjectSaved = nullptr;
    app.OnProjectClosing = nullptr;
    app.OnProjectClosed = nullptr;
    app.OnProjectCloseQuery = nullptr;
    app.OnSavingProgress = nullptr;
    app.OnLoadingProgress = nullptr;
    app.OnResolvingProgress = nullptr;
    app.OnOpenDiagramRequest = nullptr;
    app.OnShowInExplorerRequest = nullptr;
    app.OnUnitSeparated = nullptr;
    app.OnUnitMerged = nullptr;
    app.OnUnitOpened = nullptr;
    app.OnClipboardChanged = nullptr;
    app.OnHistoryChanged = nullptr;
    app.OnHistoryDiscarded = nullptr;
    app.OnBeginUpdate = nullptr;
    app.OnEndUpdate = nullptr;
}

void PMain::ConnectLogEvents()
{
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) { HandleLogLine(line); };
}

// ---- life cycle -----------------------------------------------------------------------------

void PMain::Startup()
{
    // Registered definitions: profiles, frameworks, approaches.
    if (PExtensionManager* extensions = GlobalExtensionManager()) {
        // Each of the three managers is optional, and a missing one skips its own step only.
        // Nothing here is guarded, so an exception from loading leaves Startup and the later steps
        // do not run.
        extensions->LoadProfiles();
    }
    if (PFrameworkManager* frameworks = GlobalFrameworkManager()) {
        frameworks->LoadFrameworks();
    }
    if (PApproachManager* approaches = GlobalApproachManager()) {
        approaches->LoadApproaches();
    }
    // Loaded, then applied, then announced: a subscriber to the event finds the new options
    // already in force.
    FOptions.LoadOptions();
    ApplyOptions();
    PublishEvent(EVK_OPTIONS_APPLIED);
    // Image lists and popup menus of the panels.
    Browser().SetImages(&SharedImageList());
    Browser().SetPopupMenus(
        FMainForm.Menu("ModelExplorerPopupMenu"), FMainForm.Menu("DiagramExplorerPopupMenu"));
    Information().GetMessagePanel()->SetContextMenu(FMainForm.Menu("MessagesPopupMenu"));
    FMainForm.LoadLayout();
    // No project, diagram or selection yet.
    PMainFormMenuStateHandler& states = *FMenuStateHandler;
    // The five states are set under one lock of the bars, so every lock here needs its unlock
    // after the last of them.
    states.LockBarUpdate();
    states.SetProjectOpened(false);
    states.SetUnitSelected(false);
    states.SetDiagramActivated(false);
    states.SetModelSelected(false);
    states.SetViewSelected(false);
    states.UnlockBarUpdate();
    TNLSManager& nls = NLSManager();
    // The language file has to be chosen before LocalizeBarManager, which takes the texts for the
    // "MainForm" bars from it.
    nls.SetLanguageFile(ResolveProgramFile("NLS\\MAINFRM.LNG"));
    nls.LocalizeBarManager("MainForm", FMainForm.GetBarManager());
    // The controller owns the clipboard and the application gets a bare pointer to it. That
    // pointer has to be withdrawn by Shutdown before the object goes.
    FClipboard = std::make_unique<TQtClipboard>();
    FApplication.InitializeClipboard(FClipboard.get());
}

// Can be called more than once, and the destructor calls it in any case: with FClipboard empty it
// does nothing. FinalizeClipboard comes before the reset so that the application lets go of the
// clipboard while it still exists.
void PMain::Shutdown()
{
    if (FClipboard) {
        FApplication.FinalizeClipboard();
        FClipboard.reset();
    }
}

void PMain::HandleFirstActivation()
{
    // The add-ins come before the menu update so that the entries they bring are there when the
    // groups are applied again, hence the `true`. If creating them throws, the window placement
    // and the menu update are skipped, but the steps below still run.
    Guarded([this] {
        CreateAddInManager();
        FMainForm.RestoreWindowPlacement();
        UpdateAllMenuStates(true);
    });
    // In any other start mode no project is opened here, neither one from the command line nor the
    // default one.
    if (GetStartMode() == TStartMode::smInteractive) {
        // A project that fails to open is reported; the window still takes files and pages.
        Guarded([this] { OpenInitialProject(); });
    }
    FMainForm.SetAcceptFiles(true);
    Guarded([this] { Information().GetWebBrowserFrame()->NavigateStartPage(); });
    // Set last, so whatever runs during the steps above still finds it false.
    FFirstActivationDone = true;
}

// Without reapplyGroups only the single entries are updated, which is enough when the window or
// program merely gains or loses the focus. With it the group states are first worked out from the
// application again.
void PMain::UpdateAllMenuStates(bool reapplyGroups)
{
    PMainFormMenuStateHandler& states = *FMenuStateHandler;
    states.LockBarUpdate();
    if (reapplyGroups) {
        // Off, then on where it holds: entries that joined a group since take its state.
        const bool project = FApplication.GetProject() != nullptr;
        const PDiagramView* diagramView = FApplication.GetActiveDiagramView();
        const int models = FApplication.GetSelectedModelCount();
        // Only a selection of exactly one model counts. With three models selected `first` stays
        // null, and both the model and the unit group go off; with none selected the same happens.
        const PModel* first = models == 1 ? FApplication.GetSelectedModelAt(0) : nullptr;
        states.SetProjectOpened(false);
        states.SetDiagramActivated(false);
        states.SetProjectOpened(project);
        states.SetDiagramActivated(diagramView != nullptr);
        states.SetModelSelected(models == 1);
        // A unit is a model that is a document element but not the project: one selected package
        // with a document of its own gives true, the project selected alone gives false.
        states.SetUnitSelected(first && first->IsDocumentElement() && first != FApplication.GetProject());
        // Selected views count only together with an active diagram view; a count left without one
        // does not switch the group on.
        states.SetViewSelected(diagramView && FApplication.GetSelectedViewCount() > 0);
    }
    states.UpdateAllMenus();
    states.UnlockBarUpdate();
}

// A project from the command line settles the matter: no default project is made and no dialog is
// shown. Otherwise the default project is made before the dialog comes up, so that dismissing the
// dialog does not depend on it to supply one.
void PMain::OpenInitialProject()
{
    if (OpenProjectFromCommandLine()) {
        return;
    }
    NewDefaultProject();
    // NewDefaultProject may leave no project behind, so the result is tested before the explorer
    // is sent to it.
    if (IsBrowserShown() && FApplication.GetProject()) {
        FMainForm.GetModelExplorer()->FocusElement(FApplication.GetProject());
    }
    if (FOptions.GetShowNewDialog()) {
        ShowNewProjectDialog();
    } else {
        // Null asks for no selection, so without the dialog the work starts with nothing selected
        // in the explorer.
        FMainForm.GetModelExplorer()->SelectElement(nullptr);
    }
}

void PMain::HandleMainFormCloseQuery(bool& canClose)
{
    // Set before the attempt: if CloseProject throws, Guarded shows the error, the assignment
    // never happens and the window stays open with its project. Otherwise the answer of
    // CloseProject decides.
    canClose = false;
    Guarded([&] { canClose = FApplication.CloseProject(); });
}

// The project is already closed by HandleMainFormCloseQuery at this point. The options are written
// first and the layout after the add-ins are gone; the failures of both are shown last, when no
// write is left for a box to hold up.
void PMain::HandleMainFormClose()
{
    // A store that cannot save is reported; the window still closes and keeps its layout.
    TWritesOfTheClose writes;
    writes.Write([this] { FOptions.SaveOptions(); });
    // Selections while the window goes reach nobody.
    Browser().OnElementSelect = nullptr;
    CloseAllHelp();
    // The add-ins write whether they are active as they go, each logging its own failure.
    FreeAddInManager();
    writes.Write([this] { FMainForm.SaveLayout(); });
    writes.Tell();
}

void PMain::CreateAddInManager()
{
    // The manager is built on a reference to the host, so the host must exist first and outlive
    // it.
    FAddInHost = std::make_unique<TMainFormAddInHost>(FMainForm);
    FAddInManager = std::make_unique<PAddInManager>(*FAddInHost);
    // Both log callbacks are in place before Initialize, so what is reported while the add-ins are
    // brought up is not lost.
    FAddInManager->OnLog = [this](const std::string& text) { HandleAddInLog(text); };
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->SetAddInManager(FAddInManager.get());
        FDialogs.AddInMgrForm->OnLog = [this](const std::string& text) { HandleAddInLog(text); };
    }
    FAddInManager->Initialize();
}

// The dialog loses its pointer before the manager goes, and the manager goes before the host it
// refers to. Calling it again is allowed, and happens when the destructor follows a normal close:
// the pointers are then already empty.
void PMain::FreeAddInManager()
{
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->SetAddInManager(nullptr);
    }
    // Finalises the active add-ins and writes IsActive back.
    FAddInManager.reset();
    FAddInHost.reset();
}

// The document files may have changed while another program was in front, so they are checked
// first. States and menus follow from that, and the event comes last so that subscribers find them
// up to date. An Exception on the way also leaves the event out.
void PMain::HandleApplicationActivate()
{
    Guarded([this] {
        CheckModifiedDocumentFiles();
        RefreshDocumentStates();
        UpdateAllMenuStates(false);
        PublishEvent(EVK_APPLICATION_ACTIVATE);
    });
}

void PMain::HandleApplicationDeactivate()
{
    Guarded([] { PublishEvent(EVK_APPLICATION_DEACTIVATE); });
}

void PMain::HandleApplicationMinimize()
{
    Guarded([] { PublishEvent(EVK_APPLICATION_MINIMIZE); });
}

// The same steps in the same order as HandleApplicationActivate, with an event of its own; a
// change to one sequence usually belongs in the other.
void PMain::HandleApplicationRestore()
{
    Guarded([this] {
        CheckModifiedDocumentFiles();
        RefreshDocumentStates();
        UpdateAllMenuStates(false);
        PublishEvent(EVK_APPLICATION_RESTORE);
    });
}

void PMain::HandleMainFormActivate()
{
    Guarded([this] { UpdateAllMenuStates(false); });
}

void PMain::HandleMainFormDeactivate()
{
    Guarded([this] { UpdateAllMenuStates(false); });
}

// The panel is hidden first and the view states are worked out afterwards, so the menu follows the
// new visibility. The other two title bar handlers keep the same order.
void PMain::HandleBrowserTitleBarClose()
{
    Guarded([this] {
        FMainForm.SetBrowserVisible(false);
        UpdateViewStates();
    });
}

void PMain::HandleInspectorTitleBarClose()
{
    Guarded([this] {
        FMainForm.SetInspectorVisible(false);
        UpdateViewStates();
    });
}

void PMain::HandleInformationTitleBarClose()
{
    Guarded([this] {
        FMainForm.SetInformationVisible(false);
        UpdateViewStates();
    });
}

// The narrow counterpart of UpdateAllMenuStates, for a change that concerns only which panels are
// shown.
void PMain::UpdateViewStates()
{
    FMenuStateHandler->LockBarUpdate();
    FMenuStateHandler->UpdateViewStates();
    FMenuStateHandler->UnlockBarUpdate();
}

// Serves the add-in manager and its dialog. The line goes to the global log manager, whose OnLog
// is HandleLogLine. An Exception from logging ends in a box here and does not go back into the
// add-in code that reported the line.
void PMain::HandleAddInLog(const std::string& text)
{
    try {
        GlobalLogManager().Log(text);
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
    }
}

void PMain::HandleLogLine(const std::string& line)
{
    Information().AddOutput(line);
    // Also where a run without windows (automation, tests) can read it.
    std::clog << line << '\n';
}

// Follows a double-clicked message to its element: opens a diagram that shows it and selects it in
// the explorer. The two halves are independent, so an element that appears in no diagram is still
// selected.
void PMain::HandleMessageElement(PModel* element)
{
    if (!element) {
        return;
    }
    // An element that is itself a diagram is used directly, and the loop below then does not run
    // at all.
    PDiagram* diagram = dynamic_cast<PDiagram*>(element);
    // Stops at the first view that leads to a diagram. With three views of which the first has no
    // diagram view, i = 0 leaves `diagram` null, i = 1 sets it, and the third is not looked at.
    for (int i = 0; !diagram && i < element->GetViewCount(); ++i) {
        if (PDiagramView* diagramView = element->GetViewAt(i)->GetDiagramView()) {
            diagram = diagramView->GetDiagram();
        }
    }
    if (diagram) {
        if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
            application->RequestOpenDiagram(diagram);
        }
    }
    // The explorer is touched only while it can be seen: both the window and the browser must be
    // visible. What gets selected is the element of the message, not the diagram found for it.
    if (FMainForm.isVisible() && FMainForm.GetBrowserVisible() && FMainForm.GetModelExplorer()) {
        FMainForm.GetModelExplorer()->SelectElement(element);
    }
}
