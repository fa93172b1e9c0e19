/*
 * Checks that a change to an element's slot goes through the access table of its class where that
 * table covers it, and by name otherwise. The table's functions only record their calls in the
 * shared Calls list, so a test sees the path taken from that list and from whether the node's own
 * fields changed. Declare has to run before FNode is used, since it registers the rows and looks
 * up the class. The last test leaves access tables aside and follows the slot lists as the class
 * chain grows.
 */
#include "framework/model/slot_access.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_model_rows.h"
#include "framework/tests/test_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the plain functions below, which have no object of their own to record into. SetUp
// empties it so that no test sees the calls of another.
std::vector<std::string> Calls;

// Leaves the element untouched on purpose: a field that keeps its old value then proves that the
// access took the call.
void RecordAttribute(PElement&, int slot, const std::string& value)
{
    Calls.push_back("attribute " + std::to_string(slot) + " " + value);
}

void RecordItem(PElement&, int slot, PElement* item)
{
    Calls.push_back("item " + std::to_string(slot) + (item ? " set" : " nil"));
}

// The position in this list is the slot number handed to the functions above: "Size" is 0 and
// "Name" is 1. "Shape" is not listed and so has no number.
constexpr const char* Attributes[] = { "Size", "Name" };
constexpr const char* Collections[] = { "Links" };
// Lists its attributes in another order than the rows declare them.
constexpr PSlotAccess NodeAccess { &TNode::ClassInfo, Attributes, {}, Collections, RecordAttribute, nullptr,
    RecordItem, nullptr };
// Belongs to TLeaf, so a plain TNode falls outside it even when the table is attached to that
// node's class.
constexpr PSlotAccess LeafOnlyAccess { &TLeaf::ClassInfo, Attributes, {}, {}, RecordAttribute, nullptr,
    nullptr, nullptr };

class SlotAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        Calls.clear();
        // The rows in Declare name some of these types, so they are registered beforehand.
        for (const char* type : { "Integer", "Real", "Boolean", "String" })
            FModel->AddMetaPrimitiveType(type);
    }

    void Declare(const PSlotAccess* access)
    {
        const PClassRow classes[] = { { &TNode::ClassInfo, "Node", nullptr, false, access } };
        // The member rows carry no class name of their own; they follow the mrClass row of the
        // class they belong to.
        const PMemberRow members[] = {
            { mrClass, "Node" },
            { mrAttribute, "Name", "String" },
            { mrAttribute, "Size", "Integer" },
            { mrAttribute, "Shape", "String" },
            { mrCollection, "Links", "Node", nullptr, false, makNone, "", maeReference },
        };
        DeclareMetaModelRows(*FModel, { {}, classes, members });
        FNode = FModel->FindMetaClass("Node");
    }

    PObjectPtr<PMetaModel> FModel { new PMetaModel("M") };
    // Null until Declare has run. The pointer is borrowed from FModel, which keeps the class.
    PMetaClass* FNode = nullptr;
};

std::vector<std::string> Names(const std::vector<const PMetaAttribute*>& slots)
{
    std::vector<std::string> names;
    for (const PMetaAttribute* slot : slots)
        names.push_back(slot->GetName());
    return names;
}

} // namespace

// Each declared slot is reached where its name stands in its class's list; one the list
// leaves out keeps being reached by name.
TEST_F(SlotAccessTest, RowsGiveEachListedSlotItsPosition)
{
    Declare(&NodeAccess);
    // The rows declare "Name" before "Size", yet "Size" gets 0: the index comes from the access
    // list and not from the declaration order. Collections are numbered separately, so "Links"
    // starts at 0 again.
    EXPECT_EQ(FNode->GetAttributeByName("Size")->GetAccessIndex(), 0);
    EXPECT_EQ(FNode->GetAttributeByName("Name")->GetAccessIndex(), 1);
    EXPECT_EQ(FNode->GetAttributeByName("Name")->GetAccess(), &NodeAccess);
    EXPECT_EQ(FNode->GetAttributeByName("Shape")->GetAccess(), nullptr);
    EXPECT_EQ(FNode->GetCollectionByName("Links")->GetAccessIndex(), 0);
}

TEST_F(SlotAccessTest, OperationsGoThroughTheAccessOrByName)
{
    Declare(&NodeAccess);
    TNode* node = NewNode(*FModel, "n");
    // Takes charge of the new node so that it is released when the test ends; the raw pointer
    // stays in use for the calls.
    PObjectPtr<TNode> owned(node);
    SetSlotAttribute(*node, *FNode->GetAttributeByName("Name"), "renamed");
    SetSlotAttribute(*node, *FNode->GetAttributeByName("Shape"), "round");
    AddSlotItem(*node, *FNode->GetCollectionByName("Links"), node);
    // "Shape" leaves no record because it is missing from the access list and was therefore set by
    // name.
    EXPECT_EQ(Calls, (std::vector<std::string> { "attribute 1 renamed", "item 0 set" }));
    EXPECT_EQ(node->Name, "n") << "the access took it";
    EXPECT_EQ(node->Shape, "round") << "by name";
    // The access has no clearing: by name.
    node->AddLink(node);
    // The earlier AddSlotItem was only recorded and stored nothing, so the link added just above
    // is the one that has to disappear here.
    ClearSlot(*node, *FNode->GetCollectionByName("Links"));
    EXPECT_EQ(node->GetLinkCount(), 0);
}

// An element outside the access's class is never cast to it.
TEST_F(SlotAccessTest, AnElementOfAnotherClassIsReachedByName)
{
    Declare(&LeafOnlyAccess);
    TNode* node = NewNode(*FModel, "n");
    PObjectPtr<TNode> owned(node);
    SetSlotAttribute(*node, *FNode->GetAttributeByName("Size"), "5");
    EXPECT_TRUE(Calls.empty());
    // The text "5" arrives as the number 5 in the node's own field, which shows that the write by
    // name really happened.
    EXPECT_EQ(node->Size, 5);
}

// The slot lists follow the class chain, and a slot or superclass added after
// they were first asked for shows at once.
TEST_F(SlotAccessTest, SlotListsFollowTheChainAndItsChanges)
{
    PMetaClass* a = FModel->AddMetaClass(TNode::ClassInfo, "A", true);
    PMetaClass* b = FModel->AddMetaClass(TLeaf::ClassInfo, "B", false);
    FModel->AddMetaAttribute(a, "a1", "String", false, false);
    FModel->AddMetaAttribute(a, "derived", "String", true, true);
    FModel->AddMetaAttribute(b, "b1", "String", false, false);
    // Asks for the lists before B has a superclass, so that the checks below would notice a stale
    // answer.
    EXPECT_EQ(Names(b->GetSlotLists().StoredAttributes), (std::vector<std::string> { "b1" }));
    FModel->SetSuperclass("A", "B");
    // The first argument of SetSuperclass is the superclass, so B now inherits from A. Inherited
    // slots come before its own, and the attribute "derived" stays out of the stored list.
    EXPECT_EQ(Names(b->GetSlotLists().StoredAttributes), (std::vector<std::string> { "a1", "b1" }));
    FModel->AddMetaAttribute(a, "a2", "String", false, false);
    FModel->AddMetaReference(a, "r", "A", false, false, makNone, "", maeReference);
    FModel->AddMetaCollection(b, "c", "A", false, true, makNone, "", maeReference);
    const PSlotLists& slots = b->GetSlotLists();
    EXPECT_EQ(Names(slots.StoredAttributes), (std::vector<std::string> { "a1", "a2", "b1" }));
    ASSERT_EQ(slots.StoredReferences.size(), 1u);
    EXPECT_EQ(slots.StoredReferences[0]->GetName(), "r");
    // The collection "c" is derived, so it is missing from the stored collections but still
    // counted among all collections.
    EXPECT_TRUE(slots.StoredCollections.empty()) << "derived";
    ASSERT_EQ(slots.Collections.size(), 1u) << "every end";
    EXPECT_EQ(FModel->FindMetaClass("B")->GetSlotLists().StoredCollections.size(), 0u);
    const auto* counted = FModel->AddMetaCollection(a, "Items", "A", false, false, makNone, "", maeReference);
    EXPECT_EQ(counted->GetCountName(), "#Items");
}
