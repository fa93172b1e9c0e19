/*
 * Checks that an element taken out of its model can be put back from a memento. The tests follow
 * one order: CreateMemento while the element is still joined, then Disconnect, then RestoreMemento
 * on the same object. The fixture gives FOwner the parts a, b and c at indexes 0 to 2, and the
 * tests count on those places.
 */
#include "framework/model/memento.h"

#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/meta_model.h"
#include "framework/tests/test_model.h"

#include <gtest/gtest.h>

namespace {

class MementoTest : public testing::Test {
protected:
    MementoTest()
    {
        for (const char* name : { "a", "b", "c" })
            FOwner->AddPart(NewNode(*FModel, name));
    }
    // The body runs before the members are destroyed, so FOwner is freed while FModel still
    // exists.
    ~MementoTest() override { FreeObject(FOwner); }

    PObjectPtr<PMetaModel> FModel { MakeTestMetaModel() };
    // Must stay below FModel: members are initialised in declaration order, and this initialiser
    // uses the model.
    TNode* FOwner = NewNode(*FModel, "owner");
};

} // namespace

TEST_F(MementoTest, RestorePutsElementBackAtItsIndex)
{
    TNode* b = FOwner->GetPartAt(1);
    TNode* linked = NewNode(*FModel, "linked");
    FOwner->AddPart(linked);
    b->AddLink(linked);
    b->Size = 7;
    b->Weight = 2.5;
    b->SetTag("t");
    std::unique_ptr<PMemento> memento = b->CreateMemento();
    b->Disconnect();
    // Size and Name are changed after the snapshot, so the checks below show that restoring
    // overwrites them.
    b->Size = 0;
    b->Name = "changed";
    // Four parts less b leaves a, c and linked; the far end of b's link is cleared too.
    EXPECT_EQ(FOwner->GetPartCount(), 3);
    EXPECT_EQ(linked->GetLinkedByCount(), 0);

    b->RestoreMemento(*memento);
    EXPECT_EQ(FOwner->GetPartAt(1), b);
    EXPECT_EQ(b->GetOwner(), FOwner);
    EXPECT_EQ(b->GetMetaClass(), FModel->FindMetaClass("Node"));
    EXPECT_EQ(FModel->FindInstanceByGuid(b->GetGuid()), b);
    EXPECT_EQ(b->Size, 7);
    EXPECT_EQ(b->Weight, 2.5);
    EXPECT_EQ(b->Name, "b");
    EXPECT_EQ(b->GetTag(), "t");
    EXPECT_EQ(b->GetLinkAt(0), linked);
    EXPECT_EQ(linked->GetLinkedByAt(0), b);
}

TEST_F(MementoTest, RestoreAppendsWhenSiblingsWentAway)
{
    TNode* c = FOwner->GetPartAt(2);
    std::unique_ptr<PMemento> memento = c->CreateMemento();
    c->Disconnect();
    // With b freed as well only a is left, so c's old index 2 lies past the end and c comes back
    // at index 1.
    FreeObject(FOwner->GetPartAt(1));
    c->RestoreMemento(*memento);
    ASSERT_EQ(FOwner->GetPartCount(), 2);
    EXPECT_EQ(FOwner->GetPartAt(1), c);
}

TEST_F(MementoTest, KeepsDocumentAndOneToOneEnds)
{
    TNode* detail = NewNode(*FModel, "detail");
    FOwner->SetDetail(detail);
    PObjectPtr<PDocument> document(new PDocument);
    FOwner->SetDocument(document.get());
    std::unique_ptr<PMemento> ownerState = FOwner->CreateMemento();
    EXPECT_EQ(ownerState->GetDocument(), document.get());
    std::unique_ptr<PMemento> detailState = detail->CreateMemento();
    // Detaching one end of the one-to-one link clears the other, and restoring sets both again.
    detail->Disconnect();
    EXPECT_EQ(FOwner->GetDetail(), nullptr);
    detail->RestoreMemento(*detailState);
    EXPECT_EQ(FOwner->GetDetail(), detail);
    EXPECT_EQ(detail->GetDetailOf(), FOwner);
    // FOwner lives until the fixture goes, but the document is freed at the end of this scope, so
    // the link is dropped first.
    FOwner->SetDocument(nullptr);
}

// Undoing a delete puts the element back at its old place in each many-to-many partner's
// list, not at the end of it.
TEST_F(MementoTest, RestorePutsElementBackInPartnersManyToManyLists)
{
    TNode* a = FOwner->GetPartAt(0);
    TNode* b = FOwner->GetPartAt(1);
    TNode* c = FOwner->GetPartAt(2);
    TNode* target = NewNode(*FModel, "target");
    FOwner->AddPart(target);
    a->AddLink(target);
    b->AddLink(target);
    c->AddLink(target);
    std::unique_ptr<PMemento> memento = b->CreateMemento();
    b->Disconnect();
    ASSERT_EQ(target->GetLinkedByCount(), 2);

    b->RestoreMemento(*memento);
    ASSERT_EQ(target->GetLinkedByCount(), 3);
    EXPECT_EQ(target->GetLinkedByAt(0), a);
    EXPECT_EQ(target->GetLinkedByAt(1), b);
    EXPECT_EQ(target->GetLinkedByAt(2), c);
}
