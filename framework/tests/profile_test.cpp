/*
 * Checks how a profile is read from an XML fixture into stereotypes, tag definition sets and data
 * types, and how the loaded objects answer lookups. Each reader test calls ReadFixture itself, and
 * most of them load standard.xml, so one change in that fixture can show up in many tests at once.
 * Items are fetched by position where file order or a repeated name matters, and by name
 * elsewhere. The Logs list tells a file that is refused in silence from a parent link that is
 * refused with a message.
 */
#include "framework/extensions/data_type.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tag_type_kind.h"
#include "framework/model/meta_exceptions.h"
#include "framework/tests/extension_fixture.h"
#include "platform/rtl/exceptions.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Copies the list into a vector so that one matcher can check content, order and length together.
std::vector<std::string> BaseClasses(const PBaseClassList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i));
    return names;
}

// The loop must stop at GetLiteralCount, because GetLiteralAt raises EListError past the end
// instead of returning an empty text.
std::vector<std::string> Literals(const PTagDefinition& definition)
{
    std::vector<std::string> literals;
    for (int i = 0; i < definition.GetLiteralCount(); ++i)
        literals.push_back(definition.GetLiteralAt(i));
    return literals;
}

} // namespace

// Type names are matched with their letter case, and an unknown name converts to tkString without
// an error. A caller that must tell "integer" from a real "String" therefore has to ask
// IsTagTypeName first. Numbers outside the range, on either side, print as "String".
TEST(TagTypeKindTest, NamesAreExactAndOutOfRangeKindsReadAsString)
{
    EXPECT_TRUE(IsTagTypeName("Collection"));
    EXPECT_FALSE(IsTagTypeName("integer"));
    EXPECT_FALSE(IsTagTypeName("Date"));
    EXPECT_EQ(StrToTagTypeKind("Enumeration"), tkEnumeration);
    EXPECT_EQ(StrToTagTypeKind("integer"), tkString);
    EXPECT_EQ(TagTypeKindToStr(tkReference), "Reference");
    EXPECT_EQ(TagTypeKindToStr(9), "String");
    EXPECT_EQ(TagTypeKindToStr(-1), "String");
    EXPECT_TRUE(IsValueTagType(tkEnumeration));
    EXPECT_FALSE(IsValueTagType(tkReference));
    EXPECT_TRUE(IsReferenceTagType(tkCollection));
    EXPECT_FALSE(IsReferenceTagType(tkReal));
}

using ProfileReaderTest = ProfileTest;

TEST_F(ProfileReaderTest, HeaderWithoutBodyLoadsAsAnEmptyProfile)
{
    const PObjectPtr<PProfile> profile = ReadFixture("header_only.xml");
    // The check on the pointer has to be an ASSERT: a null profile must end the test before the
    // lines below dereference it.
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetName(), "HeaderOnly");
    EXPECT_EQ(profile->GetDisplayName(), "Header only");
    EXPECT_EQ(profile->GetDescription(), "");
    EXPECT_EQ(profile->GetStereotypeCount(), 0);
    EXPECT_EQ(profile->GetTagDefinitionSetCount(), 0);
    EXPECT_EQ(profile->GetDataTypeCount(), 0);
}

TEST_F(ProfileReaderTest, RejectsFilesThatAreNoProfile)
{
    for (const char* file : { "empty_display_name.xml", "missing_name.xml", "wrong_root.xml", "malformed.xml",
             "no_such_file.xml" }) {
        // Names the file in a failure message, which would otherwise not tell the loop's rounds
        // apart.
        SCOPED_TRACE(file);
        EXPECT_FALSE(ReadFixture(file));
    }
    // None of the five files leaves a message, so the null result is the only sign of a refusal.
    EXPECT_TRUE(Logs.empty());
}

TEST_F(ProfileReaderTest, ReadsHeaderAndItemsInFileOrderDroppingNamelessOnes)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetName(), "Standard");
    EXPECT_EQ(profile->GetDescription(), "Stereotypes and tags for the tests");
    // The count is asserted, not just expected, because tests by position rely on exactly these
    // four entries.
    ASSERT_EQ(profile->GetStereotypeCount(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < profile->GetStereotypeCount(); ++i) {
        names.push_back(profile->GetStereotypeAt(i)->GetName());
        EXPECT_EQ(profile->GetStereotypeAt(i)->GetProfile(), profile.get());
    }
    // Both stereotypes named "entity" stay in the list. Names are not unique within a profile,
    // which is why lookups by name need a rule for which one wins.
    EXPECT_THAT(names, ElementsAre("entity", "control", "boundary", "entity"));
    // Index 4 is the first one past the end. Here that gives null, whereas GetLiteralAt raises for
    // the same mistake.
    EXPECT_EQ(profile->GetStereotypeAt(4), nullptr);

    ASSERT_EQ(profile->GetTagDefinitionSetCount(), 2);
    EXPECT_EQ(profile->GetTagDefinitionSetAt(1)->GetName(), "Documentation");
    EXPECT_EQ(profile->GetTagDefinitionSetAt(1)->GetProfile(), profile.get());

    ASSERT_EQ(profile->GetDataTypeCount(), 2);
    EXPECT_EQ(profile->GetDataTypeAt(0)->GetName(), "Money");
    EXPECT_EQ(profile->FindDataType("Date"), profile->GetDataTypeAt(1));
    EXPECT_EQ(profile->FindDataType("Date")->GetProfile(), profile.get());
    // Data type names are looked up with their letter case: "Date" is found and "date" is not.
    EXPECT_EQ(profile->FindDataType("date"), nullptr);
}

TEST_F(ProfileReaderTest, TagDefinitionsGetTheirTypeDefaultsAndDropUnknownTypes)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    PTagDefinitionSet* set = profile->FindTagDefinitionSet("Persistence");
    ASSERT_NE(set, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < set->GetTagDefinitionCount(); ++i) {
        names.push_back(set->GetTagDefinitionAt(i)->GetName());
        EXPECT_EQ(set->GetTagDefinitionAt(i)->GetTagDefinitionSet(), set);
    }
    // "created" (Date), "version" (integer), "untyped" and the nameless one are dropped.
    EXPECT_THAT(
        names, ElementsAre("tableName", "rowCount", "cached", "ratio", "size", "mode", "owner", "members"));

    // One row holds what a definition must report after loading: its type, its default as text and
    // its lock flag.
    struct Case {
        const char* Name;
        TagTypeKind Type;
        const char* Default;
        bool Lock;
    };
    // "rowCount" and "size" are both integers, yet one defaults to "0" and the other to "10", so
    // the type alone does not settle the default.
    for (const Case& c :
        { Case { "tableName", tkString, "", false }, Case { "rowCount", tkInteger, "0", false },
            Case { "cached", tkBoolean, "False", true }, Case { "ratio", tkReal, "0.0", false },
            Case { "size", tkInteger, "10", false }, Case { "mode", tkEnumeration, "Write", false },
            Case { "owner", tkReference, "", false }, Case { "members", tkCollection, "", false } }) {
        SCOPED_TRACE(c.Name);
        const PTagDefinition* definition = profile->FindTagDefinition("Persistence", c.Name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetTagType(), c.Type);
        EXPECT_EQ(definition->GetDefaultValue(), c.Default);
        EXPECT_EQ(definition->GetLock(), c.Lock);
    }

    const PTagDefinition* mode = set->FindTagDefinition("mode");
    EXPECT_THAT(Literals(*mode), ElementsAre("Read", "Write"));
    // Literals are matched without regard to letter case, unlike type names: "WRITE" finds "Write"
    // at index 1. A literal that is absent gives -1.
    EXPECT_EQ(mode->IndexOfLiteral("WRITE"), 1);
    EXPECT_EQ(mode->IndexOfLiteral("Append"), -1);
    // With two literals the valid indexes are 0 and 1, so 2 is the smallest index that must raise.
    EXPECT_THROW(mode->GetLiteralAt(2), EListError);
    EXPECT_EQ(set->FindTagDefinition("owner")->GetReferenceType(), "UMLClass");
    // A definition dropped while loading and a set that does not exist both come back as null, so
    // the caller cannot tell the two apart from the result.
    EXPECT_EQ(profile->FindTagDefinition("Persistence", "created"), nullptr);
    EXPECT_EQ(profile->FindTagDefinition("Nothing", "tableName"), nullptr);
}

TEST_F(ProfileReaderTest, IconIsJoinedToTheProfileFolderOnlyWhenTheFileExists)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    // "icons\ENTITY.bmp": the separator and the letter case are resolved in the folder.
    const PStereotype* entity = profile->GetStereotypeAt(0);
    EXPECT_EQ(entity->GetIconFile(), (ProfileDataDir() / "icons" / "entity.bmp").string());
    EXPECT_EQ(entity->GetIconMinWidth(), 40);
    EXPECT_EQ(entity->GetIconMinHeight(), 24); // "tall" is no number

    const PStereotype* control = profile->FindStereotype("control");
    // An empty icon path does not reset the sizes: this stereotype still reports 16 by 20.
    EXPECT_EQ(control->GetIconFile(), "");
    EXPECT_EQ(control->GetIconMinWidth(), 16);
    EXPECT_EQ(control->GetIconMinHeight(), 20);

    const PStereotype* boundary = profile->FindStereotype("boundary");
    EXPECT_EQ(boundary->GetIconFile(), "");
    // Both sizes are 24 here, the same number that "entity" falls back to for its unreadable
    // height.
    EXPECT_EQ(boundary->GetIconMinWidth(), 24);
    EXPECT_EQ(boundary->GetIconMinHeight(), 24);
}

TEST_F(ProfileReaderTest, LinksParentsAndRelatedSetsByName)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    // The stereotypes are taken by index because two share a name, and a plain lookup of "entity"
    // would reach only the first.
    PStereotype* entity = profile->GetStereotypeAt(0);
    PStereotype* control = profile->GetStereotypeAt(1);
    PStereotype* boundary = profile->GetStereotypeAt(2);
    PStereotype* secondEntity = profile->GetStereotypeAt(3);

    EXPECT_EQ(control->GetParent(), entity);
    // The second "entity" names a parent, which its first namesake takes.
    EXPECT_EQ(entity->GetParent(), boundary);
    EXPECT_EQ(secondEntity->GetParent(), nullptr);
    EXPECT_EQ(boundary->GetParent(), nullptr); // "nowhere" does not exist
    // A parent link is kept at both ends: the child knows its parent and the parent lists the
    // child. Asking for a child past the end gives null.
    ASSERT_EQ(entity->GetChildCount(), 1);
    EXPECT_EQ(entity->GetChildAt(0), control);
    EXPECT_EQ(entity->GetChildAt(1), nullptr);
    // Only the first "entity" is counted here; its namesake got no parent and so must not appear
    // as a second child.
    EXPECT_EQ(boundary->GetChildCount(), 1);

    PTagDefinitionSet* persistence = profile->FindTagDefinitionSet("Persistence");
    // The link between a stereotype and its set can also be followed from either side, and both
    // sides are null where there is no link.
    EXPECT_EQ(control->GetTagDefinitionSet(), persistence);
    EXPECT_EQ(persistence->GetStereotype(), control);
    EXPECT_EQ(boundary->GetTagDefinitionSet(), nullptr);
    EXPECT_EQ(profile->FindTagDefinitionSet("Documentation")->GetStereotype(), nullptr);
}

TEST_F(ProfileReaderTest, RelatedSetTakesTheStereotypeBaseClasses)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    EXPECT_THAT(BaseClasses(profile->FindStereotype("control")->BaseClasses()),
        ElementsAre("UMLClass", "UMLInterface"));
    // The file gave the set UMLClassifier; the related stereotype's list replaces it.
    EXPECT_THAT(BaseClasses(profile->FindTagDefinitionSet("Persistence")->BaseClasses()),
        ElementsAre("UMLClass", "UMLInterface"));
    // This set has no related stereotype, as the linking test shows, so it keeps its own list.
    EXPECT_THAT(BaseClasses(profile->FindTagDefinitionSet("Documentation")->BaseClasses()),
        ElementsAre("UMLClassifier"));
}

TEST_F(ProfileReaderTest, CanApplyToFollowsTheMetaClassAncestors)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    const PStereotype* boundary = profile->FindStereotype("boundary"); // UMLClassifier
    const PStereotype* entity = profile->FindStereotype("entity"); // UMLClass
    // The search climbs from the class asked about. From UMLClass it meets UMLClassifier, so
    // "boundary" applies; from UMLElement it does not, so the answer is false. A stereotype for
    // UMLClass does not apply to the more general UMLClassifier for the same reason.
    EXPECT_TRUE(boundary->CanApplyTo("UMLClass"));
    EXPECT_TRUE(boundary->CanApplyTo("UMLClassifier"));
    EXPECT_FALSE(boundary->CanApplyTo("UMLElement"));
    EXPECT_TRUE(entity->CanApplyTo("UMLClass"));
    EXPECT_FALSE(entity->CanApplyTo("UMLClassifier"));
    EXPECT_TRUE(profile->FindTagDefinitionSet("Documentation")->CanApplyTo("UMLInterface"));

    // The exception is caught by hand because its text matters too: it must name the unknown class
    // in brackets. An unknown class raises and is not answered with false.
    try {
        entity->CanApplyTo("UMLWidget");
        FAIL() << "no exception";
    } catch (const EMetaClassifierNotExist& error) {
        EXPECT_EQ(error.Message(), "유효하지 않은 클래스명입니다. (UMLWidget)");
    }
}

TEST_F(ProfileReaderTest, FindStereotypeTakesTheFirstThatAppliesToTheBaseClass)
{
    const PObjectPtr<PProfile> profile = ReadFixture("standard.xml");
    ASSERT_TRUE(profile);
    // Without a base class the first match by name in file order wins.
    EXPECT_EQ(profile->FindStereotype("entity"), profile->GetStereotypeAt(0));
    EXPECT_EQ(profile->FindStereotype("entity", "UMLClass"), profile->GetStereotypeAt(0));
    // The first "entity" does not apply to UMLInterface, so the search passes over it and goes on
    // to the namesake at index 3.
    EXPECT_EQ(profile->FindStereotype("entity", "UMLInterface"), profile->GetStereotypeAt(3));
    EXPECT_EQ(profile->FindStereotype("entity", "UMLClassifier"), nullptr);
    EXPECT_EQ(profile->FindStereotype("Entity"), nullptr);
    // A known class that no namesake applies to gives null, but an unknown class raises, so a
    // caller has to expect both outcomes.
    EXPECT_THROW(profile->FindStereotype("entity", "UMLWidget"), EMetaClassifierNotExist);
}

TEST_F(ProfileReaderTest, ParentThatWouldCloseACycleIsRefusedAndLogged)
{
    const PObjectPtr<PProfile> profile = ReadFixture("cycle.xml");
    ASSERT_TRUE(profile);
    PStereotype* self = profile->FindStereotype("self");
    PStereotype* first = profile->FindStereotype("first");
    PStereotype* second = profile->FindStereotype("second");
    PStereotype* third = profile->FindStereotype("third");
    EXPECT_EQ(self->GetParent(), nullptr);
    EXPECT_EQ(self->GetChildCount(), 0);
    // The three stereotypes name each other in a ring. The links from "first" to "second" and from
    // "second" to "third" are accepted, so only the link from "third" back to "first" would close
    // the ring, and only that one is refused.
    EXPECT_EQ(first->GetParent(), second);
    EXPECT_EQ(second->GetParent(), third);
    EXPECT_EQ(third->GetParent(), nullptr);
    // A refused link must leave no child entry behind in the parent it named.
    EXPECT_EQ(first->GetChildCount(), 0);
    // The matcher also fixes the order of the messages. A refusal is logged but does not stop the
    // profile from loading.
    EXPECT_THAT(Logs,
        ElementsAre("Profile \"Cycle\": stereotype \"self\" cannot have the parent \"self\": "
                    "that would make a cycle.",
            "Profile \"Cycle\": stereotype \"third\" cannot have the parent \"first\": "
            "that would make a cycle."));
}

TEST_F(ProfileReaderTest, SettingAnotherParentMovesTheChild)
{
    const PObjectPtr<PProfile> profile = ReadFixture("cycle.xml");
    ASSERT_TRUE(profile);
    PStereotype* self = profile->FindStereotype("self");
    PStereotype* first = profile->FindStereotype("first");
    PStereotype* second = profile->FindStereotype("second");
    // After loading, "first" is a child of "second". Giving it another parent must also take it
    // off the old parent's list, or it would be listed twice.
    EXPECT_TRUE(first->SetParent(self));
    EXPECT_EQ(second->GetChildCount(), 0);
    ASSERT_EQ(self->GetChildCount(), 1);
    EXPECT_EQ(self->GetChildAt(0), first);
    // "self" is now the parent of "first", so the reverse link would close a cycle. SetParent
    // answers false and leaves the parent as it was.
    EXPECT_FALSE(self->SetParent(first));
    EXPECT_EQ(self->GetParent(), nullptr);
}
