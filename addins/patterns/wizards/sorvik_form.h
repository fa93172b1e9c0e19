#pragma once

#include "addins/kit/forms/kit_wizard.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/patterns/patterns/pattern_def.h"
#include "automation/generated/client/uml_project.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sorvik {

class PPatternItemRow;

// The pattern wizard: pick a pattern from the repository tree, fill its parameters in the
// grid, review the values and apply the pattern to the active diagram's owner.
class TSorvikForm : public kit::TKitWizard {
public:
    explicit TSorvikForm(QWidget* parent = nullptr);
    ~TSorvikForm() override;

    MORVANE::Client::MorvaneApplication App;
    // Where "Pattern Repository" is looked for; the library's folder unless set (tests).
    std::filesystem::path LibraryFolder;
    // Answers the wizard's boxes; Qt boxes over the wizard unless set (tests).
    void SetMessageBoxes(kit::IMessageBoxes* boxes) { FBoxes = boxes; }
    // Opens the helper that shows a pattern's help page; the desktop's opener unless set.
    std::function<bool(const std::filesystem::path&)> OpenDocument;

    // Reads the repository again and shows the wizard modally.
    void Execute();
    // What Execute does before the wizard shows (tests show it themselves).
    void Prepare();

    PPatternManager& GetManager() const { return *FManager; }
    PPattern* GetCurrentPattern() const { return FCurrentPattern; }
    QTreeWidget* GetPatternTree() const { return FTree; }
    QTreeWidget* GetInspector() const { return FInspector; }
    QTreeWidget* GetResultList() const { return FResult; }
    QPushButton* GetHelpButton() const { return FHelpButton; }
    QPlainTextEdit* GetDescriptionMemo() const { return FDescriptionMemo; }
    QPlainTextEdit* GetPatternMemo() const { return FPatternMemo; }
    QLabel* GetPatternNameLabel() const { return FPatternNameLabel; }
    const std::vector<std::unique_ptr<PPatternItemRow>>& GetRows() const { return FRows; }

    bool ValidateAll();
    kit::IMessageBoxes& Boxes();
    // The project the wizard was prepared on; a script may close or replace it meanwhile.
    const MORVANE::Client::UMLProject& GetProject() const { return FProject; }
    // Raises with ERR_PROJECT_GONE once the project is no longer the open one.
    void CheckProjectOpen() const;
    // The error box of a failure: the project gone when it went away, else the failure's words.
    void ShowFailure(const std::exception& error);

protected:
    // A page's handler failed: told as ShowFailure tells it; with the project gone, Next is
    // refused as well, as every page ahead needs it.
    bool HandlerFailed(const std::exception& error) override;

private:
    void BuildPages();
    void FillTree();
    void AddFolderItems(QTreeWidgetItem* parent, const PPatternFolder& folder);
    void PatternTreeViewChange();
    void PatternHelpButtonClick();
    void BuildRows(PPattern& pattern);
    void ClearRows();
    void FillResultPage();
    void Finish();
    bool AskCancel();

    std::unique_ptr<PPatternManager> FManager;
    MORVANE::Client::UMLProject FProject;
    std::vector<std::unique_ptr<PPatternItemRow>> FRows;
    PPattern* FCurrentPattern = nullptr;
    kit::IMessageBoxes* FBoxes = nullptr;
    std::unique_ptr<kit::IMessageBoxes> FOwnBoxes;

    QTreeWidget* FTree = nullptr;
    QPushButton* FHelpButton = nullptr;
    QPlainTextEdit* FDescriptionMemo = nullptr;
    QTreeWidget* FInspector = nullptr;
    QPlainTextEdit* FPatternMemo = nullptr;
    QLabel* FPatternNameLabel = nullptr;
    QTreeWidget* FResult = nullptr;
};

// One row of the parameter grid: its editor and its check.
class PPatternItemRow {
public:
    PPatternItemRow(TSorvikForm& form, QTreeWidgetItem* categoryRow, PPatternParameter& parameter);
    virtual ~PPatternItemRow() = default;

    PPatternParameter& GetParameter() const { return FParameter; }
    QTreeWidgetItem* GetRow() const { return FRow; }
    QWidget* GetEditor() const { return FEditor; }
    // The row's text as its editor holds it.
    virtual std::string GetText() const;
    virtual void SetText(const std::string& text);
    // Checks the row and stores the parameter's value; raises EInvalidParameterValue.
    void Validate();
    // The row's button (Element and ElementList rows).
    void ButtonClick();

private:
    TSorvikForm& FForm;
    PPatternParameter& FParameter;
    QTreeWidgetItem* FRow;
    QWidget* FEditor = nullptr;
};

} // namespace sorvik
