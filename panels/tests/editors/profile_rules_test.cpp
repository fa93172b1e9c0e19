/*
 * Checks how stereotypes and tag definitions of an included profile are offered, displayed, reset
 * and validated. The tests rely on the "Base" profile of the shared fixture, so its stereotypes,
 * sets, tags and defaults must match the names and values expected here. Elements refer to a
 * profile by name, which lets one test name a profile that is not included. Stored values take
 * precedence over the defaults of their definitions.
 */
#include "framework/core/ordered_set.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_model.h"
#include "panels/editors/stereotype_choice.h"
#include "panels/editors/tagged_value_rules.h"
#include "panels/selectors/element_selection.h"
#include "panels/tests/profile_fixture.h"

namespace {

using ProfileRulesTest = ProfileModelTest;

// Finds a tag definition in the "Base" profile. Both names must exist there, because the lookups
// are dereferenced at once.
PTagDefinition& Tag(const char* set, const char* name)
{
    PTagDefinitionSet* owner = GlobalExtensionManager()->FindTagDefinitionSet("Base", set);
    return *owner->FindTagDefinition(name);
}

TEST_F(ProfileRulesTest, ACommonStereotypeIsChosenAndListedByName)
{
    auto* a = New<PUMLClass>("UMLClass");
    auto* b = New<PUMLClass>("UMLClass");
    // The profile is set along with the name, since a stereotype is identified by both; the name
    // alone would count as typed by hand.
    for (auto* cls : { a, b }) {
        cls->SetStereotypeProfile("Base");
        cls->SetStereotypeName("table");
    }
    POrderedSet both;
    both.Add(a);
    both.Add(b);
    PStereotypeChoice choice;
    choice.Initialize(both);
    ASSERT_EQ(choice.Items().size(), 2u); // the enumeration's stereotype does not apply
    EXPECT_EQ(choice.Items()[0].Name, "entity");
    EXPECT_EQ(choice.Items()[1].Name, "table");
    // The index is a position in the name-sorted list, where "entity" is 0 and "table" is 1.
    EXPECT_EQ(choice.IndexOf("table", "Base"), 1);
    EXPECT_EQ(choice.GetTitle(), "table (Base)");
    EXPECT_EQ(choice.GetDescription(), "One table");
    // The arguments are the prefix, the index to search from and whether the search may go on from
    // the top. An empty prefix matches nothing instead of everything.
    EXPECT_EQ(choice.FindPrefix("ta", 0, true), 1);
    EXPECT_EQ(choice.FindPrefix("en", 1, true), 0); // wraps
    EXPECT_EQ(choice.FindPrefix("en", 1, false), -1);
    EXPECT_EQ(choice.FindPrefix("", 0, true), -1);
}

TEST_F(ProfileRulesTest, AStereotypeOfAProfileNoLongerIncludedIsListedAndSaysSo)
{
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetStereotypeProfile("Gone");
    cls->SetStereotypeName("record");
    POrderedSet one;
    one.Add(cls);
    PStereotypeChoice choice;
    choice.Initialize(one);
    // The two applicable stereotypes of "Base" plus the element's own, which is kept in the list
    // so that its current value can still be shown. Sorting by name puts it between "entity" and
    // "table".
    ASSERT_EQ(choice.Items().size(), 3u);
    EXPECT_EQ(choice.Items()[1].Name, "record");
    EXPECT_EQ(choice.Items()[1].Profile, "Gone");
    // Compares the first 20 bytes only. In UTF-8 these end on a whole character, after "이 스테레오 타",
    // so the later wording is not checked.
    EXPECT_EQ(choice.GetDescription().substr(0, 20),
        std::string("이 스테레오 타입이 정의된 프로파일이 시스템에").substr(0, 20));
}

TEST_F(ProfileRulesTest, TabsSetsAndTheStereotypesSetFirst)
{
    auto* cls = New<PUMLClass>("UMLClass");
    // A profile gets a tab only if it has a set that applies to the element, as the attribute at
    // the end of this test shows.
    const auto tabs = TaggedValueProfiles(cls);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]->GetName(), "Base");
    std::vector<std::string> sets;
    for (PTagDefinitionSet* set : ApplicableSets(tabs[0], "UMLClass"))
        sets.push_back(set->GetName());
    EXPECT_EQ(sets, (std::vector<std::string> { "Storage", "Table", "Code" }));
    // Without a stereotype there is a tab but no set to put first.
    EXPECT_EQ(TaggedValueStartOf(cls, tabs).PreferredSet, nullptr);
    cls->SetStereotypeProfile("Base");
    cls->SetStereotypeName("table");
    const TTaggedValueStart start = TaggedValueStartOf(cls, tabs);
    EXPECT_EQ(start.Tab, 0);
    ASSERT_NE(start.PreferredSet, nullptr);
    EXPECT_EQ(start.PreferredSet->GetName(), "Table");
    // The parent stereotype's set is a second category.
    std::vector<std::string> chain;
    // The chain begins with the stereotype's own set and goes on to the parent's, so "Table" comes
    // before "Storage" although the plain list above has them the other way round.
    for (PTagDefinitionSet* set : SetChain(start.PreferredSet))
        chain.push_back(set->GetName());
    EXPECT_EQ(chain, (std::vector<std::string> { "Table", "Storage" }));
    // An attribute has no applicable set: no tabs.
    EXPECT_TRUE(TaggedValueProfiles(New<PUMLAttribute>("UMLAttribute")).empty());
}

TEST_F(ProfileRulesTest, RowTextsDefaultsAndTheDefaultButton)
{
    auto* cls = New<PUMLClass>("UMLClass");
    // No value is stored on the class, so the row shows the definition's default, while
    // HasTaggedValue still answers no.
    EXPECT_EQ(TagRowText(cls, Tag("Storage", "rows")), "10");
    EXPECT_FALSE(HasTaggedValue(cls, Tag("Storage", "rows")));
    EXPECT_EQ(TagRowText(cls, Tag("Table", "parts")), "(컬렉션)..");
    EXPECT_FALSE(CanResetTag(cls, false, &Tag("Storage", "rows"))); // nothing to reset
    // Owned by the class, which frees it: not made through the fixture.
    auto* value = static_cast<PTaggedValue*>(GlobalMetaModel()->CreateInstance("TaggedValue"));
    // The value names its definition by profile, set and tag, and all three must match for the row
    // to find it.
    value->SetProfileName("Base");
    value->SetTagDefinitionSetName("Table");
    value->SetName("note");
    value->SetDataValue("two\nlines");
    cls->AddTaggedValue(value);
    // A text tag shows a fixed mark in its row instead of the stored lines.
    EXPECT_EQ(TagRowText(cls, Tag("Table", "note")), "(텍스트)..");
    EXPECT_TRUE(CanResetTag(cls, false, &Tag("Table", "note")));
    EXPECT_FALSE(CanResetTag(cls, true, &Tag("Table", "note"))); // read-only
    EXPECT_EQ(TagRowIcon(Tag("Storage", "engine")), 1); // locked
    EXPECT_EQ(TagRowIcon(Tag("Table", "kind")), 2);
    EXPECT_EQ(TagRowIcon(Tag("Table", "parts")), 3);
}

TEST_F(ProfileRulesTest, NumbersAreCheckedBeforeTheyAreStored)
{
    struct Case {
        const char* Set;
        const char* Tag;
        const char* Text;
        bool Valid;
    };
    // A whole number may have a sign but no fraction, and it may not be empty. A real number takes
    // a comma or a dot, must be readable to its last character, and "nan" is refused. An
    // enumeration takes only its own literals, and a text takes anything.
    const Case cases[] = {
        { "Storage", "rows", "12", true },
        { "Storage", "rows", "-3", true },
        { "Storage", "rows", "abc", false },
        { "Storage", "rows", "1.5", false },
        { "Storage", "rows", "", false },
        { "Table", "ratio", "1,5", true },
        { "Table", "ratio", "0.25", true },
        { "Table", "ratio", "nan", false },
        { "Table", "ratio", "1e5x", false },
        { "Table", "kind", "index", true },
        { "Table", "kind", "other", false },
        { "Table", "note", "anything", true },
    };
    // The tag and text are added to the message because the cases share one line, which alone
    // would not tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(IsValidTagText(Tag(c.Set, c.Tag), c.Text), c.Valid) << c.Tag << " " << c.Text;
    // A decimal comma is accepted as input but stored as a dot, so the stored form is the same for
    // both ways of typing.
    EXPECT_EQ(StoredTagText(Tag("Table", "ratio"), "1,5"), "1.5");
}

TEST_F(ProfileRulesTest, DataTypesOfTheIncludedProfiles)
{
    const auto types = IncludedDataTypes();
    ASSERT_EQ(types.size(), 1u);
    // Each entry pairs the data type's name with the name of its profile.
    EXPECT_EQ(DataTypeEntryText(types[0].first, types[0].second), "Integer  (Base)");
}

} // namespace
