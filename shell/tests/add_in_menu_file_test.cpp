/*
 * Runs the add-in menu reader over short XML texts and checks the entries it makes, the defaults
 * it fills in and the files it refuses. Read and Failure parse from memory: the first wraps a body
 * in the outer elements and hands back the result, the second takes a whole document and turns a
 * refusal into its message. One test goes through the disk instead, since a file that cannot be
 * loaded gets a different message from one that breaks a rule. The last test covers the lookups
 * from base and availability texts to menu and group names.
 */
#include "shell/addins/add_in_menu_file.h"

#include "platform/testing/temp_dir.h"
#include "platform/xml/xml_document.h"
#include "shell/addins/add_in_exceptions.h"

#include <gtest/gtest.h>

namespace {

// An exception from the reader is not caught here, so a body wrongly refused fails its test.
TAddInMenuFile Read(const std::string& body)
{
    return ReadAddInMenuDocument(
        XmlDocument::LoadFromBuffer("<ADDINMENU><BODY>" + body + "</BODY></ADDINMENU>"), "menu.xml");
}

// Takes the full text, not a body, because the root and BODY elements are themselves among the
// things the cases break. "(read)" stands for a document that was accepted; it differs from
// kInvalid, so such a case fails its comparison.
std::string Failure(const std::string& text)
{
    try {
        ReadAddInMenuDocument(XmlDocument::LoadFromBuffer(text), "menu.xml");
    } catch (const EAddInMenuFileInvalidException& error) {
        return error.Message();
    }
    return "(read)";
}

// The quoted name is the second argument Failure gives the reader, so the two must stay the same.
const std::string kInvalid = "(이유) 메뉴파일 \"menu.xml\"이(가) 유효하지 않습니다.";

} // namespace

TEST(AddInMenuFile, EntriesKeepTheirAttributesAndNesting)
{
    const TAddInMenuFile file = Read(R"(
        <MAINMENU>
          <MAINITEM caption="Generate" actionId="7" script="gen.js" availableWhen="ALWAYS" index="2"
                    beginGroup=" Yes " iconFile="gen.ico" base="FILE"/>
          <MAINITEM caption="Code" base="NEW_TOP">
            <MAINITEM caption="C++" actionId="1"/>
            <MAINITEM caption="More"><MAINITEM caption="Deep" actionId="3"/></MAINITEM>
          </MAINITEM>
        </MAINMENU>
        <POPUPMENU>
          <POPUPITEM caption="Reverse" location="EXPLORER">
            <POPUPITEM caption="Inner"><MAINITEM caption="Deeper"/></POPUPITEM>
          </POPUPITEM>
        </POPUPMENU>)");
    ASSERT_EQ(file.MainItems.size(), 2u);
    const TAddInMenuEntry& generate = file.MainItems[0];
    EXPECT_EQ(generate.Caption, "Generate");
    EXPECT_EQ(generate.ActionID, 7);
    EXPECT_EQ(generate.Script, "gen.js");
    EXPECT_EQ(generate.AvailableWhen, "ALWAYS");
    EXPECT_EQ(generate.Index, 2);
    // The text was " Yes ": surrounding blanks and letter case do not matter.
    EXPECT_TRUE(generate.BeginGroup);
    EXPECT_EQ(generate.IconFile, "gen.ico");
    EXPECT_EQ(generate.Base, "FILE");
    EXPECT_FALSE(generate.IsSubMenu());

    const TAddInMenuEntry& code = file.MainItems[1];
    ASSERT_EQ(code.Children.size(), 2u);
    EXPECT_EQ(code.Children[1].Children.at(0).Caption, "Deep");
    EXPECT_EQ(code.Children[1].Children.at(0).ActionID, 3);

    ASSERT_EQ(file.PopupItems.size(), 1u);
    const TAddInMenuEntry& reverse = file.PopupItems[0];
    EXPECT_EQ(reverse.Location, "EXPLORER");
    // Below the first level of a popup, entries nest by MAINITEM.
    ASSERT_EQ(reverse.Children.size(), 1u);
    EXPECT_EQ(reverse.Children[0].Children.at(0).Caption, "Deeper");
}

TEST(AddInMenuFile, MissingAttributesTakeTheirDefaults)
{
    // An empty caption is allowed; a missing one makes the file invalid, as
    // FilesThatBreakARuleAreInvalid checks.
    const TAddInMenuFile file = Read(R"(<MAINMENU><MAINITEM caption=""/></MAINMENU>
                                        <POPUPMENU><POPUPITEM caption="p"/></POPUPMENU>)");
    const TAddInMenuEntry& entry = file.MainItems.at(0);
    EXPECT_EQ(entry.Caption, "");
    EXPECT_EQ(entry.ActionID, 0);
    EXPECT_EQ(entry.Script, "");
    EXPECT_EQ(entry.AvailableWhen, "PROJECT_OPENED");
    EXPECT_EQ(entry.Index, -1);
    EXPECT_FALSE(entry.BeginGroup);
    EXPECT_EQ(entry.Base, "TOOLS");
    EXPECT_EQ(file.PopupItems.at(0).Location, "BOTH");
}

TEST(AddInMenuFile, AttributeTextsAsTheyRead)
{
    // Each row sets one attribute and expects the defaults among 0, -1 and false for the other
    // two. A leading blank and a $ for hexadecimal are read ("$10" is 16). An unreadable index
    // falls back to -1, while an unreadable actionId refuses the whole file.
    struct Case {
        const char* Attributes;
        int ActionID;
        int Index;
        bool BeginGroup;
    } cases[] = {
        { R"(actionId="-5")", -5, -1, false }, // accepted, sends nothing
        { R"(actionId=" 12")", 12, -1, false },
        { R"(actionId="$10")", 16, -1, false },
        { R"(index="x")", 0, -1, false }, // simply appended
        { R"(index="-3")", 0, -3, false },
        { R"(index="4")", 0, 4, false },
        { R"(beginGroup="TRUE")", 0, -1, true },
        { R"(beginGroup="1")", 0, -1, false },
        { R"(beginGroup="no")", 0, -1, false },
    };
    for (const Case& c : cases) {
        const TAddInMenuFile file
            = Read(std::string(R"(<MAINMENU><MAINITEM caption="a" )") + c.Attributes + "/></MAINMENU>");
        const TAddInMenuEntry& entry = file.MainItems.at(0);
        EXPECT_EQ(entry.ActionID, c.ActionID) << c.Attributes;
        EXPECT_EQ(entry.Index, c.Index) << c.Attributes;
        EXPECT_EQ(entry.BeginGroup, c.BeginGroup) << c.Attributes;
    }
}

TEST(AddInMenuFile, FilesThatBreakARuleAreInvalid)
{
    // An actionId of -1 is refused although -5 is read, and "3 " fails on its trailing blank
    // although " 12" passes. A NEW_TOP entry needs sub-entries and a caption other than "-"; the
    // lower-case "new_top" is held to the same rule. Entries below the first level are checked
    // like those above them.
    const char* cases[] = {
        "<OTHERMENU><BODY/></OTHERMENU>",
        "<ADDINMENU/>",
        "<ADDINMENU><HEAD/></ADDINMENU>",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM/></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a"><MAINITEM/></MAINITEM></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><POPUPMENU><POPUPITEM/></POPUPMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a" actionId="seven"/></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a" actionId="-1"/></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a" actionId="3 "/></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a" base="new_top"/></MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="-" base="NEW_TOP"><MAINITEM caption="b"/></MAINITEM>
           </MAINMENU></BODY></ADDINMENU>)",
        R"(<ADDINMENU><BODY><POPUPMENU><POPUPITEM caption="a"><POPUPITEM caption="b" actionId="x"/></POPUPITEM>
           </POPUPMENU></BODY></ADDINMENU>)",
    };
    for (const char* text : cases) {
        // The message does not say which rule was broken, so the document text is added to tell
        // the cases apart.
        EXPECT_EQ(Failure(text), kInvalid) << text;
    }
}

TEST(AddInMenuFile, UnknownElementsAreSkippedEverywhere)
{
    const TAddInMenuFile file = Read(R"(
        <NOTES/>
        <MAINMENU>
          <COMMENT/>
          <MAINITEM caption="a"><POPUPITEM caption="ignored"/><ICON/></MAINITEM>
        </MAINMENU>
        <MAINMENU><MAINITEM caption="second menus are not read"/></MAINMENU>
        <POPUPMENU><MAINITEM caption="not a popup entry"/><POPUPITEM caption="b"><MAINITEM caption="c"/></POPUPITEM>
        </POPUPMENU>)");
    ASSERT_EQ(file.MainItems.size(), 1u);
    // Inside a MAINITEM a POPUPITEM is skipped like an unknown element, so the entry is left with
    // no children.
    EXPECT_FALSE(file.MainItems[0].IsSubMenu());
    ASSERT_EQ(file.PopupItems.size(), 1u);
    // Directly under POPUPMENU only POPUPITEM children make a sub-menu.
    EXPECT_FALSE(file.PopupItems[0].IsSubMenu());
    // Both menus may be missing: an empty BODY is a valid file without entries.
    EXPECT_TRUE(Read("").MainItems.empty());
}

TEST(AddInMenuFile, AFileThatCannotBeReadNamesItsPath)
{
    TempDir dir;
    const auto missing = dir.Path() / "missing.xml";
    const auto malformed = dir.Write("malformed.xml", "<ADDINMENU><BODY></ADDINMENU>");
    for (const auto& path : { missing, malformed }) {
        try {
            ReadAddInMenuFile(path, "menu.xml");
            ADD_FAILURE() << path;
        } catch (const EAddInMenuFileInvalidException& error) {
            // The message carries the path, not the "menu.xml" passed beside it.
            EXPECT_EQ(
                error.Message(), "(이유) 메뉴파일 \"" + path.string() + "\"이(가) 없거나 손상되었습니다.");
        }
    }
    const auto valid = dir.Write("valid.xml", R"(<ADDINMENU><BODY><MAINMENU><MAINITEM caption="a"/></MAINMENU>
                                                 </BODY></ADDINMENU>)");
    EXPECT_EQ(ReadAddInMenuFile(valid, "valid.xml").MainItems.size(), 1u);
}

TEST(AddInMenuFile, BasesAndAvailabilityMatchAsWritten)
{
    EXPECT_TRUE(IsNewTopMenuBase("new_top"));
    EXPECT_TRUE(IsNewTopMenuBase("NEW_TOP"));
    EXPECT_FALSE(IsNewTopMenuBase("NEW TOP"));
    const std::pair<const char*, const char*> bases[] = { { "FILE", "FileMenu" }, { "EDIT", "EditMenu" },
        { "FORMAT", "FormatMenu" }, { "MODEL", "ModelMenu" }, { "VIEW", "ViewMenu" },
        { "TOOLS", "ToolsMenu" }, { "HELP", "HelpMenu" }, { "UNITS", "FileUnits" },
        { "IMPORT", "FileImport" }, { "EXPORT", "FileExport" }, { "file", "ToolsMenu" }, { "", "ToolsMenu" },
        { "WINDOW", "ToolsMenu" } };
    // Letter case counts here: "file" ends up in ToolsMenu like an unknown text, although
    // IsNewTopMenuBase takes "new_top" and "NEW_TOP" alike.
    for (const auto& [base, menu] : bases) {
        EXPECT_EQ(BaseMenuName(base), menu) << base;
    }
    EXPECT_EQ(AvailabilityGroupName("ALWAYS"), "AlwaysGroup");
    EXPECT_EQ(AvailabilityGroupName("DIAGRAM_ACTIVATED"), "DiagramActivatedGroup");
    // Availability has no fallback group: an unknown text or another letter case gives an empty
    // name.
    EXPECT_EQ(AvailabilityGroupName("always"), "");
    EXPECT_EQ(AvailabilityGroupName("NEVER"), "");
}
