/*
 * Checks how elements behave inside a small test meta model: access to slots by name, ownership,
 * links, deletion with undo, the tie to a document, and visiting. Nodes come from the meta model
 * held by the fixture and are freed by hand with FreeObject. Freeing a node frees its parts too,
 * so a test body frees just the tops that remain. Links and document ties are two-sided, which is
 * why the tests change one end and read the other.
 */
#include "framework/model/element.h"
#include "framework/model/element_closure.h"

#include "framework/model/document.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "framework/tests/test_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ElementTest : public testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so instance counts taken from this
    // model start afresh.
    PObjectPtr<PMetaModel> FModel { MakeTestMetaModel() };
};

// Runs the call and returns the message of the exception E it raises. An exception of another type
// passes through and fails the test, while a call that raises nothing yields a text that matches
// none of the expected messages.
template <class E> std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return "(no exception)";
}

} // namespace

TEST_F(ElementTest, BareElementKnowsOnlyTag)
{
    // A real element to pass as argument, so that the errors below stem from the slot name and not
    // from a nil element.
    PElement* element = FModel->CreateInstance("Node");
    // Made through ClassInfo and not through the model, so it has no class name to report.
    PObjectPtr<PElement> bare(static_cast<PElement*>(PElement::ClassInfo.Create()));
    bare->SetTag("note");
    EXPECT_EQ(bare->MOF_GetAttribute("Tag"), "note");
    bare->MOF_SetAttribute("Tag", "other");
    EXPECT_EQ(bare->GetTag(), "other");
    EXPECT_EQ(bare->GetClassName(), "");
    // Slot names are case-sensitive: "Tag" was found above, "tag" is not.
    EXPECT_EQ(MessageOf<EMetaAttributeNotExist>([&] { bare->MOF_GetAttribute("tag"); }),
        "There is no such Attribute (tag)");
    EXPECT_EQ(MessageOf<EMetaAttributeNotExist>([&] { bare->MOF_SetAttribute("Name", "x"); }),
        "There is no such Attribute (Name)");
    EXPECT_EQ(MessageOf<EMetaReferenceNotExist>([&] { bare->MOF_GetReference("Owner"); }),
        "There is no such Reference (Owner)");
    EXPECT_EQ(MessageOf<EMetaReferenceNotExist>([&] { bare->MOF_SetReference("Owner", element); }),
        "There is no such Reference (Owner)");
    // The name is looked up before index or element matter, so index 0 and a valid element still
    // end in the error about the name.
    const std::function<void()> collectionCalls[] = {
        [&] { bare->MOF_AddCollectionItem("Parts", element); },
        [&] { bare->MOF_RemoveCollectionItem("Parts", element); },
        [&] { bare->MOF_InsertCollectionItem("Parts", 0, element); },
        [&] { bare->MOF_DeleteCollectionItem("Parts", 0); },
        [&] { bare->MOF_ClearCollection("Parts"); },
        [&] { bare->MOF_IndexOfCollectionItem("Parts", element); },
        [&] { bare->MOF_GetCollectionItem("Parts", 0); },
        [&] { bare->MOF_GetCollectionCount("Parts"); },
    };
    for (const auto& call : collectionCalls)
        EXPECT_EQ(MessageOf<EMetaCollectionNotExist>(call), "There is no such Collection (Parts)");
    // A subclass passes names it does not declare to its parent.
    EXPECT_EQ(MessageOf<EMetaCollectionNotExist>([&] { element->MOF_GetCollectionCount("parts"); }),
        "There is no such Collection (parts)");
    FreeObject(element);
}

TEST_F(ElementTest, ReflectionBySlotName)
{
    auto* node = static_cast<TNode*>(FModel->CreateInstance("Leaf"));
    auto* other = NewNode(*FModel, "other");
    node->MOF_SetAttribute("Size", "42");
    node->MOF_SetAttribute("Flag", "True");
    node->MOF_SetAttribute("Color", "ckBlue");
    node->MOF_SetAttribute("Extra", "x");
    EXPECT_EQ(node->Size, 42);
    EXPECT_EQ(node->MOF_GetAttribute("Flag"), "True");
    EXPECT_EQ(node->MOF_GetAttribute("Color"), "ckBlue");
    EXPECT_EQ(node->MOF_GetAttribute("Extra"), "x");
    // Text that does not convert raises before the field is written, so 42 stays.
    EXPECT_THROW(node->MOF_SetAttribute("Size", "many"), EConvertError);
    EXPECT_EQ(node->Size, 42);

    // Setting the reference also fills the other end: node becomes part 0 of other. AddLink's
    // counterpart LinkedBy is filled in the same way below.
    node->MOF_SetReference("Owner", other);
    EXPECT_EQ(other->MOF_GetCollectionItem("Parts", 0), node);
    EXPECT_EQ(other->MOF_IndexOfCollectionItem("Parts", node), 0);
    node->MOF_AddCollectionItem("Links", other);
    EXPECT_EQ(other->MOF_GetCollectionCount("LinkedBy"), 1);
    EXPECT_TRUE(node->IsKindOf("Node"));
    EXPECT_FALSE(other->IsKindOf("Leaf"));
    // Frees node as well, since other owns it by now.
    FreeObject(other);
}

TEST_F(ElementTest, DestroyingOwnerFreesPartsAndLeavesNoDanglingLinks)
{
    TNode* root = NewNode(*FModel, "root");
    TNode* survivor = NewNode(*FModel, "survivor");
    TNode* part = NewNode(*FModel, "part");
    TNode* nested = NewNode(*FModel, "nested");
    TNode* detail = NewNode(*FModel, "detail");
    // Root owns part, detail and, through part, nested. Survivor stands apart and will own "kept".
    root->AddPart(part);
    part->AddPart(nested);
    root->SetDetail(detail);
    // One link enters the tree of root and one leaves it, so destruction has to clean both link
    // lists of survivor.
    survivor->AddLink(nested);
    detail->AddLink(survivor);
    survivor->AddPart(NewNode(*FModel, "kept"));

    // Freed is a running static count, so the test compares differences. Root, part, nested and
    // detail make 4; survivor and "kept" stay as the 2 instances and bring the total to 6 at the
    // end.
    const int freedBefore = TNode::Freed;
    FreeObject(root);
    EXPECT_EQ(TNode::Freed - freedBefore, 4);
    EXPECT_EQ(survivor->GetLinkCount(), 0);
    EXPECT_EQ(survivor->GetLinkedByCount(), 0);
    EXPECT_EQ(survivor->GetPartCount(), 1);
    EXPECT_EQ(FModel->FindMetaClass("Node")->GetInstanceCount(), 2);
    FreeObject(survivor);
    EXPECT_EQ(TNode::Freed - freedBefore, 6);
}

// A deletion takes the element with everything it owns out of the model, and frees all of
// it when its command goes: no part stays behind alive, ownerless and findable.
TEST_F(ElementTest, ADeletedElementTakesItsPartsAlongAndFreesThem)
{
    TNode* owner = NewNode(*FModel, "owner");
    TNode* node = NewNode(*FModel, "node");
    TNode* part = NewNode(*FModel, "part");
    owner->AddPart(node);
    node->AddPart(part);
    // Both links lead out of the deleted subtree to owner, whose LinkedBy count therefore goes
    // from 2 to 0 and back to 2.
    node->AddLink(owner);
    part->AddLink(owner);
    PElementClosure deleted;
    deleted.Collect(node, PElementClosure::TFilter::All);
    // The mementos have to be taken while everything is still connected, because RestoreAll
    // rebuilds parts and links from them.
    deleted.TakeMementos();
    deleted.DisconnectAll();
    EXPECT_EQ(node->GetMetaClass(), nullptr);
    for (const TNode* gone : { node, part })
        EXPECT_EQ(FModel->FindInstanceByGuid(gone->GetGuid()), nullptr);
    EXPECT_EQ(FModel->FindMetaClass("Node")->GetInstanceCount(), 1);
    EXPECT_EQ(owner->GetPartCount(), 0);
    EXPECT_EQ(owner->GetLinkedByCount(), 0);

    // Undo brings both back, linked as before.
    deleted.RestoreAll();
    EXPECT_EQ(owner->GetPartAt(0), node);
    EXPECT_EQ(node->GetPartAt(0), part);
    EXPECT_EQ(owner->GetLinkedByCount(), 2);
    // Detaches the elements again, so that freeing them leaves owner without parts.
    deleted.DisconnectAll();

    const int freedBefore = TNode::Freed;
    deleted.FreeAll();
    EXPECT_EQ(TNode::Freed - freedBefore, 2);
    EXPECT_EQ(deleted.GetCount(), 0);
    FreeObject(owner);
}

TEST_F(ElementTest, DocumentLinkIsTwoWay)
{
    TNode* root = NewNode(*FModel, "root");
    TNode* other = NewNode(*FModel, "other");
    PObjectPtr<PDocument> document(new PDocument);
    root->SetDocument(document.get());
    EXPECT_EQ(document->GetDocumentElement(), root);
    EXPECT_TRUE(root->IsDocumentElement());
    EXPECT_FALSE(root->IsReadOnly());
    document->SetReadOnly(true);
    EXPECT_TRUE(root->IsReadOnly());

    // Giving the document another element also clears the document pointer of the former one.
    document->SetDocumentElement(other);
    EXPECT_EQ(root->GetDocument(), nullptr);
    EXPECT_EQ(other->GetDocument(), document.get());

    // Whichever side is destroyed first clears the pointer held by the other. The document does
    // not own its element: root outlives it and is freed separately.
    FreeObject(other);
    EXPECT_EQ(document->GetDocumentElement(), nullptr);
    root->SetDocument(document.get());
    document.reset();
    EXPECT_EQ(root->GetDocument(), nullptr);
    FreeObject(root);
}

TEST_F(ElementTest, VisitorSeesOwnerBeforePartsOnce)
{
    TNode* root = NewNode(*FModel, "root");
    TNode* a = NewNode(*FModel, "a");
    TNode* b = NewNode(*FModel, "b");
    TNode* detail = NewNode(*FModel, "detail");
    root->AddPart(a);
    a->AddPart(b);
    root->SetDetail(detail);
    PReferenceCollectionVisitor visitor;
    root->Accept(visitor);
    // The second pass adds nothing, as the visitor keeps each object once. The order is depth
    // first, so b, below a, comes before detail, and an index past the end gives nil.
    root->Accept(visitor);
    ASSERT_EQ(visitor.GetObjectCount(), 4);
    EXPECT_EQ(visitor.GetObjectAt(0), root);
    EXPECT_EQ(visitor.GetObjectAt(1), a);
    EXPECT_EQ(visitor.GetObjectAt(2), b);
    EXPECT_EQ(visitor.GetObjectAt(3), detail);
    EXPECT_EQ(visitor.GetObjectAt(4), nullptr);
    visitor.Clear();
    EXPECT_EQ(visitor.GetObjectCount(), 0);
    FreeObject(root);
}
