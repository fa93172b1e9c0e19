/*
 * Drives the two modal pickers through their COM interfaces and checks the Qt forms behind them.
 * The fixture registers a host that owns both forms and takes the selector and list objects from a
 * new application object, so a test can set state through COM and read the widget, or the reverse.
 * Because Execute blocks while a dialog is up, what the user would do is queued beforehand as a
 * zero-delay timer and runs inside the dialog's own event loop.
 */
#include "appcore/application/morvane_application.h"
#include "automation/server/automation_host.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/model.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/selectors/element_list_form.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace MORVANE;

namespace {

// The program's pickers as the main window hands them to the automation server.
class TPickerHost final : public TAutomationHost {
public:
    bool IsMainWindowVisible() const override { return Shown; }
    PElementSelector& GetElementSelector() override { return Selector; }
    PElementListSelector& GetElementListSelector() override { return List; }

    bool Shown = true;

    TElementSelectorForm Selector;
    TElementListForm List;
};

class ElementPickersAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        Host = std::make_unique<TPickerHost>();
        Host->Selector.SetProject(Project);
        SetAutomationHost(Host.get());
        const ComPtr<IMorvaneApplication> application = NewApplicationObject();
        ASSERT_EQ(application->get_ElementSelector(Selector.Receive()), S_OK);
        ASSERT_EQ(application->get_ElementListSelector(List.Receive()), S_OK);
    }
    void TearDown() override
    {
        // The COM references go first, then the registration, then the host itself: resetting the
        // host earlier would leave the server with a pointer to a destroyed object.
        Selector = nullptr;
        List = nullptr;
        SetAutomationHost(nullptr);
        Host.reset();
        AutomationTest::TearDown();
    }

    // Asks the form's explorer whether the node kind of a metaclass is visible. The name must have
    // a node kind, since the result of the lookup is dereferenced directly.
    bool KindShown(const char* metaClassName) const
    {
        return Host->Selector.GetExplorer()->GetExplorer().FindNodeKindOfClass(metaClassName)->IsVisible();
    }
    // What the user does once the modal picker is up.
    static void WhenShown(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }
    // Returns a borrowed pointer: the wrapper is released on return while the element stays with
    // the project. A null model from COM comes back as nullptr, which is how "not specified"
    // reads.
    PModel* ChosenElement() const
    {
        ComPtr<IModel> model;
        EXPECT_EQ(Selector->GetSelectedModel(model.Receive()), S_OK);
        return dynamic_cast<PModel*>(ObjectOf(model.Get()));
    }
    // Returns once the dialog is closed, so a WhenShown action must be queued before the call.
    // EXPECT is used because the fatal ASSERT macros need a function returning void.
    bool RunSelector(const std::string& title)
    {
        VARIANT_BOOL result = VARIANT_FALSE;
        EXPECT_EQ(Selector->Execute(WideString(title).Get(), &result), S_OK);
        return result == VARIANT_TRUE;
    }
    bool RunList(const std::string& title)
    {
        VARIANT_BOOL result = VARIANT_FALSE;
        EXPECT_EQ(List->Execute(WideString(title).Get(), &result), S_OK);
        return result == VARIANT_TRUE;
    }

    std::unique_ptr<TPickerHost> Host;
    ComPtr<IElementSelector> Selector;
    ComPtr<IElementListSelector> List;
};

// Sets the flag to false and then to true, so both directions are seen, and reads it back through
// COM and from the "not specified" box of each form.
TEST_F(ElementPickersAutoTest, AllowNullReadsAndSetsBothForms)
{
    for (const VARIANT_BOOL value : { VARIANT_FALSE, VARIANT_TRUE }) {
        VARIANT_BOOL read = VARIANT_FALSE;
        ASSERT_EQ(Selector->put_AllowNull(value), S_OK);
        ASSERT_EQ(Selector->get_AllowNull(&read), S_OK);
        EXPECT_EQ(read, value);
        // isHidden is asked, not isVisible: the form itself is not on screen here, so isVisible
        // would be false for either value.
        EXPECT_EQ(Host->Selector.GetNotSpecifiedBox()->isHidden(), value == VARIANT_FALSE);

        ASSERT_EQ(List->put_AllowNull(value), S_OK);
        ASSERT_EQ(List->get_AllowNull(&read), S_OK);
        EXPECT_EQ(read, value);
        EXPECT_EQ(Host->List.GetNotSpecifiedBox()->isHidden(), value == VARIANT_FALSE);
    }
}

// Rows run in order on one selector, and the last two depend on it: 3 and -1 answer S_OK but must
// leave what fkClassifiers set before them.
TEST_F(ElementPickersAutoTest, FilterShowsTheProjectAndTheKindsOfTheFilter)
{
    struct Case {
        int filtering;
        bool package, klass, actor, attribute, diagram;
    } const cases[] = {
        { fkAll, true, true, true, true, true },
        { fkPackages, true, false, false, false, false },
        { fkClassifiers, true, true, true, false, false },
        // Values outside the enumeration leave the last filter.
        { 3, true, true, true, false, false },
        { -1, true, true, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtering);
        ASSERT_EQ(Selector->Filter(static_cast<ElementFilteringKind>(c.filtering)), S_OK);
        EXPECT_TRUE(KindShown("UMLProject"));
        EXPECT_EQ(KindShown("UMLPackage"), c.package);
        EXPECT_EQ(KindShown("UMLClass"), c.klass);
        EXPECT_EQ(KindShown("UMLActor"), c.actor);
        EXPECT_EQ(KindShown("UMLAttribute"), c.attribute);
        EXPECT_EQ(KindShown("UMLClassDiagram"), c.diagram);
        const PModelExplorer& explorer = Host->Selector.GetExplorer()->GetExplorer();
        // Counts visible kinds over the whole table, so that a kind outside the ones named above
        // cannot slip in unnoticed.
        int shown = 0;
        for (int i = 0; i < explorer.GetNodeKindCount(); ++i)
            shown += explorer.GetNodeKindAt(i)->IsVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.filtering == fkAll ? 67 : c.filtering == fkPackages ? 4 : 13);
    }
}

// Applies the steps to one list of class names and looks at OK after each. After the "clear",
// UMLClass is added twice, so its first removal leaves one entry and OK enabled, and its second
// leaves none and OK disabled.
TEST_F(ElementPickersAutoTest, SelectableClassesDecideWhetherOKIsEnabled)
{
    PModel* klass = Create("Class", "Order");
    struct Step {
        const char* action;
        const char* name;
        bool okForClass;
    } const steps[] = {
        { "add", "UMLClass", true },
        // Only the exact class qualifies; unknown names are ignored.
        { "clear", "", false },
        { "add", "UMLClassifier", false },
        { "add", "NoSuchClass", false },
        { "add", "UMLClass", true },
        { "add", "UMLClass", true },
        // One occurrence removed at a time; a name not listed changes nothing.
        { "remove", "UMLClass", true },
        { "remove", "NoSuchClass", true },
        { "remove", "UMLClass", false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.action) + " " + step.name);
        const WideString name(step.name);
        const std::string action = step.action;
        const HRESULT result = action == "add" ? Selector->AddSelectableModel(name.Get())
            : action == "remove"               ? Selector->RemoveSelectableModel(name.Get())
                                               : Selector->ClearSelectableModels();
        ASSERT_EQ(result, S_OK);
        // The element is chosen anew after each change, so the button answers for the list as it
        // now stands.
        Host->Selector.ChooseElement(klass);
        EXPECT_EQ(Host->Selector.GetOKButton()->isEnabled(), step.okForClass);
    }
}

// Runs the selector three times: accepted, cancelled, and accepted as not specified. The lambdas
// capture locals by reference, which holds because each runs before Execute returns.
TEST_F(ElementPickersAutoTest, ExecuteAnswersWhatTheUserDid)
{
    PModel* klass = Create("Class", "Order");
    ASSERT_EQ(Selector->ClearSelectableModels(), S_OK);
    ASSERT_EQ(Selector->AddSelectableModel(WideString("UMLClass").Get()), S_OK);

    // Accepted with a class: the class, under the title given.
    std::string caption;
    // Starts as the opposite of what is expected, so the check also fails if the queued action did
    // not run.
    bool dataTypesShown = true;
    WhenShown([&] {
        caption = Host->Selector.windowTitle().toStdString();
        dataTypesShown = !Host->Selector.GetDataTypeBox()->isHidden();
        Host->Selector.ChooseElement(klass);
        Host->Selector.GetOKButton()->click();
    });
    EXPECT_TRUE(RunSelector("Pick one"));
    EXPECT_EQ(caption, "Pick one");
    EXPECT_FALSE(dataTypesShown);
    EXPECT_EQ(ChosenElement(), klass);

    // Cancelled: the element chosen before Cancel stays; an empty title gives the default.
    WhenShown([&] {
        caption = Host->Selector.windowTitle().toStdString();
        Host->Selector.ChooseElement(klass);
        Host->Selector.reject();
    });
    EXPECT_FALSE(RunSelector(""));
    EXPECT_EQ(caption, "모델 요소를 선택하십시오.");
    EXPECT_EQ(ChosenElement(), klass);

    // Not specified: OK even without selectable classes, and nothing chosen.
    ASSERT_EQ(Selector->ClearSelectableModels(), S_OK);
    bool okBefore = true;
    WhenShown([&] {
        okBefore = Host->Selector.GetOKButton()->isEnabled();
        Host->Selector.ChooseElement(klass);
        Host->Selector.SetNotSpecified(true);
        Host->Selector.GetOKButton()->click();
    });
    EXPECT_TRUE(RunSelector("Pick one"));
    EXPECT_FALSE(okBefore);
    EXPECT_EQ(ChosenElement(), nullptr);
}

// While the window is hidden nobody would see a picker: each is refused at once, saying so
// with its title, and no dialog comes up.
TEST_F(ElementPickersAutoTest, APickerWhileTheWindowIsHiddenIsRefused)
{
    Host->Shown = false;
    bool shown = false;
    // Fires only inside an event loop, which Execute would run if a dialog came up. It then notes
    // the fact and rejects the dialog, so the test fails rather than hangs.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QDialog* dialog : { static_cast<QDialog*>(&Host->Selector), static_cast<QDialog*>(&Host->List) })
            if (dialog->isVisible()) {
                shown = true;
                dialog->reject();
            }
    });
    watch.start(10);
    const std::string unseen = "\r\n창을 보이게 하면(Visible) 사용자가 답할 수 있습니다.";
    const std::string refused
        = "창이 보이지 않아 다음 질문에 답할 사용자가 없으므로 요청을 거절했습니다.\r\n";
    const struct {
        bool list;
        std::string title;
        std::string told;
    } rows[] = {
        { false, "Pick one", "Pick one" },
        { false, "", "모델 요소를 선택하십시오." },
        { true, "Pick some", "Pick some" },
        { true, "", "모델 요소를 선택하십시오." },
    };
    for (const auto& row : rows) {
        // Starts true, so VARIANT_FALSE below proves that the refused call wrote its result.
        VARIANT_BOOL result = VARIANT_TRUE;
        const HRESULT hr = row.list ? List->Execute(WideString(row.title).Get(), &result)
                                    : Selector->Execute(WideString(row.title).Get(), &result);
        EXPECT_EQ(hr, E_UNEXPECTED) << row.title;
        EXPECT_EQ(ErrorText(), refused + row.told + unseen) << row.title;
        EXPECT_EQ(result, VARIANT_FALSE) << row.title;
    }
    EXPECT_FALSE(shown);
}

// Fills the candidate list once and then runs the dialog on it several times. Calls that fail or
// find nothing must leave the list as it was, which the three expected texts check together.
TEST_F(ElementPickersAutoTest, TheListKeepsItsCandidatesAndAnswersTheChosenOne)
{
    PModel* sales = Create("Package", "Sales");
    PModel* order = Create("Class", "Order", sales);
    PModel* actor = Create("Actor", "Clerk", sales);
    PModel* quantity = Create("Attribute", "quantity", order);
    const ComPtr<IModel> wrapped = Wrap<IModel>(order);
    ASSERT_EQ(List->ClearListElements(), S_OK);
    ASSERT_EQ(List->AddListElement(wrapped.Get()), S_OK);
    // The same element again is kept as a second entry, not merged.
    ASSERT_EQ(List->AddListElement(wrapped.Get()), S_OK);
    ASSERT_EQ(List->AddListElementsByClass(WideString("UMLActor").Get(), VARIANT_FALSE), S_OK);
    // An unknown class name is no error: it answers S_OK and adds nothing.
    ASSERT_EQ(List->AddListElementsByClass(WideString("NoSuchClass").Get(), VARIANT_TRUE), S_OK);
    EXPECT_EQ(List->AddListElement(nullptr), E_UNEXPECTED);
    EXPECT_EQ(List->AddListElementsByCollection(nullptr, WideString("Attributes").Get(), VARIANT_FALSE),
        E_UNEXPECTED);
    // Ancestors only for generalizable elements.
    const ComPtr<IModel> attribute = Wrap<IModel>(quantity);
    EXPECT_EQ(
        List->AddListElementsByCollection(attribute.Get(), WideString("Constraints").Get(), VARIANT_TRUE),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "Invalid class typecast");
    const std::vector<std::string> expected = { "Sales::Order", "Sales::Order", "Sales::Clerk" };
    EXPECT_EQ(Host->List.GetCandidateTexts(), expected);

    // Row 2 is the actor and row 0 the class. Row 1 is left out, since it holds the same class as
    // row 0.
    for (const int row : { 2, 0 }) {
        int shown = 0;
        WhenShown([&] {
            shown = Host->List.GetListView()->count();
            Host->List.GetListView()->setCurrentRow(row);
            Host->List.GetOKButton()->click();
        });
        EXPECT_TRUE(RunList("Pick"));
        EXPECT_EQ(shown, 3);
        ComPtr<IModel> chosen;
        ASSERT_EQ(List->GetSelectedModel(chosen.Receive()), S_OK);
        EXPECT_EQ(ObjectOf(chosen.Get()), row == 2 ? actor : order);
    }

    WhenShown([&] {
        // A row is current as well, yet "not specified" wins and the chosen model is null.
        Host->List.GetListView()->setCurrentRow(0);
        Host->List.SetNotSpecified(true);
        Host->List.GetOKButton()->click();
    });
    EXPECT_TRUE(RunList(""));
    ComPtr<IModel> none;
    ASSERT_EQ(List->GetSelectedModel(none.Receive()), S_OK);
    EXPECT_EQ(none.Get(), nullptr);

    WhenShown([&] { Host->List.reject(); });
    EXPECT_FALSE(RunList("Pick"));
}

} // namespace
