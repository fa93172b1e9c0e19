/*
 * Starts a windowless program for each test and ties the objects inside it to the interfaces a
 * client sees. SetUp must succeed first, because making elements, counting undo steps and wrapping
 * the project go through the pointers it fills. HandOutTo leads from an element to its wrapper,
 * ObjectOf from a wrapper back.
 */
#include "automation/tests/automation_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/model.h"
#include "framework/undo/undo_engine.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_project.h"

#include <fstream>

void AutomationTest::SetUp()
{
    // The host is built before the global application is asked for. A failed ASSERT here makes
    // GoogleTest skip the test body.
    Host.emplace();
    App = GlobalMorvaneApplication();
    ASSERT_NE(App, nullptr);
    Project = App->GetProject();
    ASSERT_NE(Project, nullptr);
}

void AutomationTest::TearDown()
{
    // Dropped before the host ends, so neither pointer is left dangling.
    Project = nullptr;
    App = nullptr;
    Host.reset();
}

PModel* AutomationTest::Create(const std::string& kind, const std::string& name, PModel* owner)
{
    return App->CreateModelWithName(owner ? owner : Project, kind, name);
}

void AutomationTest::IncludeTaggingProfile()
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // LoadProfiles runs.
    std::ofstream(RegistryDir() / "machine.reg")
        << "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
           "SOFTWARE\\MORVANE\\Profiles\\Tagging]\n"
        << "\"Path\"=\""
        << (std::filesystem::path(MORVANE_SOURCE_DIR) / "appcore/tests/data/profiles").string()
        << "\"\n\"FileName\"=\"tags.xml\"\n";
    GlobalExtensionManager()->LoadProfiles();
    App->IncludeProfile("Tagging");
}

ComPtr<MORVANE::IMorvaneApplication> AutomationTest::NewApplicationObject() const
{
    ComPtr<MORVANE::IMorvaneApplication> application;
    EXPECT_NO_THROW(application = Host->NewApplication());
    return application;
}

PObject* AutomationTest::ObjectOf(IUnknown* wrapper)
{
    // The cast also gives null for an object of another class.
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
    // Fetching takes the error off the thread, so a second call returns an empty text and leaves
    // guid untouched.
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
