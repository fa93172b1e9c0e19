/*
 * Tests the options dialog from its text rules up to its buttons. The first tests call the row
 * rules as plain functions; the others drive the real form against a scratch registry, temporary
 * schema files and a message port that records requests. In those, Register describes a schema,
 * Open loads it and builds the dialog, and the test then edits rows through Grid() and checks the
 * model through Item(). Register has to come first, because InitOptionManager is what reads the
 * schemas.
 */
#include "optionmanager/dialog/option_dialog.h"
#include "optionmanager/dialog/option_dialog_form.h"
#include "optionmanager/dialog/option_row_rules.h"
#include "optionmanager/manager/option_manager.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include <cmath>

namespace {

// These paths begin with the root key's name, as the manager expects. Register and the OK test
// pass the root to TRegistry and start the path with a backslash instead; both forms must keep
// naming the same keys.
const char* const kSchemata = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata";
const char* const kOptions = "HKEY_CURRENT_USER\\Software\\MORVANE SOFTWARE\\MORVANE\\Options";

// One item of each of eight types. The first category has three under Numbers and four under
// Looks, the second has one. Tests rely on these counts, captions and defaults, so a new item here
// also changes the expected row count of 9.
const char* const kEnvironment
    = "<OPTIONSCHEMA id=\"ENV\"><HEADER><CAPTION>Environment</CAPTION></HEADER><BODY>"
      "<OPTIONCATEGORY><CAPTION>General</CAPTION><DESCRIPTION>general things</DESCRIPTION>"
      "<OPTIONCLASSIFICATION><CAPTION>Numbers</CAPTION>"
      "<OPTIONITEM-INTEGER "
      "key=\"N\"><CAPTION>Count</CAPTION><DEFAULTVALUE>5</DEFAULTVALUE></OPTIONITEM-INTEGER>"
      "<OPTIONITEM-REAL key=\"R\"><CAPTION>Ratio</CAPTION><DEFAULTVALUE>0.5</DEFAULTVALUE></OPTIONITEM-REAL>"
      "<OPTIONITEM-RANGE key=\"G\"><CAPTION>Grid</CAPTION><DEFAULTVALUE>8</DEFAULTVALUE>"
      "<MINVALUE>1</MINVALUE><MAXVALUE>100</MAXVALUE><STEP>1</STEP></OPTIONITEM-RANGE>"
      "</OPTIONCLASSIFICATION><OPTIONCLASSIFICATION><CAPTION>Looks</CAPTION>"
      "<OPTIONITEM-BOOLEAN "
      "key=\"B\"><CAPTION>Shown</CAPTION><DEFAULTVALUE>True</DEFAULTVALUE></OPTIONITEM-BOOLEAN>"
      "<OPTIONITEM-TEXT key=\"T\"><CAPTION>Note</CAPTION><DEFAULTVALUE>one "
      "line</DEFAULTVALUE></OPTIONITEM-TEXT>"
      "<OPTIONITEM-COLOR "
      "key=\"C\"><CAPTION>Fill</CAPTION><DEFAULTVALUE>$00FFFFFF</DEFAULTVALUE></OPTIONITEM-COLOR>"
      "<OPTIONITEM-ENUMERATION key=\"E\"><CAPTION>Style</CAPTION><DEFAULTVALUE>0</DEFAULTVALUE>"
      "<ENUMERATIONITEM>Oblique</ENUMERATIONITEM><ENUMERATIONITEM>Rectilinear</ENUMERATIONITEM>"
      "</OPTIONITEM-ENUMERATION>"
      "</OPTIONCLASSIFICATION></OPTIONCATEGORY>"
      "<OPTIONCATEGORY><CAPTION>Second</CAPTION><OPTIONCLASSIFICATION><CAPTION>Texts</CAPTION>"
      "<OPTIONITEM-STRING key=\"S\"><CAPTION>Name</CAPTION><DEFAULTVALUE>x</DEFAULTVALUE></OPTIONITEM-STRING>"
      "</OPTIONCLASSIFICATION></OPTIONCATEGORY></BODY></OPTIONSCHEMA>";
const char* const kBare = "<OPTIONSCHEMA id=\"BARE\"><HEADER><CAPTION>Bare</CAPTION>"
                          "<DESCRIPTION>nothing to set</DESCRIPTION></HEADER><BODY/></OPTIONSCHEMA>";

// The key filters see one character without its position, so they let a minus through anywhere.
// That is why "5-" must still be refused when the whole text is parsed.
TEST(OptionRowRules, NumbersTakeAMinusAndEitherSeparator)
{
    EXPECT_TRUE(AcceptsIntegerKey(U'-'));
    EXPECT_TRUE(AcceptsIntegerKey(U'7'));
    EXPECT_FALSE(AcceptsIntegerKey(U'.'));
    EXPECT_FALSE(AcceptsIntegerKey(U'a'));
    EXPECT_TRUE(AcceptsRealKey(U'.'));
    EXPECT_TRUE(AcceptsRealKey(U','));
    EXPECT_TRUE(AcceptsRealKey(U'-'));
    EXPECT_FALSE(AcceptsRealKey(U'e'));
    int32_t integer = 0;
    EXPECT_TRUE(ParseIntegerRowText("-5", integer));
    EXPECT_EQ(integer, -5);
    EXPECT_FALSE(ParseIntegerRowText("5-", integer));
    EXPECT_FALSE(ParseIntegerRowText("", integer));
    double real = 0;
    EXPECT_TRUE(ParseRealRowText("-1,5", real));
    EXPECT_DOUBLE_EQ(real, -1.5);
    EXPECT_TRUE(ParseRealRowText("2.25", real));
    EXPECT_DOUBLE_EQ(real, 2.25);
    EXPECT_FALSE(ParseRealRowText("abc", real));
}

TEST(OptionRowRules, TextOfSeveralLinesIsMultiline)
{
    EXPECT_FALSE(IsMultilineText("one line"));
    EXPECT_TRUE(IsMultilineText("two\nlines"));
    // A lone carriage return counts as a line break too.
    EXPECT_TRUE(IsMultilineText("two\rlines"));
}

TEST(OptionRowRules, ColorEntriesEndWithTheCustomOneAfterNewColours)
{
    // White is already a standard colour and the other one is passed twice, so a single entry is
    // added. It lands at index 20, right after the standard ones at 0 to 19, and pushes the custom
    // entry to 21.
    auto entries = ColorRowEntries({ "$00FFFFFF", "$00123456", "$00123456" }, "다른 색상...");
    ASSERT_EQ(entries.size(), 22u); // 20 standard, one new colour once, custom
    EXPECT_EQ(entries[20].Value, "$00123456");
    EXPECT_EQ(entries[20].Caption, "$00123456");
    EXPECT_EQ(entries[21].Value, kCustomColorValue);
    EXPECT_EQ(entries[21].Caption, "다른 색상...");
}

class OptionDialogTest : public ::testing::Test {
protected:
    // Writes the schema file and points a registry key's FileName at it. A failed ASSERT leaves
    // only this method, not the calling test, which then goes on without the schema.
    void Register(const std::string& name, const std::string& xml)
    {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata\\" + name, true));
        registry.WriteString(
            "FileName", FFiles.Write(name + ".xml", std::string("<?xml version=\"1.0\"?>") + xml).string());
        registry.CloseKey();
    }
    // The stored values are loaded before the dialog exists, so the rows start from them and a
    // later "changed" is measured against them. The reference returned is valid until the next
    // Open replaces the dialog.
    POptionDialog& Open(const char* defaultSchema = "ENV")
    {
        FManager.InitOptionManager(kSchemata, kOptions, defaultSchema);
        FManager.LoadOptionValues();
        FDialog = std::make_unique<POptionDialog>(FManager);
        FDialog->FillTree();
        return *FDialog;
    }
    // Needs a dialog, so call Open first; Row depends on this too.
    TdxInspector& Grid() const { return *FDialog->GetForm().GetOptionInspector(); }
    // Headings are rows as well and the first match wins, so an item's caption must differ from
    // the headings above it. Throwing on a miss fails the test with the caption in the message
    // instead of dereferencing null.
    TdxInspectorRow& Row(const char* caption) const
    {
        for (int i = 0; i < Grid().GetRowCount(); ++i)
            if (Grid().GetRowAt(i)->GetCaption() == caption)
                return *Grid().GetRowAt(i);
        throw std::runtime_error(std::string("no row ") + caption);
    }
    // Looks in the ENV schema only and dereferences the result, so the schema must be loaded and
    // the key must exist in it.
    POptionItem& Item(const char* key) { return *FManager.FindOptionItem("ENV", key); }

    // The order counts: the scratch registry is set up before the manager and removed after it,
    // and the dialog, which is built on the manager, is destroyed first.
    ScopedRegistryDir FRegistry;
    TempDir FFiles;
    TRecordingMessagePort FPort;
    POptionManager FManager;
    std::unique_ptr<POptionDialog> FDialog;
};

// The default schema "ENV" is asked for although none is registered, and neither opening nor
// accepting may raise a message.
TEST_F(OptionDialogTest, WithoutSchemasTheTreeAndGridAreEmptyAndOKSavesNothing)
{
    POptionDialog& dialog = Open();
    EXPECT_EQ(dialog.GetForm().GetOptionTreeView()->topLevelItemCount(), 0);
    EXPECT_EQ(Grid().GetRowCount(), 0);
    dialog.AcceptButtonClick();
    EXPECT_EQ(dialog.GetForm().result(), QDialog::Accepted);
    EXPECT_TRUE(FPort.Requests.empty());
}

TEST_F(OptionDialogTest, TheDefaultSchemaComesFirstWithItsFirstCategoryShown)
{
    // BARE is registered first and also sorts first, so ENV at index 0 must come from its being
    // the default schema.
    Register("BARE", kBare);
    Register("ENV", kEnvironment);
    POptionDialog& dialog = Open();
    QTreeWidget* tree = dialog.GetForm().GetOptionTreeView();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Environment");
    EXPECT_EQ(tree->currentItem()->text(0), "General");
    // The label shows the caption after a colon; the category's DESCRIPTION, "general things",
    // does not appear in it.
    EXPECT_EQ(dialog.GetForm().GetDesciptionLabel()->text(), ": General");
    // Two headings and the seven items of the first category.
    EXPECT_EQ(Grid().GetRowCount(), 9);
    EXPECT_TRUE(Grid().GetRowAt(0)->IsCategory());
    EXPECT_EQ(Grid().GetRowAt(0)->GetCaption(), "Numbers");
    // The scratch registry holds no stored value, so the row shows the default from the schema.
    EXPECT_EQ(Row("Count").GetText(), "5");
    // A schema without categories shows its own description and no rows.
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(Grid().GetRowCount(), 0);
    EXPECT_EQ(dialog.GetForm().GetDesciptionLabel()->text(), ": Bare");
}

TEST_F(OptionDialogTest, ChangingAnOptionAndBackClearsTheBoldCaption)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& count = Row("Count");
    Grid().CommitText(count, "7");
    EXPECT_EQ(Item("N").GetValue(), TOptionValue::Integer(7));
    EXPECT_TRUE(count.GetBoldCaption());
    // Bold follows a comparison with the loaded value, not the fact that an edit took place: 5 to
    // 7 sets it, 7 back to 5 clears it.
    Grid().CommitText(count, "5");
    EXPECT_FALSE(Item("N").GetChanged());
    EXPECT_FALSE(count.GetBoldCaption());
}

TEST_F(OptionDialogTest, NegativeNumbersAndEitherSeparatorAreTaken)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& count = Row("Count");
    ASSERT_TRUE(count.KeyFilter);
    EXPECT_TRUE(count.KeyFilter(QChar('-')));
    EXPECT_FALSE(count.KeyFilter(QChar('x')));
    Grid().CommitText(count, "-5");
    EXPECT_EQ(Item("N").GetValue(), TOptionValue::Integer(-5));
    TdxInspectorRow& ratio = Row("Ratio");
    EXPECT_TRUE(ratio.KeyFilter(QChar(',')));
    // The comma is accepted on input, but the row then shows the value with a point. The number
    // -0.25 is exact in binary, so comparing for equality is sound.
    Grid().CommitText(ratio, "-0,25");
    EXPECT_EQ(Item("R").GetValue(), TOptionValue::Real(-0.25));
    EXPECT_EQ(ratio.GetText(), "-0.25");
    EXPECT_TRUE(FPort.Requests.empty());
}

TEST_F(OptionDialogTest, AnInvalidIntegerIsRefusedWithItsCaption)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& count = Row("Count");
    // Committing the text directly goes around the key filter, which would refuse the letters, and
    // so exercises the check on the whole text. The refusal names the row by its caption and puts
    // the old text back.
    Grid().CommitText(count, "12ab");
    ASSERT_EQ(FPort.Requests.size(), 1u);
    EXPECT_EQ(FPort.Requests[0].Text, "Invalid Value : Count");
    EXPECT_EQ(count.GetText(), "5");
    EXPECT_FALSE(Item("N").GetChanged());
}

TEST_F(OptionDialogTest, ARangeOutsideItsBoundsKeepsTheValue)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& grid = Row("Grid");
    // The schema allows 1 to 100, so 500 is turned down and the row returns to 8, while 9 is
    // taken.
    Grid().CommitText(grid, "500");
    EXPECT_EQ(grid.GetText(), "8");
    Grid().CommitText(grid, "9");
    EXPECT_EQ(Item("G").GetValue(), TOptionValue::Integer(9));
}

TEST_F(OptionDialogTest, DefaultsMakeDifferingRowsBoldAndCancelRestoresThem)
{
    Register("ENV", kEnvironment);
    // Open is not used here because a stored value has to exist before the dialog is built. Saving
    // 3 and loading again makes 3 the reference value, so Count starts without bold even though
    // its default is 5.
    FManager.InitOptionManager(kSchemata, kOptions, "ENV");
    Item("N").SetValue(TOptionValue::Integer(3));
    FManager.SaveOptionValues();
    FManager.LoadOptionValues();
    FDialog = std::make_unique<POptionDialog>(FManager);
    FDialog->FillTree();
    EXPECT_FALSE(Row("Count").GetBoldCaption());
    // Loading the defaults sets Count to 5, which differs from the stored 3 and turns bold; Ratio
    // already had its default of 0.5 and stays plain. Cancel then goes back to 3, the stored
    // value, not to the default.
    FDialog->LoadDefaultButtonClick();
    EXPECT_EQ(Row("Count").GetText(), "5");
    EXPECT_TRUE(Row("Count").GetBoldCaption());
    EXPECT_FALSE(Row("Ratio").GetBoldCaption());
    FDialog->CancelButtonClick();
    EXPECT_EQ(Item("N").GetValue(), TOptionValue::Integer(3));
    EXPECT_FALSE(Item("N").GetChanged());
}

TEST_F(OptionDialogTest, ClosingTheWindowCancelsLikeTheButton)
{
    Register("ENV", kEnvironment);
    Open();
    Grid().CommitText(Row("Count"), "9");
    ASSERT_TRUE(Item("N").GetChanged());
    // The form is shown first so that close() acts on a visible window, as it does for a user.
    FDialog->GetForm().show();
    FDialog->GetForm().close();
    EXPECT_FALSE(Item("N").GetChanged());
    EXPECT_EQ(Item("N").GetValue(), TOptionValue::Integer(5));
}

TEST_F(OptionDialogTest, OKWritesTheChangedValues)
{
    Register("ENV", kEnvironment);
    Open();
    // Shown is True by default, so one toggle makes it false.
    Grid().ToggleCheck(Row("Shown"));
    EXPECT_EQ(Item("B").GetValue(), TOptionValue::Boolean(false));
    FDialog->AcceptButtonClick();
    // Reads the registry directly instead of asking the manager, which proves that OK really wrote
    // the value. The key is the schema's ID, the value's name is the item's key, and the boolean
    // is stored as the text "False".
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\MORVANE SOFTWARE\\MORVANE\\Options\\ENV"));
    EXPECT_EQ(registry.ReadString("B"), "False");
    // The saved value is the new reference, so the item counts as unchanged although it still
    // differs from its default.
    EXPECT_FALSE(Item("B").GetChanged());
}

TEST_F(OptionDialogTest, TextOfTwoLinesShowsThePlaceholder)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& note = Row("Note");
    EXPECT_EQ(note.GetText(), "one line");
    QString shown;
    // The popup editor is simulated through its two handlers: OnPopup fills in the text to edit,
    // and OnPopupClose takes the edited text back. The item keeps both lines, and only the row's
    // display falls back to the placeholder.
    note.OnPopup(note, shown);
    EXPECT_EQ(shown, "one line");
    note.OnPopupClose(note, "first\nsecond");
    EXPECT_EQ(Item("T").GetValue(), TOptionValue::Text("first\nsecond"));
    EXPECT_EQ(note.GetText(), "(텍스트)");
}

TEST_F(OptionDialogTest, ACustomColourGetsASwatchBeforeTheCustomEntry)
{
    Register("ENV", kEnvironment);
    POptionDialog& dialog = Open();
    // Replaces the colour dialog with a function that answers at once, since a modal dialog would
    // block the test. The number 0x123456 comes back as the text "$00123456", padded to eight
    // hexadecimal digits.
    dialog.Choosers().ChooseColor = [](int32_t& color) {
        color = 0x123456;
        return true;
    };
    TdxInspectorRow& fill = Row("Fill");
    EXPECT_EQ(fill.GetItems().size(), 21); // white is standard: no extra swatch
    Grid().ChooseItem(fill, "Custom");
    EXPECT_EQ(Item("C").GetValue(), TOptionValue::Text("$00123456"));
    EXPECT_EQ(fill.GetText(), "$00123456");
    ASSERT_EQ(fill.GetItems().size(), 22);
    EXPECT_EQ(fill.GetItems()[20], "$00123456");
    EXPECT_EQ(fill.GetItems()[21], "Custom");
    // The new entry needs a swatch image of its own, not just its text in the list.
    EXPECT_FALSE(fill.ItemImage(20).isNull());
    // A cancelled colour dialog leaves the value and never shows "Custom".
    dialog.Choosers().ChooseColor = [](int32_t&) { return false; };
    Grid().ChooseItem(fill, "Custom");
    EXPECT_EQ(fill.GetText(), "$00123456");
}

TEST_F(OptionDialogTest, EnumerationsSetTheIndexOfTheChosenText)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& style = Row("Style");
    // The default 0 is an index into the ENUMERATIONITEM list, so the first text shows; choosing
    // the second one stores the integer 1, not the text.
    EXPECT_EQ(style.GetText(), "Oblique");
    Grid().ChooseItem(style, "Rectilinear");
    EXPECT_EQ(Item("E").GetValue(), TOptionValue::Integer(1));
}

TEST_F(OptionDialogTest, RestoreTakesTheFocusedItemBack)
{
    Register("ENV", kEnvironment);
    Open();
    TdxInspectorRow& count = Row("Count");
    Grid().CommitText(count, "11");
    // The button acts on the focused row, so the focus has to be set before the click. The item
    // returns to 5, the value it had when the dialog was opened.
    Grid().SetFocusedRow(&count);
    FDialog->RestoreValueButtonClick();
    EXPECT_EQ(Item("N").GetValue(), TOptionValue::Integer(5));
    EXPECT_EQ(count.GetText(), "5");
    EXPECT_FALSE(count.GetBoldCaption());
}

} // namespace
