#pragma once

#include <string_view>

class QMenu;
class QMenuBar;
class QAction;
class QTabWidget;
class QWidget;
class TdxBarGroup;

// Where a frame-window add-in's tab goes (registry value FrameWindowPlace).
enum class TFrameWindowPlace { None = 0, Browser = 1, Inspector = 2, Information = 3 };

// What the add-ins use of the main window: its menus and item groups for their entries, and the
// page controls of its panes for their tabs. Names are the form's component names. The main
// window implements it; everything it answers lives as long as the add-in manager.
class PAddInHost {
public:
    virtual ~PAddInHost() = default;

    // The window that owns the items and new menus of add-ins.
    virtual QWidget* GetOwner() = 0;
    // A menu or popup menu (FileMenu ... HelpMenu, FileUnits, FileImport, FileExport,
    // ModelExplorerPopupMenu, DiagramEditorPopupMenu); null when there is none.
    virtual QMenu* GetMenu(std::string_view name) = 0;
    // The main menu bar, which takes new top-level menus.
    virtual QMenuBar* GetMainMenuBar() = 0;
    // An item of the form (the Help item of an add-in goes before HelpMorvaneOnTheWeb).
    virtual QAction* GetItem(std::string_view name) = 0;
    // An item group (AlwaysGroup, ProjectOpenedGroup ...); null when there is none.
    virtual TdxBarGroup* GetItemGroup(std::string_view name) = 0;
    // The page control of a pane (BrowserPageControl, InspectorPageControl,
    // InformationPageControl); null when the pane has none.
    virtual QTabWidget* GetPanePageControl(TFrameWindowPlace place) = 0;
};
