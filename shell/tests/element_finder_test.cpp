/*
 * Checks a search of model elements by name, first through the search function and then through
 * the dialog that runs it. A fixture builds a small project whose names overlap on purpose, so
 * that text, type and case each decide which elements are found. The table test compares hits as
 * ordered lists, so the order of the search is checked along with its contents. The dialog test
 * uses the same project and follows the callbacks, the found count and the text history over
 * several runs of one form.
 */
#include "shell/dialogs/element_finder.h"
#include "shell/dialogs/find_form.h"

#include "framework/model/meta_class.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Project
//   Model "Shop"
//     Package "Orders": Class "OrderLine", Class "order", Interface "Ordering", Object "orderOne"
//     Subsystem "Billing": Class "Invoice", Exception "OrderFailed", Signal "OrderSent"
//   Package "주문": Class "주문항목"
class ElementFinderTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before any element is made through it.
        UMLModelTest::SetUp();
        auto* project = New<PUMLProject>("UMLProject");
        auto* shop = Owned<PUMLModel>(project, "UMLModel", "Shop");
        auto* orders = Owned<PUMLPackage>(shop, "UMLPackage", "Orders");
        Owned<PUMLClass>(orders, "UMLClass", "OrderLine");
        Owned<PUMLClass>(orders, "UMLClass", "order");
        Owned<PUMLInterface>(orders, "UMLInterface", "Ordering");
        Owned<PUMLObject>(orders, "UMLObject", "orderOne");
        auto* billing = Owned<PUMLSubsystem>(shop, "UMLSubsystem", "Billing");
        Owned<PUMLClass>(billing, "UMLClass", "Invoice");
        Owned<PUMLException>(billing, "UMLException", "OrderFailed");
        Owned<PUMLSignal>(billing, "UMLSignal", "OrderSent");
        auto* korean = Owned<PUMLPackage>(project, "UMLPackage", "주문");
        Owned<PUMLClass>(korean, "UMLClass", "주문항목");
    }

    // Makes an element of the given meta class, names it, then adds it to the owner's owned
    // elements. The returned pointer lets the caller nest further elements under it, as Shop does
    // for Orders.
    template <class T> T* Owned(PUMLNamespace* owner, const std::string& kind, const std::string& name)
    {
        auto* element = New<T>(kind);
        element->SetName(name);
        owner->AddOwnedElement(element);
        return element;
    }

    // "(meta class) name" of each hit, in the order found.
    std::vector<std::string> Find(const std::string& text, const std::string& type, bool caseSensitive)
    {
        std::vector<std::string> hits;
        // The callback runs once per hit, so the returned count must equal the number of entries
        // gathered here.
        const int count = FindElementsByName(MetaModel(), text, type, caseSensitive, [&](PModel& model) {
            hits.push_back("(" + model.GetMetaClass()->GetName() + ") " + model.GetName());
        });
        EXPECT_EQ(count, static_cast<int>(hits.size()));
        return hits;
    }
};

// Hits must match in order too: Ordering comes before Orders although it is created later. With
// case kept, "Order" misses the class "order" and the object "orderOne". Ignoring case, "s" is
// also in "Shop", but that is a UMLModel, so only the package Orders is a hit.
TEST_F(ElementFinderTest, FindsNamesHoldingTheTextInNestedPackages)
{
    struct Case {
        const char* text;
        const char* type;
        bool caseSensitive;
        std::vector<std::string> hits;
    } cases[] = {
        // Every model element, in the meta classes' order.
        { "Order", "모든 요소에서", true,
            { "(UMLInterface) Ordering", "(UMLPackage) Orders", "(UMLClass) OrderLine",
                "(UMLSignal) OrderSent", "(UMLException) OrderFailed" } },
        { "ORDER", "Class", false, { "(UMLClass) OrderLine", "(UMLClass) order" } },
        { "ORDER", "Class", true, {} },
        { "order", "Class", true, { "(UMLClass) order" } },
        // Exactly the meta class: no models or subsystems for packages, no exceptions for signals.
        { "", "Package", false, {} },
        { "s", "Package", false, { "(UMLPackage) Orders" } },
        { "Order", "Signal", true, { "(UMLSignal) OrderSent" } },
        { "i", "Subsystem", false, { "(UMLSubsystem) Billing" } },
        // An abstract meta class covers its subclasses' elements.
        { "one", "Instance", false, { "(UMLObject) orderOne" } },
        // Letters outside A to Z are compared as they are.
        { "주문", "Class", false, { "(UMLClass) 주문항목" } },
        { "항목", "", true, { "(UMLClass) 주문항목" } },
        { "nothing", "NoSuchType", false, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.text, c.type, c.caseSensitive), c.hits) << c.text << " / " << c.type;
    }
}

// "DERL" lies across the capital in "OrderLine" (d, e, r, L), so it matches only when case is
// ignored. An empty text is held by no name, which is why the empty search above finds nothing.
TEST(ElementFinder, NamesHoldTheTextWithTheFoldingAsked)
{
    EXPECT_TRUE(NameHoldsText("OrderLine", "derl", false));
    EXPECT_TRUE(NameHoldsText("OrderLine", "DERL", false));
    EXPECT_FALSE(NameHoldsText("OrderLine", "DERL", true));
    EXPECT_FALSE(NameHoldsText("OrderLine", "", false));
    EXPECT_FALSE(NameHoldsText("", "a", false));
    EXPECT_TRUE(NameHoldsText("ÄÖ", "ÄÖ", false));
}

// Answers the next modal dialog with the text, type and case typed in, then OK or Cancel.
void AnswerFindForm(TFindForm& form, const QString& text, int type, bool caseSensitive, bool ok)
{
    // Must be called before Execute, which blocks: the zero timer fires once the dialog's event
    // loop runs. The text is captured by value because the caller's string may be gone by then.
    QTimer::singleShot(0, &form, [&form, text, type, caseSensitive, ok] {
        form.GetFindComboBox()->setEditText(text);
        form.GetElementTypeComboBox()->setCurrentIndex(type);
        form.GetCaseSensitiveCheckBox()->setChecked(caseSensitive);
        ok ? form.accept() : form.reject();
    });
}

TEST_F(ElementFinderTest, TheFormSearchesOnOKAndKeepsEveryTextItSearched)
{
    TFindForm form;
    EXPECT_EQ(form.GetElementTypeComboBox()->count(), 14);
    EXPECT_EQ(form.GetElementTypeComboBox()->currentText(), QStringLiteral("모든 요소에서"));
    std::vector<std::string> events;
    form.OnFindStarted = [&](TFindForm&) { events.push_back("started"); };
    form.OnElementFound = [&](TFindForm&, PModel& model) { events.push_back(model.GetName()); };
    form.OnFindFinished
        = [&](TFindForm& sender) { events.push_back("finished " + std::to_string(sender.GetFoundCount())); };

    // Entry 4 limits the search to classes: Orders, Ordering and orderOne also hold "order" but
    // are not reported.
    AnswerFindForm(form, QStringLiteral("order"), 4, false, true);
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(events, (std::vector<std::string> { "started", "OrderLine", "order", "finished 2" }));

    events.clear();
    AnswerFindForm(form, QStringLiteral("zzz"), 0, false, false);
    EXPECT_FALSE(form.Execute());
    EXPECT_TRUE(events.empty());
    // The cancelled run leaves a count of 0, not the 2 of the search before it.
    EXPECT_EQ(form.GetFoundCount(), 0);

    AnswerFindForm(form, QStringLiteral("order"), 4, true, true);
    EXPECT_TRUE(form.Execute());
    // OK makes Execute return true even when nothing is found.
    AnswerFindForm(form, QStringLiteral("zzz"), 0, false, true);
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.GetFoundCount(), 0);
    // The newest text comes first. Had the cancelled "zzz" been kept, it would stand between the
    // two "order" entries.
    QStringList history;
    for (int i = 0; i < form.GetFindComboBox()->count(); ++i) {
        history << form.GetFindComboBox()->itemText(i);
    }
    // Repeats stay; a cancelled text is not kept.
    EXPECT_EQ(history, (QStringList { "zzz", "order", "order" }));
}

} // namespace
