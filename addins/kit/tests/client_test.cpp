#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/group_bracket.h"
#include "addins/kit/client/open_project.h"
#include "addins/kit/client/option_reader.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_interface.h"
#include "platform/mcom/hresult.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/ui/recording_message_port.h"

#include <algorithm>
#include <functional>

namespace {

namespace MC = MORVANE::Client;

using ClientTest = KitHostTest;

TEST_F(ClientTest, RangesWalkACollectionInItsOrder)
{
    const MC::UMLPackage package = Package(Project, "Shop");
    for (const char* name : { "Order", "Customer", "Item" })
        Class(package, name);
    EXPECT_EQ(package.OwnedElements().size(), 3);
    EXPECT_EQ(OwnedNames(package), (std::vector<std::string> { "Order", "Customer", "Item" }));
    EXPECT_TRUE(Package(Project, "Empty").OwnedElements().empty());
}

TEST_F(ClientTest, TextsCrossAsUtf8BothWays)
{
    const MC::UMLPackage package = Package(Project, "판매");
    const MC::UMLClass customer = Class(package, "고객 (VIP)");
    EXPECT_EQ(customer.GetName(), "고객 (VIP)");
    EXPECT_EQ(customer.GetPathname(), package.GetPathname() + "::고객 (VIP)");
    customer.SetDocumentation("첫 줄\r\n둘째 줄");
    EXPECT_EQ(customer.GetDocumentation(), "첫 줄\r\n둘째 줄");
}

TEST_F(ClientTest, AFailedCallRaisesTheProgramsMessage)
{
    const MC::UMLPackage package = Package(Project, "P");
    Class(package, "Twin");
    const MC::UMLClass other = Class(package, "Other");
    try {
        other.SetName("Twin");
        ADD_FAILURE() << "a second classifier of one name was accepted";
    } catch (const EOleException& error) {
        EXPECT_TRUE(FAILED(error.GetErrorCode()));
        EXPECT_FALSE(error.Message().empty());
    }
    EXPECT_EQ(other.GetName(), "Other");
}

// A wizard that closes the project on the user's behalf: the user keeping it (Cancel to the
// save question, or a save that failed) is no failure but a false, and the project stays.
TEST_F(ClientTest, ClosingTheOpenProjectTellsWhetherTheUserKeptIt)
{
    const MC::ProjectManager manager = App.GetProjectManager();
    TRecordingMessagePort port;
    const auto asking = [] { return AskQuestion("저장할까요?", true) != TModalResult::mrCancel; };
    for (const std::function<bool()>& keeping :
        { std::function<bool()>(asking), std::function<bool()>([] { return false; }) }) {
        Host->SetProjectCloseQuery(keeping);
        port.Answers = { TModalResult::mrCancel };
        EXPECT_FALSE(kit::CloseOpenProject(manager));
        EXPECT_TRUE(manager.GetProject().IsSameObject(Project));
    }
    Host->SetProjectCloseQuery(asking);
    port.Answers = { TModalResult::mrNo };
    EXPECT_TRUE(kit::CloseOpenProject(manager));
    EXPECT_FALSE(manager.GetProject());
    EXPECT_TRUE(kit::CloseOpenProject(manager)); // nothing open
    Host->SetProjectCloseQuery(nullptr);
}

TEST_F(ClientTest, HandlesConvertAlongTheChainAndAskForOthers)
{
    const MC::UMLClass order = Class(Project, "Order");
    const MC::UMLClassifier asClassifier = order;
    EXPECT_TRUE(asClassifier.IsSameObject(order));
    EXPECT_TRUE(order.As<MC::UMLClassifier>());
    EXPECT_FALSE(order.As<MC::UMLInterface>());
    EXPECT_EQ(asClassifier.As<MC::UMLClass>().GetName(), "Order");
    EXPECT_FALSE(order.IsSameObject(Class(Project, "Other")));
    EXPECT_TRUE(MC::UMLClass().IsSameObject(MC::UMLClass()));
}

TEST_F(ClientTest, AnEmptyHandleRefusesCallsWithAMessage)
{
    const MC::UMLClass none;
    EXPECT_FALSE(none);
    try {
        none.GetName();
        ADD_FAILURE() << "an empty handle answered";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.GetErrorCode(), E_POINTER);
        EXPECT_NE(error.Message().find("IModel"), std::string::npos) << error.Message();
    }
    // As an argument an empty handle passes none: a reference is cleared.
    const MC::UMLClass order = Class(Project, "Order");
    const MC::UMLAttribute attribute = Factory.CreateAttribute(order);
    attribute.SetType_(order);
    attribute.SetType_(MC::UMLClassifier());
    EXPECT_FALSE(attribute.GetType_());
}

TEST_F(ClientTest, UndoRemovesWhatTheFactoryMade)
{
    const MC::UMLPackage package = Package(Project, "P");
    Class(package, "Made");
    ASSERT_TRUE(App.CanUndo());
    App.Undo(); // the name
    App.Undo(); // the class
    EXPECT_TRUE(package.OwnedElements().empty());
}

TEST_F(ClientTest, UnreadableOptionsAreLoggedAndFallBack)
{
    // The program here has no option store: every option fails to read.
    const kit::TOptionReader options(
        App, "MORVANESOFTWARE.Cpp", "옵션 항목이 정의되지 않았거나 잘못되었습니다.\r\n(%s - %s)");
    EXPECT_FALSE(options.ReadBoolean("CREATE_WITH_NO_PROFILE"));
    EXPECT_EQ(options.ReadInteger("SPACE_MAGNITUDE"), 0);
    EXPECT_EQ(options.ReadText("HEADER_COMMENT"), "");
    EXPECT_EQ(LogLinesWith("(MORVANESOFTWARE.Cpp - CREATE_WITH_NO_PROFILE)").size(), 1u);
    EXPECT_EQ(LogLinesWith("(MORVANESOFTWARE.Cpp - SPACE_MAGNITUDE)").size(), 1u);
    EXPECT_EQ(LogLinesWith("옵션 항목이 정의되지 않았거나 잘못되었습니다.").size(), 3u);

    // A language file's text without the two places still tells which option.
    const kit::TOptionReader spoilt(App, "S", "%d");
    spoilt.ReadBoolean("K");
    EXPECT_EQ(LogLinesWith("S - K").size(), 1u);
}

TEST_F(ClientTest, TheUpdateBracketEndsOnceWhateverHappens)
{
    const MC::UMLPackage package = Package(Project, "P");
    {
        kit::TUpdateBracket bracket(App);
        Class(package, "Inside");
        bracket.Close();
        bracket.Close();
    }
    try {
        kit::TUpdateBracket bracket(App);
        Class(package, "Before");
        throw Exception("a run fails");
    } catch (const Exception&) {
    }
    // The brackets are closed: the program takes new ones and its elements stand.
    kit::TUpdateBracket again(App);
    again.Close();
    EXPECT_EQ(OwnedNames(package), (std::vector<std::string> { "Inside", "Before" }));
}

// A group bracket makes its run one undo step. A run that fails is taken back where the bracket
// says so; when another client changed the model within it, or emptied the history after the run
// had begun, taking back is refused and the bracket is ended instead, never left open: its run is
// one step with the other's change, or what is left of it after the clear.
TEST_F(ClientTest, TheGroupBracketEndsOrTakesBackItsRunAndIsNeverLeftOpen)
{
    using TOnError = kit::TGroupBracket::TOnError;
    enum class TOther { None, Changes, Clears };
    const struct {
        const char* Way;
        TOnError OnError;
        bool Fails;
        TOther Other;
        std::vector<std::string> Left;
        std::vector<std::string> LeftByUndo;
    } cases[] = {
        { "ended", TOnError::TakeBack, false, TOther::None, { "A", "B" }, {} },
        { "failed, kept", TOnError::Keep, true, TOther::None, { "A", "B" }, {} },
        { "failed, taken back", TOnError::TakeBack, true, TOther::None, {}, {} },
        { "failed, taken back while another client changed the model", TOnError::TakeBack, true,
            TOther::Changes, { "A", "B", "Other" }, {} },
        { "failed, taken back after another client emptied the history", TOnError::TakeBack, true,
            TOther::Clears, { "A", "B" }, { "A" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        const MC::UMLPackage package = Package(Project, c.Way);
        App.ClearHistory();
        try {
            kit::TGroupBracket group(App, c.OnError);
            Class(package, "A");
            if (c.Other == TOther::Changes)
                Host->AsClient(1, [&] { Class(package, "Other"); });
            if (c.Other == TOther::Clears)
                Host->AsClient(1, [&] { App.ClearHistory(); });
            Class(package, "B");
            if (c.Fails)
                throw Exception("a run fails");
            group.End();
            group.End();
        } catch (const Exception&) {
        }
        std::vector<std::string> left = OwnedNames(package);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.Left);
        // One step, and no group left open: an undo takes all of it back that the history holds.
        if (!c.Left.empty()) {
            App.Undo();
            EXPECT_EQ(OwnedNames(package), c.LeftByUndo);
        }
        EXPECT_FALSE(App.CanUndo());
    }
}

TEST_F(ClientTest, AnObjectHasOneIdentityThroughEveryHandle)
{
    const MC::UMLClass order = Class(Project, "Order");
    const MC::UMLClassifier asClassifier = order.As<MC::UMLClassifier>();
    const MC::UMLModelElement owned = Project.GetOwnedElementAt(0);
    ASSERT_NE(kit::IdentityOf(order), nullptr);
    EXPECT_EQ(kit::IdentityOf(asClassifier), kit::IdentityOf(order));
    EXPECT_EQ(kit::IdentityOf(owned), kit::IdentityOf(order));
    EXPECT_NE(kit::IdentityOf(Class(Project, "Other")), kit::IdentityOf(order));
    EXPECT_EQ(kit::IdentityOf(MC::UMLClass()), nullptr);
}

} // namespace
