/*
 * Checks the braced text that shows an element's tagged values after a list of extra items. The
 * tests attach tags to one class through Tag and compare the whole text, so order, separators and
 * left-out items all count. A tag needs a definition in an included profile to show, and its type
 * there decides how the value is written.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/property_text.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The profile "Properties" (tags of every type, set "Tags") installed and included; the
// profile "Absent" installed but not included.
class PropertyTextTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        LoadTestProfiles({ { "Properties", "properties.xml" }, { "Absent", "absent.xml" } });
        GlobalExtensionManager()->IncludeProfile("Properties");
        Element = NewOwned<PUMLClass>(nullptr, "UMLClass", "Order");
    }

    // Tags are shown in the order in which they are added here. The tag is returned for tests that
    // give it reference values or take it off again.
    PTaggedValue* Tag(
        const std::string& name, const std::string& value = {}, const std::string& profile = "Properties")
    {
        auto* tag = static_cast<PTaggedValue*>(MetaModel().CreateInstance("TaggedValue"));
        tag->SetProfileName(profile);
        tag->SetTagDefinitionSetName("Tags");
        tag->SetName(name);
        tag->SetDataValue(value);
        Element->AddTaggedValue(tag);
        return tag;
    }

    PUMLClass* Element = nullptr;
};

TEST_F(PropertyTextTest, ExtraItemsComeFirstAndEverythingIsBraced)
{
    // Without an item to show the braces go too, and an empty extra item is skipped without
    // leaving a separator.
    EXPECT_EQ(GetPropertyText(Element), "");
    EXPECT_EQ(GetPropertyText(nullptr, { "ordered" }), "{ordered}");
    EXPECT_EQ(GetPropertyText(Element, { "", "addOnly" }), "{addOnly}");
    Tag("isTransient", "True");
    Tag("length", "20");
    EXPECT_EQ(GetPropertyText(Element, { "frozen" }), "{frozen, Transient, length = 20}");
    EXPECT_EQ(GetPropertyText(Element, { "ordered", "frozen" }), "{ordered, frozen, Transient, length = 20}");
}

TEST_F(PropertyTextTest, ItemsPerTagType)
{
    struct Case {
        const char* Name;
        const char* Value;
        const char* Item;
    };
    // The exact value True shows just the name. isTransient and IsOpen lose their prefix, also
    // when a value follows, but is and isx keep it. A note is cut at its first line break and at
    // 20 characters, so 21 characters become 20 and three dots, while a line break at the very end
    // adds no dots. The 20 Korean characters fit although they take 60 bytes in UTF-8.
    const Case cases[] = {
        { "isTransient", "True", "Transient" },
        { "isTransient", "False", "Transient = False" },
        { "isTransient", "true", "Transient = true" },
        { "is", "True", "is" },
        { "isx", "True", "isx" },
        { "IsOpen", "True", "Open" },
        { "flag", "", "flag = " },
        { "length", "-3", "length = -3" },
        { "ratio", "1.5", "ratio = 1.5" },
        { "colour", "red", "colour = red" },
        { "note", "", "note = " },
        { "note", "exactly twenty chars", "note = exactly twenty chars" },
        { "note", "twenty-one characters", "note = twenty-one character..." },
        { "note", "first\r\nsecond", "note = first..." },
        { "note", "first\nsecond", "note = first..." },
        { "note", "a line longer than twenty\nsecond", "note = a line longer than t..." },
        { "note", "only one line\r\n", "note = only one line" },
        // Characters, not bytes.
        { "note", "가나다라마바사아자차카타파하가나다라마바",
            "note = 가나다라마바사아자차카타파하가나다라마바" },
        { "note", "가나다라마바사아자차카타파하가나다라마바사",
            "note = 가나다라마바사아자차카타파하가나다라마바..." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " = " + c.Value);
        PTaggedValue* tag = Tag(c.Name, c.Value);
        EXPECT_EQ(GetPropertyText(Element), std::string("{") + c.Item + "}");
        // Removal alone does not free the tag; doing both leaves the element empty, so the next
        // row again sees exactly one tag.
        Element->RemoveTaggedValue(tag);
        FreeObject(tag);
    }
}

TEST_F(PropertyTextTest, ReferencesShowOneNameCollectionsEvery)
{
    auto* customer = NewOwned<PUMLClass>(nullptr, "UMLClass", "Customer");
    auto* account = NewOwned<PUMLClass>(nullptr, "UMLClass", "Account");
    PTaggedValue* owner = Tag("owner");
    EXPECT_EQ(GetPropertyText(Element), "");
    owner->AddReferenceValue(customer);
    EXPECT_EQ(GetPropertyText(Element), "{owner = Customer}");
    // Two reference values: nothing, and the next item follows with one separator.
    owner->AddReferenceValue(account);
    Tag("length", "7");
    EXPECT_EQ(GetPropertyText(Element, { "frozen" }), "{frozen, length = 7}");

    PTaggedValue* friends = Tag("friends");
    EXPECT_EQ(GetPropertyText(Element), "{length = 7}");
    friends->AddReferenceValue(account);
    friends->AddReferenceValue(customer);
    // The names keep the order in which the references were added, and a semicolon joins them
    // because the comma already separates items.
    EXPECT_EQ(GetPropertyText(Element), "{length = 7, friends = Account; Customer}");
}

TEST_F(PropertyTextTest, TagsWithoutADefinitionShowNothing)
{
    Tag("hidden", "x", "Absent");
    Tag("nothing", "x");
    EXPECT_EQ(GetPropertyText(Element), "");
    Tag("length", "1");
    // Placed between two tags that do show, so a stray separator would be visible.
    Tag("hidden", "y", "Absent");
    Tag("colour", "blue");
    EXPECT_EQ(GetPropertyText(Element), "{length = 1, colour = blue}");
}

} // namespace
