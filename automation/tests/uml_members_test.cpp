/*
 * Drives typed and two-ended model elements through their automation interfaces and checks the
 * outcome on the model objects behind them. The fixture builds a few elements before each test; a
 * test wraps them, calls the interface, then reads the model directly, so a wrapper never vouches
 * for its own answer. Undo counts taken around calls tell which of them recorded a step.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/model.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_project.h"

#include <functional>
#include <string>

using namespace MORVANE;

namespace {

// Classes C and D in the project; C has an attribute and an operation with a parameter.
class UMLMembersTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        C = Create("Class", "C");
        D = Create("Class", "D");
        Attribute = Create("Attribute", "size", C);
        // The operation serves just as the parameter's owner, so no field keeps it.
        Parameter = Create("Parameter", "p", Create("Operation", "run", C));
    }

    // Text and classifier reference are read from separate places on the element, so a test can
    // see when a write updates one and leaves the other stale.
    static std::string TypeText(const PModel* typed) { return typed->MOF_GetAttribute("TypeExpression"); }
    static const PElement* Type(const PModel* typed) { return typed->MOF_GetReference("Type_"); }

    PModel* C = nullptr;
    PModel* D = nullptr;
    PModel* Attribute = nullptr;
    PModel* Parameter = nullptr;
};

TEST_F(UMLMembersTest, TypesAreSetAsTextAndClassifierTogether)
{
    struct Typed {
        const char* Name;
        PModel* Element;
        std::function<HRESULT(IUMLClassifier*)> SetType;
        std::function<HRESULT(BSTR)> SetType2;
    };
    const ComPtr<IUMLStructuralFeature> feature = Wrap<IUMLStructuralFeature>(Attribute);
    const ComPtr<IUMLParameter> parameter = Wrap<IUMLParameter>(Parameter);
    // The lambdas capture `feature` and `parameter` by reference, so both have to be declared
    // before the rows and outlive them.
    const Typed rows[] = {
        { "attribute", Attribute, [&](IUMLClassifier* v) { return feature->SetType(v); },
            [&](BSTR v) { return feature->SetType2(v); } },
        { "parameter", Parameter, [&](IUMLClassifier* v) { return parameter->SetType(v); },
            [&](BSTR v) { return parameter->SetType2(v); } },
    };
    for (const Typed& row : rows) {
        int steps = UndoCount();
        ASSERT_EQ(row.SetType(Wrap<IUMLClassifier>(C).Get()), S_OK) << row.Name;
        EXPECT_EQ(TypeText(row.Element), "C") << row.Name;
        EXPECT_EQ(Type(row.Element), C) << row.Name;
        // The pre-increment also moves the baseline: from 5 steps, 6 are expected here, and still
        // 6 after the null call below.
        EXPECT_EQ(UndoCount(), ++steps) << row.Name;
        // No classifier given: nothing changes.
        ASSERT_EQ(row.SetType(nullptr), S_OK) << row.Name;
        EXPECT_EQ(Type(row.Element), C) << row.Name;
        EXPECT_EQ(UndoCount(), steps) << row.Name;

        // Text that names a classifier of the project resolves to it, so "D" sets the reference;
        // "int" names none here, so the text stays and the reference is cleared.
        ASSERT_EQ(row.SetType2(WideString("D").Get()), S_OK) << row.Name;
        EXPECT_EQ(Type(row.Element), D) << row.Name;
        ASSERT_EQ(row.SetType2(WideString("int").Get()), S_OK) << row.Name;
        EXPECT_EQ(TypeText(row.Element), "int") << row.Name;
        EXPECT_EQ(Type(row.Element), nullptr) << row.Name;
        // The two text writes above were not counted, so the baseline is taken anew before the
        // same text is written again.
        steps = UndoCount();
        ASSERT_EQ(row.SetType2(WideString("int").Get()), S_OK) << row.Name;
        EXPECT_EQ(UndoCount(), steps) << row.Name;
        // A null BSTR counts as empty text. The undo that follows brings back "int", which shows
        // that the clearing was recorded as the latest step.
        ASSERT_EQ(row.SetType2(nullptr), S_OK) << row.Name;
        EXPECT_EQ(TypeText(row.Element), "") << row.Name;
        App->Undo();
        EXPECT_EQ(TypeText(row.Element), "int") << row.Name;
    }
}

TEST_F(UMLMembersTest, EachEndOfATwoEndedRelationshipFindsTheOther)
{
    PModel* association = App->CreateModel(Project, "Association", 0, C, D, -1, nullptr);
    ASSERT_NE(association, nullptr);
    // Stops the test here on a wrong count, since items 0 and 1 are fetched next.
    ASSERT_EQ(association->MOF_GetCollectionCount("Connections"), 2);
    auto* first = dynamic_cast<PModel*>(association->MOF_GetCollectionItem("Connections", 0));
    auto* second = dynamic_cast<PModel*>(association->MOF_GetCollectionItem("Connections", 1));
    ComPtr<IUMLAssociationEnd> other;
    ASSERT_EQ(Wrap<IUMLAssociationEnd>(first)->GetOtherSide(other.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(other.Get()), second);
    // Asked from the second end too, because an answer fixed to one end would pass the first check
    // alone.
    ASSERT_EQ(Wrap<IUMLAssociationEnd>(second)->GetOtherSide(other.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(other.Get()), first);

    PModel* a = Create("Object", "a");
    PModel* b = Create("Object", "b");
    PModel* link = App->CreateModel(Project, "Link", 0, a, b, -1, nullptr);
    ASSERT_NE(link, nullptr);
    // Starts from the end at index 1, so the expected answer is the one at index 0.
    auto* end = dynamic_cast<PModel*>(link->MOF_GetCollectionItem("Connections", 1));
    ComPtr<IUMLLinkEnd> otherEnd;
    ASSERT_EQ(Wrap<IUMLLinkEnd>(end)->GetOtherSide(otherEnd.Receive()), S_OK);
    EXPECT_EQ(ObjectOf(otherEnd.Get()), link->MOF_GetCollectionItem("Connections", 0));
}

} // namespace
