#pragma once

#include "shell/main/command_line.h"
#include "shell/main/program_dialogs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Exception;
class PAddInManager;
class PClipboardPort;
class PDiagramEditor;
class PDiagram;
class PDiagramView;
class PDocument;
class PElement;
class PMainFormMenuStateHandler;
class PModel;
class PModelExplorer;
class TBrowserFrame;
class PMorvaneApplication;
class POptionDepository;
class POrderedSet;
class PUMLPackage;
class PView;
struct PUMLVerifyItem;
class QAction;
class TApplicationEvents;
class TAttachmentEditor;
class TCompactFontDialog;
class TInformationFrame;
class THelpKeyFilter;
class TInspectorFrame;
class TMainForm;
class TMainFormAddInHost;
class TOpenDialog;
struct TFontDialogRequest;
enum class TItemRoute;
enum class TMessageKey : uint16_t;

// The mediator of the user interface: it owns no data, connects every event of the forms,
// frames and services to a handler of its own when it is made, and carries out the start-up,
// the first activation of the main window and the close sequence. It owns the menu-state
// handler for its whole life and the add-in manager from the first activation to the close.
//
// Every command reaches the model through the application object; menu, panel and
// application-event handlers run inside the guard that shows a failure's message and goes on.
//
// Sources that have not joined the program yet keep their place in the connection order
// (the Connect... functions below) and are wired there when they arrive: the browser,
// inspector and information frames, the working area, the quick dialogs, the profile manager,
// the find dialog and the model verifier.
class PMain {
public:
    // Modal dialogs the commands run; tests put scripted answers in their place.
    struct TDialogRunners {
        // A file dialog of the main form; true when a file was chosen (its FileName and
        // FilterIndex then hold the choice).
        std::function<bool(TOpenDialog& dialog)> RunFileDialog;
        // The colour dialog starting with `color`; true when confirmed.
        std::function<bool(int32_t& color)> RunColorDialog;
        std::function<bool(TFontDialogRequest& request)> RunFontDialog;
    };

    // Connects everything, in the fixed order of the connection groups. The application
    // object is the program's global one, which must exist.
    PMain(TMainForm& mainForm, TApplicationEvents& applicationEvents, POptionDepository& options,
        TCommandLine commandLine, TProgramDialogs dialogs = {});
    ~PMain();
    PMain(const PMain&) = delete;
    PMain& operator=(const PMain&) = delete;

    // Before the message loop: registered definitions, options, layout, texts of the bars.
    void Startup();
    // After the message loop.
    void Shutdown();

    TStartMode GetStartMode() const { return FCommandLine.GetStartMode(); }
    bool IsFirstActivationDone() const { return FFirstActivationDone; }
    // From the first activation to the close; null otherwise.
    PAddInManager* GetAddInManager() const { return FAddInManager.get(); }
    PMainFormMenuStateHandler& GetMenuStateHandler() { return *FMenuStateHandler; }
    TDialogRunners& GetDialogRunners() { return FDialogRunners; }

    // Life cycle.
    void HandleFirstActivation();
    void OpenInitialProject();
    void HandleMainFormCloseQuery(bool& canClose);
    void HandleMainFormClose();
    void HandleApplicationActivate();
    void HandleApplicationDeactivate();
    void HandleApplicationMinimize();
    void HandleApplicationRestore();
    void HandleMainFormActivate();
    void HandleMainFormDeactivate();
    void HandleBrowserTitleBarClose();
    void HandleInspectorTitleBarClose();
    void HandleInformationTitleBarClose();

    // Options: pushed to their receivers at start-up and after a confirmed options dialog.
    void ApplyOptions();
    void OptionsCommand();

    // Menu dispatchers: each runs the command of the clicked item inside the guard.
    void HandleFileMenu(QAction* item);
    void HandleEditMenu(QAction* item);
    void HandleFormatMenu(QAction* item);
    void HandleFormatCheckMenu(QAction* item, bool down);
    void HandleFontNameChange(const std::string& fontName);
    void HandleFontSizeChange(int size);
    void HandleModelMenu(QAction* item);
    void HandleModelAddMenu(const std::string& kind, int argument);
    void HandleModelAddDiagramMenu(const std::string& kind);
    void HandleViewMenu(QAction* item);
    void HandleViewCheckMenu(QAction* item, bool down);
    void HandleZoomChange(int percent);
    void HandleToolsMenu(QAction* item);
    void HandleHelpMenu(QAction* item);
    void HandleAttachmentMenu(QAction* item);
    void HandleMessagesMenu(QAction* item);
    void HandleOpenRecentFile(const std::string& fileName);
    void HandleRecentFileAdded(const std::string& fileName);
    void HandleNewProjectRecentFileRemoved(const std::string& fileName);
    void HandleDropFiles(const std::string& fileName);
    // Runs the command of an item by its component name, as its dispatcher would; false for
    // a name that no dispatcher knows.
    bool RunItemCommand(const std::string& itemName);

    // File commands.
    void NewDefaultProject();
    void ShowNewProjectDialog();
    void OpenProjectCommand();
    void SaveProjectCommand();
    void SaveProjectAsCommand();
    void QuerySaveChangedUnits();
    bool CloseProjectCommand();
    void SeparateUnitCommand();
    void MergeUnitCommand();
    void OpenUnitCommand();
    void DeleteUnitCommand();
    void SaveUnitCommand();
    void SaveUnitAsCommand();
    void ImportFrameworkCommand();
    void ImportModelFragmentCommand();
    void ExportModelFragmentCommand();
    void ExportDiagramCommand();
    void PrintCommand();
    void PageSetupCommand();
    bool OpenProjectFromCommandLine();
    void CheckModifiedDocumentFiles();
    void RefreshDocumentStates();

    // Edit, format and view commands.
    void UndoCommand();
    void RedoCommand();
    void FontCommand();
    void LineColorCommand();
    void FillColorCommand();
    void ProfilesCommand();
    void RefreshCommand();
    // kind: 0 zoom in, 1 zoom out, 2 fit in window, 3 the given percentage.
    void ZoomCommand(int kind, int percent);
    void AddInManagerCommand();
    void ShowQuickDialogForNewFeature(PModel* owner, const std::string& kind, int argument);

    // The program's dialogs: find, model verifier, about (profiles above).
    void FindElementsCommand();
    void VerifyModelCommand();
    void AboutCommand();
    // Their events: profiles included or excluded, find hits and verification results (kinds 1
    // and 2 of the information panel's messages), the verifier's progress in its dialog.
    void HandleIncludeProfile(const std::string& profileName);
    void HandleExcludeProfile(const std::string& profileName);
    void HandleFindStarted();
    void HandleElementFound(PModel& model);
    void HandleFindFinished(int foundCount);
    void HandleVerificationStarted();
    void HandleRuleStarted(const PUMLVerifyItem& rule);
    void HandleElementPassed(PElement* element);
    void HandleElementFailed(const PUMLVerifyItem& rule, PElement* element);
    void HandleRuleFinished(const PUMLVerifyItem& rule);
    void HandleVerificationFinished();
    // The kinds of the information panel's messages they give.
    static constexpr int FindResultKind = 1;
    static constexpr int VerificationResultKind = 2;

    // The application object's events.
    void HandleSelectionChanged();
    void HandleActiveDiagramChanged();
    void HandleElementsCreated(const POrderedSet& models, const POrderedSet& views);
    void HandleElementsDeleting(const POrderedSet& models, const POrderedSet& views);
    void HandleElementsDeleted();
    void HandleModelsChanged(const POrderedSet& models);
    void HandleViewsChanged(const POrderedSet& views);
    void HandleDocumentModified();
    void HandleDocumentSaved();
    void HandleProjectOpened();
    void HandleProjectSaved();
    void HandleProjectClosing();
    void QuerySaveBeforeClose(bool& canClose);
    void HandleProjectClosed();
    void HandleUnitSeparated(PUMLPackage* package);
    void HandleUnitMerged(PUMLPackage* package);
    void HandleUnitOpened();
    void HandleSavingProgress(const std::string& text, int position, int total);
    void HandleLoadingProgress(const std::string& text, int position, int total);
    void HandleResolvingProgress(int position, int total);
    void HandleOpenDiagramRequest(PDiagram* diagram);
    void HandleShowInExplorerRequest(PModel* model);
    void HandleClipboardChanged();
    void HandleHistoryChanged();
    // Undo lost its steps without a command of the user's: they are told why.
    void HandleHistoryDiscarded();
    void HandleBeginUpdate();
    void HandleEndUpdate(bool completelyRebuild, bool useUpdateLock);

    // Requests of the diagram editors and panels.
    void HandleCreateElementRequest(
        const std::string& kind, int argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void HandleActiveFrameChanged();
    void HandleDiagramOpened();
    void HandleDiagramClosed();
    void HandleActiveEditorChanged();
    void HandleDiagramMapScroll(int32_t dx, int32_t dy);
    // An explorer element over the active diagram: accepted when the diagram can show the first
    // selected model (the one dragged); dropped, it gets a view at the point.
    void HandleDiagramDragOver(bool fromModelExplorer, bool& accept);
    void HandleDiagramDragDrop(int32_t x, int32_t y);
    // An attachment the user asked to open: an address in a browser, a file with the
    // desktop's application for it; never a command line.
    void HandleOpenAttachment(const std::string& location, bool isURL);

    // Log lines go to the output page of the information panel.
    void HandleLogLine(const std::string& line);
    // A double click on a view (its quick dialog at the point, in diagram units), or a tool
    // that made one view (the new view's own dialog); a failure shows nothing.
    void HandleQuickDialogRequest(PView* view, int32_t x, int32_t y);
    // A linked message of the information panel: the element's diagram opens and the element
    // is selected in the model explorer.
    void HandleMessageElement(PModel* element);
    // Add-in lines go through the log manager, which dates them.
    void HandleAddInLog(const std::string& text);

    // Tells the automation clients through the event publisher, once there is one.
    static void PublishEvent(int kind);

    // Runs a handler; an exception carrying a message is shown in an error box and the
    // program carries on. False when it failed.
    static bool Guarded(const std::function<void()>& body);

    // A menu item and its command.
    struct TCommandRow {
        const char* Item;
        TItemRoute Route;
        void (*Command)(PMain& main);
    };

public:
    // Every item that a menu dispatcher knows, with the route its clicks take.
    static std::span<const TCommandRow> CommandTable();

private:
    static const TCommandRow* FindCommand(std::string_view itemName);
    // Runs the item's command when the item belongs to that route.
    void Dispatch(QAction* item, TItemRoute route);
    static TDialogRunners DefaultDialogRunners(TMainForm& form);
    void DisconnectApplicationObjectEvents();
    std::vector<PView*> SelectedViews() const;
    TAttachmentEditor& AttachmentEditor() const;

    void ConnectApplicationEvents();
    void ConnectMainFormEvents();
    void ConnectActionProcessorEvents();
    // The quick-dialog manager's events, with the main form's.
    void ConnectQuickDialogEvents();
    void ConnectNewProjectFormEvents();
    void ConnectBrowserEvents();
    void ConnectInspectorEvents();
    static void ConnectInspectorConstraintEvents(TInspectorFrame& inspector);
    static void ConnectInspectorTaggedValueEvents(TInspectorFrame& inspector);
    static void ConnectInspectorAttachmentEvents(TInspectorFrame& inspector);
    void ConnectInformationEvents();
    void ConnectApplicationObjectEvents();
    void ConnectProfileManagerEvents();
    void ConnectLogEvents();
    void ConnectFindFormEvents();
    void ConnectVerifierEvents();
    void DisconnectDialogEvents();
    void CreateAddInManager();
    void FreeAddInManager();

    // Menu states for what exists now: every group and update (the first activation).
    void UpdateAllMenuStates(bool reapplyGroups);
    // The project that the user asked for (open, recent, dropped, command line, reload):
    // opened, its default diagrams shown and its file first in the recent lists. A file that
    // fails takes the one failure path below; false then.
    bool OpenProjectFile(const std::string& fileName);
    // The message table's text in an error box, the progress and its cursor reset, and a
    // blank project when the attempt left none.
    void OpenProjectFailed(const Exception& error);
    // A new project from the approach ("" for a blank one); default diagrams with an approach.
    void NewProjectFrom(const std::string& approachName);
    // The save dialog proposing `proposed`; "" when cancelled.
    std::string ChooseFile(TOpenDialog* dialog, const std::string& proposed, int* filterIndex = nullptr);
    // The single selected package, or null.
    PUMLPackage* SelectedPackage() const;
    // The package an import goes into, asked with the element selector under that caption;
    // null when cancelled. A read-only package raises.
    PUMLPackage* ChooseImportTarget(TMessageKey caption);
    // Both explorers after an import, the package's node open.
    void ShowImported(PUMLPackage* package);
    // The window title from the project's file.
    void ShowProjectCaption(bool withReadOnlyMark);
    // The main window and its browser are shown.
    bool IsBrowserShown() const;
    PModelExplorer& Explorer() const;
    TBrowserFrame& Browser() const;
    TInspectorFrame& Inspector() const;
    void ShowProgress(
        const std::string& front, int position, int total, int progressKey, int completeKey, bool logged);
    // A view-state update with the bars locked (zoom box, check marks).
    void UpdateViewStates();

    // The information panel's messages of one kind: find results or verification results.
    void ClearResultMessages(int kind);
    void ClearAllResultMessages();
    void AddResultMessage(int kind, const std::string& text, PModel* element);
    // The panel shown with its messages page in front, when the main window is visible.
    void ShowResultMessages();
    // Messages > Save: the panel's save dialog, then the messages into the chosen file.
    void SaveMessagesCommand();
    TInformationFrame& Information() const;
    // The inspector shows the selected models: rebuilt when asked or when they are not what it
    // shows, else its values refreshed.
    void InspectSelection(bool rebuild);

    // The working area of diagram editors.
    PDiagramEditor* ActiveEditor() const;
    void CloseActiveDiagram();
    void OpenDefaultDiagrams();
    void RedrawActiveEditor();
    void RefreshActiveEditor();
    void OpenDiagram(PDiagram* diagram);
    void CloseDiagram(PDiagram* diagram);
    void CloseAllDiagrams();

    TMainForm& FMainForm;
    TApplicationEvents& FApplicationEvents;
    POptionDepository& FOptions;
    PMorvaneApplication& FApplication;
    TCommandLine FCommandLine;
    TProgramDialogs FDialogs;
    TDialogRunners FDialogRunners;
    std::unique_ptr<PMainFormMenuStateHandler> FMenuStateHandler;
    // The desktop's clipboard the application object follows, from start-up to shut-down.
    std::unique_ptr<PClipboardPort> FClipboard;
    std::unique_ptr<TMainFormAddInHost> FAddInHost;
    std::unique_ptr<THelpKeyFilter> FHelpKey;
    std::unique_ptr<PAddInManager> FAddInManager;
    bool FFirstActivationDone = false;
    // The progress display set the hourglass and takes it away when the work is complete.
    bool FProgressCursor = false;
};
