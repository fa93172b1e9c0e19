#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/options/option_depository.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "framework/core/html_help.h"
#include "framework/core/log_manager.h"
#include "framework/extensions/extension_manager.h"
#include "nls/nls_manager.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/images/image_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/addins/add_in_manager.h"
#include "shell/dialogs/add_in_mgr_form.h"
#include "shell/main/application_events.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_add_in_host.h"
#include "umlmodel/generated/uml_model_element.h"

#include <QAction>
#include <iostream>

namespace {

std::string NameOf(const QAction* item)
{
    return item ? item->objectName().toStdString() : std::string();
}

} // namespace

PMain::PMain(TMainForm& mainForm, TApplicationEvents& applicationEvents, POptionDepository& options,
    TCommandLine commandLine, TProgramDialogs dialogs)
    : FMainForm(mainForm)
    , FApplicationEvents(applicationEvents)
    , FOptions(options)
    , FCommandLine(std::move(commandLine))
    , FDialogs(dialogs)
{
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
    // The menu-state handler is made here once it exists.
}

PMain::~PMain()
{
    // Ended without the close sequence (an automation start): the add-ins still go properly.
    FreeAddInManager();
    GlobalLogManager().OnLog = nullptr;
}

void PMain::PublishEvent(int kind)
{
    if (PEventPublisher* publisher = GlobalEventPublisher()) {
        publisher->PublishEvent(static_cast<EventKind>(kind));
    }
}

void PMain::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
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
    form.OnCloseQuery = [this](TMainForm&, bool& canClose) { HandleMainFormCloseQuery(canClose); };
    form.OnActivate = [this](TMainForm&) { HandleMainFormActivate(); };
    form.OnDeactivate = [this](TMainForm&) { HandleMainFormDeactivate(); };
    // The action processor's relays (OnCreateElementRequest ... OnReconnectEdgeRequest) and the
    // 22 quick-dialog relays join with the diagram editor and the quick dialogs.
    form.OnFileMenuClick = [this](QAction* item) { HandleFileMenu(item); };
    form.OnViewCheckMenuClick = [this](QAction* item, bool down) { HandleViewCheckMenu(item, down); };
    form.OnToolsMenuClick = [this](QAction* item) { HandleToolsMenu(item); };
    form.OnHelpMenuClick = [this](QAction* item) { HandleHelpMenu(item); };
    form.OnRecentFileAdded = [this](TMainForm&, const std::string& file) { HandleRecentFileAdded(file); };
    form.OnBrowserTitleBarClose = [this](TMainForm&) { HandleBrowserTitleBarClose(); };
    form.OnInspectorTitleBarClose = [this](TMainForm&) { HandleInspectorTitleBarClose(); };
    form.OnInformationTitleBarClose = [this](TMainForm&) { HandleInformationTitleBarClose(); };
    form.OnAttachmentButtonClick = [this](QAction* item) { HandleAttachmentMenu(item); };
}

void PMain::ConnectNewProjectFormEvents()
{
    // TNewProjectForm.OnRecentFileRemoved -> TMainForm.RemoveRecentFile, with the dialog.
}

void PMain::ConnectBrowserEvents()
{
    // The model explorer's events until the browser frame relays them. Relocating
    // (RelocateModel), opening a diagram and the edit menu's state while a label is edited join
    // with that operation and the menu-state handler.
    PModelExplorer& explorer = FMainForm.GetModelExplorer()->GetExplorer();
    explorer.OnElementSelect = [](PModelExplorer&, PModel* element) {
        Guarded([&] {
            if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
                application->SelectModel(element);
            }
        });
    };
    explorer.OnElementRename = [](PModelExplorer&, PModel* element, const std::string& name) {
        Guarded([&] {
            if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
                // A UML element's text may carry a stereotype in the name notation.
                if (dynamic_cast<PUMLModelElement*>(element)) {
                    application->ApplyNameExpression(element, name);
                } else {
                    application->RenameModel(element, name);
                }
            }
        });
    };
    explorer.OnElementAttributeChange
        = [](PModelExplorer&, PModel* element, const std::string& attribute, const std::string& value) {
              Guarded([&] {
                  if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
                      application->ChangeModelAttribute(element, attribute, value);
                  }
              });
          };
}

void PMain::ConnectInformationEvents()
{
    // TInformationFrame.OnShowElement and OnWebProgress, with the information frame.
}

void PMain::ConnectApplicationObjectEvents()
{
    // PMorvaneApplication's twenty-six events -> the handlers of the application events,
    // with the application object.
}

void PMain::ConnectProfileManagerEvents()
{
    // TProfileManagerForm.OnIncludeProfile and OnExcludeProfile, with the profile manager.
}

void PMain::ConnectLogEvents()
{
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) { HandleLogLine(line); };
}

void PMain::ConnectFindFormEvents()
{
    // TFindForm.OnFindStarted, OnFindFinished and OnElementFound, with the find dialog.
}

void PMain::ConnectVerifierEvents()
{
    // PUMLVerifier's six events, with the model verifier.
}

// ---- life cycle -----------------------------------------------------------------------------

void PMain::Startup()
{
    // Registered definitions: profiles, frameworks, approaches.
    if (PExtensionManager* extensions = GlobalExtensionManager()) {
        extensions->LoadProfiles();
    }
    if (PFrameworkManager* frameworks = GlobalFrameworkManager()) {
        frameworks->LoadFrameworks();
    }
    if (PApproachManager* approaches = GlobalApproachManager()) {
        approaches->LoadApproaches();
    }
    FOptions.LoadOptions();
    // The options are applied to the services and forms here (ApplyOptions) as they join.
    PublishEvent(EVK_OPTIONS_APPLIED);
    // Image lists and popup menus of the panels.
    TModelExplorerPanel* explorer = FMainForm.GetModelExplorer();
    explorer->SetImages(&SharedImageList());
    explorer->SetPopupMenu(FMainForm.Menu("ModelExplorerPopupMenu"));
    FMainForm.LoadLayout();
    // No project, diagram or selection yet; the menu-state handler takes this over when it
    // joins. Until then the groups hold the entries of add-ins only.
    for (const char* name : { "ProjectOpenedGroup", "UnitSelectedGroup", "DiagramActivatedGroup",
             "ModelSelectedGroup", "ViewSelectedGroup" }) {
        if (TdxBarGroup* group = FMainForm.ItemGroup(name)) {
            group->SetEnabled(false);
        }
    }
    TNLSManager& nls = NLSManager();
    nls.SetLanguageFile(ResolveProgramFile("NLS\\MAINFRM.LNG"));
    nls.LocalizeBarManager("MainForm", FMainForm.GetBarManager());
    // The application object's clipboard handling starts here once it exists.
}

void PMain::Shutdown()
{
    // The application object leaves the clipboard-viewer chain here once it exists.
}

void PMain::HandleFirstActivation()
{
    Guarded([this] {
        CreateAddInManager();
        FMainForm.RestoreWindowPlacement();
        if (GetStartMode() == TStartMode::smInteractive) {
            OpenInitialProject();
        }
        FMainForm.SetAcceptFiles(true);
        FFirstActivationDone = true;
    });
}

void PMain::OpenInitialProject()
{
    // The command-line project (FCommandLine.GetProjectFile()) or a new project from the
    // default approach, then the New Project dialog: with the application object.
}

void PMain::HandleMainFormCloseQuery(bool& canClose)
{
    // The application object's CloseProject answers here once it exists.
    canClose = true;
}

void PMain::HandleMainFormClose()
{
    // A store that cannot save is reported; the window still closes and keeps its layout.
    Guarded([this] { FOptions.SaveOptions(); });
    // Selections while the window goes reach nobody.
    FMainForm.GetModelExplorer()->GetExplorer().OnElementSelect = nullptr;
    CloseAllHelp();
    FreeAddInManager();
    FMainForm.SaveLayout();
}

void PMain::CreateAddInManager()
{
    FAddInHost = std::make_unique<TMainFormAddInHost>(FMainForm);
    FAddInManager = std::make_unique<PAddInManager>(*FAddInHost);
    FAddInManager->OnLog = [this](const std::string& text) { HandleAddInLog(text); };
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->SetAddInManager(FAddInManager.get());
        FDialogs.AddInMgrForm->OnLog = [this](const std::string& text) { HandleAddInLog(text); };
    }
    FAddInManager->Initialize();
    // The entries of add-ins take the state of their groups (the menu states follow here).
    for (TdxBarGroup* group : FMainForm.ItemGroups()) {
        group->SetEnabled(group->GetEnabled());
    }
}

void PMain::FreeAddInManager()
{
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->SetAddInManager(nullptr);
    }
    // Finalises the active add-ins and writes IsActive back.
    FAddInManager.reset();
    FAddInHost.reset();
}

void PMain::HandleApplicationActivate()
{
    // Documents changed on disk, document states and menu states, with the application object.
    Guarded([] { PublishEvent(EVK_APPLICATION_ACTIVATE); });
}

void PMain::HandleApplicationDeactivate()
{
    Guarded([] { PublishEvent(EVK_APPLICATION_DEACTIVATE); });
}

void PMain::HandleApplicationMinimize()
{
    Guarded([] { PublishEvent(EVK_APPLICATION_MINIMIZE); });
}

void PMain::HandleApplicationRestore()
{
    // As on activation, with the application object.
    Guarded([] { PublishEvent(EVK_APPLICATION_RESTORE); });
}

void PMain::HandleMainFormActivate()
{
    // Menu states, with the menu-state handler.
}

void PMain::HandleMainFormDeactivate()
{
    // Menu states, with the menu-state handler.
}

void PMain::HandleBrowserTitleBarClose()
{
    Guarded([this] { FMainForm.SetBrowserVisible(false); });
}

void PMain::HandleInspectorTitleBarClose()
{
    Guarded([this] { FMainForm.SetInspectorVisible(false); });
}

void PMain::HandleInformationTitleBarClose()
{
    Guarded([this] { FMainForm.SetInformationVisible(false); });
}

// ---- menus ----------------------------------------------------------------------------------

void PMain::HandleFileMenu(QAction* item)
{
    Guarded([&] {
        if (NameOf(item) == "FileExit") {
            FMainForm.close();
        }
    });
}

void PMain::HandleViewCheckMenu(QAction* item, bool down)
{
    Guarded([&] {
        const std::string name = NameOf(item);
        if (name == "ViewBrowser") {
            FMainForm.SetBrowserVisible(down);
        } else if (name == "ViewInspector") {
            FMainForm.SetInspectorVisible(down);
        } else if (name == "ViewInformation") {
            FMainForm.SetInformationVisible(down);
        }
    });
}

void PMain::HandleToolsMenu(QAction* item)
{
    Guarded([&] {
        if (NameOf(item) == "ToolsAddInManager") {
            AddInManagerCommand();
        }
    });
}

void PMain::AddInManagerCommand()
{
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->exec();
    }
}

void PMain::HandleHelpMenu(QAction* item)
{
    Guarded([&] {
        if (NameOf(item) == "HelpContents") {
            ShowHelpContents();
        }
    });
}

void PMain::HandleRecentFileAdded(const std::string&)
{
    // The same file goes to the New Project dialog's list, with the dialog.
}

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
    // The information frame's output page takes the line once it exists.
    std::clog << line << '\n';
}
