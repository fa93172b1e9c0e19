/*
 * Brings up the program without its window inside a test and takes it down again, so tests can
 * call the automation interfaces as a client would. The constructor builds the framework,
 * managers, automation server and application in dependency order and makes a new project; the
 * destructor undoes this, largely in reverse. In between, tests get interfaces from COM
 * activation, while messages and log lines collect in TState. Since much of this is global to the
 * process, one host may exist at a time.
 */
#include "automation/testing/automation_test_host.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/factory/uml_factory.h"
#include "appcore/project/approach_manager.h"
#include "appcore/project/framework_manager.h"
#include "automation/generated/sdk/project_manager.h"
#include "automation/server/automation_host.h"
#include "automation/server/automation_server.h"
#include "automation/testing/event_relays.h"
#include "automation/wrappers/auto_wrapper.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/core/log_manager.h"
#include "framework/declarations/framework_startup.h"
#include "framework/drawing/canvas.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "platform/device/recording_canvas.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/scoped_registry_dir.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <stdexcept>
#include <utility>

namespace {

bool Running = false;

} // namespace

namespace {

// The information panel of a program without a window: its message list, kept for the test.
class TMessageListHost final : public TAutomationHost {
public:
    void AddMessageItem(int kind, const std::string& text, PElement* link) override
    {
        // The path is copied as text at once, so the item needs no pointer to the element later; a
        // link that is null or no model gives an empty path.
        auto* model = dynamic_cast<PModel*>(link);
        Items.push_back({ kind, text, model ? model->GetPathname() : std::string() });
    }
    void ClearMessages(int kind) override
    {
        std::erase_if(
            Items, [kind](const TAutomationTestHost::TMessageItem& item) { return item.Kind == kind; });
    }
    void ClearAllMessages() override { Items.clear(); }
    std::vector<TAutomationTestHost::TMessageItem> Items;
};

} // namespace

struct TAutomationTestHost::TState {
    ScopedRegistryDir Registry;
    TMessageListHost Messages;
    // What new views are measured on, as the program measures on its screen.
    TRecordingCanvas Device;
    // Declared after Device because it is built on Device's address; members are destroyed in
    // reverse, so the canvas goes first.
    PCanvas Canvas { &Device };
    std::vector<std::string> Log;
};

TAutomationTestHost::TAutomationTestHost()
{
    // Thrown before any global is touched, and a constructor that throws runs no destructor, so
    // the host already running is left intact.
    if (Running)
        throw std::logic_error("one automation test host at a time");
    F = std::make_unique<TState>();
    Running = true;
    // The program's start-up, in its order, less the window and the option store.
    CoInitialize(nullptr);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    CreateGlobalFrameworkManager();
    CreateGlobalApproachManager();
    TAutomationServer::Initialize();
    UMLFactory().SetMeasuringCanvas(&F->Canvas);
    // The publisher and the event relay below both take the application, so it is made before
    // them.
    PMorvaneApplication& application = CreateGlobalMorvaneApplication();
    CreateGlobalEventPublisher(application);
    RelayApplicationEvents(application);
    GlobalLogManager().OnLog = [this](PLogManager&, const std::string& line) { F->Log.push_back(line); };
    TAutomationServer::RegisterClassFactory();
    // Set before NewProject so that messages raised while the project is made reach the list.
    SetAutomationHost(&F->Messages);
    application.NewProject("");
}

TAutomationTestHost::~TAutomationTestHost()
{
    // A test may have set another host; only this one's own is removed.
    if (&AutomationHost() == &F->Messages)
        SetAutomationHost(nullptr);
    TAutomationServer::Finalize();
    FreeGlobalEventPublisher();
    if (PMorvaneApplication* application = GlobalMorvaneApplication()) {
        // Clearing the query keeps a test's answer from refusing the close below. Updates left
        // open are then ended one by one: a count of 2 takes two EndUpdate calls.
        application->OnProjectCloseQuery = nullptr;
        while (application->GetUpdateCount() > 0)
            application->EndUpdate(false, false);
        application->CloseProject();
    }
    FreeGlobalMorvaneApplication();
    // The handler captures this host, so it is dropped before the host's state goes.
    GlobalLogManager().OnLog = nullptr;
    UMLFactory().SetMeasuringCanvas(nullptr);
    FreeGlobalApproachManager();
    FreeGlobalFrameworkManager();
    FinalizeFramework();
    CoUninitialize();
    Running = false;
}

ComPtr<MORVANE::IMorvaneApplication> TAutomationTestHost::NewApplication() const
{
    ComPtr<MORVANE::IMorvaneApplication> application;
    OleCheck(CoCreateInstance(MORVANE::CLSID_MorvaneApplication, nullptr, CLSCTX_SERVER,
        MORVANE::IID_IMorvaneApplication, application.ReceiveVoid()));
    return application;
}

ComPtr<MORVANE::IUMLProject> TAutomationTestHost::GetProject() const
{
    ComPtr<MORVANE::IUMLProject> project;
    OleCheck(NewApplication()->GetProject(project.Receive()));
    return project;
}

ComPtr<MORVANE::IUMLProject> TAutomationTestHost::OpenProject(const std::filesystem::path& file) const
{
    ComPtr<MORVANE::IProjectManager> projects;
    OleCheck(NewApplication()->get_ProjectManager(projects.Receive()));
    OleCheck(projects->OpenProject(WideString(file.string()).Get()));
    return GetProject();
}

void TAutomationTestHost::AsClient(int client, const std::function<void()>& calls) const
{
    // The caller lasts until this function is left, by return or by exception, so all of calls
    // runs as that client.
    const TScopedCaller caller(GlobalMorvaneApplication(), static_cast<uint64_t>(client));
    calls();
}

void TAutomationTestHost::SetProjectCloseQuery(std::function<bool()> canClose) const
{
    PMorvaneApplication* application = GlobalMorvaneApplication();
    // An empty function removes the query instead of being stored, since calling it would throw.
    if (!canClose) {
        application->OnProjectCloseQuery = nullptr;
        return;
    }
    application->OnProjectCloseQuery
        = [canClose = std::move(canClose)](PMorvaneApplication&, bool& can) { can = canClose(); };
}

void TAutomationTestHost::SetActiveDiagram(MORVANE::IDiagram* diagram) const
{
    // A null diagram leaves the view null, so no diagram is active afterwards. A diagram not found
    // and one without a view both fail, before the application's active diagram is touched.
    PDiagramView* view = nullptr;
    if (diagram) {
        auto* model = dynamic_cast<PDiagram*>(ResolveElement(diagram, "Diagram"));
        if (!model || !model->GetDiagramView())
            throw std::invalid_argument("not a diagram of the open project");
        view = model->GetDiagramView();
    }
    GlobalMorvaneApplication()->SetActiveDiagram(view);
}

const std::vector<TAutomationTestHost::TMessageItem>& TAutomationTestHost::GetMessageItems() const
{
    return F->Messages.Items;
}

const std::vector<std::string>& TAutomationTestHost::GetLog() const
{
    return F->Log;
}

std::vector<std::string> TAutomationTestHost::TakeLog()
{
    // Moves the lines out and leaves an empty log: after three lines, the first call returns three
    // and a second returns none.
    return std::exchange(F->Log, {});
}

const std::filesystem::path& TAutomationTestHost::GetRegistryDir() const
{
    return F->Registry.Path();
}

void TAutomationTestHost::LoadProfiles() const
{
    GlobalExtensionManager()->LoadProfiles();
}

void TAutomationTestHost::LoadApproaches() const
{
    GlobalApproachManager()->LoadApproaches();
}
