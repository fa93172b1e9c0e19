/*
 * Checks the rules behind the inspector's header and read-only state without building a frame, and
 * the handle that panels use to remember an element. The selection functions work from the set of
 * elements passed in, so the tests build sets and compare results. The handle tests take elements
 * out of the model or free them and then ask the handle again.
 */
#include "framework/core/ordered_set.h"
#include "framework/model/document.h"
#include "panels/common/element_handle.h"
#include "panels/inspector/inspector_state.h"
#include "umlmodel/testing/uml_model_fixture.h"

namespace {

class InspectorStateTest : public UMLModelTest { };

TEST_F(InspectorStateTest, SelectionTextNamesTheClassAndTheName)
{
    POrderedSet set;
    EXPECT_EQ(SelectionText(set), " (Nothing Selected)");
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");
    set.Add(cls);
    EXPECT_EQ(SelectionText(set), " (UMLClass) Order");
    POrderedSet association;
    association.Add(NewElement("UMLAssociation"));
    EXPECT_EQ(SelectionText(association), " (UMLAssociation) "); // an empty name leaves the blank
    set.Add(NewElement("UMLClass"));
    EXPECT_EQ(SelectionText(set), " (Multiple Elements Selected)");
}

TEST(SelectionTextHeight, GrowsByALinePerWidthFilled)
{
    // The heights are 21, 34 and 47 for one, two and three lines. A text of 99 already needs a
    // second line in a width of 100, so a line holds less than the full width. A width of 0 gives
    // the height 0.
    EXPECT_EQ(SelectionTextHeight(50, 13, 100, 2), 13 + 8);
    EXPECT_EQ(SelectionTextHeight(99, 13, 100, 2), 2 * 13 + 8);
    EXPECT_EQ(SelectionTextHeight(250, 13, 100, 2), 3 * 13 + 8);
    EXPECT_EQ(SelectionTextHeight(250, 13, 0, 2), 0);
}

TEST_F(InspectorStateTest, ReadOnlyComesFromTheElementsInspectedNow)
{
    auto* lockedClass = New<PUMLClass>("UMLClass");
    auto* freeClass = New<PUMLClass>("UMLClass");
    auto* package = New<PUMLPackage>("UMLPackage");
    package->AddOwnedElement(lockedClass);
    PObjectPtr<PDocument> document(new PDocument);
    package->SetDocument(document.get());
    document->SetReadOnly(true);

    POrderedSet locked;
    locked.Add(lockedClass);
    EXPECT_EQ(InspectionStateOf(locked).SelectionState, 1);
    EXPECT_TRUE(InspectionStateOf(locked).ReadOnly);
    // An element outside every document is writable, whatever was inspected before.
    POrderedSet outside;
    outside.Add(freeClass);
    EXPECT_FALSE(InspectionStateOf(outside).ReadOnly);
    // The writable class comes first, so the result cannot rest on the first element alone: one
    // read-only element locks the whole selection.
    POrderedSet both;
    both.Add(freeClass);
    both.Add(lockedClass);
    EXPECT_EQ(InspectionStateOf(both).SelectionState, 2);
    EXPECT_TRUE(InspectionStateOf(both).ReadOnly);
    EXPECT_EQ(InspectionStateOf(POrderedSet()).SelectionState, 0);
    package->SetDocument(nullptr);
}

TEST_F(InspectorStateTest, AnElementHandleForgetsAnElementTakenOutOfTheModel)
{
    auto* cls = New<PUMLClass>("UMLClass");
    TElementHandle handle(cls);
    EXPECT_EQ(handle.Get(), cls);
    EXPECT_EQ(handle.As<PUMLClass>(), cls);
    // Asking for a class the element does not have gives null and leaves the handle as it was.
    EXPECT_EQ(handle.As<PUMLInterface>(), nullptr);
    cls->Disconnect(); // what a delete command does; the element lives on in the history
    EXPECT_EQ(handle.Get(), nullptr);
    // Not empty means that the handle was given an element, even if that one is gone; only Reset
    // makes it empty again.
    EXPECT_FALSE(handle.IsEmpty());
    handle.Reset();
    EXPECT_TRUE(handle.IsEmpty());
    FreeObject(cls); // out of the model, the fixture no longer finds it
}

TEST_F(InspectorStateTest, AnElementHandleAndItsCopyForgetAFreedElement)
{
    auto* cls = New<PUMLClass>("UMLClass");
    TElementHandle handle(cls);
    const TElementHandle copy(handle);
    TElementHandle assigned;
    assigned = copy;
    for (const TElementHandle* named :
        std::initializer_list<const TElementHandle*> { &handle, &copy, &assigned })
        EXPECT_EQ(named->Get(), cls);
    cls->Disconnect();
    FreeObject(cls);
    for (const TElementHandle* named :
        std::initializer_list<const TElementHandle*> { &handle, &copy, &assigned }) {
        // Each handle, copied or assigned, has to forget the element by itself; one that kept the
        // old pointer would hand out freed memory.
        EXPECT_EQ(named->Get(), nullptr);
        EXPECT_FALSE(named->IsEmpty());
    }
}

} // namespace
