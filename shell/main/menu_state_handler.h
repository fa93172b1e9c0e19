#pragma once

#include <functional>
#include <optional>
#include <string>

class PDiagram;
class PMorvaneApplication;
class TMainForm;

// Switches the main form's item groups, check marks, font and zoom boxes, palette and status
// bar from the application object's state and the form's own (active window, focused panel,
// panel and bar visibility). It owns no item. Groups keep their last state until set again;
// the Update operations recompute their items from scratch each time. Callers bracket a
// series of updates with LockBarUpdate and UnlockBarUpdate; the bars repaint once, when the
// event loop comes round.
class PMainFormMenuStateHandler {
public:
    // General edit commands allowed; AlwaysGroup shown and enabled, the main menus and view
    // states updated, the palette hidden.
    PMainFormMenuStateHandler(TMainForm& mainForm, PMorvaneApplication& application);
    PMainFormMenuStateHandler(const PMainFormMenuStateHandler&) = delete;
    PMainFormMenuStateHandler& operator=(const PMainFormMenuStateHandler&) = delete;

    void LockBarUpdate();
    void UnlockBarUpdate();

    // False while a node name is edited in the model explorer or an automation client has
    // switched the general edit commands off.
    bool IsGeneralEditMenuEnabled() const { return FGeneralEditMenuEnabled; }
    void SetGeneralEditMenuEnabled(bool allowed);

    void SetProjectOpened(bool enabled);
    void SetDiagramActivated(bool enabled);
    void SetViewSelected(bool enabled);
    void SetModelSelected(bool enabled);
    void SetUnitSelected(bool enabled);
    void SetPaletteVisible(bool visible);
    void SetPaletteGroupFor(const PDiagram* diagram);
    void UpdatePalette(const PDiagram* diagram);

    void UpdateMainMenus();
    void UpdateUnitMenu();
    void UpdateEditMenu();
    void UpdateFormatMenu();
    void UpdateModelAddMenu();
    void UpdateViewStates();
    void UpdateStatusBar();
    // Every update, in the order the first activation and a finished batch run them.
    void UpdateAllMenus();

    // The running value of a format attribute over the selected views: "(not-assigned)"
    // takes the value, a disagreement leaves it empty for good.
    static void MergeViewValue(std::string& running, const std::string& value);
    static constexpr const char* NotAssigned = "(not-assigned)";

    // The zoom percentage of the active diagram editor, or nothing without one.
    std::function<std::optional<int>()> ActiveEditorZoom;

private:
    void SetGroupEnabled(const char* group, bool enabled);
    void SetItemEnabled(const char* item, bool enabled);
    void SetItemVisible(const char* item, bool visible);
    void SetItemDown(const char* item, bool down);

    TMainForm& FMainForm;
    PMorvaneApplication& FApplication;
    bool FGeneralEditMenuEnabled = true;
    int FLockCount = 0;
};
