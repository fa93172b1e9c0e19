/*
 * Drives tagged values, stereotypes, constraints and profiles through the COM automation
 * interfaces and checks what that does to the model beneath. Tests start from two classes and one
 * included profile, call the interface of the first class, and compare the answer with the C++
 * object, the undo count or the error text. Where a test needs a stored text that a typed setter
 * would not write, it goes through the application object instead and then reads back through COM.
 * Out-parameters mostly start at a value the call should not return, so an untouched one shows up
 * as a failure.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/safe_array.h"
#include "platform/mcom/wide_string.h"

#include <clocale>
#include <functional>

using namespace MORVANE;

namespace {

// Classes C and D, and the profile "Tagging" included.
class ExtensibleModelAutoTest : public AutomationTest {
protected:
    // The base set-up comes first because the profile and both classes are made in the environment
    // it prepares. A failed assertion here keeps the test body from running, so the tests use C, D
    // and Model without checking them again.
    void SetUp() override
    {
        AutomationTest::SetUp();
        IncludeTaggingProfile();
        C = dynamic_cast<PExtensibleModel*>(Create("Class", "C"));
        D = dynamic_cast<PExtensibleModel*>(Create("Class", "D"));
        ASSERT_TRUE(C && D);
        Model = Wrap<IExtensibleModel>(C);
        ASSERT_TRUE(Model);
    }
    void TearDown() override
    {
        // The interface is released while the application still exists. Left to the destructor of
        // the fixture, the release would come after the base class has torn everything down.
        Model = nullptr;
        AutomationTest::TearDown();
    }

    // Plain pointers that the fixture never deletes; they are meant for use within one test.
    PExtensibleModel* C = nullptr;
    PExtensibleModel* D = nullptr;
    ComPtr<IExtensibleModel> Model;
    const WideString Profile { "Tagging" };
    const WideString Set { "Tags" };
};

// The returned string is a temporary that lives until the end of the full expression.
// Tag("count").Get() may therefore be passed straight to a call, but the pointer must not be
// stored for later.
WideString Tag(const char* name)
{
    return WideString(name);
}

TEST_F(ExtensibleModelAutoTest, TypedReadsSeeTheDefaultUntilAValueIsWritten)
{
    // Starts at -1 so that the expected 0 must come from the call, not from the initial value.
    int32_t count = -1;
    ASSERT_EQ(Model->GetTaggedValueAsInteger(Profile.Get(), Set.Get(), Tag("count").Get(), &count), S_OK);
    EXPECT_EQ(count, 0);
    // The untyped read tells an unset tag from a written one, which the typed read cannot: it
    // answers VT_NULL where the integer read answers the default 0.
    OleVariant none;
    ASSERT_EQ(Model->GetTaggedValue(Profile.Get(), Set.Get(), Tag("count").Get(), none.Receive()), S_OK);
    EXPECT_EQ(none.Get().vt, VT_NULL);

    // The default written again creates nothing.
    const int steps = UndoCount();
    ASSERT_EQ(
        Model->SetTaggedValueAsBoolean(Profile.Get(), Set.Get(), Tag("persistent").Get(), VARIANT_FALSE),
        S_OK);
    // No tagged value object on the element and no undo step: a write equal to the default leaves
    // both as they were.
    EXPECT_EQ(C->GetTaggedValueCount(), 0);
    EXPECT_EQ(UndoCount(), steps);

    // -42 differs from the default 0, so this write does create a value, in exactly one undo step,
    // and the untyped read changes from VT_NULL to VT_I4.
    ASSERT_EQ(Model->SetTaggedValueAsInteger(Profile.Get(), Set.Get(), Tag("count").Get(), -42), S_OK);
    EXPECT_EQ(UndoCount(), steps + 1);
    ASSERT_EQ(Model->GetTaggedValueAsInteger(Profile.Get(), Set.Get(), Tag("count").Get(), &count), S_OK);
    EXPECT_EQ(count, -42);
    OleVariant value;
    ASSERT_EQ(Model->GetTaggedValue(Profile.Get(), Set.Get(), Tag("count").Get(), value.Receive()), S_OK);
    EXPECT_EQ(value.Get().vt, VT_I4);
    EXPECT_EQ(value.Get().lVal, -42);
}

TEST_F(ExtensibleModelAutoTest, RealsAreWrittenWithAPointWhateverTheLocale)
{
    // A locale whose decimal separator is a comma, where the machine has one.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale answers null for a locale the machine lacks, and the loop then tries the next. "C"
    // exists everywhere, so the loop ends with some locale set; if it gets that far, the test
    // still passes but no comma is involved. The previous name was copied into a string because
    // these calls may overwrite the buffer it came from.
    for (const char* locale : { "de_DE.UTF-8", "fr_FR.UTF-8", "C" })
        if (std::setlocale(LC_NUMERIC, locale))
            break;
    ASSERT_EQ(Model->SetTaggedValueAsReal(Profile.Get(), Set.Get(), Tag("ratio").Get(), 2.5), S_OK);
    std::setlocale(LC_NUMERIC, previous.c_str());
    // Formatting that followed a comma locale would have stored "2,5" here.
    EXPECT_EQ(C->GetTaggedValue("Tagging", "Tags", "ratio")->GetDataValue(), "2.5");
    double ratio = 0;
    ASSERT_EQ(Model->GetTaggedValueAsReal(Profile.Get(), Set.Get(), Tag("ratio").Get(), &ratio), S_OK);
    EXPECT_EQ(ratio, 2.5);
    // A text written elsewhere with a comma still reads.
    App->SetTaggedValue(C, "Tagging", "Tags", "ratio", "0,25");
    ASSERT_EQ(Model->GetTaggedValueAsReal(Profile.Get(), Set.Get(), Tag("ratio").Get(), &ratio), S_OK);
    EXPECT_EQ(ratio, 0.25);
}

TEST_F(ExtensibleModelAutoTest, TextsBooleansAndConversionFailures)
{
    // The three typed getters have different out-parameters, so each row wraps its getter in a
    // function that takes the tag name alone. The wrappers capture the locals below by reference,
    // which lets the results be checked after the loop.
    struct Case {
        const char* TagName;
        const char* Stored;
        std::function<HRESULT(BSTR)> Read;
        HRESULT Expected;
    };
    VARIANT_BOOL flag = VARIANT_TRUE;
    int32_t number = 0;
    WideString text;
    const Case cases[] = {
        { "persistent", "True",
            [&](BSTR n) { return Model->GetTaggedValueAsBoolean(Profile.Get(), Set.Get(), n, &flag); },
            S_OK },
        { "note", "one\ntwo",
            [&](BSTR n) {
                return Model->GetTaggedValueAsString(Profile.Get(), Set.Get(), n, text.Receive());
            },
            S_OK },
        { "count", "many",
            [&](BSTR n) { return Model->GetTaggedValueAsInteger(Profile.Get(), Set.Get(), n, &number); },
            E_UNEXPECTED },
    };
    // The row that fails stands last, so the error text checked after the loop belongs to it. A
    // failing row placed earlier would need its text checked inside the loop.
    for (const Case& c : cases) {
        // Stores the raw text without a typed setter; this is how "many" gets into an integer tag.
        App->SetTaggedValue(C, "Tagging", "Tags", c.TagName, c.Stored);
        EXPECT_EQ(c.Read(Tag(c.TagName).Get()), c.Expected) << c.TagName;
    }
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(text.ToUtf8(), "one\ntwo");
    EXPECT_EQ(ErrorText(), "'many' is not a valid integer value");

    // Only "True" exactly is true.
    App->SetTaggedValue(C, "Tagging", "Tags", "persistent", "true");
    ASSERT_EQ(Model->GetTaggedValueAsBoolean(Profile.Get(), Set.Get(), Tag("persistent").Get(), &flag), S_OK);
    // The differing case is not an error: the call succeeds and answers false, whereas a bad
    // integer text makes the read fail.
    EXPECT_EQ(flag, VARIANT_FALSE);

    // The same lines with other line breaks are no change.
    const int steps = UndoCount();
    ASSERT_EQ(Model->SetTaggedValueAsString(
                  Profile.Get(), Set.Get(), Tag("note").Get(), WideString("one\r\ntwo").Get()),
        S_OK);
    EXPECT_EQ(UndoCount(), steps);

    // A tag that no definition describes is an error, unlike a defined tag without a value, which
    // reads as its default.
    EXPECT_EQ(Model->GetTaggedValueAsString(Profile.Get(), Set.Get(), Tag("missing").Get(), text.Receive()),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "TagDefinition \"missing\" is not found in Profile \"Tagging\".");
}

TEST_F(ExtensibleModelAutoTest, ReferenceTagsHoldElementsFoundByGuid)
{
    const ComPtr<IExtensibleModel> d = Wrap<IExtensibleModel>(D);
    ComPtr<IExtensibleModel> read;
    // An unset reference is not a failure: the call answers S_OK and a null pointer.
    ASSERT_EQ(
        Model->GetTaggedValueAsReference(Profile.Get(), Set.Get(), Tag("owner").Get(), read.Receive()), S_OK);
    EXPECT_FALSE(read);
    ASSERT_EQ(Model->SetTaggedValueAsReference(Profile.Get(), Set.Get(), Tag("owner").Get(), d.Get()), S_OK);
    ASSERT_EQ(
        Model->GetTaggedValueAsReference(Profile.Get(), Set.Get(), Tag("owner").Get(), read.Receive()), S_OK);
    // Identity is checked on the C++ object behind the interface, not on the interface pointer.
    EXPECT_EQ(ObjectOf(read.Get()), D);

    ASSERT_EQ(
        Model->AddReferenceToTaggedValue(Profile.Get(), Set.Get(), Tag("friends").Get(), d.Get()), S_OK);
    ASSERT_EQ(
        Model->AddReferenceToTaggedValue(Profile.Get(), Set.Get(), Tag("friends").Get(), Model.Get()), S_OK);
    // Adding null succeeds but adds nothing. After D, C and null the list is D at 0 and C at 1,
    // hence the count of 2 below.
    ASSERT_EQ(
        Model->AddReferenceToTaggedValue(Profile.Get(), Set.Get(), Tag("friends").Get(), nullptr), S_OK);
    int32_t count = -1;
    // Starts at -2 because -1 is a real answer, meaning not found.
    int32_t index = -2;
    ASSERT_EQ(
        Model->GetTaggedValueAsReferenceCount(Profile.Get(), Set.Get(), Tag("friends").Get(), &count), S_OK);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(Model->IndexOfReferenceFromTaggedValue(
                  Profile.Get(), Set.Get(), Tag("friends").Get(), Model.Get(), &index),
        S_OK);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(Model->IndexOfReferenceFromTaggedValue(
                  Profile.Get(), Set.Get(), Tag("friends").Get(), nullptr, &index),
        S_OK);
    EXPECT_EQ(index, -1);

    OleVariant list;
    ASSERT_EQ(Model->GetTaggedValue(Profile.Get(), Set.Get(), Tag("friends").Get(), list.Receive()), S_OK);
    ASSERT_EQ(list.Get().vt, VT_ARRAY | VT_VARIANT);
    // An array of two elements counted from 0 has the upper bound 1. The start value is -2 because
    // an empty array would give -1.
    LONG upper = -2;
    SafeArrayGetUBound(list.Get().parray, 1, &upper);
    EXPECT_EQ(upper, 1);
    VARIANT first;
    VariantInit(&first);
    const LONG zero = 0;
    // SafeArrayGetElement copies the element and adds a reference to the object in it, so the
    // VariantClear below is needed to give that reference back.
    ASSERT_EQ(SafeArrayGetElement(list.Get().parray, &zero, &first), S_OK);
    EXPECT_EQ(first.vt, VT_DISPATCH);
    EXPECT_EQ(ObjectOf(first.pdispVal), D);
    VariantClear(&first);

    // The single-reference getter refuses a tag that holds a list, even though the list has
    // elements it could return.
    EXPECT_EQ(
        Model->GetTaggedValueAsReference(Profile.Get(), Set.Get(), Tag("friends").Get(), read.Receive()),
        E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "TaggedValue \"friends\" does not have Reference type.");

    // Removes D at index 0 and leaves C, so the count falls from 2 to 1.
    ASSERT_EQ(Model->DeleteReferenceFromTaggedValue(Profile.Get(), Set.Get(), Tag("friends").Get(), 0), S_OK);
    ASSERT_EQ(
        Model->GetTaggedValueAsReferenceCount(Profile.Get(), Set.Get(), Tag("friends").Get(), &count), S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(Model->SetTaggedValueAsDefault(Profile.Get(), Set.Get(), Tag("friends").Get()), S_OK);
    // Going back to the default removes the tagged value object itself; it does not leave an empty
    // list behind.
    EXPECT_EQ(C->GetTaggedValue("Tagging", "Tags", "friends"), nullptr);
}

TEST_F(ExtensibleModelAutoTest, StereotypesAndConstraints)
{
    ComPtr<IStereotype> stereotype;
    ASSERT_EQ(Model->SetStereotype2(Profile.Get(), WideString("entity").Get()), S_OK);
    ASSERT_EQ(Model->GetStereotype(stereotype.Receive()), S_OK);
    EXPECT_TRUE(stereotype);
    // A name alone is looked for in the included profiles; one that none defines is kept
    // without a profile, and names no stereotype.
    ASSERT_EQ(Model->SetStereotype(WideString("plain").Get()), S_OK);
    EXPECT_EQ(C->GetStereotypeProfile(), "");
    EXPECT_EQ(C->GetStereotypeName(), "plain");
    ASSERT_EQ(Model->GetStereotype(stereotype.Receive()), S_OK);
    EXPECT_FALSE(stereotype);

    ComPtr<IConstraint> first;
    ComPtr<IConstraint> second;
    ASSERT_EQ(Model->AddConstraint(WideString("a").Get(), WideString("x > 0").Get(), first.Receive()), S_OK);
    ASSERT_EQ(Model->AddConstraint(WideString("b").Get(), WideString("y > 0").Get(), second.Receive()), S_OK);
    ASSERT_TRUE(first && second);
    const int steps = UndoCount();
    // The constraint object writes through to the element: the new body appears in C's own list,
    // as one undo step.
    ASSERT_EQ(first->put_Body(WideString("x > 1").Get()), S_OK);
    EXPECT_EQ(UndoCount(), steps + 1);
    WideString name;
    ASSERT_EQ(first->get_Name(name.Receive()), S_OK);
    EXPECT_EQ(name.ToUtf8(), "a");
    EXPECT_EQ(C->GetConstraintAt(0)->GetBody(), "x > 1");

    // The list goes from a, b to b, a, so b is found at 0.
    ASSERT_EQ(Model->MoveConstraint(second.Get(), 0), S_OK);
    int32_t index = -2;
    ASSERT_EQ(Model->IndexOfConstraint(second.Get(), &index), S_OK);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(Model->IndexOfConstraint(nullptr, &index), S_OK);
    EXPECT_EQ(index, -1);
    // Another element's constraint does not move here: refused.
    ComPtr<IConstraint> foreign;
    ASSERT_EQ(Wrap<IExtensibleModel>(D)->AddConstraint(
                  WideString("c").Get(), WideString("").Get(), foreign.Receive()),
        S_OK);
    EXPECT_EQ(Model->MoveConstraint(foreign.Get(), 0), E_UNEXPECTED);
    // Both counts are checked to show that the refused move neither added the constraint here nor
    // took it from D.
    EXPECT_EQ(C->GetConstraintCount(), 2);
    EXPECT_EQ(D->GetConstraintCount(), 1);

    // An index outside the list is refused as the list refuses it.
    EXPECT_EQ(Model->DeleteConstraint(99), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (99)");
    EXPECT_EQ(C->GetConstraintCount(), 2);
    // After the move, index 0 is b, so a is the one that stays.
    ASSERT_EQ(Model->DeleteConstraint(0), S_OK);
    EXPECT_EQ(C->GetConstraintCount(), 1);
}

TEST_F(ExtensibleModelAutoTest, ProfilesAreReadAndIncludedThroughTheExtensionManager)
{
    const ComPtr<IExtensionManager> extensions = Wrap<IExtensionManager>(GlobalExtensionManager());
    ASSERT_TRUE(extensions);
    int32_t included = -1;
    ASSERT_EQ(extensions->GetIncludedProfileCount(&included), S_OK);
    // The one profile is the one the fixture included.
    EXPECT_EQ(included, 1);
    ComPtr<IProfile> profile;
    ASSERT_EQ(extensions->FindIncludedProfile(Profile.Get(), profile.Receive()), S_OK);
    ASSERT_TRUE(profile);

    ComPtr<ITagDefinition> ratio;
    ASSERT_EQ(profile->FindTagDefinition(Set.Get(), Tag("ratio").Get(), ratio.Receive()), S_OK);
    ASSERT_TRUE(ratio);
    // Starts at another kind, so that tkReal must come from the call.
    TagTypeKind type = tkInteger;
    ASSERT_EQ(ratio->get_TagType(&type), S_OK);
    EXPECT_EQ(type, tkReal);
    ComPtr<ITagDefinitionSet> set;
    ASSERT_EQ(ratio->get_TagDefinitionSet(set.Receive()), S_OK);
    WideString setName;
    ASSERT_EQ(set->get_Name(setName.Receive()), S_OK);
    EXPECT_EQ(setName.ToUtf8(), "Tags");

    ComPtr<IStereotype> entity;
    ASSERT_EQ(
        profile->FindStereotype(WideString("entity").Get(), WideString("").Get(), entity.Receive()), S_OK);
    ASSERT_TRUE(entity);
    VARIANT_BOOL applies = VARIANT_FALSE;
    ASSERT_EQ(entity->CanApplyTo(WideString("UMLClass").Get(), &applies), S_OK);
    EXPECT_EQ(applies, VARIANT_TRUE);
    ASSERT_EQ(entity->CanApplyTo(WideString("UMLInterface").Get(), &applies), S_OK);
    EXPECT_EQ(applies, VARIANT_FALSE);
    // An unknown class name is an error, not a plain "does not apply".
    EXPECT_EQ(entity->CanApplyTo(WideString("NoSuchClass").Get(), &applies), E_UNEXPECTED);
    WideString baseClass;
    EXPECT_EQ(entity->GetBaseClassAt(1, baseClass.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "List index out of bounds (1)");

    // A profile that cannot be found is refused. Clearing then empties the included list, but the
    // manager can still find "Tagging" by name and include it again, so the count goes 1, 0, 1.
    EXPECT_EQ(extensions->IncludeProfile(WideString("NoSuchProfile").Get()), E_UNEXPECTED);
    ASSERT_EQ(extensions->ClearIncludedProfiles(), S_OK);
    ASSERT_EQ(extensions->GetIncludedProfileCount(&included), S_OK);
    EXPECT_EQ(included, 0);
    ASSERT_EQ(extensions->IncludeProfile(Profile.Get()), S_OK);
    ASSERT_EQ(extensions->GetIncludedProfileCount(&included), S_OK);
    EXPECT_EQ(included, 1);
}

} // namespace
