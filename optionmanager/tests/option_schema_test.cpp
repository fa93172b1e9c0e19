/*
 * Checks how schema XML becomes a tree of categories, classifications and typed items, and how one
 * item then keeps its value, saved value and default apart. The fixture writes each XML text to a
 * temporary file and loads it with LoadOptionSchema, while a recording message port shows whether
 * a refusal was reported or silent. The middle tests cover refused files, skipped elements and the
 * conversion of defaults by type; later ones take single items through setting, storing and
 * restoring. The last test loads the program's own environment schema from the source tree.
 */
#include "optionmanager/schema/option_category.h"
#include "optionmanager/schema/option_classification.h"
#include "optionmanager/schema/option_items.h"
#include "optionmanager/schema/option_schema.h"
#include "optionmanager/schema/option_schema_loader.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/rtl/exceptions.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

TOptionValue T(const char* text)
{
    return TOptionValue::Text(text);
}

class OptionSchemaTest : public ::testing::Test {
protected:
    // A schema file with one category and one classification holding `items`.
    std::shared_ptr<POptionSchema> LoadItems(const std::string& items)
    {
        // The items are inserted as raw markup, so callers must pass well-formed elements. The
        // fixed wrapper ensures that there is exactly one category and one classification to look
        // in.
        return LoadText("<OPTIONSCHEMA id=\"S\"><HEADER><CAPTION>Schema</CAPTION></HEADER><BODY>"
                        "<OPTIONCATEGORY><CAPTION>Cat</CAPTION><OPTIONCLASSIFICATION><CAPTION>Cls</CAPTION>"
            + items + "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>");
    }
    // Every call overwrites the same schema.xml, which is why the expected messages can name that
    // path.
    std::shared_ptr<POptionSchema> LoadText(const std::string& xml)
    {
        return LoadOptionSchema(
            FTemp.Write("schema.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml));
    }
    // The only item of a schema read from `items`, or null when it was left out.
    std::shared_ptr<POptionItem> LoadItem(const std::string& item)
    {
        // Null has two causes here: the whole file was refused, or the file loaded but its item
        // was left out.
        auto schema = LoadItems(item);
        if (!schema)
            return nullptr;
        const auto& classification = schema->GetOptionCategoryAt(0)->GetOptionClassificationAt(0);
        // The returned shared pointer keeps the item alive after the local schema is released.
        return classification->GetOptionItemCount() ? classification->GetOptionItemAt(0) : nullptr;
    }

    TempDir FTemp;
    TRecordingMessagePort FPort;
};

TEST_F(OptionSchemaTest, FilesThatAreNoSchemaGiveNothing)
{
    // Message tells the two kinds of refusal apart. A readable document that is simply no schema,
    // judged by case-sensitive names, is passed over silently. Malformed XML, a declared entity
    // and a range bound that is no integer are reported, although the last two are well-formed
    // XML.
    struct Case {
        const char* Name;
        const char* Xml;
        bool Message;
    } cases[] = {
        { "wrong root", "<OPTIONS id=\"S\"><BODY/></OPTIONS>", false },
        { "lower-case root", "<optionschema id=\"S\"><BODY/></optionschema>", false },
        { "missing id", "<OPTIONSCHEMA><BODY/></OPTIONSCHEMA>", false },
        { "upper-case id attribute", "<OPTIONSCHEMA ID=\"S\"><BODY/></OPTIONSCHEMA>", false },
        { "malformed", "<OPTIONSCHEMA id=\"S\"><BODY></OPTIONSCHEMA>", true },
        { "entity declared", "<!DOCTYPE x [<!ENTITY e \"x\">]><OPTIONSCHEMA id=\"&e;\"/>", true },
        { "range bound no integer",
            "<OPTIONSCHEMA id=\"S\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION><OPTIONITEM-RANGE key=\"R\">"
            "<MINVALUE>1</MINVALUE><MAXVALUE>ten</MAXVALUE><STEP>1</STEP><DEFAULTVALUE>1</DEFAULTVALUE>"
            "</OPTIONITEM-RANGE></OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>",
            true },
    };
    for (const Case& c : cases) {
        // The port is shared by all rows, so messages of the previous row have to go before the
        // count is checked.
        FPort.Requests.clear();
        EXPECT_EQ(LoadText(c.Xml), nullptr) << c.Name;
        // Has to stop the test on a mismatch, because the first request is read just below.
        ASSERT_EQ(FPort.Requests.size(), c.Message ? 1u : 0u) << c.Name;
        if (c.Message) {
            EXPECT_EQ(FPort.Requests[0].Text,
                "Invalid XML File Format : " + (FTemp.Path() / "schema.xml").string());
        }
    }
}

TEST_F(OptionSchemaTest, AMissingFileOrAFolderGivesNothingWithoutAMessage)
{
    // Neither an absent file nor a folder counts as a format error, so nothing is reported, unlike
    // for malformed XML.
    EXPECT_EQ(LoadOptionSchema(FTemp.Path() / "none.xml"), nullptr);
    EXPECT_EQ(LoadOptionSchema(FTemp.Path()), nullptr);
    EXPECT_TRUE(FPort.Requests.empty());
}

TEST_F(OptionSchemaTest, HeaderBodyAndContainersInDocumentOrder)
{
    // NOTE and OTHER stand between the containers to show that foreign elements are skipped
    // without taking an index: the second category is still at 1, and so is the second
    // classification. The item of unknown type is dropped, which leaves one item.
    auto schema = LoadText("<OPTIONSCHEMA id=\"ENV\"><HEADER><CAPTION>환경</CAPTION>"
                           "<DESCRIPTION>설명</DESCRIPTION></HEADER><BODY>"
                           "<OPTIONCATEGORY><CAPTION>A</CAPTION></OPTIONCATEGORY><NOTE/>"
                           "<OPTIONCATEGORY><CAPTION></CAPTION><OPTIONCLASSIFICATION/><OTHER/>"
                           "<OPTIONCLASSIFICATION><DESCRIPTION>d</DESCRIPTION>"
                           "<OPTIONITEM-INTEGER key=\"K\"/><OPTIONITEM-UNKNOWN key=\"U\"/>"
                           "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>");
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->GetID(), "ENV");
    EXPECT_EQ(schema->GetCaption(), "환경");
    EXPECT_EQ(schema->GetDescription(), "설명");
    ASSERT_EQ(schema->GetOptionCategoryCount(), 2);
    EXPECT_EQ(schema->GetOptionCategoryAt(0)->GetCaption(), "A");
    EXPECT_EQ(schema->GetOptionCategoryAt(0)->GetOptionClassificationCount(), 0);
    const auto& second = schema->GetOptionCategoryAt(1);
    // An empty caption gives the same placeholder as the missing one of the classification below.
    EXPECT_EQ(second->GetCaption(), "(정의되지 않음)");
    ASSERT_EQ(second->GetOptionClassificationCount(), 2);
    const auto& classification = second->GetOptionClassificationAt(1);
    EXPECT_EQ(classification->GetCaption(), "(정의되지 않음)");
    EXPECT_EQ(classification->GetDescription(), "d");
    ASSERT_EQ(classification->GetOptionItemCount(), 1);
    EXPECT_EQ(classification->GetOptionItemAt(0)->GetKey(), "K");
    // Access outside the list throws at both ends: index 2 of two categories, and -1.
    EXPECT_THROW(schema->GetOptionCategoryAt(2), EListError);
    EXPECT_THROW(classification->GetOptionItemAt(-1), EListError);
}

TEST_F(OptionSchemaTest, ASchemaWithoutHeaderOrBodyIsStillASchema)
{
    // An empty id is accepted, whereas a missing id attribute makes the loader refuse the file.
    auto schema = LoadText("<OPTIONSCHEMA id=\"\"/>");
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->GetID(), "");
    EXPECT_EQ(schema->GetCaption(), "(정의되지 않음)");
    EXPECT_EQ(schema->GetDescription(), "");
    EXPECT_EQ(schema->GetOptionCategoryCount(), 0);
}

TEST_F(OptionSchemaTest, ItemsWithoutKeyOrUsableDefaultAreLeftOut)
{
    // Only the boolean survives, as it can do without a default. The string has no key, the
    // enumeration has no texts an index could point to, the first range has no default and 0 lies
    // outside 10 to 20, and the second range has no step.
    auto schema = LoadItems("<OPTIONITEM-STRING><CAPTION>no key</CAPTION></OPTIONITEM-STRING>"
                            "<OPTIONITEM-ENUMERATION key=\"E\"/>"
                            "<OPTIONITEM-RANGE key=\"R\"><MINVALUE>10</MINVALUE><MAXVALUE>20</MAXVALUE>"
                            "<STEP>2</STEP></OPTIONITEM-RANGE>"
                            "<OPTIONITEM-RANGE key=\"NoStep\"><MINVALUE>0</MINVALUE><MAXVALUE>2</MAXVALUE>"
                            "</OPTIONITEM-RANGE>"
                            "<OPTIONITEM-BOOLEAN key=\"B\"/>");
    ASSERT_NE(schema, nullptr);
    const auto& classification = schema->GetOptionCategoryAt(0)->GetOptionClassificationAt(0);
    ASSERT_EQ(classification->GetOptionItemCount(), 1);
    EXPECT_EQ(classification->GetOptionItemAt(0)->GetKey(), "B");
    // Leaving out an item is silent and keeps the rest of the schema, unlike a bound that is no
    // integer, which refuses the whole file.
    EXPECT_TRUE(FPort.Requests.empty());
}

TEST_F(OptionSchemaTest, DefaultsAreCheckedAndConvertedByType)
{
    // Shows both conversion and fallback. "$10" is read as hexadecimal 16, "abc" as integer falls
    // back to 0, and a real accepts a decimal comma. Booleans are case-sensitive, so "true" gives
    // false. Colours end up as eight hexadecimal digits after a dollar sign, so decimal 255 and
    // the colour name give the same text. Enumeration default 5 with a single text falls back to
    // index 0.
    struct Case {
        const char* Item;
        OptionType Type;
        TOptionValue Value;
    } cases[] = {
        { "<OPTIONITEM-INTEGER key=\"k\"><DEFAULTVALUE>12</DEFAULTVALUE></OPTIONITEM-INTEGER>", otInteger,
            TOptionValue::Integer(12) },
        { "<OPTIONITEM-INTEGER key=\"k\"><DEFAULTVALUE>$10</DEFAULTVALUE></OPTIONITEM-INTEGER>", otInteger,
            TOptionValue::Integer(16) },
        { "<OPTIONITEM-INTEGER key=\"k\"><DEFAULTVALUE>abc</DEFAULTVALUE></OPTIONITEM-INTEGER>", otInteger,
            TOptionValue::Integer(0) },
        { "<OPTIONITEM-REAL key=\"k\"><DEFAULTVALUE>2,5</DEFAULTVALUE></OPTIONITEM-REAL>", otReal,
            TOptionValue::Real(2.5) },
        { "<OPTIONITEM-REAL key=\"k\"/>", otReal, TOptionValue::Real(0.0) },
        { "<OPTIONITEM-BOOLEAN key=\"k\"><DEFAULTVALUE>True</DEFAULTVALUE></OPTIONITEM-BOOLEAN>", otBoolean,
            TOptionValue::Boolean(true) },
        { "<OPTIONITEM-BOOLEAN key=\"k\"><DEFAULTVALUE>true</DEFAULTVALUE></OPTIONITEM-BOOLEAN>", otBoolean,
            TOptionValue::Boolean(false) },
        { "<OPTIONITEM-COLOR key=\"k\"><DEFAULTVALUE>빨강</DEFAULTVALUE></OPTIONITEM-COLOR>", otColor,
            T("$000000FF") },
        { "<OPTIONITEM-COLOR key=\"k\"><DEFAULTVALUE>255</DEFAULTVALUE></OPTIONITEM-COLOR>", otColor,
            T("$000000FF") },
        { "<OPTIONITEM-COLOR key=\"k\"/>", otColor, T("$00FFFFFF") },
        { "<OPTIONITEM-COLOR key=\"k\"><DEFAULTVALUE>abc</DEFAULTVALUE></OPTIONITEM-COLOR>", otColor,
            T("$1FFFFFFF") },
        { "<OPTIONITEM-COLOR key=\"k\"><DEFAULTVALUE>$8000000F</DEFAULTVALUE></OPTIONITEM-COLOR>", otColor,
            T("$8000000F") },
        { "<OPTIONITEM-FONTNAME key=\"k\"><DEFAULTVALUE>Tahoma</DEFAULTVALUE></OPTIONITEM-FONTNAME>",
            otFontName, T("Tahoma") },
        { "<OPTIONITEM-STRING key=\"k\"><DEFAULTVALUE></DEFAULTVALUE></OPTIONITEM-STRING>", otString, T("") },
        { "<OPTIONITEM-TEXT key=\"k\"><DEFAULTVALUE>one\ntwo</DEFAULTVALUE></OPTIONITEM-TEXT>", otText,
            T("one\ntwo") },
        { "<OPTIONITEM-FILENAME key=\"k\"><DEFAULTVALUE>/a b</DEFAULTVALUE></OPTIONITEM-FILENAME>",
            otFileName, T("/a b") },
        { "<OPTIONITEM-PATHNAME key=\"k\"/>", otPathName, T("") },
        { "<OPTIONITEM-ENUMERATION key=\"k\"><ENUMERATIONITEM>a</ENUMERATIONITEM>"
          "<ENUMERATIONITEM>b</ENUMERATIONITEM><DEFAULTVALUE>1</DEFAULTVALUE></OPTIONITEM-ENUMERATION>",
            otEnumeration, TOptionValue::Integer(1) },
        { "<OPTIONITEM-ENUMERATION key=\"k\"><ENUMERATIONITEM>a</ENUMERATIONITEM>"
          "<DEFAULTVALUE>5</DEFAULTVALUE></OPTIONITEM-ENUMERATION>",
            otEnumeration, TOptionValue::Integer(0) },
    };
    for (const Case& c : cases) {
        auto item = LoadItem(c.Item);
        ASSERT_NE(item, nullptr) << c.Item;
        EXPECT_EQ(item->GetType(), c.Type) << c.Item;
        // A new item starts with value, saved value and default all alike, which is why it is not
        // changed.
        EXPECT_EQ(item->GetValue(), c.Value) << c.Item;
        EXPECT_EQ(item->GetSavedValue(), c.Value) << c.Item;
        EXPECT_EQ(item->GetDefaultValue(), c.Value) << c.Item;
        EXPECT_FALSE(item->GetChanged()) << c.Item;
    }
}

TEST_F(OptionSchemaTest, ItemTextsFallBackWhenAbsentOrEmpty)
{
    auto item = LoadItem("<OPTIONITEM-STRING key=\"k\"><CAPTION></CAPTION></OPTIONITEM-STRING>");
    ASSERT_NE(item, nullptr);
    // A caption falls back to a placeholder, a description just to empty text.
    EXPECT_EQ(item->GetCaption(), "(정의되지 않음)");
    EXPECT_EQ(item->GetDescription(), "");
    item = LoadItem("<OPTIONITEM-STRING key=\"k\"><CAPTION>캡션</CAPTION><DESCRIPTION>설명</DESCRIPTION>"
                    "</OPTIONITEM-STRING>");
    EXPECT_EQ(item->GetCaption(), "캡션");
    EXPECT_EQ(item->GetDescription(), "설명");
}

TEST_F(OptionSchemaTest, RangeBoundsAreBothIncluded)
{
    const std::string range = "<OPTIONITEM-RANGE key=\"R\"><MINVALUE>10</MINVALUE><MAXVALUE>20</MAXVALUE>"
                              "<STEP>2</STEP><DEFAULTVALUE>10</DEFAULTVALUE></OPTIONITEM-RANGE>";
    // The bounds and the step are only reachable through the derived class. The cast gives null if
    // the tag produced another item type or no item.
    auto item = std::dynamic_pointer_cast<PRangeOptionItem>(LoadItem(range));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetMinValue(), 10);
    EXPECT_EQ(item->GetMaxValue(), 20);
    EXPECT_EQ(item->GetStep(), 2);
    // Probes each bound and its outer neighbour: 9 and 21 are refused, 10 and 20 accepted.
    for (auto [value, valid] : { std::pair { 9, false }, { 10, true }, { 20, true }, { 21, false } })
        EXPECT_EQ(item->IsValidValue(TOptionValue::Integer(value)), valid) << value;
    // Text is converted before the range check, so "20" passes and "21" fails just as the numbers
    // do.
    EXPECT_TRUE(item->IsValidValue(T("20")));
    EXPECT_FALSE(item->IsValidValue(T("21")));
}

TEST_F(OptionSchemaTest, EnumerationIndexesStayWithinTheTexts)
{
    // OTHER is skipped without using up an index, so "Type Only" is at 1 and the valid indexes are
    // 0 to 2.
    auto item = std::dynamic_pointer_cast<PEnumerationOptionItem>(
        LoadItem("<OPTIONITEM-ENUMERATION key=\"E\"><ENUMERATIONITEM>None</ENUMERATIONITEM><OTHER>x</OTHER>"
                 "<ENUMERATIONITEM>Type Only</ENUMERATIONITEM><ENUMERATIONITEM>Name</ENUMERATIONITEM>"
                 "</OPTIONITEM-ENUMERATION>"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetEnumerationCount(), 3);
    for (auto [value, valid] :
        { std::pair { -1, false }, { 0, true }, { 1, true }, { 2, true }, { 3, false } })
        EXPECT_EQ(item->IsValidValue(TOptionValue::Integer(value)), valid) << value;
    EXPECT_EQ(item->GetEnumerationAt(1), "Type Only");
    EXPECT_THROW(item->GetEnumerationAt(3), EListError);
    // Searching by text ignores case, unlike the lookup of items by key. A text that is not listed
    // gives -1.
    EXPECT_EQ(item->IndexOfEnumeration("type only"), 1);
    EXPECT_EQ(item->IndexOfEnumeration("Other"), -1);
}

TEST_F(OptionSchemaTest, TheFirstOfTwoItemsWithOneKeyIsFound)
{
    // The two items sit in different categories, so the duplicate check has to cover the whole
    // schema and not one classification.
    auto schema = LoadText("<OPTIONSCHEMA id=\"S\"><BODY><OPTIONCATEGORY><OPTIONCLASSIFICATION>"
                           "<OPTIONITEM-INTEGER key=\"K\"><DEFAULTVALUE>1</DEFAULTVALUE></OPTIONITEM-INTEGER>"
                           "</OPTIONCLASSIFICATION></OPTIONCATEGORY><OPTIONCATEGORY><OPTIONCLASSIFICATION>"
                           "<OPTIONITEM-INTEGER key=\"K\"><DEFAULTVALUE>2</DEFAULTVALUE></OPTIONITEM-INTEGER>"
                           "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>");
    ASSERT_NE(schema, nullptr);
    // The first in document order wins. The second stays in the schema and is still visited by
    // ForEachOptionItem, but the key does not lead to it.
    auto item = schema->FindOptionItem("K");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetValue(), TOptionValue::Integer(1));
    EXPECT_EQ(schema->FindOptionItem("k"), nullptr);
    int count = 0;
    schema->ForEachOptionItem([&](POptionItem&) { ++count; });
    EXPECT_EQ(count, 2);
    // The slip is reported, once per key.
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(
        FPort.Requests[0].Text, "Duplicate Option Key : K in " + (FTemp.Path() / "schema.xml").string());
}

TEST_F(OptionSchemaTest, ChangedFollowsValueAgainstSavedValue)
{
    auto item = LoadItem("<OPTIONITEM-INTEGER key=\"N\"><CAPTION>Number</CAPTION>"
                         "<DEFAULTVALUE>5</DEFAULTVALUE></OPTIONITEM-INTEGER>");
    ASSERT_NE(item, nullptr);
    const auto I = [](int64_t n) { return TOptionValue::Integer(n); };
    // The rows form one sequence: each starts from the state the previous one left, so they cannot
    // be reordered or removed singly. Setting moves only the value, and storing 9 moves value and
    // saved value together. Storing "abc" puts both at the default 5 but marks the item changed,
    // so that a save replaces the bad text. Setting 5 afterwards compares 5 with 5 and clears the
    // mark. Storing null alters nothing.
    struct Step {
        const char* Name;
        std::function<void()> Action;
        TOptionValue Value;
        TOptionValue Saved;
        bool Changed;
    } steps[] = {
        { "read", [] {}, I(5), I(5), false },
        { "set 7", [&] { item->SetValue(I(7)); }, I(7), I(5), true },
        { "set invalid", [&] { item->SetValue(T("seven")); }, I(7), I(5), true },
        { "set back to saved", [&] { item->SetValue(T("5")); }, I(5), I(5), false },
        { "set 8", [&] { item->SetValue(TOptionValue::Real(8.0)); }, I(8), I(5), true },
        { "restore", [&] { item->RestoreSavedValue(); }, I(5), I(5), false },
        { "stored 9", [&] { item->AssignStoredText(T("9")); }, I(9), I(9), false },
        { "stored abc", [&] { item->AssignStoredText(T("abc")); }, I(5), I(5), true },
        { "set 5 again", [&] { item->SetValue(I(5)); }, I(5), I(5), false },
        { "set 6", [&] { item->SetValue(I(6)); }, I(6), I(5), true },
        { "stored null", [&] { item->AssignStoredText(TOptionValue::Null()); }, I(6), I(5), true },
    };
    // All three properties are checked after every step, so an unwanted side effect shows up at
    // the step that caused it.
    for (const Step& step : steps) {
        step.Action();
        EXPECT_EQ(item->GetValue(), step.Value) << step.Name;
        EXPECT_EQ(item->GetSavedValue(), step.Saved) << step.Name;
        EXPECT_EQ(item->GetChanged(), step.Changed) << step.Name;
    }
    // Only the refused SetValue is reported, and by caption, not by key. The unusable stored text
    // "abc" is replaced without a message.
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(FPort.Requests[0].Text, "Invalid Value : Number");
}

TEST_F(OptionSchemaTest, DefaultsCanOnlyBeReplacedByValidValues)
{
    auto item
        = LoadItem("<OPTIONITEM-BOOLEAN key=\"B\"><DEFAULTVALUE>True</DEFAULTVALUE></OPTIONITEM-BOOLEAN>");
    ASSERT_NE(item, nullptr);
    // "no" is not a boolean text, so the default stays true, whereas "False" is converted and
    // accepted.
    item->SetDefaultValue(T("no"));
    EXPECT_EQ(item->GetDefaultValue(), TOptionValue::Boolean(true));
    item->SetDefaultValue(T("False"));
    EXPECT_EQ(item->GetDefaultValue(), TOptionValue::Boolean(false));
    // Replacing the default does not touch the current value, which was taken from the old default
    // at load.
    EXPECT_EQ(item->GetValue(), TOptionValue::Boolean(true));
}

TEST_F(OptionSchemaTest, ATextWithLineBreaksIsKeptAsItIs)
{
    auto item = LoadItem("<OPTIONITEM-TEXT key=\"T\"/>");
    ASSERT_NE(item, nullptr);
    // Mixes both kinds of line break and ends with one, so any normalising or trimming would show.
    item->SetValue(T("line 1\r\nline 2\n"));
    EXPECT_EQ(item->GetValue(), T("line 1\r\nline 2\n"));
    EXPECT_TRUE(item->GetChanged());
}

TEST(OptionItemTagsTest, TheElevenItemNamesSelectTheirTypes)
{
    EXPECT_EQ(OptionTypeFromTag("OPTIONITEM-RANGE"), otRange);
    EXPECT_EQ(OptionTypeFromTag("OPTIONITEM-FONTNAME"), otFontName);
    // An unknown tag gives the string type, so this function alone cannot tell a string item from
    // a wrong name. IsOptionItemTag and CreateOptionItem make that difference, the latter by
    // answering null.
    EXPECT_EQ(OptionTypeFromTag("OPTIONITEM-range"), otString);
    EXPECT_EQ(OptionTypeFromTag("CAPTION"), otString);
    EXPECT_TRUE(IsOptionItemTag("OPTIONITEM-COLOR"));
    EXPECT_FALSE(IsOptionItemTag("OPTIONITEM-"));
    EXPECT_EQ(CreateOptionItem("OPTIONITEM-UNKNOWN"), nullptr);
    for (int type = 0; type < kOptionTypeCount; ++type) {
        // The position of a name is its OptionType number, so this table must list the types in
        // enum order and hold kOptionTypeCount entries. A new type needs its name added here.
        static const char* const tags[] = { "INTEGER", "REAL", "STRING", "BOOLEAN", "TEXT", "ENUMERATION",
            "FILENAME", "PATHNAME", "COLOR", "RANGE", "FONTNAME" };
        auto item = CreateOptionItem(std::string("OPTIONITEM-") + tags[type]);
        ASSERT_NE(item, nullptr) << tags[type];
        EXPECT_EQ(item->GetType(), static_cast<OptionType>(type)) << tags[type];
    }
}

} // namespace

namespace {

TEST(EnvironmentSchemaTest, TheInstalledSchemaDeclaresEveryOptionOfTheMainProgram)
{
    // There is no fixture here, so the test brings its own port, created before the load in order
    // to record what the load reports.
    TRecordingMessagePort port;
    // Reads the real data file by way of a source folder set at build time, so an edit to that
    // file can make this test fail.
    auto schema
        = LoadOptionSchema(std::filesystem::path(MORVANE_SOURCE_DIR) / "data/schemas/ENVIRONMENT.xml");
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->GetID(), "ENVIRONMENT");
    std::set<std::string> keys;
    schema->ForEachOptionItem([&](POptionItem& item) {
        // insert reports false for a key already in the set, which names the duplicate in the
        // failure message.
        EXPECT_TRUE(keys.insert(item.GetKey()).second) << item.GetKey();
        EXPECT_NE(item.GetCaption(), "(정의되지 않음)") << item.GetKey();
        EXPECT_FALSE(item.GetDescription().empty()) << item.GetKey();
    });
    // The exact number of options: adding one to the schema file or removing one means changing it
    // here too.
    EXPECT_EQ(keys.size(), 41u);
    EXPECT_TRUE(port.Requests.empty());
}

} // namespace
