#include "automation/tests/automation_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/factory/uml_factory.h"
#include "automation/server/automation_server.h"
#include "automation/wrappers/auto_wrapper.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/model.h"
#include "framework/undo/undo_engine.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

void AutomationTest::SetUp()
{
    CoInitialize(nullptr);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    InitializeUMLAux();
    TAutomationServer::Initialize();
    UMLFactory().SetMeasuringCanvas(&Canvas);
    App = &CreateGlobalMorvaneApplication();
    CreateGlobalEventPublisher(*App);
    App->NewProject("");
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
}

void AutomationTest::TearDown()
{
    TAutomationServer::Finalize();
    FreeGlobalEventPublisher();
    App->OnProjectCloseQuery = nullptr;
    while (App->GetUpdateCount() > 0)
        App->EndUpdate(false, false);
    App->CloseProject();
    FreeGlobalMorvaneApplication();
    UMLFactory().SetMeasuringCanvas(nullptr);
    FinalizeFramework();
    CoUninitialize();
}

PModel* AutomationTest::Create(const std::string& kind, const std::string& name, PModel* owner)
{
    return App->CreateModelWithName(owner ? owner : Project, kind, name);
}

ComPtr<MORVANE::IMorvaneApplication> AutomationTest::NewApplicationObject()
{
    TAutomationServer::RegisterClassFactory();
    ComPtr<MORVANE::IMorvaneApplication> application;
    EXPECT_EQ(CoCreateInstance(MORVANE::CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                  MORVANE::IID_IMorvaneApplication, application.ReceiveVoid()),
        S_OK);
    return application;
}

PObject* AutomationTest::ObjectOf(IUnknown* wrapper)
{
    const auto* object = dynamic_cast<PAutoObject*>(wrapper);
    return object ? object->GetObject() : nullptr;
}

ComPtr<IUnknown> AutomationTest::WrappedProject() const
{
    ComPtr<IUnknown> identity;
    HandOutWrapper(Project, IID_IUnknown, identity.ReceiveVoid());
    return identity;
}

int AutomationTest::UndoCount() const
{
    return App->GetCommandExecutor().GetEngine().GetUndoCount();
}

std::string AutomationTest::ErrorText(IID* guid)
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Receive()) != S_OK)
        return "";
    WideString description;
    info->GetDescription(description.Receive());
    if (guid)
        info->GetGUID(guid);
    return description.ToUtf8();
}

void AutomationTest::HandOutTo(PObject* element, REFIID iid, void** result)
{
    HandOutWrapper(element, iid, result);
}
