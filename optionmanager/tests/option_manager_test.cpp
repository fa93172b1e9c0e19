/*
 * Drives the option manager from registry to memory and back. Schema XML files go to a temporary
 * folder and are listed in the machine hive, InitOptionManager turns them into schemas, and
 * LoadOptionValues and SaveOptionValues move item values between memory and the user hive. The
 * tests read the hive back directly, so they check what was stored and not just what the manager
 * reports. Schemas must be registered before initialisation, and prepared user values must be
 * written before the load. The functions that split a registry path are tested on their own,
 * without the fixture.
 */
#include "optionmanager/manager/option_manager.h"
#include "optionmanager/manager/option_registry_path.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

namespace {

// Full paths with the root name in front, the form the manager takes and splits itself.
const char* const kSchemata = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata";
const char* const kOptions = "HKEY_CURRENT_USER\\Software\\MORVANE SOFTWARE\\MORVANE\\Options";
// The same two keys without the root, which TRegistry takes separately. The trailing backslash
// lets a schema name be appended directly.
const char* const kSchemataKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata\\";
const char* const kOptionsKey = "\\Software\\MORVANE SOFTWARE\\MORVANE\\Options\\";

// Five item types in one schema. T has no default and starts as empty text; the colour default is
// a name, which is held as "$000000FF".
const char* const kSchemaA
    = "<OPTIONSCHEMA id=\"A\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION>"
      "<OPTIONITEM-INTEGER key=\"N\"><DEFAULTVALUE>5</DEFAULTVALUE></OPTIONITEM-INTEGER>"
      "<OPTIONITEM-REAL key=\"R\"><DEFAULTVALUE>0.5</DEFAULTVALUE></OPTIONITEM-REAL>"
      "<OPTIONITEM-BOOLEAN key=\"B\"><DEFAULTVALUE>True</DEFAULTVALUE></OPTIONITEM-BOOLEAN>"
      "<OPTIONITEM-TEXT key=\"T\"/>"
      "<OPTIONITEM-COLOR key=\"C\"><DEFAULTVALUE>빨강</DEFAULTVALUE></OPTIONITEM-COLOR>"
      "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>";
const char* const kSchemaB = "<OPTIONSCHEMA id=\"B\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION>"
                             "<OPTIONITEM-STRING key=\"S\"><DEFAULTVALUE>b</DEFAULTVALUE></OPTIONITEM-STRING>"
                             "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>";

class OptionManagerTest : public ::testing::Test {
protected:
    // Writes a schema file and lists it under `name` in the machine hive.
    void RegisterSchema(const std::string& name, const std::string& xml)
    {
        // The manager finds a schema through the "FileName" value of its own subkey. The XML
        // declaration is added here, so the schema constants must not carry one.
        WriteString(HKEY_LOCAL_MACHINE, kSchemataKey + name, "FileName",
            FFiles.Write(name + ".xml", "<?xml version=\"1.0\"?>" + xml).string());
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on with the failure recorded.
    static void WriteString(
        HKEY root, const std::string& key, const std::string& name, const std::string& text)
    {
        TRegistry registry(root);
        ASSERT_TRUE(registry.OpenKey(key, true));
        registry.WriteString(name, text);
        registry.CloseKey();
    }
    // Gives "(none)" for a missing key or value, so that an absent value can be told from a stored
    // empty text.
    static std::string Stored(const std::string& schema, const std::string& key)
    {
        TRegistry registry(HKEY_CURRENT_USER);
        if (!registry.OpenKeyReadOnly(kOptionsKey + schema) || !registry.ValueExists(key))
            return "(none)";
        return registry.ReadString(key);
    }
    void Init(const char* defaultSchema = "A")
    {
        FManager.InitOptionManager(kSchemata, kOptions, defaultSchema);
    }
    // The item belongs to the loaded schema, so the reference outlives the local variable, and
    // changes made through it are seen by later saves and lookups.
    POptionItem& Item(const char* schema, const char* key)
    {
        auto item = FManager.FindOptionItem(schema, key);
        EXPECT_NE(item, nullptr) << schema << " " << key;
        return *item;
    }

    // Members are destroyed in reverse order, so the manager goes first, while the registry,
    // folder and message port still exist.
    ScopedRegistryDir FRegistry;
    TempDir FFiles;
    TRecordingMessagePort FPort;
    POptionManager FManager;
};

TEST(OptionRegistryPathTest, TheRootIsTheExactNameBeforeTheFirstBackslash)
{
    // The key is everything from the first backslash on, even when the root is not recognised:
    // "HKCU\Software" has no root but still gives "\Software". Root names are case-sensitive. In
    // rows without a root the Root column is filler and is not compared.
    struct Case {
        const char* Path;
        bool HasRoot;
        HKEY Root;
        const char* Key;
    } cases[] = {
        { "HKEY_CURRENT_USER\\Software\\X", true, HKEY_CURRENT_USER, "\\Software\\X" },
        { "HKEY_LOCAL_MACHINE\\", true, HKEY_LOCAL_MACHINE, "\\" },
        { "HKEY_CLASSES_ROOT\\CLSID", true, HKEY_CLASSES_ROOT, "\\CLSID" },
        { "hkey_current_user\\Software", false, HKEY_CURRENT_USER, "\\Software" },
        { "HKCU\\Software", false, HKEY_CURRENT_USER, "\\Software" },
        { "HKEY_CURRENT_USER", false, HKEY_CURRENT_USER, "" },
        { "", false, HKEY_CURRENT_USER, "" },
    };
    for (const Case& c : cases) {
        // Starts from a root that no row expects, so a call that reports success without setting
        // it fails the comparison.
        HKEY root = HKEY_USERS;
        EXPECT_EQ(RootKeyFromPath(c.Path, root), c.HasRoot) << c.Path;
        if (c.HasRoot) {
            EXPECT_EQ(root, c.Root) << c.Path;
        }
        EXPECT_EQ(KeyFromPath(c.Path), c.Key) << c.Path;
    }
}

TEST_F(OptionManagerTest, AnEmptyDefaultSchemaLeavesTheManagerUninitialised)
{
    RegisterSchema("A", kSchemaA);
    FManager.InitOptionManager(kSchemata, kOptions, "");
    EXPECT_FALSE(FManager.GetInitialized());
    // The paths are kept even though initialisation stopped.
    EXPECT_EQ(FManager.GetSchemataRegPath(), kSchemata);
    EXPECT_EQ(FManager.GetOptionsRegPath(), kOptions);
    EXPECT_EQ(FManager.GetDefaultSchemaID(), "");
    EXPECT_EQ(FManager.GetOptionSchemaCount(), 0);
    try {
        FManager.GetOptionValue("A", "N");
        FAIL() << "no exception";
    } catch (const EOptionManagerException& e) {
        EXPECT_EQ(e.Message(), "옵션 관리자가 초기화되지 않았습니다.");
    }
    // Without initialisation, lookups throw, while the dialog answers false and saving and loading
    // return quietly without creating the options key.
    EXPECT_THROW(FManager.FindOptionItem("A", "N"), EOptionManagerException);
    EXPECT_FALSE(FManager.ShowDialog());
    FManager.SaveOptionValues();
    FManager.LoadOptionValues();
    EXPECT_FALSE(TRegistry(HKEY_CURRENT_USER).KeyExists(kOptionsKey));
}

TEST_F(OptionManagerTest, PathsWithoutAnExactRootReadAndWriteNothing)
{
    RegisterSchema("A", kSchemaA);
    FManager.InitOptionManager(
        "hkey_local_machine\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata", "HKCU\\Software\\Options", "A");
    // Being initialised does not depend on usable paths. Lookups therefore answer null here
    // instead of throwing.
    EXPECT_TRUE(FManager.GetInitialized());
    EXPECT_EQ(FManager.GetOptionSchemaCount(), 0);
    EXPECT_TRUE(FManager.GetOptionValue("A", "N").IsNull());
    FManager.SaveOptionValues();
    EXPECT_FALSE(TRegistry(HKEY_CURRENT_USER).KeyExists("\\Software\\Options"));
}

TEST_F(OptionManagerTest, RegisteredSchemasLoadInRegistryOrderAndBadOnesAreSkipped)
{
    // Registered in reverse, so the expected order A, B can only come from the subkey names and
    // not from the order of writing.
    RegisterSchema("2-B", kSchemaB);
    RegisterSchema("1-A", kSchemaA);
    // A bound that is no integer rejects the whole file, not just the item, and is the only one of
    // the four bad entries that raises a message.
    RegisterSchema("3-BadRange",
        "<OPTIONSCHEMA id=\"X\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION><OPTIONITEM-RANGE key=\"R\">"
        "<MINVALUE>a</MINVALUE><MAXVALUE>9</MAXVALUE><STEP>1</STEP></OPTIONITEM-RANGE>"
        "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>");
    WriteString(HKEY_LOCAL_MACHINE, kSchemataKey + std::string("4-Missing"), "FileName",
        (FFiles.Path() / "none.xml").string());
    WriteString(HKEY_LOCAL_MACHINE, kSchemataKey + std::string("5-Empty"), "FileName", "");
    {
        // The block releases this registry object before Init runs. "FileName" is stored as a
        // number here, so it is no usable text.
        TRegistry registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(kSchemataKey + std::string("6-Number"), true));
        registry.WriteInteger("FileName", 1);
    }
    Init();
    ASSERT_EQ(FManager.GetOptionSchemaCount(), 2);
    EXPECT_EQ(FManager.GetOptionSchemaAt(0)->GetID(), "A");
    EXPECT_EQ(FManager.GetOptionSchemaAt(1)->GetID(), "B");
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(
        FPort.Requests[0].Text, "Invalid XML File Format : " + (FFiles.Path() / "3-BadRange.xml").string());
}

TEST_F(OptionManagerTest, ARelativeSchemaFileNameIsTakenBesideTheProgram)
{
    FFiles.Write("schemas/a.xml", std::string("<?xml version=\"1.0\"?>") + kSchemaA);
    WriteString(HKEY_LOCAL_MACHINE, kSchemataKey + std::string("A"), "FileName", "schemas\\a.xml");
    // The program folder is global state and has to be set before Init, which resolves the
    // relative name.
    SetProgramDir(FFiles.Path());
    Init();
    // Cleared again so that later tests do not resolve names against this temporary folder.
    SetProgramDir({});
    EXPECT_EQ(FManager.GetOptionSchemaCount(), 1);
}

TEST_F(OptionManagerTest, LookupsAnswerNullForUnknownSchemasAndKeys)
{
    RegisterSchema("A", kSchemaA);
    Init();
    EXPECT_EQ(FManager.GetOptionValue("A", "N"), TOptionValue::Integer(5));
    EXPECT_EQ(FManager.GetOptionValue("A", "C"), TOptionValue::Text("$000000FF"));
    EXPECT_TRUE(FManager.GetOptionValue("A", "Missing").IsNull());
    // Schema IDs are case-sensitive: "a" is as unknown as "Z".
    EXPECT_TRUE(FManager.GetOptionValue("a", "N").IsNull());
    EXPECT_TRUE(FManager.GetOptionValue("Z", "N").IsNull());
    EXPECT_EQ(FManager.FindOptionSchema("A"), FManager.GetOptionSchemaAt(0).get());
}

TEST_F(OptionManagerTest, InitialisingTwiceListsEverySchemaTwiceAndLookupsFindTheFirst)
{
    RegisterSchema("A", kSchemaA);
    Init();
    // Marks the first copy with 9. The second Init appends a fresh schema with the default 5, so
    // reading 9 at the end shows which copy was found.
    Item("A", "N").SetValue(TOptionValue::Integer(9));
    Init();
    ASSERT_EQ(FManager.GetOptionSchemaCount(), 2);
    EXPECT_NE(FManager.GetOptionSchemaAt(0), FManager.GetOptionSchemaAt(1));
    EXPECT_EQ(FManager.GetOptionValue("A", "N"), TOptionValue::Integer(9));
}

TEST_F(OptionManagerTest, TheFirstSaveWritesEveryItemLaterSavesOnlyChangedOnes)
{
    RegisterSchema("A", kSchemaA);
    RegisterSchema("B", kSchemaB);
    Init();
    FManager.LoadOptionValues();
    // Loading alone already creates the options key, before anything is saved.
    EXPECT_TRUE(TRegistry(HKEY_CURRENT_USER).KeyExists(kOptionsKey));
    // No item has changed at this point, yet the first save writes them all, including the empty
    // T.
    FManager.SaveOptionValues();
    EXPECT_EQ(Stored("A", "N"), "5");
    EXPECT_EQ(Stored("A", "R"), "0.5");
    EXPECT_EQ(Stored("A", "B"), "True");
    EXPECT_EQ(Stored("A", "T"), "");
    EXPECT_EQ(Stored("A", "C"), "$000000FF");
    EXPECT_EQ(Stored("B", "S"), "b");

    // Another writer's value for an unchanged item stays; a changed item is written.
    WriteString(HKEY_CURRENT_USER, kOptionsKey + std::string("A"), "B", "False");
    Item("A", "T").SetValue(TOptionValue::Text("one\r\ntwo"));
    // A third has no finite decimal form. Fifteen digits are stored, and the saved value becomes
    // that rounded number, so memory and store agree after the save.
    Item("A", "R").SetValue(TOptionValue::Real(1.0 / 3));
    FManager.SaveOptionValues();
    EXPECT_EQ(Stored("A", "B"), "False");
    EXPECT_EQ(Stored("A", "T"), "one\r\ntwo");
    EXPECT_EQ(Stored("A", "R"), "0.333333333333333");
    EXPECT_FALSE(Item("A", "T").GetChanged());
    // What the store holds is what memory holds.
    EXPECT_EQ(Item("A", "R").GetSavedValue(), TOptionValue::Real(0.333333333333333));
}

TEST_F(OptionManagerTest, StoredValuesAreReadAndUnusableOnesReplacedAtTheNextSave)
{
    RegisterSchema("A", kSchemaA);
    const std::string key = kOptionsKey + std::string("A");
    // Three kinds of stored text: "abc" is no integer, "2,5" is a real with a decimal comma, and
    // "$8000000F" is a colour kept as written. The unknown key and schema must do no harm.
    WriteString(HKEY_CURRENT_USER, key, "N", "abc");
    WriteString(HKEY_CURRENT_USER, key, "R", "2,5");
    WriteString(HKEY_CURRENT_USER, key, "C", "$8000000F");
    WriteString(HKEY_CURRENT_USER, key, "Unknown", "x");
    WriteString(HKEY_CURRENT_USER, kOptionsKey + std::string("NoSchema"), "N", "7");
    Init();
    FManager.LoadOptionValues();
    EXPECT_EQ(Item("A", "N").GetValue(), TOptionValue::Integer(5));
    // The value equals the default, yet the item counts as changed. That mark is what makes the
    // next save overwrite the unusable text.
    EXPECT_TRUE(Item("A", "N").GetChanged());
    EXPECT_EQ(Item("A", "R").GetValue(), TOptionValue::Real(2.5));
    EXPECT_FALSE(Item("A", "R").GetChanged());
    EXPECT_EQ(Item("A", "C").GetValue(), TOptionValue::Text("$8000000F"));
    EXPECT_EQ(Item("A", "B").GetValue(), TOptionValue::Boolean(true));
    FManager.SaveOptionValues();
    EXPECT_EQ(Stored("A", "N"), "5");
    EXPECT_FALSE(Item("A", "N").GetChanged());
    // R was readable and unchanged, so its original spelling stays; values without an item are not
    // removed either.
    EXPECT_EQ(Stored("A", "R"), "2,5");
    EXPECT_EQ(Stored("A", "Unknown"), "x");
}

TEST_F(OptionManagerTest, AStoredValueThatIsNoTextIsDefaultedAndRepairedAtTheNextSave)
{
    RegisterSchema("A", kSchemaA);
    const std::string key = kOptionsKey + std::string("A");
    {
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(key, true));
        // Stored as a number where the manager expects text. One such value must not stop the load
        // from reading R and T.
        registry.WriteInteger("N", 7);
    }
    WriteString(HKEY_CURRENT_USER, key, "R", "2.5");
    WriteString(HKEY_CURRENT_USER, key, "T", "kept");
    Init();
    ASSERT_NO_THROW(FManager.LoadOptionValues());
    EXPECT_EQ(Item("A", "N").GetValue(), TOptionValue::Integer(5));
    EXPECT_TRUE(Item("A", "N").GetChanged());
    EXPECT_EQ(Item("A", "R").GetValue(), TOptionValue::Real(2.5)) << "the other values are read";
    EXPECT_EQ(Item("A", "T").GetValue(), TOptionValue::Text("kept"));
    FManager.SaveOptionValues();
    EXPECT_EQ(Stored("A", "N"), "5");
    EXPECT_FALSE(Item("A", "N").GetChanged());
}

TEST_F(OptionManagerTest, ResetToDefaultsMarksDifferencesAndRestoreTakesThemBack)
{
    RegisterSchema("A", kSchemaA);
    RegisterSchema("B", kSchemaB);
    WriteString(HKEY_CURRENT_USER, kOptionsKey + std::string("A"), "N", "8");
    Init();
    FManager.LoadOptionValues();
    // N goes from 8 to its default 5 and now differs from the saved 8, so it is changed. S already
    // holds its default and stays unchanged.
    FManager.ResetAllToDefaults();
    EXPECT_EQ(Item("A", "N").GetValue(), TOptionValue::Integer(5));
    EXPECT_TRUE(Item("A", "N").GetChanged());
    EXPECT_FALSE(Item("B", "S").GetChanged());
    FManager.RestoreAllSavedValues();
    EXPECT_EQ(Item("A", "N").GetValue(), TOptionValue::Integer(8));
    EXPECT_FALSE(Item("A", "N").GetChanged());
}

TEST_F(OptionManagerTest, TheDialogRunsOnlyWhenInitialisedAndInstalled)
{
    RegisterSchema("A", kSchemaA);
    Init();
    // An initialised manager with no runner installed throws, unlike an uninitialised one, which
    // answers false.
    EXPECT_THROW(FManager.ShowDialog(), EOptionManagerException);
    // Static, so the lambda can set it without capturing anything.
    static POptionManager* shown = nullptr;
    SetOptionDialogRunner([](POptionManager& manager) {
        shown = &manager;
        return true;
    });
    EXPECT_TRUE(FManager.ShowDialog());
    EXPECT_EQ(shown, &FManager);
    // The runner is not part of the fixture's manager and would otherwise stay installed for later
    // tests.
    SetOptionDialogRunner(nullptr);
}

} // namespace
