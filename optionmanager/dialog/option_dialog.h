#pragma once

#include "optionmanager/dialog/option_item_row.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

class POptionCategory;
class POptionManager;
class QTreeWidgetItem;
class TOptionDialogForm;
class TdxInspectorRow;

// The options dialog over one option manager: made for one showing and freed after it. Edits
// change the manager's items at once; OK saves them (the registry is written), Cancel, Esc
// and the window's close button take every item of every schema back to its saved value.
// It owns the form and the rows of the category on display.
class POptionDialog {
public:
    explicit POptionDialog(POptionManager& manager);
    ~POptionDialog();
    POptionDialog(const POptionDialog&) = delete;
    POptionDialog& operator=(const POptionDialog&) = delete;

    // FillTree, then the modal run; true when the dialog closed with OK. A save that failed
    // on OK raises here.
    bool Execute();

    TOptionDialogForm& GetForm() const { return *FForm; }
    // The colour, file and folder dialogs the rows use; tests replace them.
    TOptionRowChoosers& Choosers() { return FChoosers; }

    // The default schema first, then the others in load order, each with its categories;
    // the default schema's first category is selected.
    void FillTree();
    // The option row a grid row shows; null for a heading.
    POptionItemRow* RowOf(const TdxInspectorRow* row) const;
    int GetRowCount() const { return static_cast<int>(FRows.size()); }
    POptionItemRow* GetRowAt(int index) const { return FRows[static_cast<size_t>(index)].get(); }

    // The buttons.
    void AcceptButtonClick();
    void CancelButtonClick();
    void LoadDefaultButtonClick();
    void RestoreValueButtonClick();

private:
    void HandleTreeChange(QTreeWidgetItem* node);
    void BuildRows(POptionCategory* category);
    void ClearRows();
    void ShowDescription(const std::string& caption, const std::string& description);
    void CommitFocusedRow();
    void HandleRowFocus(TdxInspectorRow* row);
    void HandleRejected();

    POptionManager& FManager;
    std::unique_ptr<TOptionDialogForm> FForm;
    TOptionRowChoosers FChoosers;
    std::vector<std::unique_ptr<POptionItemRow>> FRows;
    std::exception_ptr FSaveFailure;
};

// The runner the server installs (SetOptionDialogRunner): the dialog for the manager.
bool RunOptionDialog(POptionManager& manager);
// The language file of the dialog's texts, "GAVRUM.LNG" beside the server; none until set.
void SetOptionDialogLanguageFile(const std::filesystem::path& fileName);
