/*
 * Tests the menu actions of a code-engineering add-in object with fake wizards in place of real
 * ones. DoMenuAction leads through a profile gate, which may show a message box, to a wizard that
 * is made, handed what it needs and run. The wizards and the modal runner write each step into one
 * shared list, and the fake boxes record what was asked, so a test compares both with what it
 * expects. Two object classes differ in their settings: one uses the default binding and
 * hand-over, the other binds by ProgID and lets its wizards keep what they have.
 */
#include "addins/kit/forms/code_engineering_object.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/kit/testing/test_server_module.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kitcode {

// What a code-engineering add-in's message face gives the gates.
enum class TKitCodeMessage : uint8_t {
    // The order matters: Msg uses a key's number as the index of its text.
    ERR_CODE_GEN_PROFILE_NOT_LOADED,
    QUERY_REVERSE_PROFILE_LOAD,
    ERR_PROFILE_NOT_DEFINED,
    MSG_DLG_REVERSE_CANCEL,
};

const std::string& Msg(TKitCodeMessage key)
{
    // ERR_PROFILE_NOT_DEFINED is 2 and gives "not installed". A new key needs its text at the same
    // place, or the index runs past the array. Being static, the texts outlive the returned
    // reference.
    static const std::string texts[] = { "not loaded", "include it?", "not installed", "reverse cancelled" };
    return texts[static_cast<int>(key)];
}

namespace {

namespace MC = MORVANE::Client;

// A wizard as the object drives it: made over the main window, given the boxes and the
// program, prepared, shown, then let go of the program.
class TFakeWizard : public QDialog {
public:
    // The name is what the modal runner logs, as in "shown CodeGenForm".
    explicit TFakeWizard(QWidget* owner, const char* name)
        : QDialog(owner)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void SetMessageBoxes(kit::IMessageBoxes* boxes) { Steps().push_back(boxes ? "boxes" : "no boxes"); }
    // An empty handle is logged as "no application", which is how a test sees the wizard let go of
    // the program.
    void SetApplication(MC::MorvaneApplication application)
    {
        Steps().push_back(application ? "application" : "no application");
    }
    void Prepare() { Steps().push_back("prepared"); }

    // Static, because the wizards are made inside DoMenuAction, out of the test's reach. Both
    // wizard classes share the list and it lasts from test to test, so it must be cleared before
    // each action.
    static std::vector<std::string>& Steps()
    {
        static std::vector<std::string> steps;
        return steps;
    }
};

class TFakeCodeGenForm final : public TFakeWizard {
public:
    explicit TFakeCodeGenForm(QWidget* owner)
        : TFakeWizard(owner, "CodeGenForm")
    {
    }
};

class TFakeRevEngineForm final : public TFakeWizard {
public:
    explicit TFakeRevEngineForm(QWidget* owner)
        : TFakeWizard(owner, "RevEngineForm")
    {
    }
};

class TKitCodeObj final
    : public kit::PCodeEngineeringObject<TFakeCodeGenForm, TFakeRevEngineForm, TKitCodeMessage> {
public:
    explicit TKitCodeObj(MComServerModule& module)
        : PCodeEngineeringObject(module, { "Java", "MORVANESOFTWARE.Java", kit::TGateFailures::CountAsNo })
    {
    }
};

// Bound by ProgID; the code-generation wizard keeps its own boxes and each wizard the program.
class TKitOwnWizardsObj final
    : public kit::PCodeEngineeringObject<TFakeCodeGenForm, TFakeRevEngineForm, TKitCodeMessage> {
public:
    // Own hand-over shows in the steps: the generation wizard gets no boxes, and neither wizard is
    // told to let go of the program.
    explicit TKitOwnWizardsObj(MComServerModule& module)
        : PCodeEngineeringObject(module,
            { "Java", "MORVANESOFTWARE.Java", kit::TGateFailures::Refuse, kit::TApplicationBinding::ByProgId,
                kit::TWizardHandOver::Own })
    {
    }
};

class CodeEngineeringObjectTest : public KitHostTest {
protected:
    void SetUp() override
    {
        KitHostTest::SetUp();
        // An assertion and not an expectation: when creation fails, SetUp ends here, before the
        // pointer is used below.
        ASSERT_EQ(kit::CreateAddInObject<TKitCodeObj>(
                      kit::TestServerModule(), MORVANE::IID_IMorvaneAddIn, AddIn.ReceiveVoid()),
            S_OK);
        // The cast holds because the object was just created as a TKitCodeObj; the interface
        // pointer itself does not offer SetMessageBoxes.
        static_cast<TKitCodeObj*>(AddIn.Get())->SetMessageBoxes(&Boxes);
        TFakeWizard::Steps().clear();
        // Stands in for the modal loop, which would wait for a user; it logs the wizard and
        // returns at once.
        kit::SetModalRunner([](QDialog& wizard) {
            TFakeWizard::Steps().push_back("shown " + wizard.objectName().toStdString());
            return 0;
        });
    }
    void TearDown() override
    {
        // The runner is set for the whole process, so it is taken back before the next test.
        kit::SetModalRunner(nullptr);
        // Released here because the object points to Boxes, which is declared after AddIn and
        // would be destroyed before it.
        AddIn.Reset();
        KitHostTest::TearDown();
    }

    ComPtr<MORVANE::IMorvaneAddIn> AddIn;
    TFakeMessageBoxes Boxes;
};

TEST_F(CodeEngineeringObjectTest, EachActionOpensItsWizardBehindItsGate)
{
    const std::vector<std::string> codeGen { "boxes", "application", "prepared", "shown CodeGenForm",
        "no application" };
    const std::vector<std::string> reverse { "boxes", "application", "prepared", "shown RevEngineForm",
        "no application" };
    // In this order: the profile is included on asking in the third case.
    struct TCase {
        const char* Name;
        int Action;
        std::vector<bool> Answers;
        std::vector<std::string> Steps;
        std::vector<std::string> Boxes;
    };
    const TCase cases[] = {
        { "generation without the profile", 2, {}, {}, { "not loaded" } },
        { "reverse, the profile refused", 3, { false }, {}, { "include it?", "reverse cancelled" } },
        { "reverse, the profile included on asking", 3, { true }, reverse, { "include it?" } },
        { "generation with the profile", 2, {}, codeGen, {} },
        { "reverse with the profile", 3, {}, reverse, {} },
        { "another action", 4, {}, {}, {} },
    };
    // Installing makes the profiles available but does not include them in the project, so the
    // first case still meets "not loaded".
    InstallShippedProfiles();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeWizard::Steps().clear();
        Boxes.Shown.clear();
        // Replaced for each case, so an answer left unused does not reach the next one.
        Boxes.Answers.assign(c.Answers.begin(), c.Answers.end());
        // S_OK is expected even when the gate stays shut or the action is unknown; only the steps
        // and boxes tell the cases apart.
        EXPECT_EQ(AddIn->DoMenuAction(c.Action), S_OK);
        EXPECT_EQ(TFakeWizard::Steps(), c.Steps);
        std::vector<std::string> shown;
        for (const auto& [kind, text] : Boxes.Shown)
            shown.push_back(text);
        EXPECT_EQ(shown, c.Boxes);
    }
}

TEST_F(CodeEngineeringObjectTest, WizardsOfTheirOwnKeepTheirBoxesAndTheProgram)
{
    // Registers the class ID under the program's ProgID, which this object is bound by.
    WriteDropIn("morvane-progid",
        "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MORVANE.MorvaneApplication\\CLSID]\n"
        "@=\"{0F6753BD-9775-4011-90B2-594B2E71CC6D}\"\n");
    ComPtr<MORVANE::IMorvaneAddIn> own;
    ASSERT_EQ(kit::CreateAddInObject<TKitOwnWizardsObj>(
                  kit::TestServerModule(), MORVANE::IID_IMorvaneAddIn, own.ReceiveVoid()),
        S_OK);
    static_cast<TKitOwnWizardsObj*>(own.Get())->SetMessageBoxes(&Boxes);
    InstallShippedProfiles();
    // Reverse comes first: its one "yes" includes the profile, so generation then passes its gate
    // without a box.
    const struct {
        int Action;
        std::vector<std::string> Steps;
    } cases[] = {
        { 3, { "boxes", "application", "prepared", "shown RevEngineForm" } },
        { 2, { "application", "prepared", "shown CodeGenForm" } },
    };
    Boxes.Answers.assign({ true }); // the profile included on asking
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        TFakeWizard::Steps().clear();
        EXPECT_EQ(own->DoMenuAction(c.Action), S_OK);
        EXPECT_EQ(TFakeWizard::Steps(), c.Steps);
    }
    // Exactly one box for both actions; the assertion also guards the index below.
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].second, "include it?");
}

} // namespace

} // namespace kitcode
