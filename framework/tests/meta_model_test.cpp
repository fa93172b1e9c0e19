/*
 * Exercises the meta-model as a registry of classifiers and of living elements. Names are declared
 * and looked up, attributes and references are inherited along the class chain, and instances
 * enter their class's list on creation and leave it when freed. Each fixture test gets its own
 * model in which Leaf derives from Node. The last test works on the process-wide model instead and
 * needs it to be absent at the start.
 */
#include "framework/model/meta_model.h"

#include "framework/model/element.h"
#include "framework/model/meta_exceptions.h"
#include "framework/tests/test_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MetaModelTest : public testing::Test {
protected:
    PObjectPtr<PMetaModel> FModel { MakeTestMetaModel() };
    // Both class pointers are fetched from FModel, so they are declared after it and must not be
    // used once it is reset.
    PMetaClass* FNode = FModel->FindMetaClass("Node");
    PMetaClass* FLeaf = FModel->FindMetaClass("Leaf");
};

// Goes through the inclusive count and accessor, so inherited names appear too, in the order the
// class itself reports them.
std::vector<std::string> AttributeNames(const PMetaClass& cls)
{
    std::vector<std::string> names;
    for (int i = 0; i < cls.GetMetaAttributeCount(); ++i)
        names.push_back(cls.GetMetaAttributeAt(i)->GetName());
    return names;
}

} // namespace

TEST_F(MetaModelTest, LooksUpNamesExactlyAndByKind)
{
    EXPECT_NE(dynamic_cast<PMetaPrimitiveType*>(FModel->FindMetaClassifier("Integer")), nullptr);
    // Integer exists, but as a primitive type, so a search among classes misses it; the search for
    // "node" fails on case alone.
    EXPECT_EQ(FModel->FindMetaClass("Integer"), nullptr);
    EXPECT_EQ(FModel->FindMetaClass("node"), nullptr);
    EXPECT_EQ(FModel->FindMetaClassifier("Node"), FNode);
    EXPECT_EQ(FModel->FindMetaClassifier("ColorKind"), FModel->FindMetaEnumeration("ColorKind"));
    EXPECT_EQ(FModel->FindMetaClassifier("Points"), FModel->FindMetaDataType("Points"));
    EXPECT_EQ(FModel->FindMetaClassifier("Nothing"), nullptr);
    ASSERT_EQ(FModel->GetMetaPrimitiveTypeCount(), 4);
    EXPECT_EQ(FModel->GetMetaPrimitiveTypeAt(1)->GetName(), "Real");
    EXPECT_EQ(FModel->GetMetaClassAt(1), FLeaf);
    // An index past the last class gives nullptr, whereas GetMetaAttributeAt throws EListError for
    // one out of range.
    EXPECT_EQ(FModel->GetMetaClassAt(2), nullptr);
    const PMetaEnumeration* colors = FModel->GetMetaEnumerationAt(0);
    ASSERT_EQ(colors->GetMetaLiteralCount(), 3);
    EXPECT_EQ(colors->GetMetaLiteralAt(2)->GetName(), "ckBlue");
    EXPECT_EQ(colors->GetMetaLiteralAt(3), nullptr);
}

TEST_F(MetaModelTest, AttributeDefaultsFollowTheType)
{
    struct Case {
        const char* Type;
        const char* Default;
    };
    for (const Case& c : { Case { "Integer", "0" }, Case { "Boolean", "False" }, Case { "Real", "0.0" },
             Case { "String", "" }, Case { "ColorKind", "" }, Case { "Points", "" } }) {
        // The attribute is named after its type, such as aInteger, which keeps the six
        // declarations on Leaf distinct.
        const PMetaAttribute* attribute
            = FModel->AddMetaAttribute(FLeaf, std::string("a") + c.Type, c.Type, false, false);
        EXPECT_EQ(attribute->GetDefaultValue(), c.Default) << c.Type;
        EXPECT_EQ(attribute->GetTypeName(), c.Type);
    }
    EXPECT_EQ(FNode->GetAttributeByName("Flag")->GetDefaultValue(), "True");
    // An unknown type name is accepted at declaration; the attribute merely has no type reference.
    EXPECT_EQ(FModel->AddMetaAttribute(FLeaf, "odd", "Undeclared", false, false)->GetTypeRef(), nullptr);
}

TEST_F(MetaModelTest, InclusiveSlotsListInheritedFirst)
{
    PObjectPtr<PMetaModel> model(new PMetaModel("M"));
    model->AddMetaPrimitiveType("String");
    PMetaClass* a = model->AddMetaClass(TNode::ClassInfo, "A", true);
    PMetaClass* b = model->AddMetaClass(TLeaf::ClassInfo, "B", false);
    // b1 is declared before a1 and a2, and before the classes are linked, so the expected order
    // a1, a2, b1 can come only from the class chain and not from the time of declaration.
    model->AddMetaAttribute(b, "b1", "String", false, false);
    model->AddMetaAttribute(a, "a1", "String", false, false);
    model->AddMetaAttribute(a, "a2", "String", false, false);
    // The superclass comes first in the argument list: this makes A the parent of B.
    model->SetSuperclass("A", "B");
    EXPECT_EQ(AttributeNames(*b), (std::vector<std::string> { "a1", "a2", "b1" }));
    // The three attributes have indexes 0 to 2, so both 3 and -1 are refused.
    EXPECT_THROW(b->GetMetaAttributeAt(3), EListError);
    EXPECT_THROW(b->GetMetaAttributeAt(-1), EListError);
    EXPECT_TRUE(a->IsAbstract());
    ASSERT_EQ(a->GetSubclassCount(), 1);
    EXPECT_EQ(a->GetSubclassAt(0), b);
}

TEST_F(MetaModelTest, SubclassSlotHidesInheritedOne)
{
    PMetaAttribute* own = FModel->AddMetaAttribute(FLeaf, "Name", "String", false, false, "leaf");
    // Look-up starts at the class asked, so Leaf answers with its own Name while Node still
    // answers with the one it declared.
    EXPECT_EQ(FLeaf->GetAttributeByName("Name"), own);
    EXPECT_EQ(FNode->GetAttributeByName("Name")->GetDefaultValue(), "");
    EXPECT_TRUE(FLeaf->ExistsReference("Owner"));
    EXPECT_FALSE(FLeaf->ExistsReference("owner"));
    EXPECT_FALSE(FNode->ExistsAttribute("Extra"));
    EXPECT_TRUE(FLeaf->ExistsCollection("Parts"));
    EXPECT_EQ(FNode->GetOwnMetaReferenceCount(), 4);
    EXPECT_EQ(FLeaf->GetOwnMetaReferenceCount(), 0);
    // The inclusive count is Leaf's own 0 plus the 4 inherited from Node.
    EXPECT_EQ(FLeaf->GetMetaReferenceCount(), 4);
}

TEST_F(MetaModelTest, KindOfFollowsTheClassChain)
{
    EXPECT_TRUE(FModel->IsKindOf("Leaf", "Node"));
    EXPECT_FALSE(FModel->IsKindOf("Node", "Leaf"));
    // An unknown class name answers false here instead of raising, unlike CreateInstance and
    // SetSuperclass.
    EXPECT_FALSE(FModel->IsKindOf("Nothing", "Node"));
    EXPECT_TRUE(FLeaf->IsKindOf("Leaf"));
}

TEST_F(MetaModelTest, OppositeEndsAndContainerRelation)
{
    const PMetaReference* owner = FNode->GetReferenceByName("Owner");
    EXPECT_EQ(owner->GetOtherSideEnd(), FNode->GetCollectionByName("Parts"));
    EXPECT_EQ(FNode->GetReferenceByName("Detail")->GetOtherSideEnd(), FNode->GetReferenceByName("DetailOf"));
    // Friend has no opposite, so nullptr is a normal answer that callers must expect.
    EXPECT_EQ(FNode->GetReferenceByName("Friend")->GetOtherSideEnd(), nullptr);
    // The same Owner end is found whichever of the two classes is asked, since Leaf inherits it
    // from Node.
    EXPECT_EQ(FLeaf->GetContainerRelation(FNode), owner);
    EXPECT_EQ(FNode->GetContainerRelation(FLeaf), owner);
    EXPECT_EQ(FNode->GetContainerRelation(nullptr), nullptr);
}

TEST_F(MetaModelTest, CreateInstanceWithAndWithoutStoredIdentity)
{
    PElement* fresh = FModel->CreateInstance("Node");
    // Without a stored identity the element receives a generated one of 24 characters; a stored
    // one is taken over unchanged, whatever its length.
    EXPECT_EQ(fresh->GetGuid().size(), 24u);
    EXPECT_EQ(fresh->GetMetaClass(), FNode);
    EXPECT_EQ(fresh->GetClassName(), "Node");
    PElement* stored = FModel->CreateInstance("Leaf", "stored-guid");
    EXPECT_EQ(stored->GetGuid(), "stored-guid");
    EXPECT_EQ(&stored->GetClass(), &TLeaf::ClassInfo);
    EXPECT_EQ(FModel->FindInstanceByGuid("stored-guid"), stored);
    EXPECT_EQ(FLeaf->FindInstanceByGuid("stored-guid"), stored);
    // The plain look-up covers a class's direct instances only. The Leaf element is therefore
    // missed by Node until the recursive form goes down into the subclasses.
    EXPECT_EQ(FNode->FindInstanceByGuid("stored-guid"), nullptr);
    EXPECT_EQ(FNode->FindInstanceByGuidRecurse("stored-guid"), stored);
    EXPECT_EQ(FModel->FindInstanceByGuid("STORED-GUID"), nullptr);
    FreeObject(fresh);
    FreeObject(stored);
}

TEST_F(MetaModelTest, UnknownMetaClassRaises)
{
    try {
        FModel->CreateInstance("Nothing");
        FAIL() << "no exception";
    } catch (const EMetaClassifierNotExist& e) {
        EXPECT_EQ(e.Message(), "MetaClass not found (Nothing)");
    }
    EXPECT_THROW(FModel->SetSuperclass("Node", "Nothing"), EMetaClassifierNotExist);
    // A class description that is not an element's is refused, and so is an attribute without a
    // class to hold it.
    EXPECT_THROW(FModel->AddMetaClass(PObject::ClassInfo, "Plain", false), EMetaException);
    EXPECT_THROW(FModel->AddMetaAttribute(nullptr, "x", "String", false, false), EMetaException);
}

TEST_F(MetaModelTest, InclusiveInstancesOwnFirstThenSubclasses)
{
    // The Leaf instance is made first yet expected last, at index 2, which shows that Node's own
    // instances go before those of its subclasses.
    TNode* leaf = NewNode(*FModel, "leaf", "Leaf");
    TNode* first = NewNode(*FModel, "first");
    TNode* second = NewNode(*FModel, "second");
    ASSERT_EQ(FNode->GetInclusiveInstanceCount(), 3);
    EXPECT_EQ(FNode->GetInclusiveInstanceAt(0), first);
    EXPECT_EQ(FNode->GetInclusiveInstanceAt(1), second);
    EXPECT_EQ(FNode->GetInclusiveInstanceAt(2), leaf);
    EXPECT_EQ(FNode->GetInclusiveInstanceAt(3), nullptr);
    EXPECT_EQ(FNode->GetInclusiveInstanceAt(-1), nullptr);
    // Node has two direct instances, so index 2 is out of range; this accessor throws where the
    // inclusive one returns nullptr.
    EXPECT_THROW(FNode->GetInstanceAt(2), EListError);
    for (TNode* node : { leaf, first, second })
        FreeObject(node);
    EXPECT_EQ(FNode->GetInclusiveInstanceCount(), 0);
}

TEST_F(MetaModelTest, RemovalKeepsCreationOrder)
{
    std::vector<TNode*> nodes;
    for (int i = 0; i < 300; ++i)
        nodes.push_back(NewNode(*FModel, std::to_string(i)));
    // Free every other one from the front, then some from the back, with look-ups in between.
    for (int i = 0; i < 300; i += 2)
        FreeObject(nodes[static_cast<size_t>(i)]);
    // A look-up between the two rounds of freeing shows that the list still answers rightly while
    // removals are under way.
    EXPECT_EQ(FNode->FindInstanceByGuid(nodes[1]->GetGuid()), nodes[1]);
    // Indexes 299, 297 and so on down to 251 are 25 of the 150 nodes left, so 125 remain: 1, 3 up
    // to 249. Position k must then hold node 2k + 1, for example 249 at k = 124.
    for (int i = 299; i > 250; i -= 2)
        FreeObject(nodes[static_cast<size_t>(i)]);
    ASSERT_EQ(FNode->GetInstanceCount(), 125);
    for (int k = 0; k < FNode->GetInstanceCount(); ++k)
        EXPECT_EQ(FNode->GetInstanceAt(k), nodes[static_cast<size_t>(2 * k + 1)]);
    // Runs from the back because each free shortens the list; counting upwards would skip the
    // element that moves into the gap.
    for (int k = FNode->GetInstanceCount() - 1; k >= 0; --k)
        FreeObject(FNode->GetInstanceAt(k));
    EXPECT_EQ(FNode->GetInstanceCount(), 0);
}

TEST_F(MetaModelTest, ClearInstancesForgetsButFreesNothing)
{
    TNode* node = NewNode(*FModel, "n");
    // The list is emptied while node lives on with its meta-class, so the later free meets an
    // element that is no longer listed and must cope with that.
    FModel->ClearInstances();
    EXPECT_EQ(FNode->GetInstanceCount(), 0);
    EXPECT_EQ(node->GetMetaClass(), FNode);
    FreeObject(node);
    EXPECT_EQ(FNode->GetInstanceCount(), 0);
}

TEST_F(MetaModelTest, ElementOutlivingItsMetaModelLosesItsMetaClass)
{
    TNode* node = NewNode(*FModel, "n");
    // The model goes first here. It has to clear the meta-class in elements still alive, or
    // freeing node would work with a dangling pointer.
    FModel.reset();
    EXPECT_EQ(node->GetMetaClass(), nullptr);
    FreeObject(node);
}

TEST(GlobalMetaModel, MadeOnceWithPrimitiveTypesInOrder)
{
    // Holds only if no earlier test left a global model behind; the free at the end restores that
    // state for later ones.
    ASSERT_EQ(GlobalMetaModel(), nullptr);
    PMetaModel& model = CreateGlobalMetaModel();
    EXPECT_EQ(&CreateGlobalMetaModel(), &model);
    EXPECT_EQ(GlobalMetaModel(), &model);
    EXPECT_EQ(model.GetName(), "UML");
    ASSERT_EQ(model.GetMetaPrimitiveTypeCount(), 4);
    const char* expected[] = { "Integer", "Real", "Boolean", "String" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.GetMetaPrimitiveTypeAt(i)->GetName(), expected[i]);
    FreeGlobalMetaModel();
    EXPECT_EQ(GlobalMetaModel(), nullptr);
}
