#pragma once

#include "framework/core/ordered_set.h"
#include "panels/editors/stereotype_choice.h"
#include "panels/selectors/element_pickers.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The stereotype selector: the applicable stereotypes of the included profiles, completion
// as the user types, the chosen stereotype's description and icon. Any typed name may be
// returned, with an empty profile when no profile defines it.
class TStereotypeSelectorForm : public QDialog, public PStereotypeSelector {
    Q_OBJECT
public:
    explicit TStereotypeSelectorForm(QWidget* parent = nullptr);

    bool Execute(const POrderedSet& elements) override;
    std::string GetSelectedName() const override { return FChoice.GetName(); }
    std::string GetSelectedProfile() const override { return FChoice.GetProfile(); }

    // Execute's set-up without the modal run; false for elements it does not take.
    bool Prepare(const POrderedSet& elements);
    const PStereotypeChoice& GetChoice() const { return FChoice; }
    QLineEdit* GetEdit() const { return FEdit; }
    QTreeWidget* GetListView() const { return FListView; }
    QLabel* GetTitleLabel() const { return FTitleLabel; }
    QLabel* GetIconImage() const { return FIconImage; }
    QPushButton* GetOKButton() const { return FOKButton; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void ShowChoice();
    void SelectItem(int index);
    void ItemSelected();
    void EditChanged();

    QLineEdit* FEdit;
    QTreeWidget* FListView;
    QLabel* FIconImage;
    QLabel* FTitleLabel;
    QPlainTextEdit* FDescMemo;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
    PStereotypeChoice FChoice;
    POrderedSet FElements;
    bool FUpdating = false;
    bool FSearching = false;
    bool FTyped = false;
};
