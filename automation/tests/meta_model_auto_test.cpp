/*
 * Checks the meta-model as automation clients see it. The fixture goes from the application object
 * to the meta-model and on to the UMLClass meta-class, and the tests follow superclasses, slots,
 * association ends and instances from there. Two kinds of miss are kept apart: a search that finds
 * nothing answers S_OK with a null pointer, while an index past the end fails with E_UNEXPECTED.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "platform/mcom/wide_string.h"

#include <functional>
#include <string>

using namespace MORVANE;

namespace {

class MetaModelAutoTest : public AutomationTest {
protected:
    // Each step needs the result of the one before, so the assertions stop at the first that
    // fails, and the test body is then not run.
    void SetUp() override
    {
        AutomationTest::SetUp();
        ASSERT_EQ(NewApplicationObject()->get_MetaModel(MetaModel.Receive()), S_OK);
        ASSERT_TRUE(MetaModel);
        ASSERT_EQ(MetaModel->FindMetaClass(WideString("UMLClass").Get(), UMLClass.Receive()), S_OK);
        ASSERT_TRUE(UMLClass);
    }
    void TearDown() override
    {
        // Both pointers are dropped before the base tear-down, since as members they would
        // otherwise outlive it.
        UMLClass = nullptr;
        MetaModel = nullptr;
        AutomationTest::TearDown();
    }

    // Turns a COM yes-or-no question into a bool. The answer starts as false, so a call that fails
    // without writing it counts as false and is also reported. The comparison is with
    // VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
    static bool IsTrue(const std::function<HRESULT(VARIANT_BOOL*)>& test)
    {
        VARIANT_BOOL answer = VARIANT_FALSE;
        EXPECT_EQ(test(&answer), S_OK);
        return answer != VARIANT_FALSE;
    }
    // A template, so it takes whichever interface has get_Name. The element must not be null, as
    // it is used unchecked.
    template <class I> static std::string NameOf(I* element)
    {
        WideString name;
        EXPECT_EQ(element->get_Name(name.Receive()), S_OK);
        return name.ToUtf8();
    }

    ComPtr<IMetaModel> MetaModel;
    ComPtr<IMetaClass> UMLClass;
};

TEST_F(MetaModelAutoTest, ClassesAnswerAboutTheirKindAndSlots)
{
    EXPECT_EQ(NameOf(UMLClass.Get()), "UMLClass");
    const struct {
        // Printed when the row fails, since a function object cannot name itself.
        const char* Question;
        std::function<HRESULT(VARIANT_BOOL*)> Ask;
        bool Expected;
    } cases[] = {
        { "kind of Model", [&](VARIANT_BOOL* r) { return UMLClass->IsKindOf(WideString("Model").Get(), r); },
            true },
        { "kind of model", [&](VARIANT_BOOL* r) { return UMLClass->IsKindOf(WideString("model").Get(), r); },
            false },
        { "kind of View", [&](VARIANT_BOOL* r) { return UMLClass->IsKindOf(WideString("View").Get(), r); },
            false },
        { "attribute Name",
            [&](VARIANT_BOOL* r) { return UMLClass->ExistsAttribute(WideString("Name").Get(), r); }, true },
        { "collection Operations",
            [&](VARIANT_BOOL* r) { return UMLClass->ExistsCollection(WideString("Operations").Get(), r); },
            true },
        { "reference Nothing",
            [&](VARIANT_BOOL* r) { return UMLClass->ExistsReference(WideString("Nothing").Get(), r); },
            false },
        { "abstract", [&](VARIANT_BOOL* r) { return UMLClass->get_IsAbstract(r); }, false },
    };
    // The rows for "Model" and "model" show that class names are matched with regard to case.
    for (const auto& c : cases)
        EXPECT_EQ(IsTrue(c.Ask), c.Expected) << c.Question;

    // Inherited slots come first.
    ComPtr<IMetaClass> superclass;
    ASSERT_EQ(UMLClass->get_Superclass(superclass.Receive()), S_OK);
    int32_t own = -1;
    int32_t inherited = -1;
    ASSERT_EQ(UMLClass->GetMetaAttributeCount(&own), S_OK);
    ASSERT_EQ(superclass->GetMetaAttributeCount(&inherited), S_OK);
    // The count includes inherited attributes, so a class cannot have fewer than its superclass.
    // As those come first, index 0 must name the same attribute in both.
    EXPECT_GE(own, inherited);
    ComPtr<IMetaAttribute> first;
    ComPtr<IMetaAttribute> superFirst;
    ASSERT_EQ(UMLClass->GetMetaAttributeAt(0, first.Receive()), S_OK);
    ASSERT_EQ(superclass->GetMetaAttributeAt(0, superFirst.Receive()), S_OK);
    EXPECT_EQ(NameOf(first.Get()), NameOf(superFirst.Get()));
    // Valid indexes run from 0 to own - 1, so own itself is the first one refused, and the error
    // text quotes it.
    EXPECT_EQ(UMLClass->GetMetaAttributeAt(own, first.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (" + std::to_string(own) + ")");

    ComPtr<IMetaClass> root;
    ASSERT_EQ(MetaModel->FindMetaClass(WideString("Element").Get(), root.Receive()), S_OK);
    ComPtr<IMetaClass> none;
    // The root of the hierarchy has no superclass, which is an ordinary answer and not an error.
    ASSERT_EQ(root->get_Superclass(none.Receive()), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(MetaModelAutoTest, LookUpsByNameAndByGuid)
{
    ComPtr<IMetaClassifier> classifier;
    ASSERT_EQ(MetaModel->FindMetaClassifier(WideString("String").Get(), classifier.Receive()), S_OK);
    ASSERT_TRUE(classifier);
    // One search covers primitive types and classes alike; asking for the narrower interface shows
    // which kind was found.
    EXPECT_TRUE(classifier.As<IMetaPrimitiveType>());
    ASSERT_EQ(MetaModel->FindMetaClassifier(WideString("UMLClass").Get(), classifier.Receive()), S_OK);
    EXPECT_TRUE(classifier.As<IMetaClass>());
    ComPtr<IMetaReference> relation;
    ASSERT_EQ(UMLClass->GetContainerRelation(WideString("NoSuchClass").Get(), relation.Receive()), S_OK);
    EXPECT_FALSE(relation);

    PModel* order = Create("Class", "Order");
    ComPtr<IElement> found;
    // The search from the meta-model needs no class, unlike the two below, which start at one
    // meta-class.
    ASSERT_EQ(MetaModel->FindInstanceByGuid(WideString(order->GetGuid()).Get(), found.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(found.Get()), order);
    ComPtr<IMetaClass> classifierClass;
    ASSERT_EQ(MetaModel->FindMetaClass(WideString("UMLClassifier").Get(), classifierClass.Receive()), S_OK);
    // Order is an instance of UMLClass, which UMLClassifier only reaches as a subclass. The plain
    // search therefore answers null, and the recursive one finds it.
    ASSERT_EQ(classifierClass->FindInstanceByGuid(WideString(order->GetGuid()).Get(), found.Receive()), S_OK);
    EXPECT_FALSE(found) << "own instances only";
    ASSERT_EQ(classifierClass->FindInstanceByGuidRecurse(WideString(order->GetGuid()).Get(), found.Receive()),
        S_OK);
    EXPECT_EQ(ObjectOf(found.Get()), order);

    ComPtr<IMetaEnumeration> visibility;
    ASSERT_EQ(
        MetaModel->FindMetaEnumeration(WideString("UMLVisibilityKind").Get(), visibility.Receive()), S_OK);
    ASSERT_TRUE(visibility);
    int32_t literals = -1;
    ASSERT_EQ(visibility->GetMetaLiteralCount(&literals), S_OK);
    EXPECT_GT(literals, 0);
    ComPtr<IMetaLiteral> literal;
    // The count used as an index is one past the last literal.
    EXPECT_EQ(visibility->GetMetaLiteralAt(literals, literal.Receive()), E_UNEXPECTED);
}

TEST_F(MetaModelAutoTest, AssociationEndsKnowTheirOtherSide)
{
    ComPtr<IMetaCollection> operations;
    ASSERT_EQ(UMLClass->GetCollectionByName(WideString("Operations").Get(), operations.Receive()), S_OK);
    ASSERT_TRUE(operations);
    // Starts at the other kind, so that maeCollection must come from the call.
    MORVANE::MetaAssociationEndKind kind = MORVANE::maeReference;
    ASSERT_EQ(operations->get_Kind(&kind), S_OK);
    EXPECT_EQ(kind, MORVANE::maeCollection);
    ComPtr<IMetaAssociationEnd> other;
    ASSERT_EQ(operations->GetOtherSideEnd(other.Receive()), S_OK);
    ASSERT_TRUE(other);
    WideString otherSide;
    ASSERT_EQ(operations->get_OtherSide(otherSide.Receive()), S_OK);
    // The end object and the OtherSide name are two routes to the same end, so their names must
    // agree.
    EXPECT_EQ(NameOf(other.Get()), otherSide.ToUtf8());
    ComPtr<IMetaClassifier> type;
    ASSERT_EQ(operations->get_TypeRef(type.Receive()), S_OK);
    // For a collection, the type is that of its elements.
    EXPECT_EQ(NameOf(type.Get()), "UMLOperation");
}

} // namespace
