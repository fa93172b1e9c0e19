// The add-in object: its binding, its actions and the gate of code generation.
#include "addins/java/commands/wendrel_obj.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/tests/java_host_fixture.h"
#include "addins/java/wizards/code_gen_wizard_form.h"

#include "addins/kit/report/message_boxes.h"
#include "addins/kit/testing/test_server_module.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "platform/files/file_io.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/server_module.h"

#include <QApplication>
#include <QTimer>

namespace {

namespace MC = MORVANE::Client;

// Boxes a test answers.
class TGateBoxes : public kit::IMessageBoxes {
public:
    // Keeps the box and answers at once, so a test never waits on a real dialog. Yes comes back
    // only for a Question while AnswerYes is set; an Information or Error box gets false whatever
    // AnswerYes holds.
    bool Show(kit::TMessageKind kind, const std::string& text) override
    {
        Shown.emplace_back(kind, text);
        return kind == kit::TMessageKind::Question && AnswerYes;
    }
    std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
    bool AnswerYes = false;
};

class WendrelObjTest : public JavaHostTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: Host, used just below for the registry directory, comes
        // from it.
        JavaHostTest::SetUp();
        // The program's ProgID, as its installation registers it.
        const std::filesystem::path dropIn = Host->GetRegistryDir() / "machine.d" / "morvane-progid.reg";
        // The entry is on disk before the add-in object is made, so the ProgID can already be
        // resolved when the object binds to the program.
        WriteFileAtomic(dropIn,
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MORVANE.MorvaneApplication\\CLSID]\n"
            "@=\"{0F6753BD-9775-4011-90B2-594B2E71CC6D}\"\n");
        AddIn = MakeComObject<wendrel::TWendrelObj>(kit::TestServerModule());
        // The add-in gets the address of a fixture member, so Boxes has to stay alive as long as
        // the add-in may show a message.
        AddIn->SetMessageBoxes(&Boxes);
    }
    void TearDown() override
    {
        // Lets go of the add-in while the host is still up; the base fixture takes its own part
        // down afterwards.
        AddIn = {};
        JavaHostTest::TearDown();
    }

    // Runs the action; a wizard that opens is recorded and closed at once.
    HRESULT Run(int32_t action)
    {
        // Cleared first, so an action that opens nothing leaves an empty string and not the wizard
        // of an earlier run.
        OpenedWizard.clear();
        // Queued before the action because a modal wizard blocks inside DoMenuAction. The wizard's
        // own event loop then fires the timer, which finds it as the active modal widget. With no
        // modal widget the cast gives null and nothing is recorded.
        QTimer::singleShot(0, [this] {
            if (auto* wizard = dynamic_cast<kit::TKitWizard*>(QApplication::activeModalWidget())) {
                OpenedWizard
                    = wizard->objectName().toStdString() + ": " + wizard->windowTitle().toStdString();
                // Ends the modal loop with the rejected result, which lets DoMenuAction return.
                wizard->done(0);
            }
        });
        const HRESULT result = AddIn->DoMenuAction(action);
        // If no wizard ran an event loop, the timer is still pending here. Draining it now keeps
        // it from firing during a later run and closing that run's wizard.
        QApplication::processEvents();
        return result;
    }

    ComPtr<wendrel::TWendrelObj> AddIn;
    TGateBoxes Boxes;
    std::string OpenedWizard;
};

TEST_F(WendrelObjTest, TheObjectBindsTheProgramAndAnswersZero)
{
    EXPECT_TRUE(AddIn->GetApplication().GetProject().IsSameObject(Project));
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    // A repeated call has to succeed as well, not just the first one.
    EXPECT_EQ(AddIn->InitializeAddIn(), S_OK);
    // Numbers without a wizard behind them: 2 and 3, which the other tests use, are left out. Even
    // an unknown number such as 99 answers S_OK and shows no box.
    for (int32_t action : { 0, 1, 99 }) {
        EXPECT_EQ(Run(action), S_OK) << action;
        EXPECT_TRUE(OpenedWizard.empty()) << action;
    }
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(AddIn->FinalizeAddIn(), S_OK);
}

// Reverse engineering is gated before its wizard opens: with the profile included it opens at
// once; with the profile installed but not included the user is asked to include it.
TEST_F(WendrelObjTest, ActionThreeOpensTheReverseEngineeringWizardBehindTheProfileGate)
{
    using wendrel::TWendrelMessage;
    const auto question
        = std::make_pair(kit::TMessageKind::Question, Msg(TWendrelMessage::QUERY_REVERSE_PROFILE_LOAD));
    const auto cancelled
        = std::make_pair(kit::TMessageKind::Information, Msg(TWendrelMessage::MSG_DLG_REVERSE_CANCEL));
    // One way through the gate: the profile's state before the run, the user's answer, whether the
    // wizard opens, and the exact boxes in order. A refusal gives two boxes, the question and then
    // the cancel notice.
    struct TCase {
        const char* Name;
        bool Included;
        bool AnswerYes;
        bool Opens;
        std::vector<std::pair<kit::TMessageKind, std::string>> Shown;
    };
    const TCase cases[] = {
        { "included", true, false, true, {} },
        { "included on request", false, true, true, { question } },
        { "refused", false, false, false, { question, cancelled } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const MC::ExtensionManager extensions = App.GetExtensionManager();
        // The cases share one program, and the first leaves the profile included. Taking it out
        // here gives each case the same start, whatever the order of the table.
        if (extensions.FindIncludedProfile("Java"))
            extensions.ExcludeProfile("Java");
        if (c.Included)
            IncludeJavaProfile();
        // Boxes pile up over the runs, so the list is emptied before each case is compared.
        Boxes.Shown.clear();
        Boxes.AnswerYes = c.AnswerYes;
        EXPECT_EQ(Run(3), S_OK);
        EXPECT_EQ(OpenedWizard, c.Opens ? "RevEngWizardForm: Java 역공학" : "");
        EXPECT_EQ(Boxes.Shown, c.Shown);
        // A yes must really include the profile, and a refusal must leave it out: the three cases
        // expect true, true and false.
        EXPECT_EQ(static_cast<bool>(extensions.FindIncludedProfile("Java")), c.Included || c.AnswerYes);
    }
}

TEST_F(WendrelObjTest, WithoutTheJavaProfileCodeGenerationShowsItsError)
{
    // The other languages' profiles do not count.
    App.GetExtensionManager().IncludeProfile("Cpp");
    App.GetExtensionManager().IncludeProfile("CSharp");
    // The refusal is told through the box alone; the action itself still returns S_OK.
    EXPECT_EQ(Run(2), S_OK);
    EXPECT_TRUE(OpenedWizard.empty());
    // Stops the test here if the count is wrong, since the next check reads the first entry.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0],
        std::make_pair(kit::TMessageKind::Error,
            wendrel::Msg(wendrel::TWendrelMessage::ERR_CODE_GEN_PROFILE_NOT_LOADED)));
}

TEST_F(WendrelObjTest, WithTheJavaProfileTheWizardOpensModally)
{
    IncludeJavaProfile();
    EXPECT_EQ(Run(2), S_OK);
    EXPECT_EQ(OpenedWizard, "CodeGenWizardForm: Java 코드 생성");
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(WendrelObjTest, TheGateLooksForTheJavaProfileByName)
{
    // Before inclusion the profile is installed but not in the project, so the two queries differ:
    // available yes, included no.
    const kit::TProfileGate gate = AddIn->Gate();
    EXPECT_FALSE(gate.IsProfileIncluded());
    EXPECT_TRUE(gate.IsProfileAvailable());
    EXPECT_FALSE(gate.CreateWithNoProfile());
    IncludeJavaProfile();
    // The gate is fetched again after the profile is included, and a passing check shows no box.
    EXPECT_TRUE(AddIn->Gate().CanGenerateCode());
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
