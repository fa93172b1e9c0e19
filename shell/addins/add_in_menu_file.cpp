/*
 * Reads an add-in's menu XML into plain entry records and maps the words in them to component
 * names. Both read functions end in TMenuFileReader, which takes the main entries, then the popup
 * entries, and descends into sub-menus. The first broken rule throws, so a caller gets a complete
 * result or none. The words for base, location and availability are not checked while reading; the
 * lookups at the end interpret two of them.
 */
#include "shell/addins/add_in_menu_file.h"

#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"
#include "shell/addins/add_in_exceptions.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kMainItem = "MAINITEM";
constexpr std::string_view kPopupItem = "POPUPITEM";

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kBaseMenus { {
    { "FILE", "FileMenu" },
    { "EDIT", "EditMenu" },
    { "FORMAT", "FormatMenu" },
    { "MODEL", "ModelMenu" },
    { "VIEW", "ViewMenu" },
    { "TOOLS", "ToolsMenu" },
    { "HELP", "HelpMenu" },
    { "UNITS", "FileUnits" },
    { "IMPORT", "FileImport" },
    { "EXPORT", "FileExport" },
} };

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAvailabilityGroups { {
    { "ALWAYS", "AlwaysGroup" },
    { "PROJECT_OPENED", "ProjectOpenedGroup" },
    { "MODEL_SELECTED", "ModelSelectedGroup" },
    { "VIEW_SELECTED", "ViewSelectedGroup" },
    { "UNIT_SELECTED", "UnitSelectedGroup" },
    { "DIAGRAM_ACTIVATED", "DiagramActivatedGroup" },
} };

class TMenuFileReader {
public:
    explicit TMenuFileReader(std::string_view menuFileName)
        : FMenuFileName(menuFileName)
    {
    }

    TAddInMenuFile Read(const XmlDocument& document) const
    {
        const XmlElement root = document.DocumentElement();
        if (!root || root.LocalName() != "ADDINMENU") {
            Invalid();
        }
        const XmlElement body = root.FindChild("BODY");
        if (!body) {
            Invalid();
        }
        TAddInMenuFile file;
        for (const XmlElement& item : ChildrenNamed(body.FindChild("MAINMENU"), kMainItem)) {
            file.MainItems.push_back(ReadMainMenuEntry(item));
        }
        for (const XmlElement& item : ChildrenNamed(body.FindChild("POPUPMENU"), kPopupItem)) {
            // Only entries directly under POPUPMENU get a location from the file; nested ones keep
            // the default.
            TAddInMenuEntry entry = ReadEntry(item, kPopupItem);
            entry.Location = item.AttributeOr("location", "BOTH");
            file.PopupItems.push_back(std::move(entry));
        }
        return file;
    }

private:
    static std::vector<XmlElement> ChildrenNamed(const XmlElement& parent, std::string_view name)
    {
        // Direct children only, in document order; elements with other names are skipped without
        // an error.
        std::vector<XmlElement> children;
        for (XmlElement child = parent.FirstChild(); child; child = child.NextSibling()) {
            if (child.LocalName() == name) {
                children.push_back(child);
            }
        }
        return children;
    }

    [[noreturn]] void Invalid() const
    {
        throw EAddInMenuFileInvalidException(
            FormatMessageText(TMessageKey::ERR_ADDIN_MENUFILE_INVALID, { FMenuFileName }));
    }

    TAddInMenuEntry ReadMainMenuEntry(const XmlElement& item) const
    {
        TAddInMenuEntry entry = ReadEntry(item, kMainItem);
        entry.Base = item.AttributeOr("base", "TOOLS");
        // Checked after ReadEntry, since only then are the children known. For example,
        // base="new_top" on an item without MAINITEM children makes the whole file invalid.
        if (IsNewTopMenuBase(entry.Base) && (!entry.IsSubMenu() || entry.Caption == "-")) {
            Invalid();
        }
        return entry;
    }

    // `nesting` names the children that make the entry a sub-menu; below them it is always
    // MAINITEM.
    TAddInMenuEntry ReadEntry(const XmlElement& item, std::string_view nesting) const
    {
        TAddInMenuEntry entry;
        std::optional<std::string> caption = item.Attribute("caption");
        if (!caption) {
            Invalid();
        }
        entry.Caption = std::move(*caption);
        // A missing actionId leaves 0, which is accepted. Text that is no number becomes -1 and is
        // refused below, and so is a written "-1": -1 is the mark for a bad ID, not a usable one.
        if (std::optional<std::string> actionId = item.Attribute("actionId")) {
            if (!TryStrToInt(*actionId, entry.ActionID)) {
                entry.ActionID = -1;
            }
        }
        if (entry.ActionID == -1) {
            Invalid();
        }
        entry.Script = item.AttributeOr("script", "");
        entry.AvailableWhen = item.AttributeOr("availableWhen", "PROJECT_OPENED");
        // Unlike a bad actionId, a missing or unreadable index is no error: the entry is simply
        // appended.
        if (std::optional<std::string> index = item.Attribute("index");
            !index || !TryStrToInt(*index, entry.Index)) {
            entry.Index = -1;
        }
        const std::string beginGroup = LowerCase(Trim(item.AttributeOr("beginGroup", "")));
        entry.BeginGroup = beginGroup == "true" || beginGroup == "yes";
        entry.IconFile = item.AttributeOr("iconFile", "");
        // For a popup entry, POPUPITEM > POPUPITEM > MAINITEM gives three levels, while a MAINITEM
        // directly under the outermost POPUPITEM is ignored. A bad entry at any depth throws out
        // of the whole recursion.
        for (const XmlElement& child : ChildrenNamed(item, nesting)) {
            entry.Children.push_back(ReadEntry(child, kMainItem));
        }
        return entry;
    }

    std::string FMenuFileName;
};

} // namespace

TAddInMenuFile ReadAddInMenuFile(const std::filesystem::path& path, std::string_view menuFileName)
{
    XmlDocument document;
    // Only the loading is inside the try, so a rule broken later keeps its own message and is not
    // reported as a file that cannot be read.
    try {
        document = XmlDocument::LoadFromFile(path);
    } catch (const Exception&) {
        throw EAddInMenuFileInvalidException(
            FormatMessageText(TMessageKey::ERR_ADDIN_MENUFILE_NOT_EXIST, { path.string() }));
    }
    return ReadAddInMenuDocument(document, menuFileName);
}

TAddInMenuFile ReadAddInMenuDocument(const XmlDocument& document, std::string_view menuFileName)
{
    return TMenuFileReader(menuFileName).Read(document);
}

bool IsNewTopMenuBase(std::string_view base)
{
    return UpperCase(base) == "NEW_TOP";
}

std::string BaseMenuName(std::string_view base)
{
    // "FILE" gives FileMenu, but "file" falls through to ToolsMenu. So does "NEW_TOP", so a caller
    // has to ask IsNewTopMenuBase first.
    for (const auto& [name, menu] : kBaseMenus) {
        if (name == base) {
            return std::string(menu);
        }
    }
    return "ToolsMenu";
}

std::string AvailabilityGroupName(std::string_view availableWhen)
{
    for (const auto& [name, group] : kAvailabilityGroups) {
        if (name == availableWhen) {
            return std::string(group);
        }
    }
    // No fallback group here, unlike the base menu: "always" in lower case matches nothing.
    return {};
}
