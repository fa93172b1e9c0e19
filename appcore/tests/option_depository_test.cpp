/*
 * Checks the option store against a registry of the test's own: defaults come from a schema, the
 * user's values from the current user's key, and changes are told to a listener. Register must run
 * before a store is made, since its constructor needs the registered server. Stored values and the
 * listener must be in place before LoadOptions, which reads the values and raises the changes.
 * What was raised gathers in FChanges as text, so a test can compare the whole list, order
 * included.
 */
#include "appcore/options/option_depository.h"
#include "platform/files/file_io.h"
#include "platform/mcom/hresult.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/registry/registry.h"
#include "platform/rtl/strings.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends in a backslash so that a schema's name can be appended as it is.
const char* const kOptionsKey = "\\Software\\MORVANE SOFTWARE\\MORVANE\\Options\\";

// One change as the listener saw it. The braces in the expectations follow the field order:
// schema, value, key.
struct TChange {
    std::string SchemaID;
    std::string Value; // as text
    std::string Key;
    bool operator==(const TChange&) const = default;
};

// googletest finds this by its name and argument type, so a failed comparison prints
// "ENVIRONMENT/UNDO_LEVEL=50" and not raw bytes.
void PrintTo(const TChange& change, std::ostream* out)
{
    *out << change.SchemaID << "/" << change.Key << "=" << change.Value;
}

// A fresh registry holding what the build registers beside the program: the option
// manager server, and (unless left out) the shipped ENVIRONMENT schema, with the source
// folder standing in for the program's folder.
class OptionDepositoryTest : public ::testing::Test {
protected:
    // Call it once per test, before the store is made: copy_file fails when its target exists
    // already. Without the schema the server is still registered, so a store can be made but knows
    // no ENVIRONMENT options.
    void Register(bool withSchema = true)
    {
        const fs::path dropIns = fs::path(MORVANE_PROGRAM_DIR) / "registry" / "machine.d";
        fs::create_directories(FRegistry.Path() / "machine.d");
        fs::copy_file(dropIns / "gavrum.reg", FRegistry.Path() / "machine.d" / "gavrum.reg");
        if (withSchema) {
            const fs::path data = fs::path(MORVANE_SOURCE_DIR) / "data";
            // The shipped template holds a placeholder for the program's folder. It is filled with
            // the source tree's data folder, so paths in the schema lead to files that exist
            // without an installation.
            WriteFileAtomic(FRegistry.Path() / "machine.d" / "environment_schema.reg",
                ReplaceAll(ReadFileBytes(data / "registry" / "environment_schema.reg.in"),
                    "@MORVANE_PROGRAM_DIR@", data.string()));
        }
    }
    // Writes a user's value as text, creating the key when needed. A failed ASSERT leaves only
    // this helper, not the test that called it.
    static void Store(const std::string& schema, const std::string& name, const std::string& text)
    {
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(kOptionsKey + schema, true));
        registry.WriteString(name, text);
        registry.CloseKey();
    }
    // The handler keeps a reference to the store, which must therefore stay where it is while it
    // can raise changes. Values of different types become text, so one list can hold them: the
    // colour $000000FF arrives as "255".
    void Listen(POptionDepository& store)
    {
        store.OnOptionChanged = [this, &store](POptionDepository& sender, const std::string& schemaID,
                                    const VARIANT& value, const std::string& key) {
            EXPECT_EQ(&sender, &store);
            FChanges.push_back({ schemaID, OleVariant::Copy(value).ToText(), key });
        };
    }

    ScopedRegistryDir FRegistry;
    TempDir FFiles;
    std::vector<TChange> FChanges;
};

// Every field against its fallback, from the declaration itself.
void ExpectFallbacks(const POptionDepository& store)
{
// The included list expands this macro once per option, so a new option is checked without a
// change here. The key is printed on failure to tell which option differs. The macro is undefined
// again because other places expand the same list differently.
#define ENVIRONMENT_OPTION(key, name, kind, fallback)                                                        \
    EXPECT_EQ(store.Get##name(), environment_option::kind::Field(fallback)) << #key;
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION
}

TEST_F(OptionDepositoryTest, TheShippedSchemaDeclaresEveryOptionWithItsFallbackAsDefault)
{
    Register();
    POptionDepository store;
    // The same check runs before and after loading. Together with the empty change list it shows
    // that the schema's defaults equal the fallbacks built into the fields.
    ExpectFallbacks(store);
    Listen(store);
    store.LoadOptions();
    ExpectFallbacks(store);
    EXPECT_EQ(FChanges, std::vector<TChange>());
// An undeclared key gives a null value, so this finds an option that the schema lacks.
#define ENVIRONMENT_OPTION(key, name, kind, fallback)                                                        \
    EXPECT_FALSE(store.GetOptionValue("ENVIRONMENT", #key).IsNull()) << #key;
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION
}

TEST_F(OptionDepositoryTest, WithoutASchemaEveryFieldKeepsItsFallback)
{
    Register(false);
    // A usable value, yet it must not reach the field: without a schema nothing declares the
    // option.
    Store("ENVIRONMENT", "UNDO_LEVEL", "5");
    POptionDepository store;
    store.LoadOptions();
    ExpectFallbacks(store);
    EXPECT_TRUE(store.GetOptionValue("ENVIRONMENT", "UNDO_LEVEL").IsNull());
    EXPECT_TRUE(store.GetOptionValue("OTHER", "ANY").IsNull());
}

TEST_F(OptionDepositoryTest, StoredValuesReachTheFieldsAndEachChangeIsRaisedOnce)
{
    Register();
    Store("ENVIRONMENT", "FILL_COLOR", "$000000FF");
    Store("ENVIRONMENT", "UNDO_LEVEL", "50");
    Store("ENVIRONMENT", "SHOW_GRID", "False");
    Store("ENVIRONMENT", "FONT_FACE", "나눔고딕");
    Store("ENVIRONMENT", "LINE_STYLE", "0");
    Store("ENVIRONMENT", "GRID_WIDTH", "many"); // unusable: the schema's default stands
    POptionDepository store;
    Listen(store);
    store.LoadOptions();
    EXPECT_EQ(store.GetFillColor(), clRed);
    EXPECT_EQ(store.GetUndoLevel(), 50);
    EXPECT_FALSE(store.GetShowGrid());
    EXPECT_EQ(store.GetFontFace(), "나눔고딕");
    EXPECT_EQ(store.GetLineStyle(), 0);
    EXPECT_EQ(store.GetGridWidth(), 5);
    // The expected order is not that of the Store calls: UNDO_LEVEL comes before FILL_COLOR.
    // GRID_WIDTH is absent, because its unusable text gives the default 5, which the field held
    // already.
    EXPECT_EQ(FChanges,
        (std::vector<TChange> { { "ENVIRONMENT", "50", "UNDO_LEVEL" },
            { "ENVIRONMENT", "False", "SHOW_GRID" }, { "ENVIRONMENT", "255", "FILL_COLOR" },
            { "ENVIRONMENT", "나눔고딕", "FONT_FACE" }, { "ENVIRONMENT", "0", "LINE_STYLE" } }));
}

TEST_F(OptionDepositoryTest, ASetterWithTheValueHeldRaisesNothing)
{
    Register();
    POptionDepository store;
    Listen(store);
    // LoadOptions was not called, so these three are the fallbacks the fields start with. Setting
    // them again changes nothing.
    store.SetUndoLevel(30);
    store.SetStartWebPage("about:blank");
    store.SetShowGrid(true);
    EXPECT_TRUE(FChanges.empty());
    // A real change, 30 to 31, is raised by the setter itself, with no load or save.
    store.SetUndoLevel(31);
    store.SetStartWebPage("https://example.org/");
    EXPECT_EQ(store.GetUndoLevel(), 31);
    EXPECT_EQ(FChanges,
        (std::vector<TChange> { { "ENVIRONMENT", "31", "UNDO_LEVEL" },
            { "ENVIRONMENT", "https://example.org/", "START_WEBPAGE" } }));
}

TEST_F(OptionDepositoryTest, ChangedItemsOfOtherSchemasAreRaisedWhenSomeoneListens)
{
    Register();
    const fs::path schema = FFiles.Write("addin.xml",
        "<?xml version=\"1.0\"?><OPTIONSCHEMA id=\"ADDIN\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION>"
        "<OPTIONITEM-INTEGER key=\"A\"><DEFAULTVALUE>1</DEFAULTVALUE></OPTIONITEM-INTEGER>"
        "<OPTIONITEM-INTEGER key=\"B\"><DEFAULTVALUE>2</DEFAULTVALUE></OPTIONITEM-INTEGER>"
        "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>");
    {
        // The key is named AddIn while the schema's id is ADDIN. Stored values, raised changes and
        // lookups go by the id.
        TRegistry registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata\\AddIn", true));
        registry.WriteString("FileName", schema.string());
    }
    Store("ADDIN", "A", "abc"); // unusable: the default stands and counts as changed
    Store("ADDIN", "B", "7");
    POptionDepository store;
    Listen(store);
    store.LoadOptions();
    // B's usable 7 is not in the list and is read back through GetOptionValue instead. Only A,
    // which fell back to its default 1, is raised.
    EXPECT_EQ(FChanges, (std::vector<TChange> { { "ADDIN", "1", "A" } }));
    EXPECT_EQ(store.GetOptionValue("ADDIN", "B").ToInt(), 7);
}

TEST_F(OptionDepositoryTest, TheFirstSaveWritesEveryOption)
{
    Register();
    {
        // The store is gone before the key is read, so the checks see what was left in the
        // registry and not a live object.
        POptionDepository store;
        store.LoadOptions();
        store.SaveOptions();
    }
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly(std::string(kOptionsKey) + "ENVIRONMENT"));
    // One value per option, so this number must follow when options are added or removed. Nothing
    // was stored before, hence the values are defaults in their text form: a colour as "$" with
    // eight hex digits, a boolean as a word.
    EXPECT_EQ(registry.GetValueNames().size(), 41u);
    EXPECT_EQ(registry.ReadString("FILL_COLOR"), "$00FFFFFF");
    EXPECT_EQ(registry.ReadString("CREATE_BACKUP"), "True");
    EXPECT_EQ(registry.ReadString("MESSAGE_SIGNATURE"), "0");
}

TEST_F(OptionDepositoryTest, WithoutTheServerTheStoreCannotBeMade)
{
    // Register is left out on purpose, so the constructor itself must throw. A try block is used
    // because the error code has to be checked, not just the type.
    try {
        POptionDepository store;
        FAIL() << "made without a server";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.GetErrorCode(), REGDB_E_CLASSNOTREG);
    }
}

} // namespace
