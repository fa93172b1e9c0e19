#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QVBoxLayout;
class TModelExplorerPanel;

// The dialog in which the user picks the node kinds the model explorer shows: one checked item
// per kind but the project, in registration order, with the kind's picture. "모두 선택" and
// "모두 취소" change the marks only; the relation and default buttons change the explorer's
// kinds at once and reload the marks (so they hold even when the dialog is cancelled). OK
// leaves the marks to ApplyChecks; the caller rebuilds.
class TModelExplorerFilterForm : public QDialog {
    Q_OBJECT
public:
    explicit TModelExplorerFilterForm(QWidget* parent = nullptr);

    TModelExplorerPanel* GetExplorer() const { return FExplorer; }
    // Not owned; its pictures are the list's.
    void SetExplorer(TModelExplorerPanel* explorer);

    // Fills the list from the explorer's kinds and runs the dialog; true on OK.
    bool Execute();
    // The list from the explorer's kinds and their Visible flags.
    void LoadChecks();
    // Each mark into its kind's Visible flag.
    void ApplyChecks();

    QListWidget* GetList() const { return FList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& caption);
    void CheckAll(bool checked);
    void SetRelationKinds(bool visible);
    void RestoreDefaults();

    TModelExplorerPanel* FExplorer = nullptr;
    QListWidget* FList;
    QVBoxLayout* FButtons;
};
