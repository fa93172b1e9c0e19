/*
 * Checks the rules behind the editor dialogs: constraint texts, list buttons, icon fitting,
 * collection pages, relation rows, element selection and stereotype choice. The first tests pass
 * plain strings, numbers and pointers to free functions. The tests on EditorsModelTest build model
 * elements first and then ask the rules about them. The rules are called directly and no dialog is
 * driven, and texts are compared in full, so a changed caption or space fails here.
 */
#include "framework/core/ordered_set.h"
#include "panels/editors/collection_pages.h"
#include "panels/editors/constraint_rules.h"
#include "panels/editors/editor_texts.h"
#include "panels/editors/stereotype_choice.h"
#include "panels/selectors/element_selection.h"
#include "umlmodel/testing/uml_model_fixture.h"

namespace {

TEST(ConstraintRules, BodySummaries)
{
    EXPECT_EQ(ConstraintBodySummary(""), "");
    EXPECT_EQ(ConstraintBodySummary("self.size > 0"), "self.size > 0");
    // Only the first line is kept, between the multi-line mark and the dots, and the carriage
    // return before the line feed does not stay in the text.
    EXPECT_EQ(ConstraintBodySummary("first\r\nsecond\r\nthird"), "(여러줄) first...");
    // A line end with nothing after it does not count as a second line, so neither mark nor dots
    // are added.
    EXPECT_EQ(ConstraintBodySummary("one line\n"), "one line");
}

// The arguments are the old name and body, then the new name and body. Acceptance needs a new name
// that is not empty and a difference in name or body.
TEST(ConstraintRules, OKNeedsANameAndAChange)
{
    EXPECT_FALSE(CanAcceptConstraint("", "", "", "")); // nothing typed
    EXPECT_FALSE(CanAcceptConstraint("", "", "", "body")); // no name
    EXPECT_TRUE(CanAcceptConstraint("", "", "inv", ""));
    // Line ends are evened out before the bodies are compared, so an edit control that turns CRLF
    // into LF does not enable OK by itself.
    EXPECT_FALSE(CanAcceptConstraint("inv", "a\r\nb", "inv", "a\nb")); // line ends only
    EXPECT_TRUE(CanAcceptConstraint("inv", "a", "inv", "b")); // a changed body alone
}

// The arguments are whether the list can be edited, the selected index and the item count. The
// first state needs only an editable list, the second also a selection, and the last two are the
// moves up and down.
TEST(EditorTexts, ListButtons)
{
    EXPECT_EQ(ListButtonStatesOf(true, -1, 3), (TListButtonStates { true, false, false, false }));
    EXPECT_EQ(ListButtonStatesOf(true, 0, 1),
        (TListButtonStates { true, true, false, false })); // one item: no moves
    // Index 2 is the last of three, so the move up stays on and the move down goes off.
    EXPECT_EQ(ListButtonStatesOf(true, 2, 3), (TListButtonStates { true, true, true, false }));
    EXPECT_EQ(ListButtonStatesOf(false, 1, 3), (TListButtonStates {})); // read-only: nothing
}

TEST(StereotypeIcon, KeepsItsProportionsWithinNinety)
{
    // The sides fit half sizes taken around the centre 55: 55 - 45 = 10 and 55 + 45 = 100, while
    // 45 / 2 truncates to 22 and gives 33 and 77.
    EXPECT_EQ(StereotypeIconRect(200, 100, 110, 110), (TRect { 10, 33, 100, 77 })); // 2:1 is 90 x 45
    EXPECT_EQ(StereotypeIconRect(100, 200, 110, 110), (TRect { 33, 10, 77, 100 })); // 1:2 is 45 x 90
    EXPECT_EQ(StereotypeIconRect(100, 0, 110, 110), TRect {}); // no height: nothing drawn
}

TEST(CollectionPages, InPlaceUpdateKeepsTheSelectedElement)
{
    // Made-up addresses that point to no object: the update may compare these pointers but must
    // not dereference them.
    PElement* a = reinterpret_cast<PElement*>(0x10);
    PElement* b = reinterpret_cast<PElement*>(0x20);
    PElement* c = reinterpret_cast<PElement*>(0x30);
    std::vector<PElement*> items { a, b, c };
    // The last argument is the selected index before the update, and the result is where that same
    // element stands afterwards, here b going from 1 to 2. The list itself is changed through the
    // reference.
    EXPECT_EQ(UpdateItemsInPlace(items, { a, c, b }, 1), 2); // b moved down, still selected
    EXPECT_EQ(items, (std::vector<PElement*> { a, c, b }));
    // Index 2 now means b, because the update above left the list as a, c, b. The new list lacks
    // b, so -1 reports that no selection is left.
    EXPECT_EQ(UpdateItemsInPlace(items, { a, c }, 2), -1); // the selected one went
    EXPECT_EQ(items, (std::vector<PElement*> { a, c }));
    EXPECT_EQ(ClampIndex(2, 2), 1); // deleting the last of three selects the new last
    // An empty list has no valid index, so the result is -1 and not 0.
    EXPECT_EQ(ClampIndex(0, 0), -1);
}

class EditorsModelTest : public UMLModelTest { };

TEST_F(EditorsModelTest, CollectionPagesPerKind)
{
    // Gathers the captions in page order, so the expectations below check the order of the pages
    // as well as which ones are shown.
    auto shown = [](PElement* element) {
        std::vector<std::string> captions;
        for (int page = 0; page < static_cast<int>(CollectionPages().size()); ++page)
            if (IsPageShownFor(page, element))
                captions.push_back(CollectionPages()[static_cast<size_t>(page)].Caption);
        return captions;
    };
    EXPECT_EQ(shown(NewElement("UMLClass")),
        (std::vector<std::string> { "Attributes", "Operations", "TemplateParameters", "Relations" }));
    EXPECT_EQ(shown(NewElement("UMLEnumeration")),
        (std::vector<std::string> { "Operations", "Literals", "Relations" }));
    EXPECT_EQ(shown(NewElement("UMLCompositeState")),
        (std::vector<std::string> { "Entry Actions", "Do Actions", "Exit Actions", "Relations" }));
    EXPECT_EQ(shown(NewElement("UMLAssociationRole")),
        (std::vector<std::string> { "End1 Qualifiers", "End2 Qualifiers", "Relations" }));
    // Page keys: exact, else the first page shown.
    const std::vector<int> classPages = { 0, 1, 3, kRelationsPage };
    EXPECT_EQ(PageForKey("Operations", classPages), 1);
    // Keys are case-sensitive: the lower-case key matches nothing and falls back to the front of
    // classPages.
    EXPECT_EQ(PageForKey("operations", classPages), 0);
    // The fallback is the first page of the given list, 8 here, and not page 0 of the whole table.
    EXPECT_EQ(PageForKey("", { 8, 9, 10, kRelationsPage }), 8);
    // The do actions page creates uninterpreted actions with code 1; residents are removed.
    EXPECT_STREQ(CollectionPages()[9].Kind, "UninterpretedAction");
    EXPECT_EQ(CollectionPages()[9].Code, 1);
    EXPECT_TRUE(PageRemovesItems(7));
    EXPECT_FALSE(PageRemovesItems(0));
}

TEST_F(EditorsModelTest, ASelfAssociationWithUnnamedEndsShowsNoRoleNames)
{
    auto* a = New<PUMLClass>("UMLClass");
    a->SetName("A");
    auto* association = New<PUMLAssociation>("UMLAssociation");
    for (int i = 0; i < 2; ++i) {
        auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
        association->AddConnection(end);
        end->SetParticipant(a);
    }
    POrderedSet relations;
    // Both ends lead back to the same class, so the association can be reached twice, yet it must
    // appear as one relation.
    CollectRelations(a, relations);
    ASSERT_EQ(relations.GetCount(), 1); // listed once
    // An unnamed relation shows its kind in parentheses, and an unnamed end shows the "<없음>" text.
    // The third field joins the role and the participant of the opposite end, which is A again.
    EXPECT_EQ(RelationRowOf(association, a), (TRelationRow { "(Association)", "<없음>", "<없음> : A", 75 }));
}

TEST_F(EditorsModelTest, RelationRowsByRole)
{
    auto* base = New<PUMLUseCase>("UMLUseCase");
    base->SetName("Order");
    auto* extension = New<PUMLUseCase>("UMLUseCase");
    extension->SetName("Pay");
    auto* extend = New<PUMLExtend>("UMLExtend");
    extend->SetBase(base);
    extend->SetExtension(extension);
    // The second argument is the element whose editor shows the row. Its own role comes first,
    // then the role and name of the other side, so the same relation reads differently from each
    // end. The two spaces after "Base" are part of the expected text.
    EXPECT_EQ(
        RelationRowOf(extend, extension), (TRelationRow { "(Extend)", "Extension", "Base  : Order", 89 }));
    EXPECT_EQ(RelationRowOf(extend, base), (TRelationRow { "(Extend)", "Base", "Extension : Pay", 89 }));
    auto* realization = New<PUMLRealization>("UMLRealization");
    realization->SetName("r");
    realization->SetStereotypeName("trace");
    realization->SetClient(base);
    realization->SetSupplier(extension);
    // A stereotype is put in front of the name in double angle brackets. The client side reads as
    // the implementation and the supplier side as the specification.
    EXPECT_EQ(RelationRowOf(realization, base),
        (TRelationRow { "<<trace>>r", "Implementation", "Specification : Pay", 90 }));
    POrderedSet relations;
    // The use case is supplier of one relation and extension of the other; both must be collected.
    CollectRelations(extension, relations);
    EXPECT_TRUE(relations.Contains(realization));
    EXPECT_TRUE(relations.Contains(extend));
}

TEST_F(EditorsModelTest, SelectableKindsAreExactClassNames)
{
    auto* cls = New<PUMLClass>("UMLClass");
    auto* interface = New<PUMLInterface>("UMLInterface");
    auto* associationClass = NewElement("UMLAssociationClass");
    const std::vector<std::string> classes = { "UMLClass" };
    EXPECT_TRUE(CanAcceptSelection(false, cls, false, classes));
    EXPECT_FALSE(CanAcceptSelection(false, interface, false, classes));
    // In UML an association class is also a class, but the rule compares class names and does not
    // accept derived kinds.
    EXPECT_FALSE(CanAcceptSelection(false, associationClass, false, classes));
    EXPECT_FALSE(CanAcceptSelection(false, nullptr, false, classes)); // nothing chosen
    // Without an element, one of the two flags must be set: the third argument for a data type,
    // the first for "not specified".
    EXPECT_TRUE(CanAcceptSelection(false, nullptr, true, classes)); // a data type
    EXPECT_TRUE(CanAcceptSelection(true, nullptr, false, classes)); // not specified
    EXPECT_EQ(DataTypeEntryText("Integer", "Base"), "Integer  (Base)");
}

TEST_F(EditorsModelTest, ListCandidatesByClassAndTheirTexts)
{
    auto* signal = New<PUMLSignal>("UMLSignal");
    auto* exception = New<PUMLException>("UMLException");
    POrderedSet withChildren;
    // The flag includes instances of derived classes. An exception is a kind of signal, so it is
    // found here and left out of the second set below.
    CollectInstances("UMLSignal", true, withChildren);
    EXPECT_TRUE(withChildren.Contains(signal));
    EXPECT_TRUE(withChildren.Contains(exception));
    POrderedSet own;
    CollectInstances("UMLSignal", false, own);
    EXPECT_TRUE(own.Contains(signal));
    EXPECT_FALSE(own.Contains(exception));
    POrderedSet none;
    // An unknown class name gives an empty set instead of failing.
    CollectInstances("NoSuchClass", true, none);
    EXPECT_TRUE(none.IsEmpty());
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");
    auto* operation = New<PUMLOperation>("UMLOperation");
    operation->SetName("total");
    cls->AddOperation(operation);
    // The text takes the owner's name as a prefix, so the operation has to be added to its class
    // first.
    EXPECT_EQ(ElementListText(operation), "Order::total()");
}

TEST_F(EditorsModelTest, StereotypeChoiceOfElementsThatDiffer)
{
    auto* a = New<PUMLClass>("UMLClass");
    auto* b = New<PUMLClass>("UMLClass");
    a->SetStereotypeName("entity");
    b->SetStereotypeName("entity");
    POrderedSet both;
    both.Add(a);
    both.Add(b);
    PStereotypeChoice choice;
    choice.Initialize(both);
    // Typed by hand: listed without a profile, titled as undefined.
    EXPECT_EQ(choice.GetName(), "entity");
    ASSERT_EQ(choice.Items().size(), 1u);
    EXPECT_EQ(choice.Items()[0].Profile, "");
    EXPECT_EQ(choice.GetTitle(), "entity (정의되지 않은 스테레오타입)");
    // Nothing differs from the elements yet, so there is nothing to accept until another choice is
    // set.
    EXPECT_FALSE(choice.CanAccept());
    choice.SetChoice("control", "");
    EXPECT_TRUE(choice.CanAccept());
    b->SetStereotypeName("boundary");
    // Read again after the change: "entity" and "boundary" have no common value, so the choice
    // starts empty, just as if no stereotype had been set.
    choice.Initialize(both);
    EXPECT_EQ(choice.GetName(), "");
    EXPECT_EQ(choice.GetTitle(), "(빈 스테레오타입)");
    EXPECT_EQ(choice.GetDescription(), "스테레오 타입을 입력하지 않았습니다.");
}

} // namespace
