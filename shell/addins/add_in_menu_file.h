#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class XmlDocument;

// The menu file of an add-in (root "ADDINMENU"): what its entries say, checked against the
// file's rules and not yet placed anywhere. No widget toolkit here; PAddIn builds the items.

// One entry as written. A sub-menu is an entry with children.
struct TAddInMenuEntry {
    std::string Caption;
    // Sent to DoMenuAction when above 0.
    int ActionID = 0;
    // A file opened with the desktop's application when the entry is chosen; "" for none.
    std::string Script;
    std::string AvailableWhen = "PROJECT_OPENED";
    // Position among the entries the menu holds when this one is added; -1 appends.
    int Index = -1;
    bool BeginGroup = false;
    std::string IconFile;
    // Entries directly under MAINMENU: the menu that receives them.
    std::string Base = "TOOLS";
    // Entries directly under POPUPMENU: EXPLORER, DIAGRAM or BOTH.
    std::string Location = "BOTH";
    std::vector<TAddInMenuEntry> Children;

    bool IsSubMenu() const { return !Children.empty(); }
};

struct TAddInMenuFile {
    // The MAINITEM entries of the first MAINMENU of BODY, in document order.
    std::vector<TAddInMenuEntry> MainItems;
    // The POPUPITEM entries of the first POPUPMENU of BODY.
    std::vector<TAddInMenuEntry> PopupItems;
};

// Reads and checks the file. A file that cannot be read or parsed raises
// EAddInMenuFileInvalidException with ERR_ADDIN_MENUFILE_NOT_EXIST and `path`; one that breaks
// a rule with ERR_ADDIN_MENUFILE_INVALID and `menuFileName` (the registry's MenuFile text).
TAddInMenuFile ReadAddInMenuFile(const std::filesystem::path& path, std::string_view menuFileName);
TAddInMenuFile ReadAddInMenuDocument(const XmlDocument& document, std::string_view menuFileName);

// A "base" that makes a new top-level menu ("NEW_TOP" in any letter case).
bool IsNewTopMenuBase(std::string_view base);
// The component name of the main form's menu that receives an entry of that "base"
// (exact spelling; anything else is the Tools menu).
std::string BaseMenuName(std::string_view base);
// The component name of the item group that enables an entry of that "availableWhen"
// (exact spelling); "" when the entry belongs to no group and stays disabled.
std::string AvailabilityGroupName(std::string_view availableWhen);
