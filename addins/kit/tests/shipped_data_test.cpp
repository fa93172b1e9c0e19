/*
 * Checks that the shipped profiles and option schemas define what the tables here list. The
 * profile tests run on the fixture's host with four profiles included and look up each tag and
 * stereotype through the extension manager, while the schema test needs no host and parses the XML
 * files in the source tree. The tag and stereotype tables are checked one way only, so a
 * definition they don't list passes unnoticed. The option check goes both ways: a key that is
 * declared but not listed fails as well, so schema and table have to change together.
 */
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/stereotype.h"
#include "automation/generated/client/tag_definition.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_operation.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_element.h"

#include <filesystem>
#include <map>

namespace {

namespace MC = MORVANE::Client;

// One expected tag definition. Its profile is the key of the map that holds it, and Set and Tag
// complete the lookup, because a set's name can differ from its tags' names, as with CppMutable in
// CppMemberData.
struct TagCase {
    const char* Set;
    const char* Tag;
    MORVANE::TagTypeKind Kind;
};

// The aliases stand for the kind that GetTagType must answer, so a tag that exists with another
// kind still fails its row.
constexpr MORVANE::TagTypeKind B = MORVANE::tkBoolean;
constexpr MORVANE::TagTypeKind S = MORVANE::tkString;
constexpr MORVANE::TagTypeKind I = MORVANE::tkInteger;

// What the generators read and the reverse engineering writes, by profile.
const std::map<std::string, std::vector<TagCase>> kTags {
    { "Cpp",
        { { "CppVirtual", "CppVirtual", B }, { "CppPointer", "CppPointer", S }, { "CppConst", "CppConst", B },
            { "CppMemberData", "CppMutable", B }, { "CppMemberData", "CppVolatile", B },
            { "CppBitField", "CppBitField", I }, { "CppMemberFunction", "CppFunctionTemplate", S },
            { "CppMemberFunction", "CppInline", B }, { "CppMemberFunction", "CppThrow", S },
            { "VCppEvent", "Cpp__Event", B }, { "VCppW64", "Cpp__W64", B },
            { "VCppMemberFunction", "Cpp__Property", B }, { "VCppMemberFunction", "Cpp__Inline", B },
            { "VCppMemberFunction", "Cpp__ForceInline", B }, { "VCppMemberFunction", "Cpp__Cdecl", B },
            { "VCppMemberFunction", "Cpp__Stdcall", B }, { "VCppMemberFunction", "Cpp__Fastcall", B },
            { "VCppGc", "Cpp__Gc", B }, { "VCppGc", "Cpp__Nogc", B }, { "VCppValue", "Cpp__Value", B },
            { "CppEnumLiteral", "CppEnumLiteralValue", S }, { "CppStatic", "CppStatic", B },
            { "CppTypedef", "CppTypedefPointer", S }, { "CppTypedef", "CppTypedefDefinition", S },
            { "VCppBased", "Cpp__Based", S }, { "VCppDeclspec", "Cpp__Declspec", S } } },
    { "CSharp",
        { { "CSharpOperation", "CSharpConstructorInitializer", S },
            { "CSharpOperation", "CSharpImplicit", B }, { "CSharpOperation", "CSharpExplicit", B },
            { "CSharpOperation", "CSharpExtern", B }, { "CSharpOperation", "CSharpVirtual", B },
            { "CSharpOperation", "CSharpOverride", B }, { "CSharpOperation", "CSharpGetter", B },
            { "CSharpOperation", "CSharpSetter", B }, { "CSharpOperation", "CSharpAdd", B },
            { "CSharpOperation", "CSharpRemove", B }, { "CSharpClassMember", "CSharpInternal", B },
            { "CSharpExtend", "CSharpNew", B }, { "CSharpExtend", "CSharpStatic", B },
            { "CSharpExtend", "CSharpUnsafe", B }, { "CSharpField", "CSharpConst", B },
            { "CSharpField", "CSharpVolatile", B }, { "CSharpEnumeration", "CSharpBasetype", S },
            { "CSharpEnumerationLiteral", "CShapEnumLiteralValue", S },
            { "CSharpDimension", "CSharpDimension", I }, { "CSharpParameter", "CSharpParams", B },
            { "CSharpInterface", "CSharpTypeParameters", S }, { "CSharpGeneric", "CSharpConstraints", S },
            { "CSharpBase", "CSharpTypeArguments", S } } },
    { "Java",
        { { "JavaClass", "JavaStatic", B }, { "JavaStrictfp", "JavaStrictfp", B },
            { "JavaField", "JavaTransient", B }, { "JavaField", "JavaVolatile", B },
            { "JavaOperation", "JavaNative", B }, { "JavaOperation", "JavaThrows", S },
            { "JavaParameter", "JavaFinal", B }, { "JavaParameter", "JavaVarArgs", B },
            { "JavaDimensions", "JavaDimensions", I }, { "JavaEnumLiteral", "JavaEnumLiteralArguments", S },
            { "JavaCompilationUnit", "JavaImports", S } } },
};

// A case is the whole triple, since a stereotype is looked up for one base class at a time.
struct StereotypeCase {
    const char* Profile;
    const char* Name;
    const char* BaseClass;
};

// A stereotype meant for two kinds of element takes two rows: CppDelegate is looked up once for
// UMLClass and once for UMLOperation, and dropping either row leaves that use unchecked.
const StereotypeCase kStereotypes[] = {
    { "Cpp", "CppStruct", "UMLClass" },
    { "Cpp", "CppUnion", "UMLClass" },
    { "Cpp", "CppTypedef", "UMLClass" },
    { "Cpp", "CppDelegate", "UMLClass" },
    { "Cpp", "CppDelegate", "UMLOperation" },
    { "Cpp", "CppOperator", "UMLOperation" },
    { "Cpp", "CppMacro", "UMLOperation" },
    { "Cpp", "CppFriend", "UMLOperation" },
    { "Cpp", "CppFriend", "UMLDependency" },
    { "Cpp", "CppSynonym", "UMLDependency" },
    { "CSharp", "CSharpStruct", "UMLClass" },
    { "CSharp", "CSharpDelegate", "UMLClass" },
    { "CSharp", "CSharpProperty", "UMLOperation" },
    { "CSharp", "CSharpIndexer", "UMLOperation" },
    { "CSharp", "CSharpEvent", "UMLOperation" },
    { "CSharp", "CSharpOperator", "UMLOperation" },
};

// Gives each test a fresh host on which the shipped profiles are installed and included, so that
// lookups and tagged values find their definitions.
class ShippedProfilesTest : public KitHostTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the steps after it work on the host and the App it
        // provides.
        KitHostTest::SetUp();
        // Installing precedes including, which refers to a profile by name alone. UMLStandard is
        // in the list because create, destroy and import are looked up there.
        InstallShippedProfiles();
        for (const char* profile : { "UMLStandard", "Cpp", "CSharp", "Java" })
            App.GetExtensionManager().IncludeProfile(profile);
    }
};

// Walks the map in key order, which puts CSharp before Cpp, as a capital S sorts before a small p.
TEST_F(ShippedProfilesTest, EveryTagTheAddInsUseIsDefinedWithItsKind)
{
    const MC::ExtensionManager extensions = App.GetExtensionManager();
    for (const auto& [profile, tags] : kTags)
        for (const TagCase& c : tags) {
            const MC::TagDefinition definition = extensions.FindTagDefinition(profile, c.Set, c.Tag);
            // A missing definition ends the whole test here, because its kind could not be asked
            // for; the rows after it stay unchecked until it is there. A wrong kind is only an
            // EXPECT, so the walk goes on.
            ASSERT_TRUE(definition) << profile << " " << c.Set << " " << c.Tag;
            EXPECT_EQ(definition.GetTagType(), c.Kind) << profile << " " << c.Tag;
        }
}

// Nothing is read from the stereotype found, so EXPECT is enough and one run names every missing
// triple.
TEST_F(ShippedProfilesTest, EveryStereotypeTheAddInsUseAppliesToItsElements)
{
    const MC::ExtensionManager extensions = App.GetExtensionManager();
    for (const StereotypeCase& c : kStereotypes)
        EXPECT_TRUE(extensions.FindStereotype(c.Profile, c.Name, c.BaseClass))
            << c.Profile << " " << c.Name << " " << c.BaseClass;
    // Constructors and imports use the standard profile's stereotypes.
    for (const char* name : { "create", "destroy" })
        EXPECT_TRUE(extensions.FindStereotype("UMLStandard", name, "UMLOperation")) << name;
    // The import stereotype goes on a dependency, unlike the two above, which go on operations.
    EXPECT_TRUE(extensions.FindStereotype("UMLStandard", "import", "UMLDependency"));
}

// Goes beyond the lookups: values are written to real elements and read back, with tags of three
// profiles on one class and its members.
TEST_F(ShippedProfilesTest, TagsCanBeSetOnTheElementsThatCarryThem)
{
    const MC::UMLClass shape = Class(Project, "Shape");
    const MC::UMLOperation draw = Factory.CreateOperation(shape);
    // The arguments are profile, set, tag and value; set and tag share a name here, hence the
    // repetition.
    draw.SetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual", true);
    EXPECT_TRUE(draw.GetTaggedValueAsBoolean("Cpp", "CppVirtual", "CppVirtual"));
    // The text holds a comma and a blank and must come back as one string, not split or trimmed.
    draw.SetTaggedValueAsString("Java", "JavaOperation", "JavaThrows", "IOException, Error");
    EXPECT_EQ(draw.GetTaggedValueAsString("Java", "JavaOperation", "JavaThrows"), "IOException, Error");
    const MC::UMLAttribute size = Factory.CreateAttribute(shape);
    // Read before anything is set, the tag answers 0. The 2 read back further down therefore comes
    // from the write and not from a default.
    EXPECT_EQ(size.GetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension"), 0);
    size.SetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension", 2);
    EXPECT_EQ(size.GetTaggedValueAsInteger("CSharp", "CSharpDimension", "CSharpDimension"), 2);
    // The stereotype is set by profile and name, but GetStereotypeName answers the bare name
    // without the profile.
    shape.SetStereotype2("Cpp", "CppStruct");
    EXPECT_EQ(shape.GetStereotypeName(), "CppStruct");
}

// Every option key the add-ins read, with the kind it is read as.
struct OptionCase {
    // Also forms the file name and the root id: Cpp stands for MORVANESOFTWARE.Cpp.xml with the id
    // MORVANESOFTWARE.Cpp.
    const char* Schema;
    // Compared letter by letter with the item's key attribute, so a spelling can't change on one
    // side alone.
    const char* Key;
    const char* Item; // OPTIONITEM-<Item>
};

// Builds the list of expected options, collects the declared ones from the three schemas, then
// compares kinds and finally the totals.
TEST(ShippedSchemasTest, EveryOptionTheAddInsReadIsDeclaredWithItsKind)
{
    std::vector<OptionCase> cases;
    // Options that all three schemas must declare, as pairs of key and item kind.
    const char* const common[][2] = { { "CREATE_WITH_NO_PROFILE", "BOOLEAN" },
        { "BRACE_PUT_NEWLINE", "BOOLEAN" }, { "SPACE_MAGNITUDE", "RANGE" }, { "HEADER_COMMENT", "TEXT" },
        { "CREATE_PUBLIC_MEMBER", "BOOLEAN" }, { "CREATE_PROTECTED_MEMBER", "BOOLEAN" },
        { "CREATE_PRIVATE_MEMBER", "BOOLEAN" }, { "OMIT_INITIAL_VALUE", "BOOLEAN" },
        { "FIELD_AS_ASSOC", "BOOLEAN" }, { "DIGRAM_NAME", "STRING" }, { "SUPRESS_ATTR", "BOOLEAN" },
        { "SUPRESS_OPER", "BOOLEAN" }, { "HIDE_OPER_SIGNATURE", "BOOLEAN" },
        { "INHERITANCE_ONLY", "BOOLEAN" } };
    // Three schemas times 14 shared keys make 42 cases.
    for (const char* schema : { "Cpp", "CSharp", "Java" })
        for (const auto& [key, item] : common)
            cases.push_back({ schema, key, item });
    // Options of one language only. A key such as CREATE_OVERVIEW, wanted in two schemas but not
    // the third, is listed here once for each.
    const OptionCase own[] = {
        { "Cpp", "HEADER_FILE_EXT", "STRING" },
        { "Cpp", "BODY_FILE_EXT", "STRING" },
        { "Cpp", "HEADER_SUB_DIRECTORY", "STRING" },
        { "Cpp", "BODY_SUB_DIRECTORY", "STRING" },
        { "Cpp", "FILE_NAME_FORMAT", "ENUMERATION" },
        { "Cpp", "NAMESPACE_AS_SUB_DIRECTORY", "BOOLEAN" },
        { "Cpp", "PACKAGE_AS_NAMESPACE", "BOOLEAN" },
        { "Cpp", "MS_SPECIFIC", "BOOLEAN" },
        { "Cpp", "MANAGED_CPP", "BOOLEAN" },
        { "Cpp", "MEMBER_ORDER", "ENUMERATION" },
        { "Cpp", "USE_SPACE", "BOOLEAN" },
        { "Cpp", "DEFAULT_HEADER_INCLUDE", "TEXT" },
        { "Cpp", "DEFAULT_BODY_INCLUDE", "TEXT" },
        { "Cpp", "CREATE_OVERVIEW", "BOOLEAN" },
        { "CSharp", "CREATE_FILE_MEMBER", "BOOLEAN" },
        { "CSharp", "CREATE_EMPTY_ASSOC_END", "BOOLEAN" },
        { "CSharp", "CREATE_CSHARP_DOC", "BOOLEAN" },
        { "CSharp", "CREATE_CSHARP_DOC_EMPTY", "BOOLEAN" },
        { "CSharp", "SPACE_INSTEAD_TAB", "BOOLEAN" },
        { "CSharp", "REVERSE_CSHARPDOC", "BOOLEAN" },
        { "CSharp", "CREATE_INTERNAL_MEMBER", "BOOLEAN" },
        { "CSharp", "CREATE_OVERVIEW", "BOOLEAN" },
        { "Java", "CREATE_EMPTY_ASSOC_END", "BOOLEAN" },
        { "Java", "CREATE_JAVA_DOC", "BOOLEAN" },
        { "Java", "CREATE_JAVA_DOC_EMPTY", "BOOLEAN" },
        { "Java", "SPACE_INSTEAD_TAB", "BOOLEAN" },
        { "Java", "CREATE_PACKAGE_MEMBER", "BOOLEAN" },
        { "Java", "REVERSE_JAVADOC", "BOOLEAN" },
    };
    // The 28 rows bring the list to 70 cases, the number the final count is held against.
    cases.insert(cases.end(), std::begin(own), std::end(own));

    // Schema, then key, then the item kind found in the file.
    std::map<std::string, std::map<std::string, std::string>> declared;
    for (const char* schema : { "Cpp", "CSharp", "Java" }) {
        // Read from the source tree, so the test sees the files as they stand there and not an
        // installed copy.
        const auto file = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "schemas"
            / (std::string("MORVANESOFTWARE.") + schema + ".xml");
        // A file that can't be loaded would leave its schema without any keys to compare.
        const XmlDocument document = XmlDocument::LoadFromFile(file);
        // A missing id reads as empty text and fails like a wrong one, which ends the test before
        // a mistaken file is compared.
        ASSERT_EQ(document.DocumentElement().Attribute("id").value_or(""),
            std::string("MORVANESOFTWARE.") + schema);
        // Categories hold classifications, which hold the items.
        for (const XmlElement& category : document.DocumentElement().FindChild("BODY").Children())
            for (const XmlElement& classification : category.Children())
                for (const XmlElement& item : classification.Children())
                    if (item.LocalName().starts_with("OPTIONITEM-")) {
                        // An item without a key is filed under the empty key. No case lists that
                        // key, so the total at the end comes out too high.
                        const std::string key = item.Attribute("key").value_or("");
                        // Has to be asked before the assignment below: the map keeps one entry a
                        // key, so a second declaration would simply replace the first and leave
                        // the total unchanged.
                        EXPECT_EQ(declared[schema].count(key), 0u)
                            << schema << " declares " << key << " twice";
                        // The prefix OPTIONITEM- is 11 characters long, so OPTIONITEM-BOOLEAN
                        // leaves BOOLEAN.
                        declared[schema][key] = item.LocalName().substr(11);
                    }
    }
    // Indexing adds an empty entry for a key the schema lacks. That entry fails the comparison,
    // and it also puts every listed key into the map before the count, so a missing option can't
    // cancel out an extra one.
    for (const OptionCase& c : cases)
        EXPECT_EQ(declared[c.Schema][c.Key], c.Item) << c.Schema << " " << c.Key;
    // Counts the keys now in the map. With one option missing and one unlisted, the map holds 71
    // entries against 70 cases and the check still fails.
    size_t expected = 0;
    for (const auto& [schema, keys] : declared)
        expected += keys.size();
    // This relies on the case list having no repeated row, since a duplicate would raise
    // cases.size() but not the map's count.
    EXPECT_EQ(expected, cases.size()) << "a schema declares an option no add-in reads";
}

} // namespace
