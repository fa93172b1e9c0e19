/*
 * Tests the model layer on small trees of items and diagrams: pathnames, ownership, attachments,
 * reflection, views and visiting. Much of it pins relations that are stored at both ends, where a
 * change made from either side has to show on the other and leave the old partner. The path
 * helpers need no model; the other tests run on the ModelTest fixture, which frees the elements
 * left behind. Views are created directly and held by PObjectPtr, so they are unlinked before
 * their test ends.
 */
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "framework/tests/model_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"

#include <gtest/gtest.h>

namespace {

class ModelElementTest : public ModelTest {
protected:
    // Goes through CreateInstance so that the diagram is listed with its meta-class, which is
    // where TearDown finds it. The cast relies on TestDiagram creating a PDiagram.
    PDiagram* NewDiagram(const std::string& name, PModel* owner = nullptr)
    {
        auto* diagram = static_cast<PDiagram*>(FMetaModel->CreateInstance("TestDiagram"));
        diagram->SetName(name);
        if (owner)
            owner->AddOwnedDiagram(diagram);
        return diagram;
    }
};

TEST(PathHelpers, HeadAndTailSplitAtTheFirstSeparator)
{
    EXPECT_EQ(ExtractPathHead("P::M::K"), "P");
    // Only the first separator splits, so the tail keeps the later ones; a path without any is all
    // head and has an empty tail.
    EXPECT_EQ(ExtractPathTail("P::M::K"), "M::K");
    EXPECT_EQ(ExtractPathHead("P"), "P");
    EXPECT_EQ(ExtractPathTail("P"), "");
    EXPECT_EQ(ExtractPathHead(""), "");
}

TEST(PathHelpers, NamesWithTheSeparatorAreRefusedWithTheTableText)
{
    // A single colon is allowed. Only the double one is refused, because inside a name it could
    // not be told from the path separator.
    EXPECT_NO_THROW(CheckElementName("A:B"));
    try {
        CheckElementName("A::B");
        FAIL() << "no exception";
    } catch (const EInvalidName& e) {
        EXPECT_EQ(e.Message(), "요소의 이름에는 \"::\"이 올 수 없습니다.");
    }
    // The text is taken from the table when the error is raised, so a replaced message shows up at
    // once.
    SetMessageText(TMessageKey::ERR_ELEM_INVALID_NAME, "translated");
    EXPECT_THROW(
        try { CheckElementName("::"); } catch (const EInvalidName& e) {
            // The inner handler checks the message and then throws again, so that EXPECT_THROW
            // still sees the exception.
            EXPECT_EQ(e.Message(), "translated");
            throw;
        },
        EInvalidName);
    // The table is shared by the whole process; without the reset later tests would meet
    // "translated".
    ResetMessageTable();
}

TEST_F(ModelElementTest, PathnamesAndRelativeLookUp)
{
    TItem* p = NewItem("P", nullptr, "UMLProject");
    TItem* m = NewItem("M", p);
    TItem* k = NewItem("K", m);
    EXPECT_EQ(k->GetPathname(), "P::M::K");
    EXPECT_EQ(p->GetPathname(), "P");
    // A relative path starts below the element asked, so P's own name is left out.
    EXPECT_EQ(p->FindByRelativePathname("M::K"), k);
    EXPECT_EQ(p->FindByRelativePathname("M"), m);
    EXPECT_EQ(p->FindByRelativePathname("M::X"), nullptr);
    EXPECT_EQ(p->FindByRelativePathname("X::K"), nullptr);
    EXPECT_EQ(k->GetTopOwner(), p);
    EXPECT_EQ(p->GetTopOwner(), p);
    // An unnamed owner still takes its place in the path.
    m->SetName("");
    EXPECT_EQ(k->GetPathname(), "P::::K");
}

TEST_F(ModelElementTest, FindByNameIsExactAndTakesTheFirst)
{
    TItem* p = NewItem("P");
    TItem* a = NewItem("A", p);
    // Siblings may share a name, and the look-up then settles on the one added first.
    NewItem("A", p);
    EXPECT_EQ(p->FindByName("A"), a);
    EXPECT_EQ(p->FindByName("a"), nullptr);
    EXPECT_TRUE(p->ContainsName("A"));
    EXPECT_FALSE(p->ContainsName(""));
}

TEST_F(ModelElementTest, PathnameAttributeIsComputedAndCannotBeSet)
{
    TItem* p = NewItem("P");
    TItem* m = NewItem("M", p);
    // Writing the computed attribute is ignored without an exception, and the name stays as it
    // was.
    m->MOF_SetAttribute("Pathname", "X::Y");
    EXPECT_EQ(m->GetName(), "M");
    EXPECT_EQ(m->MOF_GetAttribute("Pathname"), "P::M");
}

TEST_F(ModelElementTest, ContainmentCapabilitiesFollowTheCompositeEnds)
{
    TItem* p = NewItem("P");
    TItem* m = NewItem("M", p);
    TItem* free = NewItem("F");
    EXPECT_TRUE(p->CanContainKind("Item"));
    EXPECT_FALSE(p->CanContainKind("NoSuchKind"));
    // CanContainKind looks at the kind alone, while CanContain looks at the actual element and so
    // can also rule out the element itself and its owners.
    EXPECT_FALSE(p->CanContain(p));
    EXPECT_FALSE(m->CanContain(p)) << "an owner cannot go inside its part";
    EXPECT_TRUE(m->CanContain(free));
    EXPECT_FALSE(m->CanContain(nullptr));
    EXPECT_TRUE(free->CanRelocateTo(m));
    // m lies inside p, so moving p there would close an ownership cycle.
    EXPECT_FALSE(p->CanRelocateTo(m));
    EXPECT_TRUE(p->CanPaste("Item", ""));
    EXPECT_FALSE(p->CanPaste("Element", ""));
    EXPECT_TRUE(p->CanCopy());
    EXPECT_TRUE(p->CanDelete());

    PDiagram* d = NewDiagram("D");
    // The answer states a capability and does not guard the list: NewDiagram with an owner still
    // joins a TestDiagram to an item.
    EXPECT_FALSE(p->CanContainDiagramKind("TestDiagram"));
    EXPECT_FALSE(p->CanContain(d)) << "diagrams go through CanContainDiagram";
    EXPECT_FALSE(d->CanContainKind("Item"));
}

TEST_F(ModelElementTest, ContainerRelationPrefersTheEndPointingAtTheOwner)
{
    TItem* p = NewItem("P");
    TItem* m = NewItem("M", p);
    TItem* other = NewItem("O");
    PMetaReference* relation = m->FindContainerRelation(p);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->GetName(), "Namespace");
    // Not pointing at that owner: the declared relation for its class.
    relation = m->FindContainerRelation(other);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->GetName(), "Namespace");
    PDiagram* d = NewDiagram("D", p);
    relation = d->FindContainerRelation(p);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->GetName(), "DiagramOwner");
    // No relation lets a diagram hold an item, which matches the refusal from CanContainKind, so
    // the result is nullptr.
    EXPECT_EQ(m->FindContainerRelation(d), nullptr);
}

TEST_F(ModelElementTest, OwnedModelsMirrorOwnershipAndRefuseCycles)
{
    TItem* p = NewItem("P");
    TItem* a = NewItem("A", p);
    TItem* b = NewItem("B", a);
    EXPECT_EQ(p->GetOwnedModelCount(), 1);
    EXPECT_EQ(a->GetOwner(), p);
    // Adding a part that already has an owner moves it: b leaves a and is appended to p behind A,
    // at index 1.
    p->AddOwnedModel(b);
    EXPECT_EQ(b->GetOwner(), p);
    EXPECT_EQ(a->IndexOfOwnedModel(b), -1);
    EXPECT_EQ(p->IndexOfOwnedModel(b), 1);
    // b is inside p, so both calls would make a cycle. They do nothing and raise nothing, which
    // the next two checks confirm.
    b->AddOwnedModel(p);
    b->AddOwnedModel(b);
    EXPECT_EQ(p->GetOwner(), nullptr);
    EXPECT_EQ(b->GetOwnedModelCount(), 0);
    p->RemoveOwnedModel(b);
    EXPECT_EQ(b->GetOwner(), nullptr);
    p->InsertOwnedModel(0, b);
    EXPECT_EQ(p->GetOwnedModelAt(0), b);
    EXPECT_EQ(p->GetOwnedModelAt(5), nullptr);
    // The list holds b and a, so index 7 is refused with an exception, whereas reading at 5 just
    // above gave nullptr.
    EXPECT_THROW(p->InsertOwnedModel(7, NewItem("C")), EListError);
    EXPECT_TRUE(b->IsNestedIn(p));
    // Nesting is strict: an element does not count as nested in itself.
    EXPECT_FALSE(p->IsNestedIn(p));
    EXPECT_FALSE(p->IsNestedIn(b));
}

TEST_F(ModelElementTest, FreeingAPartLeavesNoTraceInItsOwner)
{
    TItem* p = NewItem("P");
    TItem* a = NewItem("A", p);
    NewItem("B", a);
    PDiagram* d = NewDiagram("D", a);
    // Owned models take in both kinds of part, here item B and diagram D.
    EXPECT_EQ(a->GetOwnedModelCount(), 2);
    FreeObject(a);
    EXPECT_EQ(p->GetOwnedModelCount(), 0);
    EXPECT_EQ(p->GetOwnedElementCount(), 0);
    EXPECT_EQ(FMetaModel->FindMetaClass("Item")->GetInstanceCount(), 1) << "the part's own part went with it";
    EXPECT_EQ(FMetaModel->FindMetaClass("TestDiagram")->GetInstanceCount(), 0);
    (void)d;
}

TEST_F(ModelElementTest, MakeUniqueNameAppendsTheSuffixUntilFree)
{
    TItem* owner = NewItem("O");
    NewItem("A", owner);
    NewItem("A_", owner);
    TItem* child = NewItem("A");
    // A is taken and so is A_, so the suffix is added twice, giving A__.
    EXPECT_EQ(owner->MakeUniqueName(child, "_"), "A__");
    // With nothing to append the taken name comes back as it is, so the result is unique only when
    // the suffix is not empty.
    EXPECT_EQ(owner->MakeUniqueName(child, ""), "A") << "an empty suffix cannot loop";
    TItem* unnamed = NewItem("");
    NewItem("", owner);
    // An unnamed child stays unnamed even though the owner already has an unnamed part.
    EXPECT_EQ(owner->MakeUniqueName(unnamed, "_"), "");
    // The child itself does not count.
    TItem* inside = owner->GetOwnedElementAt(1);
    EXPECT_EQ(owner->MakeUniqueName(inside, "_"), "A_");
}

// A large owner answers from its table of names; the answers are those of a small one.
TEST_F(ModelElementTest, MakeUniqueNameAnswersAlikeForFewAndManyParts)
{
    // The filler counts span small and large owners. The trace puts the count into a failure
    // message, since the checks in the loop are otherwise the same for each.
    for (const int fillers : { 0, 3, 40, 200 }) {
        SCOPED_TRACE(fillers);
        TItem* owner = NewItem("O");
        for (int i = 0; i < fillers; ++i)
            NewItem("Filler" + std::to_string(i), owner);
        TItem* first = NewItem("A", owner);
        TItem* second = NewItem("A", owner);
        TItem* longer = NewItem("A_", owner);
        TItem* outside = NewItem("A");
        EXPECT_EQ(owner->MakeUniqueName(outside, "_"), "A__");
        EXPECT_EQ(owner->MakeUniqueName(first, "_"), "A__") << "another part bears its name";
        EXPECT_EQ(owner->MakeUniqueName(longer, "_"), "A_") << "its own name is free for itself";
        // From here on names change between the questions, so a table of names has to follow each
        // rename and removal. Since two parts bore A, one rename must not make the name free for
        // outsiders.
        second->SetName("B");
        EXPECT_EQ(owner->MakeUniqueName(first, "_"), "A") << "a rename frees the name";
        EXPECT_EQ(owner->MakeUniqueName(longer, "_"), "A_");
        // With first still A and longer now C, the outsider tries A, finds it taken, and gets A_.
        longer->SetName("C");
        EXPECT_EQ(owner->MakeUniqueName(outside, "_"), "A_") << "the first part still bears A";
        first->SetName("D");
        EXPECT_EQ(owner->MakeUniqueName(outside, "_"), "A");
        // second bore B, so its removal has to take B out of the names in use before the outsider
        // asks for it.
        FreeObject(second);
        outside->SetName("B");
        EXPECT_EQ(owner->MakeUniqueName(outside, "_"), "B") << "a freed part frees its name";
    }
}

TEST_F(ModelElementTest, AttachmentsCrossReflectionAsCrLfLines)
{
    TItem* m = NewItem("M");
    m->AddAttachment("a.txt");
    m->AddAttachment("http://x");
    m->InsertAttachment(0, "first");
    // Going out, each attachment ends with CR LF, the last one included.
    EXPECT_EQ(m->MOF_GetAttribute("Attachments"), "first\r\na.txt\r\nhttp://x\r\n");
    // Coming in, CR LF, a lone LF and a lone CR each end a line, and the last line needs no
    // ending, which makes four attachments.
    m->MOF_SetAttribute("Attachments", "one\r\ntwo\nthree\rfour");
    ASSERT_EQ(m->GetAttachmentCount(), 4);
    EXPECT_EQ(m->GetAttachmentAt(3), "four");
    // The blank line in the middle is kept as an empty attachment, but the final line end does not
    // start another one: x, empty, y makes three.
    m->MOF_SetAttribute("Attachments", "x\r\n\r\ny\r\n");
    ASSERT_EQ(m->GetAttachmentCount(), 3);
    EXPECT_EQ(m->GetAttachmentAt(1), "");
    m->DeleteAttachment(1);
    EXPECT_EQ(m->GetAttachmentsText(), "x\r\ny\r\n");
    EXPECT_THROW(m->GetAttachmentAt(2), EListError);
    EXPECT_THROW(m->DeleteAttachment(-1), EListError);
    m->MOF_SetAttribute("Attachments", "");
    EXPECT_EQ(m->GetAttachmentCount(), 0);
}

TEST_F(ModelElementTest, NameAndDocumentationThroughReflection)
{
    TItem* m = NewItem("M");
    m->MOF_SetAttribute("Name", "N");
    m->MOF_SetAttribute("Documentation", "doc");
    EXPECT_EQ(m->GetName(), "N");
    EXPECT_EQ(m->MOF_GetAttribute("Documentation"), "doc");
    // Each kind of feature raises its own exception for an unknown name, so callers can tell which
    // look-up failed.
    EXPECT_THROW(m->MOF_GetAttribute("Nothing"), EMetaAttributeNotExist);
    EXPECT_THROW(m->MOF_GetReference("Nothing"), EMetaReferenceNotExist);
    EXPECT_THROW(m->MOF_GetCollectionCount("Nothing"), EMetaCollectionNotExist);
}

TEST_F(ModelElementTest, MovingADiagramLeavesTheOldOwner)
{
    TItem* first = NewItem("A");
    TItem* second = NewItem("B");
    PDiagram* d = NewDiagram("D", first);
    EXPECT_EQ(d->GetDiagramOwner(), first);
    EXPECT_EQ(d->GetOwner(), first);
    // A diagram stands in two lists of its owner, the owned diagrams and the owned models. A move
    // has to take it out of both at the old owner and enter it in both at the new one.
    second->AddOwnedDiagram(d);
    EXPECT_EQ(first->GetOwnedDiagramCount(), 0);
    EXPECT_EQ(first->GetOwnedModelCount(), 0);
    EXPECT_EQ(second->GetOwnedDiagramAt(0), d);
    EXPECT_EQ(second->GetOwnedModelAt(0), d);
    EXPECT_EQ(d->GetPathname(), "B::D");
    // The same move made from the diagram's end must have the same effect on the lists.
    d->SetDiagramOwner(first);
    EXPECT_EQ(second->GetOwnedDiagramCount(), 0);
    EXPECT_EQ(first->IndexOfOwnedDiagram(d), 0);
    d->MOF_SetReference("DiagramOwner", nullptr);
    EXPECT_EQ(first->GetOwnedModelCount(), 0);
    EXPECT_EQ(d->GetOwner(), nullptr);
    // Reflection takes an element of any type, so the class is checked at run time and a plain
    // Element is refused.
    EXPECT_THROW(d->MOF_SetReference("DiagramOwner", FMetaModel->CreateInstance("Element")), EInvalidCast);
}

TEST_F(ModelElementTest, ClearingOwnedDiagramsLeavesNoOneSidedLink)
{
    TItem* owner = NewItem("O");
    PDiagram* d1 = NewDiagram("D1", owner);
    PDiagram* d2 = NewDiagram("D2");
    // Inserting at 0 places d2 before d1, which is already there, and joins it to the owner as an
    // add would.
    owner->InsertOwnedDiagram(0, d2);
    EXPECT_EQ(owner->GetOwnedDiagramAt(0), d2);
    owner->ClearOwnedDiagrams();
    EXPECT_EQ(owner->GetOwnedDiagramCount(), 0);
    EXPECT_EQ(owner->GetOwnedModelCount(), 0);
    EXPECT_EQ(d1->GetDiagramOwner(), nullptr);
    EXPECT_EQ(d2->GetOwner(), nullptr);
    owner->AddOwnedDiagram(d1);
    // Only d1 is in the list, so index 1 is already out of range.
    EXPECT_THROW(owner->DeleteOwnedDiagram(1), EListError);
    // Deleting the entry unlinks the diagram without freeing it; d1 is still read in the next
    // line.
    owner->MOF_DeleteCollectionItem("OwnedDiagrams", 0);
    EXPECT_EQ(d1->GetDiagramOwner(), nullptr);
}

// Owned diagrams are a composite end: a diagram that owned itself, or its own owner, could
// never be freed or saved.
TEST_F(ModelElementTest, OwnedDiagramsRefuseOwnershipCycles)
{
    TItem* owner = NewItem("O");
    PDiagram* d1 = NewDiagram("D1", owner);
    PDiagram* d2 = NewDiagram("D2", d1);
    // Four attempts follow, each ignored without an exception: d1 into itself and into its own
    // part d2 by way of the list, then d2 into itself and d1 into d2 by way of the owner
    // reference.
    d1->AddOwnedDiagram(d1);
    d2->InsertOwnedDiagram(0, d1);
    d2->SetDiagramOwner(d2);
    d1->SetDiagramOwner(d2);
    EXPECT_EQ(d1->GetDiagramOwner(), owner);
    EXPECT_EQ(owner->GetOwnedDiagramCount(), 1);
    EXPECT_EQ(d1->GetOwnedDiagramCount(), 1);
    EXPECT_EQ(d2->GetDiagramOwner(), d1);
    EXPECT_EQ(d2->GetOwnedDiagramCount(), 0);
    EXPECT_EQ(d2->GetOwner(), d1);
    // Both diagrams go with the owner, which shows that the chain from owner to d1 to d2 was left
    // whole.
    FreeObject(owner);
    EXPECT_EQ(FMetaModel->FindMetaClass("TestDiagram")->GetInstanceCount(), 0);
}

TEST_F(ModelElementTest, DiagramAttributesAndDocument)
{
    TItem* owner = NewItem("O");
    PDiagram* d = NewDiagram("D", owner);
    // Booleans cross reflection as the words "True" and "False".
    EXPECT_EQ(d->MOF_GetAttribute("DefaultDiagram"), "False");
    d->MOF_SetAttribute("DefaultDiagram", "True");
    EXPECT_TRUE(d->IsDefaultDiagram());
    PObjectPtr<PDocument> document(new PDocument);
    // The document is set on the owner only; the diagram finds it through its owner.
    owner->SetDocument(document.get());
    EXPECT_EQ(d->GetContainingDocument(), document.get());
    EXPECT_EQ(d->MOF_GetReference("DiagramOwner"), owner);
    // Unlinked by hand because the document is freed at the end of this scope, before TearDown
    // frees the owner.
    owner->SetDocument(nullptr);
    EXPECT_EQ(d->GetContainingDocument(), nullptr);
}

TEST_F(ModelElementTest, ViewsAndDiagramViewStayTwoWay)
{
    TItem* m = NewItem("M");
    TItem* other = NewItem("O");
    // The pointers free the views before TearDown frees the items, so the test takes each view off
    // its model by then.
    PObjectPtr<PView> v1(new PView);
    PObjectPtr<PView> v2(new PView);
    m->AddView(v1.get());
    m->InsertView(0, v2.get());
    EXPECT_EQ(m->GetViewAt(0), v2.get());
    EXPECT_EQ(v1->GetModel(), m);
    // A view shows one model at a time, so joining it to other also removes it from m.
    other->AddView(v1.get());
    EXPECT_EQ(m->IndexOfView(v1.get()), -1);
    EXPECT_EQ(v1->GetModel(), other);
    v2->SetModel(nullptr);
    EXPECT_EQ(m->GetViewCount(), 0);
    other->ClearViews();
    EXPECT_EQ(v1->GetModel(), nullptr);

    PDiagram* d = NewDiagram("D");
    PObjectPtr<PDiagramView> dv(new PDiagramView);
    d->SetDiagramView(dv.get());
    EXPECT_EQ(dv->GetDiagram(), d);
    PObjectPtr<PDiagramView> dv2(new PDiagramView);
    // The link is one-to-one: setting it from dv2's side pushes out dv, whose own end is cleared.
    dv2->SetDiagram(d);
    EXPECT_EQ(d->GetDiagramView(), dv2.get());
    EXPECT_EQ(dv->GetDiagram(), nullptr);
    d->SetDiagramView(nullptr);
    EXPECT_EQ(dv2->GetDiagram(), nullptr);
}

TEST_F(ModelElementTest, AcceptVisitsOwnedModelsInOrder)
{
    TItem* p = NewItem("P");
    TItem* a = NewItem("A", p);
    PDiagram* d = NewDiagram("D", p);
    TItem* b = NewItem("B", a);
    PReferenceCollectionVisitor visitor;
    p->Accept(visitor);
    ASSERT_EQ(visitor.GetObjectCount(), 4);
    // The walk goes depth first, so b comes right after its owner a and before d, although d was
    // created earlier.
    EXPECT_EQ(visitor.GetObjectAt(0), p);
    EXPECT_EQ(visitor.GetObjectAt(1), a);
    EXPECT_EQ(visitor.GetObjectAt(2), b);
    EXPECT_EQ(visitor.GetObjectAt(3), d);
}

} // namespace
