#pragma once

#include "addins/kit/forms/folder_tree.h"
#include "addins/kit/forms/kit_images.h"
#include "addins/kit/forms/kit_wizard.h"
#include "addins/kit/forms/run_page_display.h"
#include "addins/kit/forms/select_tree_frame.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"

#include <memory>
#include <string>
#include <vector>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace kit {

class IMessageBoxes;
class TReportList;

// What differs between the reverse-engineering wizards of the languages.
struct TRevEngineWizardStyle {
    // Extensions of the source files, lower case with the dot (".h", ".hpp", ...).
    std::vector<std::string> Extensions;
    TSelectTreeVariant TreeVariant = TSelectTreeVariant::Standard;
    // The option page's Next button reads "실행(&R)" (TXT_EXECUTE) while it is active.
    bool ExecuteCaptionOnOptionPage = false;
};

// The texts a reverse-engineering wizard shows, from the add-in's message table.
struct TRevEngineWizardTexts {
    QString Caption; // "C++ 역공학"
    QString FileListCaption; // "현재 디렉토리의 C++ 소스파일(F):"
    std::string NotInitialized = "Dialog is not initialized.";
    std::string Waiting; // TXT_WAITING
    // A file's row when the run ended in an error (TXT_RUN_FAILED).
    std::string RunFailedRow;
    std::string Stop; // TXT_STOP
    std::string Finish; // TXT_FINISH
    std::string Execute; // TXT_EXECUTE
    std::string Next; // TXT_NEXT
    std::string QueryCancel; // QUERY_CANCEL_REVERSE
    // The end box of a completed run (MSG_DLG_REVERSE_COMPLETE), and its warning when files
    // failed their reading, "%d" the number of them (MSG_DLG_REVERSE_FAILED_ROWS).
    std::string DialogComplete;
    std::string DialogFailedRows;
    // A run refused: the page's label (TXT_REVERSE_ERROR) and sub-label
    // (TXT_REVERSE_RESULT_DIRECTION), the log line (ERR_REVERSE_ERROR) and the error box
    // (ERR_DLG_REVERSE_ERROR), each "%s" the reason.
    std::string RunFailed;
    std::string ResultDirection;
    std::string LogError = "%s";
    std::string DialogError = "%s";
    // The reason when the project the wizard was opened on is no longer the open one
    // (ERR_PROJECT_GONE).
    std::string ProjectGone;
};

// The four-page reverse-engineering wizard: source files (a folder tree, the folder's source
// files, the chosen files, with add, remove and a recursive add-all), the target package,
// the add-in's options, and the run with a report row per file, two message labels, a
// progress bar and a stop button. An add-in derives from it, supplies the option page and
// the run, and maps its driver's events onto the run page's helpers.
class TRevEngineWizard : public TKitWizard {
public:
    TRevEngineWizard(TRevEngineWizardStyle style, TRevEngineWizardTexts texts, QWidget* parent = nullptr);
    ~TRevEngineWizard() override;

    // Virtual: a language's form builds its reverse or generator on the application too.
    virtual void SetApplication(MORVANE::Client::MorvaneApplication application)
    {
        FApplication = std::move(application);
    }
    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    void SetMessageBoxes(IMessageBoxes* boxes) { FBoxes = boxes; }
    // The boxes to show over the wizard: the run page shows what it holds back first.
    IMessageBoxes& GetMessageBoxes() const { return *FPageBoxes; }

    // Checks the references, prepares the package tree and reads the options;
    // ENotInitialized without an application or an open project.
    void Prepare();
    int Execute();

    // --- the source page ------------------------------------------------------------------
    // The full paths of the chosen files, in list order.
    std::vector<std::string> GetSourceFiles() const;
    // Adds a file unless a row has its full path (compared exactly).
    void AddSourceFile(const std::string& path);
    // The selected files of the folder's list, in list order (as "추가(&A)").
    void AddSelectedFiles();
    // The source files of a folder and all its sub-folders, depth first, each folder's files
    // (by extension in the style's order, then by name) before its sub-folders; hidden files
    // and folders are passed over. Pending events are processed after each folder; a cancel
    // in between stops it.
    void AddFolderFiles(const std::string& folder);
    void RemoveSelectedFiles();
    bool IsAdding() const { return FAdding; }
    // Whether a file of that name is a source file of the style (extension, any case).
    bool IsSourceFile(const QString& fileName) const;
    // Shows a folder in the folder tree and its source files in the file list.
    void SelectFolder(const QString& path);

    // --- the package page -----------------------------------------------------------------
    MORVANE::Client::UMLPackage GetTargetPackage() const;
    // Whether the project the wizard was prepared on is still the program's open project, with
    // the target package (once chosen) in it: a script may close or replace the project while
    // the wizard waits.
    bool IsProjectOpen() const;

    // --- the run page ---------------------------------------------------------------------
    bool IsRunning() const { return FRunning; }
    // A file row's state (index from 0): while the run goes on, shown when the page next
    // shows, the row then selected and scrolled into view.
    void SetFileState(int index, TRowState state, const std::string& text);
    void SetMessages(const std::string& main, const std::string& sub);
    void SetSubMessage(const std::string& sub);
    void SetFileNumInfo(const std::string& text);
    void SetProgress(int position, int maximum);
    int GetProgressMaximum() const { return FDisplay->GetProgressMaximum(); }
    // The end of a run that did not complete, stopped or failed: the bar is emptied (a full or
    // nearly full one would say it did, a busy one that it goes on); after an error every row
    // whose file did not fail its reading says the run stopped there.
    void ShowRunNotCompleted(bool failed);
    // The end box of a run that completed: a warning with their number when files failed their
    // reading, the first of them then brought into view.
    void ShowRunCompleted();
    // Whether the next Refresh shows the page: a sub-message that costs is made only then.
    bool IsRefreshDue() const { return FDisplay->IsRefreshDue(); }
    // After a report of the run: shows the page and serves its events when the pacer is due.
    void Refresh() { FDisplay->Refresh(); }
    // The same, due or not (a new phase of the run).
    void RefreshNow() { FDisplay->RefreshNow(); }
    TRefreshPacer& GetRefreshPacer() { return FDisplay->GetPacer(); }
    void Log(const std::string& text) const;

    QTreeView* GetFolderTree() const { return FShellTree; }
    QListWidget* GetFileList() const { return FShellList; }
    QTreeWidget* GetChosenList() const { return FChosenList; }
    QPushButton* GetAddButton() const { return FAddButton; }
    QPushButton* GetRemoveButton() const { return FRemoveButton; }
    QPushButton* GetAddAllButton() const { return FAddAllButton; }
    TSelectTreeFrame* GetPackageFrame() const { return FPackageFrame; }
    TReportList* GetReportList() const { return FReportList; }
    QLabel* GetMessageLabel() const { return FMessageLabel; }
    QLabel* GetMessageSubLabel() const { return FMessageSubLabel; }
    QLabel* GetFileNumInfoLabel() const { return FFileNumInfoLabel; }
    QProgressBar* GetProgressBar() const { return FProgressBar; }

protected:
    virtual void BuildOptionPage(QWidget* page) = 0;
    // Options into the controls (when the wizard is prepared).
    virtual void ReadOptions() = 0;
    // Enabled states of the option controls (on entering the option page).
    virtual void UpdateOptionControls() { }
    // The run: hand files, target package and options to the driver and execute it. The
    // report rows are filled before (one per chosen file, waiting). Errors are the
    // add-in's to show; an exception that escapes is shown in an error box.
    virtual void Run() = 0;
    // The user confirmed stopping a run.
    virtual void CancelRun() = 0;
    // A page's handler failed: the error box and the log say why, the project gone when it
    // went away (and Next is then refused, as every page ahead needs it).
    bool HandlerFailed(const std::exception& error) override;
    // The report list anew: a waiting row per file, its name and folder.
    void ListFiles(const std::vector<std::string>& paths);

private:
    void BuildPages();
    void FolderChanged();
    void UpdateSourceButtons();
    void UpdatePackageButtons();
    void RunPage();
    // Shows why the run did not take place, as the add-ins show a failed run.
    void RefuseRun(const std::string& reason);
    // The log line and the error box of a failure.
    void ReportFailure(const std::string& reason);
    bool ConfirmCancel();

    TRevEngineWizardStyle FStyle;
    TRevEngineWizardTexts FTexts;
    MORVANE::Client::MorvaneApplication FApplication;
    // The project the wizard was prepared on.
    MORVANE::Client::UMLProject FProject;
    std::unique_ptr<IMessageBoxes> FOwnBoxes;
    IMessageBoxes* FBoxes;
    std::unique_ptr<TRunPageDisplay> FDisplay;
    std::unique_ptr<TRunPageBoxes> FPageBoxes;
    bool FAdding = false;
    bool FRunning = false;
    bool FPrepared = false;
    // Which of the three source lists last had the focus (the button rules ask).
    QWidget* FFocusedList = nullptr;

    TFolderTree* FShellTree = nullptr;
    QFileSystemModel* FShellModel = nullptr;
    QListWidget* FShellList = nullptr;
    QTreeWidget* FChosenList = nullptr;
    QPushButton* FAddButton = nullptr;
    QPushButton* FRemoveButton = nullptr;
    QPushButton* FAddAllButton = nullptr;
    TSelectTreeFrame* FPackageFrame = nullptr;
    QWidget* FOptionPage = nullptr;
    TReportList* FReportList = nullptr;
    QLabel* FMessageLabel = nullptr;
    QLabel* FMessageSubLabel = nullptr;
    QLabel* FFileNumInfoLabel = nullptr;
    QProgressBar* FProgressBar = nullptr;
};

} // namespace kit
