#pragma once

#include <span>
#include <string>
#include <string_view>

// The items of the main form's bar manager as data: every menu item, tool button, combo and
// palette button once, and every menu, submenu, popup menu and tool bar as the ordered list of
// the items it shows. One item may stand in several containers; it is one object there and
// runs the same command from each. The form builds itself from these tables.

enum class TItemKind {
    Button, // runs a command
    Check, // keeps a check mark
    Submenu, // opens a menu (the container of the same name)
    DropDown, // a button that runs a command and drops down a menu
    Combo, // an editable combo box on a tool bar
    RecentFiles, // the place of the recent-file entries
    PaletteTool, // one of the palette's radio group
    PaletteLock, // the palette's lock toggle
};

// Which event of the form a click raises.
enum class TItemRoute {
    None,
    File,
    Edit,
    Format,
    FormatCheck,
    Model,
    ModelAdd,
    ModelAddDiagram,
    View,
    ViewCheck,
    Zoom, // the item's number is the percentage
    Toolbar, // switches the bar whose index is the item's number, inside the form
    Tools,
    Help,
    Attachment,
    Messages,
    Palette, // the tool rule inside the form
};

struct TMainFormItem {
    const char* Name;
    const char* Caption;
    const char* ShortCut; // in QKeySequence's portable text; "" for none
    TItemKind Kind;
    TItemRoute Route;
    // Zoom: the percentage; Toolbar: the bar index; palette: the picture in the shared image list.
    int Number = 0;
};

// A menu, popup menu or tool bar: its items in order; "|" starts a new group.
struct TItemContainer {
    const char* Name;
    const char* Items;
};

struct TBarRow {
    const char* Name;
    const char* Caption;
    const char* Container; // the items it shows ("" for the status bar)
};

std::span<const TMainFormItem> MainFormItems();
// The menus of the menu bar, their submenus, the popup menus and the tool bars.
std::span<const TItemContainer> MainFormContainers();
// The seven bars of the bar manager in index order.
std::span<const TBarRow> MainFormBars();

const TMainFormItem* FindMainFormItem(std::string_view name);
const TItemContainer* FindItemContainer(std::string_view name);

// The caption without its access key ("&") and trailing dots: the hint of a button item.
std::string HintOfCaption(std::string_view caption);

// The name of the action processor's handler that a palette button selects.
std::string PaletteHandlerName(std::string_view buttonName);

// What a Model > Add item creates: false for a name that is no such item.
bool ModelAddKindOf(std::string_view itemName, std::string& kind, int& argument);
// The diagram kind a Model > Add Diagram item creates; "" for a name that is no such item.
std::string ModelAddDiagramKindOf(std::string_view itemName);

// The items of the font-size and zoom combos.
std::span<const char* const> FontSizeComboItems();
std::span<const char* const> ZoomComboItems();
