#pragma once

#include "addins/kit/forms/folder_tree.h"
#include "addins/kit/forms/kit_wizard.h"
#include "addins/kit/forms/run_page_display.h"
#include "addins/kit/forms/select_tree_frame.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QFileSystemModel;

namespace kit {

class IMessageBoxes;
class TReportList;

// Which ticked items of the element page become the generator's elements.
enum class TCodeGenSelection {
    Classifiers, // classes, interfaces and enumerations (C++)
    EveryTicked, // packages too (C#)
    ClassesAndInterfaces, // by IsKindOf, and the enumerations shown (Java)
};

// What differs between the code-generation wizards of the languages.
struct TCodeGenWizardStyle {
    TCodeGenSelection Selection = TCodeGenSelection::Classifiers;
    // Enumerations appear on the element page.
    bool ShowEnumerations = true;
    TSelectTreeVariant TreeVariant = TSelectTreeVariant::Standard;
    // Options are read once when the wizard is shown (C#), else each time the option page is
    // entered; they go to the generator when the run starts (C#), else on the option page's
    // Next.
    bool ReadOptionsOnShow = false;
    bool ApplyOptionsAtRun = false;
};

// The texts a code-generation wizard shows, from the add-in's message table (keys named).
struct TCodeGenWizardTexts {
    QString Caption; // "C++ 코드 생성"
    QString RootPageSubtitle; // "C++ 코드 생성의 기준이 되는 시작 패키지를 선택합니다."
    QString ElementPageSubtitle; // "C++ 코드로 생성할 요소들을 선택합니다."
    std::string NotInitialized = "Dialog is not initialized.";
    std::string Waiting; // TXT_WAITING
    std::string Generating; // TXT_GENERATING
    std::string Complete; // TXT_COMPLETE
    std::string Failed; // TXT_ERROR
    std::string OnGeneratingCode; // TXT_ON_GENERATING_CODE
    std::string ElementCodeGenerating; // TXT_ELEMENT_CODE_GENERATING: meta-class, element name
    std::string CodeGenComplete; // TXT_CODE_GEN_COMPLETE
    std::string CodeGenError; // TXT_CODE_GEN_ERROR
    std::string DialogComplete; // MSG_DLG_CODE_GEN_COMPLETE
    // A run that ended with failed rows: a warning, its "%d" the number of them
    // (MSG_DLG_CODE_GEN_FAILED_ROWS).
    std::string DialogFailedRows;
    std::string DialogError; // ERR_DLG_CODE_GEN_ERROR: its "%s" is the error's text
    std::string QueryCancel; // QUERY_CANCEL_CODE_GEN
    // Why a run is refused when the project the wizard was opened on is no longer the open one
    // (ERR_PROJECT_GONE).
    std::string ProjectGone;
};

// The five-page code-generation wizard: a base package, the elements to generate (ticked in
// a tree), an output folder, the add-in's options and the run with its report. An add-in
// derives from it, supplies the option page and the run, and reports the generator's events
// through ReportGenerating and ReportGenerated; the run page shows them, and serves its
// events, only as often as its pacer allows (TRunPageDisplay). Form names are those of the
// add-ins' forms (SelectRootElemPage, SelectElemFrame, CodeGenReportListView, ...).
class TCodeGenWizard : public TKitWizard {
public:
    TCodeGenWizard(TCodeGenWizardStyle style, TCodeGenWizardTexts texts, QWidget* parent = nullptr);
    ~TCodeGenWizard() override;

    // Virtual: a language's form builds its reverse or generator on the application too.
    virtual void SetApplication(MORVANE::Client::MorvaneApplication application)
    {
        FApplication = std::move(application);
    }
    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    // The boxes questions and results go to (Qt's, owned by the wizard, unless set).
    void SetMessageBoxes(IMessageBoxes* boxes) { FBoxes = boxes; }
    // The boxes to show over the wizard: the run page shows what it holds back first.
    IMessageBoxes& GetMessageBoxes() const { return *FPageBoxes; }

    // Checks the references and prepares the first page; ENotInitialized without an
    // application or an open project. Exec shows the prepared wizard modally.
    void Prepare();
    int Execute();

    // Chosen on the pages, for the run.
    const MORVANE::Client::UMLPackage& GetRootPackage() const { return FRootPackage; }
    const std::vector<MORVANE::Client::UMLModelElement>& GetElements() const { return FElements; }
    const std::string& GetTargetDirectory() const { return FTargetDirectory; }
    bool IsCancelRequested() const { return FCancelRequested; }
    // Whether the project the wizard was prepared on is still the program's open project, with
    // the base package (once chosen) in it: a script may close or replace the project while the
    // wizard waits.
    bool IsProjectOpen() const;

    TSelectTreeFrame* GetRootFrame() const { return FRootFrame; }
    TSelectTreeFrame* GetElementFrame() const { return FElementFrame; }
    QTreeView* GetFolderTree() const { return FFolderTree; }
    TReportList* GetReportList() const { return FReportList; }
    QLabel* GetFileNumInfoLabel() const { return FFileNumInfoLabel; }
    QLabel* GetCodeGenLabel() const { return FCodeGenLabel; }
    QLabel* GetMessageSubLabel() const { return FMessageSubLabel; }
    QProgressBar* GetProgressBar() const { return FProgressBar; }
    TRefreshPacer& GetRefreshPacer() { return FDisplay->GetPacer(); }
    // Selects a folder on the folder page (as a click there does).
    void SelectTargetFolder(const QString& path);

    // A generator event: the row of `index` (from 1) is in progress. The labels name the
    // element when the page shows.
    void ReportGenerating(const MORVANE::Client::UMLModelElement& element, int total, int index);
    // A generator event: the row of `index` is done or failed; the progress shows index of total.
    void ReportGenerated(
        const MORVANE::Client::UMLModelElement& element, bool succeeded, int total, int index);
    // A generator event while its files are flushed to disk: the page serves its events when due.
    void ReportFlushing();
    // A line in the program's output panel.
    void Log(const std::string& text) const;

protected:
    // The controls of the option page (SetOptionPage), made once.
    virtual void BuildOptionPage(QWidget* page) = 0;
    // Options into the controls, and the controls into the generator.
    virtual void ReadOptions() = 0;
    virtual void ApplyOptions() = 0;
    // Runs the generator over GetElements(); an exception fails the run as a whole.
    virtual void Generate() = 0;
    // After the root and element pages' choices changed; for generators that keep them.
    virtual void RootPackageChosen() { }
    virtual void ElementsChosen() { }
    // A page's handler failed: the error box says why, the project gone when it went away
    // (and Next is then refused, as every page ahead needs it).
    bool HandlerFailed(const std::exception& error) override;

private:
    void BuildPages();
    void RootPageNextRule();
    void ElementPageNextRule();
    void FolderPageNextRule();
    void EnterElementPage();
    void ElementTicked(QTreeWidgetItem* item);
    void RunPage();
    bool ConfirmCancel();
    void ShowElementLabels(const MORVANE::Client::UMLModelElement& element);
    void ShowGeneratedCount();

    TCodeGenWizardStyle FStyle;
    TCodeGenWizardTexts FTexts;
    MORVANE::Client::MorvaneApplication FApplication;
    std::unique_ptr<IMessageBoxes> FOwnBoxes;
    IMessageBoxes* FBoxes;
    // The row texts of a run, made once.
    QString FGeneratingText;
    QString FCompleteText;
    QString FFailedText;
    std::unique_ptr<TRunPageDisplay> FDisplay;
    std::unique_ptr<TRunPageBoxes> FPageBoxes;
    // The last generator event's index and total: the count label is formatted only when the
    // page shows.
    std::pair<int, int> FGeneratedCount;
    // The project the wizard was prepared on.
    MORVANE::Client::UMLProject FProject;
    MORVANE::Client::UMLPackage FRootPackage;
    std::vector<MORVANE::Client::UMLModelElement> FElements;
    std::string FTargetDirectory;
    bool FCancelRequested = false;
    bool FPrepared = false;

    TSelectTreeFrame* FRootFrame = nullptr;
    TSelectTreeFrame* FElementFrame = nullptr;
    TFolderTree* FFolderTree = nullptr;
    QFileSystemModel* FFolderModel = nullptr;
    QWidget* FOptionPage = nullptr;
    TReportList* FReportList = nullptr;
    QLabel* FFileNumInfoLabel = nullptr;
    QLabel* FCodeGenLabel = nullptr;
    QLabel* FMessageSubLabel = nullptr;
    QProgressBar* FProgressBar = nullptr;
};

} // namespace kit
