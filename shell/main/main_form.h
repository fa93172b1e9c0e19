#pragma once

#include "platform/device/rect.h"
#include "shell/main/palette_tool_rule.h"
#include "shell/main/recent_file_list.h"

#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PActionProcessor;
class PDiagramEditor;
class PModel;
class PQuickDialogManager;
class PQuickDialogPicker;
class PView;
class TDiagramMapForm;
class TWorkingAreaFrame;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QMenuBar;
class QSplitter;
class QTabWidget;
class QWidget;
class TAreaTitleBar;
class TCompactFontDialog;
class TdxBar;
class TdxBarGroup;
class TdxBarManager;
class TInformationFrame;
class TInspectorFrame;
class TBrowserFrame;
class TModelExplorerPanel;
class TOpenDialog;
class TSaveDialogEx;
struct TMainFormItem;

// The main window: the bars of the bar manager (menu bar, tool bars, palette, status bar), the
// docked browser, inspector and information panels around the working area, the recent-file
// list, the file, font and colour dialogs, and its layout in the user's registry. It carries no
// command of its own: every click, request and change leaves through one of its event slots,
// which the main controller connects.
//
// Docking places: the browser, inspector and information frames and the working area of
// diagram editors are built into BrowserDockPanel, InspectorDockPanel, BottomDockPanel and
// WorkingAreaPanel with the form and never replaced. Each frame brings its own page control
// (BrowserPageControl, InspectorPageControl, InformationPageControl), where add-ins put their
// tabs.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TMainForm& sender)>;
    using TCloseQueryEvent = std::function<void(TMainForm& sender, bool& canClose)>;
    using TItemEvent = std::function<void(QAction* item)>;
    using TCheckItemEvent = std::function<void(QAction* item, bool down)>;
    using TModelAddEvent = std::function<void(const std::string& kind, int argument)>;
    using TKindEvent = std::function<void(const std::string& kind)>;
    using TTextEvent = std::function<void(TMainForm& sender, const std::string& text)>;
    using TNumberEvent = std::function<void(TMainForm& sender, int value)>;
    using TActiveFrameEvent = std::function<void(TMainForm& sender, int panel)>;

    enum TActivePanel { apNone = 0, apBrowser = 1, apInspector = 2, apInformation = 3, apWorkingArea = 4 };
    enum TBarIndex {
        biMainMenu = 0,
        biStandard = 1,
        biPalette = 2,
        biFormat = 3,
        biView = 4,
        biAlignment = 5,
        biStatus = 6
    };

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The bar item of that component name (menu item, button, combo's place); null when none.
    QAction* Item(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    // The menu bar of bar 0.
    QMenuBar* GetMainMenuBar() const { return FMainMenuBar; }
    // An item group of that component name (AlwaysGroup, ProjectOpenedGroup, ...); null when none.
    TdxBarGroup* ItemGroup(const std::string& name) const;
    std::vector<TdxBarGroup*> ItemGroups() const;
    // The page control of a panel (apBrowser, apInspector, apInformation) by its component name,
    // in the frame that holds the place; null when there is none.
    QTabWidget* PanelPageControl(int panel) const;
    TdxBarManager* GetBarManager() const { return FBarManager; }
    TdxBar* GetBar(int index) const;
    QComboBox* GetFontNameCombo() const { return FFontNameCombo; }
    QComboBox* GetFontSizeCombo() const { return FFontSizeCombo; }
    QComboBox* GetZoomCombo() const { return FZoomCombo; }

    // The window caption: the application title, " - " and the text (the title alone for "").
    void SetProjectCaption(const std::string& text);
    const std::string& GetProjectCaption() const { return FProjectCaption; }
    // Write a combo's text without raising its change event.
    void SetFontNameText(const std::string& text);
    void SetFontSizeText(const std::string& text);
    void SetZoomText(const std::string& text);

    bool GetBrowserVisible() const { return FBrowserVisible; }
    bool GetInspectorVisible() const { return FInspectorVisible; }
    bool GetInformationVisible() const { return FInformationVisible; }
    void SetBrowserVisible(bool visible);
    void SetInspectorVisible(bool visible);
    void SetInformationVisible(bool visible);
    int GetActivePanel() const { return FActivePanel; }
    bool IsActive() const { return FActive; }
    // Whether the window has ever been on the screen: a program started for automation whose
    // window no client showed has no user at all.
    bool WasShown() const { return FWasShown; }
    // Whether the window was closed while on the screen (by its user, or a client's Exit) since
    // it was last shown; taking it clears it, so one close is acted on once.
    bool TakeClosed() { return std::exchange(FClosed, false); }
    // Whether the user's action in the window is under way: a modal window (a box, a file
    // dialog, a wizard) or a popup (a menu) up, a nested event loop of the window's running (a
    // drag and drop), or a mouse button held down (a view dragged on a diagram, a line drawn).
    // A script's change made then would change the project under it. While the window is hidden
    // (never shown, or hidden again) nobody acts in it: only a box of its own, on the screen, is.
    bool IsUserActing() const;

    int GetRecentFileCount() const { return FRecentFiles.GetMaximum(); }
    void SetRecentFileCount(int count);
    const std::vector<std::string>& GetRecentFiles() const { return FRecentFiles.GetFiles(); }
    void AddRecentFile(const std::string& fileName);
    void RemoveRecentFile(const std::string& fileName);
    // The user picked an entry: raises OnOpenRecentFile when the file exists, else says so.
    void OpenRecentFile(const std::string& fileName);

    // Status text of StatusBarInfo and position of StatusBarProgress.
    void SetStatus(const std::string& text, int position);
    std::string GetStatusText() const;
    // The status text alone, the progress left as it is.
    void SetStatusInfo(const std::string& text);
    void SetModifiedInfo(const std::string& text);

    // The tabs of diagram editors in the working area's place.
    TWorkingAreaFrame* GetWorkingArea() const { return FWorkingArea; }
    TDiagramMapForm* GetDiagramMap() const { return FDiagramMap; }
    // The mouse handlers of every diagram editor; the palette names the active one.
    PActionProcessor& GetActionProcessor() const { return *FActionProcessor; }
    // The palette: the Select tool down, the lock up.
    void ResetToSelectTool();
    const TPaletteToolRule& GetPaletteRule() const { return FPaletteRule; }
    // The action processor reports a finished creation or tool action.
    void HandleToolFinished();

    // Panels and layout between runs (user's registry).
    void LoadLayout();
    void SaveLayout();
    void RestoreWindowPlacement();

    // Files dropped from the desktop reach OnDropFiles (the first one).
    void SetAcceptFiles(bool accept);

    // The browser pane and its model explorer.
    TBrowserFrame* GetBrowser() const { return FBrowser; }
    TModelExplorerPanel* GetModelExplorer() const { return FModelExplorer; }
    TInspectorFrame* GetInspector() const { return FInspector; }

    // The information pane, made with the form.
    TInformationFrame* GetInformationFrame() const { return FInformation; }
    // The quick dialogs over the diagram editors, made with the form and freed with it.
    PQuickDialogManager* GetQuickDialogManager() const { return FQuickDialogManager.get(); }
    // The working area's active editor, over which quick dialogs open; nil when none.
    PDiagramEditor* GetActiveEditor() const;
    // The quick dialog of the view for a point in diagram units of the active editor; with
    // afterCreation the element's own dialog (a view just made). Nothing without an editor.
    void ShowQuickDialogAt(PView* view, TPoint point, bool afterCreation);
    // The item dialog of a model the view lists (a new attribute, operation, literal, action).
    void ShowQuickDialogFor(PView* view, PModel* model);

    // Dialog components (built hidden; the commands show them).
    TOpenDialog* GetOpenDialog() const { return FOpenDialog; }
    TSaveDialogEx* GetSaveDialog() const { return FSaveDialog; }
    TSaveDialogEx* GetSaveUnitDialog() const { return FSaveUnitDialog; }
    TOpenDialog* GetOpenUnitDialog() const { return FOpenUnitDialog; }
    TSaveDialogEx* GetSaveModelFragmentDialog() const { return FSaveModelFragmentDialog; }
    TOpenDialog* GetImportModelFragmentDialog() const { return FImportModelFragmentDialog; }
    TSaveDialogEx* GetExportDiagramDialog() const { return FExportDiagramDialog; }
    TCompactFontDialog* GetFontDialog() const { return FFontDialog; }

    // The form's own events; PMain connects them.
    TNotifyEvent OnShow;
    TNotifyEvent OnFirstActivate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnClose;
    TItemEvent OnFileMenuClick;
    TItemEvent OnEditMenuClick;
    TItemEvent OnFormatMenuClick;
    TCheckItemEvent OnFormatCheckMenuClick;
    TItemEvent OnModelMenuClick;
    TModelAddEvent OnModelAddMenuClick;
    TKindEvent OnModelAddDiagramMenuClick;
    TItemEvent OnViewMenuClick;
    TCheckItemEvent OnViewCheckMenuClick;
    TItemEvent OnToolsMenuClick;
    TItemEvent OnHelpMenuClick;
    TItemEvent OnAttachmentButtonClick;
    TItemEvent OnMessagesButtonClick;
    TTextEvent OnFontNameChange;
    TNumberEvent OnFontSizeChange;
    TNumberEvent OnZoomChange;
    TTextEvent OnOpenRecentFile;
    TTextEvent OnRecentFileAdded;
    TActiveFrameEvent OnActiveFrameChanged;
    TTextEvent OnDropFiles;
    // The palette changed its tool: the handler name the action processor now uses.
    TTextEvent OnActiveHandlerChanged;
    // The working area: an explorer element dragged over or dropped on the active editor
    // (accept starts false), an editor opened or brought forward, one about to close, and
    // another editor (or none) became the active one.
    std::function<void(bool fromModelExplorer, bool& accept)> OnDiagramDragOver;
    std::function<void(int32_t x, int32_t y)> OnDiagramDragDrop;
    TNotifyEvent OnDiagramOpened;
    TNotifyEvent OnDiagramClosed;
    TNotifyEvent OnActiveEditorChanged;
    // A palette tool asks for a new element (the tool rule has run first).
    std::function<void(const std::string& kind, int argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2)>
        OnCreateElementRequest;
    // The close buttons of the panels' title bars.
    TNotifyEvent OnBrowserTitleBarClose;
    TNotifyEvent OnInspectorTitleBarClose;
    TNotifyEvent OnInformationTitleBarClose;
    // Any bar item that is no submenu was clicked: the inspector commits its edit.
    TNotifyEvent OnBarItemClick;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildLayout();
    void BuildDialogs();
    void BuildItems();
    void BuildContainers();
    void BuildBars();
    void BuildStatusBar(TdxBar* bar);
    void BuildItemGroups();
    QWidget* BuildCombo(const TMainFormItem& row);
    void FillContainer(QWidget* container, const char* items);
    void ItemClicked(const TMainFormItem& row, QAction* action);
    void PaletteClicked(const TMainFormItem& row);
    void SyncPaletteButtons();
    void FontNameEdited(const QString& text);
    void FontSizeEdited(const QString& text);
    void ZoomEdited(const QString& text);
    // Enter in a combo's text: its change, whatever the list holds (the list alone answers
    // only for its own items). True when the key was the combo's.
    bool ComboEntered(QObject* watched, QEvent* event);
    void RebuildRecentFileMenu();
    void UpdateLeftArea();
    void TrackFocus(QWidget* old, QWidget* now);
    // The stored window rectangle moved, and shrunk where it must, so that the window with its
    // frame lies on one screen: a placement saved on a larger screen never comes back partly
    // off a smaller one.
    QRect FittedOnScreen(QRect rect) const;
    void SetActivePanel(int panel);
    void ConnectWorkingArea();
    // The palette's tool went to the action processor and the listener.
    void ActiveHandlerChanged();
    // The screen position of the active editor's paint-box origin.
    TPoint PaintBoxOrigin() const;

    TdxBarManager* FBarManager = nullptr;
    std::map<std::string, QAction*, std::less<>> FItems;
    std::map<std::string, QMenu*, std::less<>> FMenus;
    std::map<std::string, TdxBarGroup*, std::less<>> FItemGroups;
    QMenuBar* FMainMenuBar = nullptr;
    QComboBox* FFontNameCombo = nullptr;
    QComboBox* FFontSizeCombo = nullptr;
    QComboBox* FZoomCombo = nullptr;
    QLabel* FModifiedInfo = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FInfo = nullptr;

    QWidget* FClientPanel = nullptr;
    QSplitter* FLeftSplitter = nullptr;
    QWidget* FLeftDockPanel = nullptr;
    QSplitter* FBrowserInspectorSplitter = nullptr;
    QWidget* FBrowserDockPanel = nullptr;
    QWidget* FInspectorDockPanel = nullptr;
    QSplitter* FBottomSplitter = nullptr;
    QWidget* FRightAreaPanel = nullptr;
    QWidget* FWorkingAreaPanel = nullptr;
    QWidget* FPaletteBarDockControl = nullptr;
    QWidget* FBottomDockPanel = nullptr;
    TAreaTitleBar* FBrowserTitleBar = nullptr;
    TAreaTitleBar* FInspectorTitleBar = nullptr;
    TAreaTitleBar* FInformationTitleBar = nullptr;
    TBrowserFrame* FBrowser = nullptr;
    TModelExplorerPanel* FModelExplorer = nullptr;
    TInspectorFrame* FInspector = nullptr;
    TInformationFrame* FInformation = nullptr;
    TWorkingAreaFrame* FWorkingArea = nullptr;
    TDiagramMapForm* FDiagramMap = nullptr;
    std::unique_ptr<PQuickDialogManager> FQuickDialogManager;
    std::unique_ptr<PQuickDialogPicker> FQuickDialogPicker;

    TOpenDialog* FOpenDialog = nullptr;
    TSaveDialogEx* FSaveDialog = nullptr;
    TSaveDialogEx* FSaveUnitDialog = nullptr;
    TOpenDialog* FOpenUnitDialog = nullptr;
    TSaveDialogEx* FSaveModelFragmentDialog = nullptr;
    TOpenDialog* FImportModelFragmentDialog = nullptr;
    TSaveDialogEx* FExportDiagramDialog = nullptr;
    TCompactFontDialog* FFontDialog = nullptr;

    bool FFontNameRelay = true;
    bool FFontSizeRelay = true;
    bool FZoomRelay = true;
    // What the program last put into the boxes: a refused text gives way to it again.
    QString FFontSizeShown;
    QString FZoomShown = QStringLiteral("100%");
    bool FFirstActivation = true;
    bool FActive = false;
    bool FWasShown = false;
    bool FClosed = false;
    std::string FProjectCaption;
    int FActivePanel = apNone;
    bool FBrowserVisible = true;
    bool FInspectorVisible = true;
    bool FInformationVisible = true;
    int FRememberedBrowserHeight = 289;
    TRecentFileList FRecentFiles;
    TPaletteToolRule FPaletteRule;
    std::unique_ptr<PActionProcessor> FActionProcessor;
    bool FSyncingPalette = false;
};
