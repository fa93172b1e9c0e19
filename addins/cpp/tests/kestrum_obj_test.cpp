/*
 * Drives the C++ add-in object through its menu actions and compares what the user would have
 * seen. SetUp makes a fresh object for each test, gives it fake message boxes and replaces the
 * modal runner, so a test reads the boxes from Boxes.Shown and the wizards from Wizards. Tests
 * choose the profile state with InstallProfiles, or leave the profile uninstalled, before they
 * call DoMenuAction.
 */
#include "addins/cpp/commands/kestrum_obj.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/testing/test_server_module.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

#include <QDialog>

namespace {

namespace MC = MORVANE::Client;

// The add-in object as the library's class factory makes it.
HRESULT Create(REFIID iid, void** object)
{
    return kit::CreateAddInObject<kestrum::TKestrumObj>(kit::TestServerModule(), iid, object);
}

const std::string NotInstalled = "시스템에 C++ 프로파일이 설치되어 있지 않습니다.\r\nC++ 역공학을 하려면 "
                                 "먼저 C++ 프로파일을 설치하십시오.";
const std::string IncludeIt
    = "C++ 역공학을 하려면 C++ 프로파일이 필요합니다.\r\nC++ 프로파일을 현재 프로젝트에 포함하시겠습니까?";
const std::string ReverseCancelled
    = "C++ 역공학이 사용자에 의해 취소되었습니다.\r\n(이미 생성된 요소는 삭제되지 않습니다)";

// The add-in object as the class factory makes it, its boxes answered by the test and its
// wizards recorded instead of shown.
class KestrumObjTest : public KestrumHostTest {
protected:
    void SetUp() override
    {
        KestrumHostTest::SetUp();
        ASSERT_EQ(Create(MORVANE::IID_IMorvaneAddIn, AddIn.ReceiveVoid()), S_OK);
        // The downcast holds only because Create above made this very class; the interface itself
        // has no way to replace the boxes.
        static_cast<kestrum::TKestrumObj*>(AddIn.Get())->SetMessageBoxes(&Boxes);
        // The runner notes object name and title, such as "CodeGenForm C++ 코드 생성", and returns 0,
        // the value of QDialog::Rejected, without running the dialog.
        kit::SetModalRunner([this](QDialog& wizard) {
            Wizards.push_back(wizard.objectName().toStdString() + " " + wizard.windowTitle().toStdString());
            return 0;
        });
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it has to be cleared before the fixture is
        // destroyed.
        kit::SetModalRunner(nullptr);
        // The object is released while the host is still up, before the base class takes it down.
        AddIn.Reset();
        KestrumHostTest::TearDown();
    }
    bool Included() const { return static_cast<bool>(App.GetExtensionManager().FindIncludedProfile("Cpp")); }

    ComPtr<MORVANE::IMorvaneAddIn> AddIn;
    TFakeMessageBoxes Boxes;
    std::vector<std::string> Wizards;
};

TEST_F(KestrumObjTest, OtherActionsDoNothingAndTheMembersAnswerZero)
{
    // Initializing and finalizing are each called twice, since a repeated call must succeed as
    // well.
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    EXPECT_EQ(AddIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(AddIn->DoMenuAction(99), S_OK);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_TRUE(Wizards.empty());
    EXPECT_EQ(AddIn->FinalizeAddIn(), S_OK);
    EXPECT_EQ(AddIn->FinalizeAddIn(), S_OK);
}

TEST_F(KestrumObjTest, WithTheProfileIncludedCodeGenerationOpensItsWizardUnasked)
{
    InstallProfiles(true);
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    EXPECT_EQ(Wizards, std::vector<std::string> { "CodeGenForm C++ 코드 생성" });
    EXPECT_TRUE(Boxes.Shown.empty());
    // Wizards is not cleared in between, so the list checked below holds both wizards in the order
    // of the actions.
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(
        Wizards, (std::vector<std::string> { "CodeGenForm C++ 코드 생성", "RevEngineForm C++ 역공학" }));
}

TEST_F(KestrumObjTest, WithoutTheProfileTheOptionDecidesAndItsFailurePassesOn)
{
    InstallProfiles(false);
    // This program has no option store: reading CREATE_WITH_NO_PROFILE fails, and the C++
    // add-in lets the failure end the command, which the program logs.
    const HRESULT result = AddIn->DoMenuAction(2);
    EXPECT_TRUE(FAILED(result));
    EXPECT_TRUE(Wizards.empty());
}

TEST_F(KestrumObjTest, ReverseEngineeringOffersToIncludeTheInstalledProfile)
{
    InstallProfiles(false);
    // The one answer goes to the question; the notice of cancelling that follows needs none.
    Boxes.Answers = { false };
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Question, IncludeIt));
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Information, ReverseCancelled));
    EXPECT_FALSE(Included());

    EXPECT_TRUE(Wizards.empty());

    Boxes.Shown.clear();
    Boxes.Answers = { true };
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    // After a yes only the question appears, without the notice of cancelling, and the wizard
    // opens in the same action.
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Included());
    EXPECT_EQ(Wizards, std::vector<std::string> { "RevEngineForm C++ 역공학" });
    // Now code generation opens too.
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    EXPECT_EQ(Wizards.size(), 2u);
}

TEST_F(KestrumObjTest, WithoutAnInstalledProfileReverseEngineeringWarnsThenCancels)
{
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    // No question is asked here: there is no installed profile to include, so a warning takes its
    // place.
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Warning, NotInstalled));
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Information, ReverseCancelled));
}

} // namespace
