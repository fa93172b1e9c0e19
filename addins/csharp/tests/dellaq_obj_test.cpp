/*
 * Drives the add-in object through its COM interface and checks which message boxes and wizards
 * each menu action leads to. Action 2 is code generation and action 3 is reverse engineering. The
 * outcome depends on whether the CSharp profile is absent, installed or included in the project,
 * and on the answers queued for questions. Boxes and dialogs are recorded, so no test waits for a
 * user.
 */
#include "addins/csharp/commands/dellaq_obj.h"
#include "addins/csharp/tests/dellaq_host_fixture.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/testing/test_server_module.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "platform/files/file_io.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"

#include <QDialog>

namespace {

namespace MC = MORVANE::Client;

// The add-in object as the library's class factory makes it.
HRESULT Create(REFIID iid, void** object)
{
    return kit::CreateAddInObject<dellaq::TDellaqObj>(kit::TestServerModule(), iid, object);
}

// These texts are compared with the shown boxes as a whole, so wording and line breaks must match
// exactly.
const std::string NotInstalled = "시스템에 C# 프로파일이 설치되어 있지 않습니다.\r\nC# 역공학을 하려면 "
                                 "먼전 C# 프로파일을 설치하십시오.";
const std::string IncludeIt
    = "C# 역공학을 하려면 C# 프로파일이 필요합니다.\r\nC# 프로파일을 현재 프로젝트에 포함하시겠습니까?";
const std::string ReverseCancelled
    = "C# 역공학이 사용자에 의해 취소되었습니다.\r\n(이미 생성된 요소는 삭제되지 않습니다.";
const std::string NotLoaded
    = "C# 프로파일이 로드되지 않았습니다.\r\n프로젝트에 프로파일을 로드한 후 코드 생성을 실행하십시오.\r\n"
      "(프로파일 없이 코드를 생성하려면 옵션의 \"프로파일이 없는 경우에도 \r\n코드 생성하기\"를 "
      "체크하십시오)";

// The add-in object as the class factory makes it, its boxes answered by the test and its
// wizards recorded instead of shown.
class DellaqObjTest : public DellaqHostTest {
protected:
    // The base class goes first because it starts the host. A failed creation ends this function
    // early, and the test framework then skips the test body.
    void SetUp() override
    {
        DellaqHostTest::SetUp();
        ASSERT_EQ(Create(MORVANE::IID_IMorvaneAddIn, AddIn.ReceiveVoid()), S_OK);
        // The setter for the boxes is not reached through the COM interface, so the pointer is
        // cast to the class that Create is known to make.
        static_cast<dellaq::TDellaqObj*>(AddIn.Get())->SetMessageBoxes(&Boxes);
        // Each wizard is kept as its object name, a space and its window title. Returning 0 is
        // what a rejected dialog gives, so the add-in sees the wizard as closed without being
        // accepted.
        kit::SetModalRunner([this](QDialog& wizard) {
            Wizards.push_back(wizard.objectName().toStdString() + " " + wizard.windowTitle().toStdString());
            return 0;
        });
    }
    void TearDown() override
    {
        // The runner is set globally and captures this fixture, so it must be removed before the
        // fixture goes away. The add-in is released next, while the host still exists.
        kit::SetModalRunner(nullptr);
        AddIn.Reset();
        DellaqHostTest::TearDown();
    }
    bool Included() const
    {
        return static_cast<bool>(App.GetExtensionManager().FindIncludedProfile("CSharp"));
    }

    ComPtr<MORVANE::IMorvaneAddIn> AddIn;
    TFakeMessageBoxes Boxes;
    std::vector<std::string> Wizards;
};

// Initializing and finalizing twice in a row must succeed as well, and actions the add-in does not
// handle, 1 and 99 here, still return S_OK.
TEST_F(DellaqObjTest, OtherActionsDoNothingAndTheMembersAnswerZero)
{
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    EXPECT_EQ(AddIn->DoMenuAction(1), S_OK);
    EXPECT_EQ(AddIn->DoMenuAction(99), S_OK);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_TRUE(Wizards.empty());
    EXPECT_EQ(AddIn->FinalizeAddIn(), S_OK);
    EXPECT_EQ(AddIn->FinalizeAddIn(), S_OK);
}

TEST_F(DellaqObjTest, WithTheProfileIncludedCodeGenerationOpensItsWizardUnasked)
{
    InstallProfiles(true);
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    EXPECT_EQ(Wizards, std::vector<std::string> { "CodeGenForm C# 코드 생성" });
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    EXPECT_EQ(Wizards, (std::vector<std::string> { "CodeGenForm C# 코드 생성", "RevEngineForm C# 역공학" }));
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(DellaqObjTest, WithoutTheProfileAnUnreadableOptionCountsAsNoAndTheErrorBoxShows)
{
    InstallProfiles(false);
    // This program has no option store: reading CREATE_WITH_NO_PROFILE fails, which the C#
    // add-in counts as false.
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    EXPECT_TRUE(Wizards.empty());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Error, NotLoaded));
}

TEST_F(DellaqObjTest, AnotherLanguagesProfileCountsAsNone)
{
    InstallProfiles(false);
    // The profile "Cpp" installed and included; "CSharp" only installed.
    WriteFileAtomic(Host->GetRegistryDir() / "machine.d" / "profile-Cpp.reg",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Cpp]\n"
        "\"Path\"=\"" MORVANE_SOURCE_DIR "/data/profiles\"\n\"FileName\"=\"Cpp.xml\"\n");
    // The new registry file is written after InstallProfiles has loaded the others, so the
    // profiles have to be loaded again before "Cpp" can be included.
    Host->LoadProfiles();
    App.GetExtensionManager().IncludeProfile("Cpp");
    ASSERT_TRUE(App.GetExtensionManager().FindIncludedProfile("Cpp"));
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    EXPECT_TRUE(Wizards.empty());
    // Nothing was queued for code generation, which shows an error and asks no question. The three
    // boxes are that error, the question of action 3, and one more after it is answered No.
    Boxes.Answers = { false };
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    ASSERT_EQ(Boxes.Shown.size(), 3u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Error, NotLoaded));
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Question, IncludeIt));
    EXPECT_FALSE(Included());
}

TEST_F(DellaqObjTest, ReverseEngineeringOffersToIncludeTheInstalledProfile)
{
    InstallProfiles(false);
    Boxes.Answers = { false };
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Question, IncludeIt));
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Information, ReverseCancelled));
    EXPECT_FALSE(Included());

    // Clearing the record lets the second attempt be counted alone. The question comes again, so
    // the earlier refusal is not remembered, and answering Yes gives one box, with no
    // cancellation, before the wizard opens.
    Boxes.Shown.clear();
    Boxes.Answers = { true };
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_TRUE(Included());
    EXPECT_EQ(Wizards, std::vector<std::string> { "RevEngineForm C# 역공학" });
    // Now code generation opens too.
    EXPECT_EQ(AddIn->DoMenuAction(2), S_OK);
    // One wizard from reverse engineering plus one from code generation, which relies on the
    // profile that the former has just included.
    EXPECT_EQ(Wizards.size(), 2u);
}

TEST_F(DellaqObjTest, WithoutAnInstalledProfileReverseEngineeringWarnsThenCancels)
{
    // InstallProfiles is not called, so there is no profile to offer: a warning takes the place of
    // the question, and the cancellation text follows as it does after a refusal.
    EXPECT_EQ(AddIn->DoMenuAction(3), S_OK);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0], std::make_pair(kit::TMessageKind::Warning, NotInstalled));
    EXPECT_EQ(Boxes.Shown[1], std::make_pair(kit::TMessageKind::Information, ReverseCancelled));
}

} // namespace
