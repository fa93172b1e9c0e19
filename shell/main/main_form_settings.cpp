/*
 * Moves the main form's window placement, recent files, custom colours and bar layout between
 * memory and the registry, with one registry key per subject. Each call opens its own TRegistry,
 * so the calls share no state and may come in any order. Numbers and flags are read through
 * ReadClamped and ReadFlag, which put a fallback in place of an unusable value. A write whose key
 * cannot be opened returns silently, so a caller cannot tell that nothing was stored.
 */
#include "shell/main/main_form_settings.h"

#include "platform/registry/registry.h"

#include <algorithm>

namespace {

// The stored integer, clamped; the fallback when the value is missing or not an integer.
int ReadClamped(TRegistry& registry, const char* name, int fallback, int low, int high)
{
    // Existence is tested first, so the type is asked only of a value that is there.
    if (!registry.ValueExists(name) || registry.GetDataType(name) != rdInteger) {
        return fallback;
    }
    // A number outside the range moves to the nearer bound and does not fall back: a stored Width
    // of 20 reads as 100, not as the design width 875.
    return std::clamp(registry.ReadInteger(name), low, high);
}

// The flag counterpart of ReadClamped: the value must be stored as an integer, and there is no
// range to clamp.
bool ReadFlag(TRegistry& registry, const char* name, bool fallback)
{
    if (!registry.ValueExists(name) || registry.GetDataType(name) != rdInteger) {
        return fallback;
    }
    return registry.ReadBool(name);
}

// Index 0 gives "RecentFiles[0]". Reading and writing both build the name here, so a changed
// pattern would no longer find the entries already stored.
std::string RecentFileName(int index)
{
    return "RecentFiles[" + std::to_string(index) + "]";
}

std::string CustomColorName(int index)
{
    return "CustomColor" + std::to_string(index);
}

} // namespace

bool TMainFormSettings::ReadMainWindow(TMainWindowSettings& settings)
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(MainWindowKey)) {
        return false;
    }
    // The fallbacks come from a fresh object, so whatever the caller's settings held before has no
    // influence once the key is open.
    const TMainWindowSettings design;
    settings.WindowState = ReadClamped(registry, "WindowState", design.WindowState, wsNormal, wsMaximized);
    // All four values must exist for the rectangle to count; with one missing the flag is false,
    // though the other three are still read.
    settings.HasRectangle = registry.ValueExists("Left") && registry.ValueExists("Top")
        && registry.ValueExists("Width") && registry.ValueExists("Height");
    // The range reaches below zero because a window on a monitor left of or above the primary one
    // has negative coordinates.
    settings.Left = ReadClamped(registry, "Left", design.Left, -MaxExtent, MaxExtent);
    settings.Top = ReadClamped(registry, "Top", design.Top, -MaxExtent, MaxExtent);
    settings.Width = ReadClamped(registry, "Width", design.Width, 100, MaxExtent);
    settings.Height = ReadClamped(registry, "Height", design.Height, 100, MaxExtent);
    settings.BrowserVisible = ReadFlag(registry, "BrowserVisible", design.BrowserVisible);
    settings.InspectorVisible = ReadFlag(registry, "InspectorVisible", design.InspectorVisible);
    settings.InformationVisible = ReadFlag(registry, "InformationVisible", design.InformationVisible);
    settings.LeftAreaWidth = ReadClamped(registry, "LeftAreaWidth", design.LeftAreaWidth, 1, MaxExtent);
    settings.BrowserHeight = ReadClamped(registry, "BrowserHeight", design.BrowserHeight, 1, MaxExtent);
    settings.BottomAreaHeight
        = ReadClamped(registry, "BottomAreaHeight", design.BottomAreaHeight, 1, MaxExtent);
    // The panels clamp the page index to the pages they have.
    settings.BrowserActivePage = ReadClamped(registry, "BrowserActivePage", 0, 0, 100);
    settings.InspectorActivePage = ReadClamped(registry, "InspectorActivePage", 0, 0, 100);
    settings.InformationActivePage = ReadClamped(registry, "InformationActivePage", 0, 0, 100);
    return true;
}

void TMainFormSettings::WriteMainWindow(const TMainWindowSettings& settings)
{
    TRegistry registry;
    if (!registry.OpenKey(MainWindowKey, true)) {
        return;
    }
    registry.WriteInteger("WindowState", settings.WindowState);
    // HasRectangle is not stored: these four values are written each time, and reading derives the
    // flag from their presence.
    registry.WriteInteger("Left", settings.Left);
    registry.WriteInteger("Top", settings.Top);
    registry.WriteInteger("Width", settings.Width);
    registry.WriteInteger("Height", settings.Height);
    registry.WriteBool("BrowserVisible", settings.BrowserVisible);
    registry.WriteBool("InspectorVisible", settings.InspectorVisible);
    registry.WriteBool("InformationVisible", settings.InformationVisible);
    registry.WriteInteger("LeftAreaWidth", settings.LeftAreaWidth);
    registry.WriteInteger("BrowserHeight", settings.BrowserHeight);
    registry.WriteInteger("BottomAreaHeight", settings.BottomAreaHeight);
    registry.WriteInteger("BrowserActivePage", settings.BrowserActivePage);
    registry.WriteInteger("InspectorActivePage", settings.InspectorActivePage);
    registry.WriteInteger("InformationActivePage", settings.InformationActivePage);
}

bool TMainFormSettings::ReadRecentFiles(std::vector<std::string>& files)
{
    // Emptied before the key is opened, so the caller gets an empty list on false too.
    files.clear();
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(RecentFilesKey)) {
        return false;
    }
    // The count drives the loop: a damaged value must not make it endless.
    const int count = ReadClamped(registry, "RecentFileCount", 0, 0, 100);
    // Skipped entries close up: with a count of 3 and entry 1 missing, entries 0 and 2 become
    // files[0] and files[1].
    for (int i = 0; i < count; ++i) {
        const std::string name = RecentFileName(i);
        if (registry.ValueExists(name) && registry.GetDataType(name) == rdString) {
            files.push_back(registry.ReadString(name));
        }
    }
    return true;
}

void TMainFormSettings::WriteRecentFiles(const std::vector<std::string>& files)
{
    TRegistry registry;
    // Without the deletion a list that shrinks from 8 files to 3 would leave RecentFiles[3] to
    // RecentFiles[7] behind in the key.
    registry.DeleteKey(RecentFilesKey);
    if (!registry.OpenKey(RecentFilesKey, true)) {
        return;
    }
    registry.WriteInteger("RecentFileCount", static_cast<int>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        registry.WriteString(RecentFileName(static_cast<int>(i)), files[i]);
    }
}

bool TMainFormSettings::ReadCustomColors(std::array<TColor, CustomColorCount>& colors)
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(ColorDialogKey)) {
        return false;
    }
    for (int n = 0; n < CustomColorCount; ++n) {
        const std::string name = CustomColorName(n);
        const bool stored = registry.ValueExists(name) && registry.GetDataType(name) == rdInteger;
        // Only the colour bits: a system-colour or garbage high byte is no custom colour.
        colors[static_cast<size_t>(n)] = stored ? (registry.ReadInteger(name) & 0xFFFFFF) : clWhite;
    }
    return true;
}

void TMainFormSettings::WriteCustomColors(const std::array<TColor, CustomColorCount>& colors)
{
    TRegistry registry;
    // White is skipped below, so without this deletion a colour set back to white would read as
    // its old value.
    registry.DeleteKey(ColorDialogKey);
    if (!registry.OpenKey(ColorDialogKey, true)) {
        return;
    }
    for (int n = 0; n < CustomColorCount; ++n) {
        const TColor color = colors[static_cast<size_t>(n)];
        if (color != clWhite) {
            registry.WriteInteger(CustomColorName(n), color);
        }
    }
}

std::string TMainFormSettings::ReadBars()
{
    TRegistry registry;
    // The tests run left to right: the value is looked up only in an opened key, and its type only
    // when it exists.
    if (!registry.OpenKeyReadOnly(BarsKey) || !registry.ValueExists("Layout")
        || registry.GetDataType("Layout") != rdBinary) {
        return {};
    }
    return registry.ReadBinaryData("Layout");
}

void TMainFormSettings::WriteBars(const std::string& state)
{
    TRegistry registry;
    if (registry.OpenKey(BarsKey, true)) {
        registry.WriteBinaryData("Layout", state);
    }
}
