/*
 * Checks the server side of an add-in: creating its object through COM, binding it to the running
 * program and running its menu actions, then the folder of the library and the gate that decides
 * whether a language's wizards may open. TProbe is a small add-in object created through the
 * module's class functions, and the module's lock count shows whether it was released. The gate
 * tests use message boxes that record their texts and give prepared answers, so each test can
 * check both the decision and what the user was shown.
 */
#include "addins/kit/server/add_in_object.h"
#include "addins/kit/server/library_folder.h"
#include "addins/kit/server/profile_gate.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "platform/files/file_io.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

#include <filesystem>

namespace {

namespace MC = MORVANE::Client;

// Declared ahead because the class table takes the address of CreateProbe, whose body needs TProbe
// and Module, both defined after the table.
HRESULT CreateProbe(REFIID iid, void** object);
HRESULT CreateProbeByProgId(REFIID iid, void** object);

constexpr CLSID CLSID_KitProbe { 0x6A1D2C3E, 0x41B2, 0x4C07,
    { 0x9D, 0x5E, 0x13, 0x27, 0x4A, 0x8B, 0xC0, 0x11 } };

const MComServerClass kClasses[] = {
    { CLSID_KitProbe, "KitTest.Probe", "", &CreateProbe },
};
// Shared by the tests of this file. They compare its lock count with exact numbers, so each test
// has to release the objects it creates.
MComServerModule Module(kClasses);

// An add-in object as a deliverable makes one: action 1 makes a class in the project,
// action 98 fails.
class TProbe : public kit::PAddInObject {
public:
    TProbe(MComServerModule& module, kit::TApplicationBinding binding = kit::TApplicationBinding::ByClassId)
        : PAddInObject(module, binding)
    {
        AddAction(1, [this] {
            const MC::UMLClass made
                = GetApplication().GetUMLFactory().CreateClass(GetApplication().GetProject());
            made.SetName("MadeByProbe");
        });
        // The exception does not leave DoMenuAction: the caller gets a failed HRESULT, and the
        // text travels in the COM error info.
        AddAction(98, [] { throw Exception("the probe fails its action"); });
    }
};

HRESULT CreateProbe(REFIID iid, void** object)
{
    return kit::CreateAddInObject<TProbe>(Module, iid, object);
}

// Passes ByProgId to the constructor, while CreateProbe names no binding and so leaves TProbe at
// its default, ByClassId. This function is not in the class table; its test calls it directly.
HRESULT CreateProbeByProgId(REFIID iid, void** object)
{
    return ComGuard(iid,
        [&] { return CreateComObject<TProbe>(iid, object, Module, kit::TApplicationBinding::ByProgId); });
}

// Answers an empty string when no error is set. In COM, GetErrorInfo also takes the error off the
// thread, so the text can be read once per failure.
std::string ErrorDescription()
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Receive()) != S_OK || !info)
        return {};
    WideString text;
    info->GetDescription(text.Receive());
    return text.ToUtf8();
}

using AddInObjectTest = KitHostTest;

TEST_F(AddInObjectTest, TheObjectBindsTheRunningProgramAndRunsItsActions)
{
    ComPtr<MORVANE::IMorvaneAddIn> addIn;
    ASSERT_EQ(CreateProbe(MORVANE::IID_IMorvaneAddIn, addIn.ReceiveVoid()), S_OK);
    // The living object holds one lock on the module.
    EXPECT_EQ(Module.GetLockCount(), 1);
    EXPECT_EQ(addIn->InitializeAddIn(), S_OK);
    // Initializing twice is allowed and succeeds both times; the same is checked for FinalizeAddIn
    // below.
    EXPECT_EQ(addIn->InitializeAddIn(), S_OK);

    EXPECT_EQ(addIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(OwnedNames(Project), std::vector<std::string> { "MadeByProbe" });
    // The action makes two changes, creating the class and naming it, so it takes two undo steps
    // to remove both.
    App.Undo();
    App.Undo();
    EXPECT_TRUE(OwnedNames(Project).empty());

    // Unknown actions do nothing; a failing one answers a failure with its message.
    EXPECT_EQ(addIn->DoMenuAction(0), S_OK);
    EXPECT_EQ(addIn->DoMenuAction(99), S_OK);
    EXPECT_TRUE(FAILED(addIn->DoMenuAction(98)));
    EXPECT_EQ(ErrorDescription(), "the probe fails its action");
    ComPtr<ISupportErrorInfo> support = addIn.As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(MORVANE::IID_IMorvaneAddIn), S_OK);

    EXPECT_EQ(addIn->FinalizeAddIn(), S_OK);
    EXPECT_EQ(addIn->FinalizeAddIn(), S_OK);
    // This is a second reference to the same object. Both must be released before the lock count
    // can fall to 0.
    support.Reset();
    addIn.Reset();
    EXPECT_EQ(Module.GetLockCount(), 0);
}

TEST_F(AddInObjectTest, TheProgIdFindsTheSameRunningProgram)
{
    // Registers the class id under the program's ProgId, which a lookup by ProgId needs.
    WriteDropIn("morvane-progid",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MORVANE.MorvaneApplication\\CLSID]\n"
        "@=\"{0F6753BD-9775-4011-90B2-594B2E71CC6D}\"\n");
    ComPtr<MORVANE::IMorvaneAddIn> addIn;
    ASSERT_EQ(CreateProbeByProgId(MORVANE::IID_IMorvaneAddIn, addIn.ReceiveVoid()), S_OK)
        << ErrorDescription();
    EXPECT_EQ(addIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(OwnedNames(Project), std::vector<std::string> { "MadeByProbe" });
}

TEST(AddInObjectWithoutProgramTest, CreationFailsWhenNoProgramRuns)
{
    // This test has no host fixture, so no program is running and COM has to be started here,
    // paired with CoUninitialize at the end.
    CoInitialize(nullptr);
    void* object = nullptr;
    const HRESULT result = CreateProbe(MORVANE::IID_IMorvaneAddIn, &object);
    EXPECT_TRUE(FAILED(result));
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(ErrorDescription().empty());
    // A failed creation leaves no lock behind on the module.
    EXPECT_EQ(Module.GetLockCount(), 0);
    CoUninitialize();
}

TEST(LibraryFolderTest, TheFolderIsThatOfTheModuleHoldingTheKit)
{
    // Linked into the test program here: its folder.
    EXPECT_EQ(kit::GetLibraryFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

// The gates of the three languages over the shipped profiles.
class ProfileGateTest : public KitHostTest {
protected:
    // The four texts differ, so Texts tells which boxes came up and in which order. The last
    // argument sets what a failure inside the gate does: with CountAsNo the unreadable option
    // counts as false, with Raise the exception reaches the caller.
    kit::TProfileGate Gate(const std::string& profile, kit::TGateFailures failures)
    {
        return kit::TProfileGate(App, Boxes, profile, "MORVANESOFTWARE." + profile,
            { "not loaded", "include it?", "not installed", "reverse cancelled" }, failures);
    }
    bool Included(const std::string& profile) const
    {
        return static_cast<bool>(App.GetExtensionManager().FindIncludedProfile(profile));
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& [kind, text] : Boxes.Shown)
            texts.push_back(text);
        return texts;
    }
    TFakeMessageBoxes Boxes;
};

TEST_F(ProfileGateTest, AnIncludedProfileOpensBothWizardsUnasked)
{
    InstallShippedProfiles();
    // Installing makes the profile available; including it puts it into use, and that is what lets
    // both checks pass without a box.
    App.GetExtensionManager().IncludeProfile("Cpp");
    const kit::TProfileGate gate = Gate("Cpp", kit::TGateFailures::Raise);
    EXPECT_TRUE(gate.CanGenerateCode());
    EXPECT_TRUE(gate.CanReverseEngineer());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProfileGateTest, WithoutTheProfileCodeGenerationShowsItsErrorAndReverseAsks)
{
    InstallShippedProfiles();
    // No option store here: CREATE_WITH_NO_PROFILE cannot be read, which counts as false
    // for C# and Java and fails the C++ gate's call.
    EXPECT_FALSE(Gate("CSharp", kit::TGateFailures::CountAsNo).CanGenerateCode());
    EXPECT_EQ(Texts(), std::vector<std::string> { "not loaded" });
    EXPECT_THROW(Gate("Cpp", kit::TGateFailures::Raise).CanGenerateCode(), Exception);

    Boxes.Shown.clear();
    // Answers the question with no: the cancel message follows and the profile stays out.
    Boxes.Answers = { false };
    EXPECT_FALSE(Gate("Java", kit::TGateFailures::Refuse).CanReverseEngineer());
    EXPECT_EQ(Texts(), (std::vector<std::string> { "include it?", "reverse cancelled" }));
    EXPECT_FALSE(Included("Java"));

    Boxes.Shown.clear();
    // With yes, CanReverseEngineer includes the profile itself before it answers true, so the
    // check changes the program's state.
    Boxes.Answers = { true };
    EXPECT_TRUE(Gate("Java", kit::TGateFailures::Refuse).CanReverseEngineer());
    EXPECT_EQ(Texts(), std::vector<std::string> { "include it?" });
    EXPECT_TRUE(Included("Java"));
    // It stays included: the next time no question.
    Boxes.Shown.clear();
    EXPECT_TRUE(Gate("Java", kit::TGateFailures::Refuse).CanReverseEngineer());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ProfileGateTest, AProfileNotInstalledWarnsThenCancels)
{
    // No profile is installed yet, so the gate cannot offer to include one: it warns, then reports
    // the cancel, and asks nothing.
    EXPECT_FALSE(Gate("Cpp", kit::TGateFailures::Raise).CanReverseEngineer());
    // Stops the test here on another count, since the next checks index both entries.
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Warning, std::string("not installed")));
    EXPECT_EQ(
        Boxes.Shown[1], std::make_pair(kit::TMessageKind::Information, std::string("reverse cancelled")));
    // Names are compared exactly.
    InstallShippedProfiles();
    Boxes.Shown.clear();
    // The shipped profile is Cpp, so cpp is not found and gives the same warning as a profile that
    // is not installed.
    EXPECT_FALSE(Gate("cpp", kit::TGateFailures::Raise).CanReverseEngineer());
    EXPECT_EQ(Boxes.Shown[0].second, "not installed");
}

} // namespace
