/*
 * Tests the property grid for UML elements in three layers. The row tests let SpecifyUMLProperties
 * fill a specifier and compare its keys and categories, and the text tests convert between stored
 * literals such as vkPublic and shown texts such as PUBLIC. The fixture's tests then drive
 * PUMLPropertyAdaptor, whose handlers here only append a line to FEvents and change no model, so
 * an expected event is a request and not a stored value. Button clicks end in FakeSelector or
 * FakeList, which record what they were asked and give preset answers.
 */
#include "framework/core/ordered_set.h"
#include "panels/inspector/property_inspection.h"
#include "panels/inspector/uml_property_adaptor.h"
#include "panels/inspector/uml_property_rows.h"
#include "panels/inspector/uml_property_texts.h"
#include "panels/selectors/element_pickers.h"
#include "umlmodel/testing/uml_model_fixture.h"

namespace {

// The rows of one kind as "Category/Key" in order.
std::vector<std::string> RowsOf(const std::string& metaClass)
{
    PPropertySpecifier specifier;
    SpecifyUMLProperties(metaClass, specifier);
    std::vector<std::string> rows;
    for (int i = 0; i < specifier.GetCount(); ++i)
        rows.push_back(specifier.GetAt(i).Category + "/" + specifier.GetAt(i).Key);
    return rows;
}

// The categories of one kind in order of first occurrence.
std::vector<std::string> CategoriesOf(const std::string& metaClass)
{
    // A vector searched from the front keeps the order of first occurrence, which a sorted set
    // would lose. Categories may return after others, as in UMLClass, so comparing with the
    // previous row alone would list General more than once.
    std::vector<std::string> categories;
    PPropertySpecifier specifier;
    SpecifyUMLProperties(metaClass, specifier);
    for (int i = 0; i < specifier.GetCount(); ++i)
        if (std::find(categories.begin(), categories.end(), specifier.GetAt(i).Category) == categories.end())
            categories.push_back(specifier.GetAt(i).Category);
    return categories;
}

TEST(UMLPropertyRows, AClassHasGeneralThenDetailRows)
{
    // The rows are not grouped by category: Detail/IsSpecification stands between
    // General/Visibility and General/IsAbstract. The comparison covers the order as well as the
    // content.
    EXPECT_EQ(RowsOf("UMLClass"),
        (std::vector<std::string> { "General/Name", "General/Stereotype", "General/Visibility",
            "Detail/IsSpecification", "General/IsAbstract", "Detail/IsRoot", "Detail/IsLeaf",
            "General/Attributes", "General/Operations", "Detail/TemplateParameters", "Detail/IsActive" }));
    EXPECT_EQ(CategoriesOf("UMLClass"), (std::vector<std::string> { "General", "Detail" }));
}

TEST(UMLPropertyRows, AnAssociationEndHasFourCategories)
{
    // The last two names differ from the first two by a trailing space alone. As strings they are
    // distinct, which gives four categories; trimming them would leave two.
    EXPECT_EQ(CategoriesOf("UMLAssociationEnd"),
        (std::vector<std::string> { "General", "Detail", "General ", "Detail " }));
}

TEST(UMLPropertyRows, KindsOutsideTheTableAndProjectsWithoutName)
{
    EXPECT_TRUE(RowsOf("UMLAssociationClass").empty()); // no rows inherited from UMLClass
    EXPECT_TRUE(RowsOf("UMLComment").empty());
    EXPECT_TRUE(RowsOf("umlclass").empty()); // names are exact
    EXPECT_EQ(RowsOf("UMLProject"),
        (std::vector<std::string> {
            "General/Title", "General/Author", "General/Company", "General/Copyright" }));
}

TEST(UMLPropertyRows, ShapesGiveKindsFlagsItemsAndIcons)
{
    PPropertySpecifier specifier;
    SpecifyUMLProperties("UMLMessage", specifier);
    const PProperty* kind = nullptr;
    // The row is searched by key, so its place among the message's rows does not matter. The
    // pointer leads into the specifier, which must stay alive and unchanged while it is used.
    for (int i = 0; i < specifier.GetCount(); ++i)
        if (specifier.GetAt(i).Key == "ActionKind")
            kind = &specifier.GetAt(i);
    // An assertion and not an expectation, because the lines after it dereference the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Kind, pkImage);
    // Items and image indexes run in step, with five entries each: RETURN is at position 2 and has
    // image index 2. A new item needs an index at the same position.
    EXPECT_EQ(kind->Items, (std::vector<std::string> { "CALL", "SEND", "RETURN", "CREATE", "DESTROY" }));
    EXPECT_EQ(kind->ImageIndexes, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(kind->Images, TPropertyImages::ActionKind);
    EXPECT_FALSE(kind->Editable);
    // Rows 0 and 1 are taken by position as name and stereotype, so a row inserted before them
    // would make these checks look at another property.
    const PProperty& name = specifier.GetAt(0);
    EXPECT_TRUE(name.SingleSelectionOnly);
    EXPECT_EQ(name.ImageIndex, 0);
    const PProperty& stereotype = specifier.GetAt(1);
    EXPECT_EQ(stereotype.Kind, pkTextButton);
    EXPECT_TRUE(stereotype.Editable);
    // A stereotype may be edited for several elements if they are of one kind, a name for a single
    // element. The tests of shared rows further down show the effect on a selection.
    EXPECT_TRUE(stereotype.SameKindOnly);
    EXPECT_FALSE(stereotype.SingleSelectionOnly);
}

TEST(UMLPropertyTexts, LiteralsAndDisplayTextsMapBothWaysWithAFallback)
{
    EXPECT_EQ(LiteralToDisplayText("Visibility", "vkPrivate"), "PRIVATE");
    // A literal outside the table does not fail or give an empty text; it shows as PUBLIC.
    EXPECT_EQ(LiteralToDisplayText("Visibility", "vkNowhere"), "PUBLIC");
    EXPECT_EQ(DisplayTextToLiteral("Visibility", "PUBLIC"), "vkPublic");
    // The key may carry the prefix of an association's end: End2.Aggregation still finds the
    // aggregation literals.
    EXPECT_EQ(DisplayTextToLiteral("End2.Aggregation", "COMPOSITE"), "akComposite");
    // The fallback works in this direction too: no text matches, and the owner scope becomes
    // skInstance.
    EXPECT_EQ(DisplayTextToLiteral("OwnerScope", "classifier"), "skInstance"); // exact case
    EXPECT_EQ(LiteralToDisplayText("PseudostateKind", "pkShallowHistory"), "SHALLOWHISTORY");
    EXPECT_EQ(DisplayTextToLiteral("MessageSignature", "NAMEANDTYPE"), "mskNameAndType");
    EXPECT_EQ(ActionKindText("UMLSendAction"), "SEND");
    // Action kinds have no such fallback; a class outside their list gives an empty text.
    EXPECT_EQ(ActionKindText("UMLUninterpretedAction"), "");
}

// Pickers that answer from the test and record what they were asked.
class FakeList : public PElementListSelector {
public:
    // Each call leaves one entry in Calls, so a test can check the order as well as the arguments.
    void ClearListElements() override { Calls.push_back("clear"); }
    void AddListElement(PModel*) override { Calls.push_back("add"); }
    void AddListElementsByCollection(PElement*, const std::string& name, bool inherited) override
    {
        Calls.push_back("collection " + name + (inherited ? " inherited" : ""));
    }
    void AddListElementsByClass(const std::string& name, bool children) override
    {
        Calls.push_back("class " + name + (children ? " children" : ""));
    }
    bool GetAllowNull() const override { return true; }
    void SetAllowNull(bool allow) override { Calls.push_back(allow ? "null" : "no null"); }
    // Notes only that a current element was set, not which one.
    void SetCurrentElement(PModel*) override { Calls.push_back("current"); }
    bool Execute(const std::string& title) override
    {
        Calls.push_back("run " + title);
        return Answer;
    }
    PModel* GetSelectedModel() const override { return Selected; }

    std::vector<std::string> Calls;
    // With these defaults the fake acts like a user who confirms with nothing chosen, which the
    // adaptor reports as a cleared reference. A test sets Answer to false to cancel.
    bool Answer = true;
    PModel* Selected = nullptr;
};

// Stands in for the element picker. It keeps the last filter, the selectable kinds added since the
// last clear and the titles of all runs, and it confirms every run with whatever Selected and Text
// hold.
class FakeSelector : public PElementSelector {
public:
    void Filter(const std::vector<std::string>& kinds) override { Filtered = kinds; }
    void ClearSelectableModels() override { Selectable.clear(); }
    void AddSelectableModels(const std::vector<std::string>& kinds) override
    {
        // Appends, as the real call may come several times; kinds left over from before a missing
        // clear would show up as extra entries.
        Selectable.insert(Selectable.end(), kinds.begin(), kinds.end());
    }
    // Removals are ignored, so Selectable tells what was added and not what would be left.
    void RemoveSelectableModel(const std::string&) override { }
    bool GetAllowNull() const override { return true; }
    void SetAllowNull(bool) override { }
    void SetCurrentElement(PModel* element) override { Current = element; }
    bool Execute(const std::string& title, bool showDataTypes) override
    {
        // The flag for data types becomes a suffix, which lets one string comparison check both
        // arguments.
        Titles.push_back(title + (showDataTypes ? " +types" : ""));
        return true;
    }
    PModel* GetSelectedModel() const override { return Selected; }
    std::string GetSelectedText() const override { return Text; }

    std::vector<std::string> Filtered;
    std::vector<std::string> Selectable;
    std::vector<std::string> Titles;
    PModel* Current = nullptr;
    PModel* Selected = nullptr;
    std::string Text;
};

// Connects an adaptor to the fakes and turns each of its events into one line of FEvents. The
// lines pile up over a whole test, so a final comparison also proves that no call in between
// raised an event of its own.
class UMLPropertyAdaptorTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        // The third picker stays null; the button tests below use the other two.
        FAdaptor.SetPickers(&FSelector, &FList, nullptr);
        FAdaptor.OnNameChange = [this](PUMLPropertyAdaptor&, PElement*, const std::string& name) {
            FEvents.push_back("name " + name);
        };
        FAdaptor.OnAttributeChange
            = [this](PUMLPropertyAdaptor&, PElement* e, const std::string& name, const std::string& value) {
                  // The element's class is part of the line because the event may concern another
                  // element than the selected one, such as the end of an association.
                  FEvents.push_back("attribute " + e->GetClassName() + " " + name + "=" + value);
              };
        FAdaptor.OnElementsAttributeChange = [this](PUMLPropertyAdaptor&, const POrderedSet& s,
                                                 const std::string& name, const std::string& value) {
            // The number of elements is recorded, which tells one event for two elements
            // ("elements 2") from two events for one each.
            FEvents.push_back("elements " + std::to_string(s.GetCount()) + " " + name + "=" + value);
        };
        FAdaptor.OnStereotypeChange
            = [this](PUMLPropertyAdaptor&, const POrderedSet&, const std::string& profile,
                  const std::string& name) { FEvents.push_back("stereotype (" + profile + ")" + name); };
        FAdaptor.OnTypeChange = [this](PUMLPropertyAdaptor&, PElement*, const std::string& key,
                                    const std::string& text, PUMLClassifier* classifier) {
            // The suffix appears only if the event brings a classifier along with the text, which
            // separates a picked type from a typed one.
            FEvents.push_back(key + " " + text + (classifier ? " +classifier" : ""));
        };
        FAdaptor.OnReferenceChange
            = [this](PUMLPropertyAdaptor&, PElement*, const std::string& name, PElement* target) {
                  FEvents.push_back("reference " + name + (target ? " set" : " cleared"));
              };
        FAdaptor.OnCollectionEdit = [this](PUMLPropertyAdaptor&, PElement*, const std::string& name) {
            FEvents.push_back("collection " + name);
        };
    }
    // The rows shared by the elements, as keys.
    std::vector<std::string> SharedKeys(std::initializer_list<PElement*> elements)
    {
        // The adaptor and all elements are in place before CollectProperties runs, and the rows
        // are read only after it, since they depend on the whole selection.
        PPropertyInspection inspection;
        inspection.SetAdaptor(&FAdaptor);
        for (PElement* e : elements)
            inspection.AddElement(e);
        inspection.CollectProperties();
        std::vector<std::string> keys;
        for (int i = 0; i < inspection.GetPropertyCount(); ++i)
            keys.push_back(inspection.GetProperty(i).Key);
        return keys;
    }
    static POrderedSet Set(std::initializer_list<PElement*> elements)
    {
        POrderedSet set;
        for (PElement* e : elements)
            set.Add(e);
        return set;
    }

    PUMLPropertyAdaptor FAdaptor;
    FakeSelector FSelector;
    FakeList FList;
    std::vector<std::string> FEvents;
};

TEST_F(UMLPropertyAdaptorTest, AnAttributeAndAnOperationShareThreeRows)
{
    // Name and Stereotype are absent: one is for a single element, the other for elements of one
    // kind. What is left keeps the order of the rows.
    EXPECT_EQ(SharedKeys({ NewElement("UMLAttribute"), NewElement("UMLOperation") }),
        (std::vector<std::string> { "Visibility", "IsSpecification", "OwnerScope" }));
}

TEST_F(UMLPropertyAdaptorTest, TwoAssociationsShareStereotypeVisibilityAndSpecification)
{
    // Both elements are of one kind, so Stereotype joins the shared rows here; Name still does
    // not, as two elements are selected.
    EXPECT_EQ(SharedKeys({ NewElement("UMLAssociation"), NewElement("UMLAssociation") }),
        (std::vector<std::string> { "Stereotype", "Visibility", "IsSpecification" }));
}

TEST_F(UMLPropertyAdaptorTest, AnUnknownVisibilityShowsPublicAndPublicStoresItsLiteral)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->MOF_SetAttribute("Visibility", "vkPrivate");
    EXPECT_EQ(FAdaptor.GetPropertyValue(attribute, "Visibility"), "PRIVATE");
    // The adaptor translates the shown text back to its literal. Visibility is reported through
    // the event for a set even with one element in it, hence "elements 1".
    FAdaptor.SetPropertyValue(Set({ attribute }), "Visibility", "PUBLIC");
    EXPECT_EQ(FEvents, (std::vector<std::string> { "elements 1 Visibility=vkPublic" }));
}

TEST_F(UMLPropertyAdaptorTest, TwoAttributesChangeTogetherButNotTheirName)
{
    PElement* a = NewElement("UMLAttribute");
    PElement* b = NewElement("UMLAttribute");
    FAdaptor.SetPropertyValue(Set({ a, b }), "Visibility", "PRIVATE");
    // A name for two elements is dropped without an event, which is why three calls leave two
    // lines.
    FAdaptor.SetPropertyValue(Set({ a, b }), "Name", "x");
    FAdaptor.SetPropertyValue(Set({ a, b }), "Multiplicity", "7..9"); // not validated here
    EXPECT_EQ(FEvents,
        (std::vector<std::string> { "elements 2 Visibility=vkPrivate", "elements 2 Multiplicity=7..9" }));
}

TEST_F(UMLPropertyAdaptorTest, DiagramSettingsOfSeveralDiagramsChangeOnlyDefaultDiagram)
{
    PElement* s1 = NewElement("UMLSequenceDiagram");
    PElement* s2 = NewElement("UMLSequenceDiagram");
    // Settings of a sequence diagram are ignored while two diagrams are selected, whatever the
    // value.
    for (const char* key : { "ShowSequenceNumber", "ShowActivation" })
        FAdaptor.SetPropertyValue(Set({ s1, s2 }), key, "False");
    FAdaptor.SetPropertyValue(Set({ s1, s2 }), "MessageSignature", "NAMEONLY");
    // Checked before the next calls add their lines to the same list.
    EXPECT_TRUE(FEvents.empty());
    // The same setting is accepted for a single diagram, and through the event for one element,
    // unlike Visibility above.
    FAdaptor.SetPropertyValue(Set({ s1 }), "MessageSignature", "NAMEONLY");
    FAdaptor.SetPropertyValue(
        Set({ NewElement("UMLClassDiagram"), NewElement("UMLClassDiagram") }), "DefaultDiagram", "True");
    EXPECT_EQ(FEvents,
        (std::vector<std::string> {
            "attribute UMLSequenceDiagram MessageSignature=mskNameOnly", "elements 2 DefaultDiagram=True" }));
}

TEST_F(UMLPropertyAdaptorTest, TypedStereotypesAndTypesCarryNoProfileOrClassifier)
{
    PElement* cls = NewElement("UMLClass");
    FAdaptor.SetPropertyValue(Set({ cls }), "Stereotype", "nowhere");
    // An empty text is passed on as a change and not swallowed; it arrives with an empty profile
    // and an empty name.
    FAdaptor.SetPropertyValue(Set({ cls }), "Stereotype", "");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    // A class called Order does exist in the model, yet typing its name reports only the text.
    // Compare the type button's test, where the classifier comes along.
    New<PUMLClass>("UMLClass")->SetName("Order");
    FAdaptor.SetPropertyValue(Set({ attribute }), "Type", "Order");
    EXPECT_EQ(FEvents, (std::vector<std::string> { "stereotype ()nowhere", "stereotype ()", "Type Order" }));
}

TEST_F(UMLPropertyAdaptorTest, TheActionKindIsTheKindOfTheMessagesAction)
{
    auto* message = New<PUMLMessage>("UMLMessage");
    // A message without an action has no kind to show, and the value is empty rather than a
    // default such as CALL.
    EXPECT_EQ(FAdaptor.GetPropertyValue(message, "ActionKind"), "");
    message->SetAction(New<PUMLSendAction>("UMLSendAction"));
    EXPECT_EQ(FAdaptor.GetPropertyValue(message, "ActionKind"), "SEND");
}

TEST_F(UMLPropertyAdaptorTest, CollectionsCountTheirItemsAndEndsReadThroughTheEnd)
{
    auto* cls = New<PUMLClass>("UMLClass");
    cls->AddAttribute(New<PUMLAttribute>("UMLAttribute"));
    cls->AddAttribute(New<PUMLAttribute>("UMLAttribute"));
    // A collection shows its number of items in place of a value, and [0] when it is empty, as
    // with the qualifiers below.
    EXPECT_EQ(FAdaptor.GetPropertyValue(cls, "Attributes"), "(Collection)[2]");
    EXPECT_EQ(FAdaptor.GetPropertyValue(cls, "Title"), ""); // a key the class lacks
    auto* association = New<PUMLAssociation>("UMLAssociation");
    auto* end1 = New<PUMLAssociationEnd>("UMLAssociationEnd");
    auto* end2 = New<PUMLAssociationEnd>("UMLAssociationEnd");
    // The order of these calls decides which end is End1 and which is End2.
    association->AddConnection(end1);
    association->AddConnection(end2);
    end2->SetName("items");
    // The participant is shown by its name, read at the time of the question: the class gets its
    // name only after it was attached.
    end2->SetParticipant(cls);
    cls->SetName("Order");
    end2->MOF_SetAttribute("Aggregation", "akComposite");
    EXPECT_EQ(FAdaptor.GetPropertyValue(association, "End2.Name"), "items");
    EXPECT_EQ(FAdaptor.GetPropertyValue(association, "End2.Participant"), "Order");
    EXPECT_EQ(FAdaptor.GetPropertyValue(association, "End2.Aggregation"), "COMPOSITE");
    EXPECT_EQ(FAdaptor.GetPropertyValue(association, "End1.Qualifiers"), "(Collection)[0]");
    // The change goes to the end itself: the prefix End1 is resolved to the element, and the event
    // carries UMLAssociationEnd and the bare name Ordering.
    FAdaptor.SetPropertyValue(Set({ association }), "End1.Ordering", "ORDERED");
    EXPECT_EQ(FEvents, (std::vector<std::string> { "attribute UMLAssociationEnd Ordering=okOrdered" }));
}

TEST_F(UMLPropertyAdaptorTest, AReadOnlyGridOpensCollectionsButNoPickers)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    auto* cls = New<PUMLClass>("UMLClass");
    // Read-only stops the picker for Type before it is run, while the collection's event is still
    // raised, so its items can be looked at.
    FAdaptor.SetReadOnly(true);
    FAdaptor.PropertyButtonClick(Set({ attribute }), "Type");
    FAdaptor.PropertyButtonClick(Set({ cls }), "Operations");
    EXPECT_TRUE(FSelector.Titles.empty());
    EXPECT_EQ(FEvents, (std::vector<std::string> { "collection Operations" }));
}

TEST_F(UMLPropertyAdaptorTest, TheTypeButtonOffersTheTwelveKindsAndDataTypes)
{
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    auto* type = New<PUMLClass>("UMLClass");
    // The present type is set beforehand so that the test can see it offered as the picker's
    // current element.
    attribute->SetType_(type);
    FSelector.Selected = type;
    FSelector.Text = "Model::Order";
    FAdaptor.PropertyButtonClick(Set({ attribute }), "Type");
    EXPECT_EQ(FSelector.Filtered.size(), 12u);
    // The filter and the selectable kinds must be the same list; a kind in only one of them breaks
    // the comparison.
    EXPECT_EQ(FSelector.Selectable, FSelector.Filtered);
    EXPECT_EQ(FSelector.Current, type);
    EXPECT_EQ(FSelector.Titles, (std::vector<std::string> { "타입(Type)을 선택하십시오. +types" }));
    // The reported text is the one the picker returns, Model::Order, not the name of the class,
    // which was never set.
    EXPECT_EQ(FEvents, (std::vector<std::string> { "Type Model::Order +classifier" }));
}

TEST_F(UMLPropertyAdaptorTest, ACallActionWithoutReceiverListsNoOperations)
{
    auto* message = New<PUMLMessage>("UMLMessage");
    auto* action = New<PUMLCallAction>("UMLCallAction");
    message->SetAction(action);
    FAdaptor.PropertyButtonClick(Set({ action }), "Operation");
    // The list is still run without a receiver, but with no "collection" entry between clearing
    // and allowing null. The fake confirms with nothing selected, so the reference is cleared.
    EXPECT_EQ(
        FList.Calls, (std::vector<std::string> { "clear", "null", "run 연산(Operation)을 선택하십시오." }));
    EXPECT_EQ(FEvents, (std::vector<std::string> { "reference Operation cleared" }));
    // With a receiver role based on a class, its operations and its ancestors' are listed.
    auto* role = New<PUMLClassifierRole>("UMLClassifierRole");
    role->SetBase(New<PUMLClass>("UMLClass"));
    message->SetReceiver(role);
    // Emptied so that index 1 is again the entry right after "clear" in the second run.
    FList.Calls.clear();
    FAdaptor.PropertyButtonClick(Set({ action }), "Operation");
    EXPECT_EQ(FList.Calls[1], "collection Operations inherited");
}

TEST_F(UMLPropertyAdaptorTest, SignalAndSubmachineListsTakeSubclasses)
{
    PElement* send = NewElement("UMLSendAction");
    // A cancelled list must leave no event: the comparison at the end holds only the line of the
    // submachine.
    FList.Answer = false;
    FAdaptor.PropertyButtonClick(Set({ send }), "Signal");
    EXPECT_EQ(FList.Calls[1], "class UMLSignal children");
    PElement* state = NewElement("UMLSubmachineState");
    FList.Answer = true;
    FAdaptor.PropertyButtonClick(Set({ state }), "SubMachine");
    // The row's key is SubMachine, the reported reference Submachine. The two spellings are not
    // interchangeable where names are compared exactly.
    EXPECT_EQ(FEvents, (std::vector<std::string> { "reference Submachine cleared" }));
}

} // namespace
