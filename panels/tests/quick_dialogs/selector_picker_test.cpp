/*
 * Checks how a picker prepares and runs its two selection dialogs, without opening a window. Each
 * fake dialog writes calls to its Log as text, returns Answer from Execute and hands out Chosen as
 * the selection. A test sets those fields, runs a pick and compares the whole Log, so order,
 * arguments and surplus entries all count. Overrides with empty bodies leave no entry, so calls to
 * them go unnoticed.
 */
#include "panels/quick_dialogs/selector_picker.h"

#include "panels/selectors/element_pickers.h"
#include "platform/device/rect.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/testing/uml_model_fixture.h"

namespace {

using Calls = std::vector<std::string>;

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    // The separator goes in only once text has content, so { "A", "B" } gives "A B" with no
    // leading space.
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

class TFakeSelector : public PElementSelector {
public:
    void Filter(const std::vector<std::string>& kinds) override { Log.push_back("Filter " + Joined(kinds)); }
    void ClearSelectableModels() override { Log.push_back("Clear"); }
    void AddSelectableModels(const std::vector<std::string>& kinds) override
    {
        Log.push_back("Selectable " + Joined(kinds));
    }
    void RemoveSelectableModel(const std::string&) override { }
    bool GetAllowNull() const override { return true; }
    void SetAllowNull(bool allow) override { Log.push_back(allow ? "AllowNull" : "NoNull"); }
    void SetCurrentElement(PModel*) override { }
    bool Execute(const std::string& title, bool dataTypes) override
    {
        // The suffix appears only when dataTypes is true, so an expected entry without it also
        // proves that false was passed.
        Log.push_back("Execute " + title + (dataTypes ? " with data types" : ""));
        return Answer;
    }
    PModel* GetSelectedModel() const override { return Chosen; }
    std::string GetSelectedText() const override { return {}; }

    Calls Log;
    bool Answer = true;
    PModel* Chosen = nullptr;
};

class TFakeList : public PElementListSelector {
public:
    void ClearListElements() override { Log.push_back("Clear"); }
    void AddListElement(PModel*) override { }
    void AddListElementsByCollection(
        PElement* element, const std::string& collection, bool inherited) override
    {
        Log.push_back("Collection " + static_cast<PModel*>(element)->GetName() + " " + collection
            + (inherited ? " inherited" : ""));
    }
    void AddListElementsByClass(const std::string&, bool) override { }
    bool GetAllowNull() const override { return true; }
    void SetAllowNull(bool allow) override { Log.push_back(allow ? "AllowNull" : "NoNull"); }
    void SetCurrentElement(PModel*) override { }
    bool Execute(const std::string& title) override
    {
        Log.push_back("Execute " + title);
        return Answer;
    }
    PModel* GetSelectedModel() const override { return Chosen; }

    Calls Log;
    bool Answer = true;
    PModel* Chosen = nullptr;
};

class SelectorPickerTest : public UMLModelTest {
protected:
    TFakeSelector Selector;
    TFakeList List;
    // Must stay below the fakes: members are built in declaration order, so both exist before the
    // picker receives them.
    TSelectorPicker Picker { Selector, List };
};

TEST_F(SelectorPickerTest, ACallsOperationComesFromTheReceiversOperationsInheritedOnesIncluded)
{
    auto* shop = New<PUMLClass>("UMLClass");
    shop->SetName("Shop");
    auto* pay = New<PUMLOperation>("UMLOperation");
    List.Chosen = pay;
    PModel* chosen = nullptr;
    EXPECT_TRUE(Picker.PickOperation(*shop, { 10, 20 }, chosen));
    EXPECT_EQ(chosen, pay);
    EXPECT_EQ(List.Log,
        (Calls { "Clear", "Collection Shop Operations inherited", "AllowNull",
            "Execute Operation 요소를 선택하십시오." }));
    // Chosen still points to pay, so a picker that took the selection despite the cancel would
    // fail the null check below.
    List.Answer = false;
    chosen = nullptr;
    EXPECT_FALSE(Picker.PickOperation(*shop, { 10, 20 }, chosen)) << "Cancel";
    EXPECT_EQ(chosen, nullptr);
}

TEST_F(SelectorPickerTest, SignalsAndClassifiersComeFromTheTreeWithoutDataTypes)
{
    // Both picks filter the tree by these kinds, in this order. They differ in what may be chosen:
    // UMLSignal alone, or the whole list.
    const std::string kinds
        = "UMLModel UMLSubsystem UMLPackage UMLClass UMLInterface UMLEnumeration UMLSignal "
          "UMLException UMLComponent UMLNode UMLUseCase UMLActor";
    PModel* chosen = nullptr;
    // Selector.Chosen is null here, so an accepted dialog with nothing selected must still count
    // as a successful pick.
    EXPECT_TRUE(Picker.PickSignal({ 0, 0 }, chosen));
    EXPECT_EQ(Selector.Log,
        (Calls { "Filter " + kinds, "Clear", "Selectable UMLSignal", "AllowNull",
            "Execute Signal 요소를 선택하십시오." }));
    // The log accumulates across picks; without this the first pick's entries would precede the
    // expected ones.
    Selector.Log.clear();
    EXPECT_TRUE(Picker.PickInstantiation({ 0, 0 }, chosen));
    EXPECT_EQ(Selector.Log,
        (Calls { "Filter " + kinds, "Clear", "Selectable " + kinds, "AllowNull",
            "Execute Classifier 요소를 선택하십시오." }));
}

} // namespace
