#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The item groups of the main form's bar manager as data: a group enables or shows all its
// members at once, and a member may be another group, which then follows it. The palette
// groups decide which palette buttons a diagram of their kind shows.

struct TItemGroupRow {
    const char* Name;
    const char* Members; // item or group names, separated by blanks
};

struct TPaletteGroupRow {
    const char* Name;
    const char* DiagramClass; // the meta-class of the diagrams it serves
    const char* Buttons;
};

// A Format check item and the view attribute it switches.
struct TFormatCheckRow {
    const char* Item;
    const char* Attribute;
};

// The sixteen item groups; the first six are the ones add-in entries join.
std::span<const TItemGroupRow> MainFormItemGroups();
// The ten palette groups in the order their diagram kinds are tested.
std::span<const TPaletteGroupRow> MainFormPaletteGroups();

const TItemGroupRow* FindItemGroup(std::string_view name);
// The items of a group with its nested groups expanded, in table order.
std::vector<std::string> ItemGroupItems(std::string_view name);
// The palette buttons that stay on every palette.
std::span<const char* const> CommonPaletteButtons();
// The nine Format check items in menu order.
std::span<const TFormatCheckRow> FormatCheckItems();
