#pragma once

#include "shell/dialogs/program_dialog.h"

#include <string>
#include <vector>

class PFramework;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TIconViewButtons;

// "프레임워크 가져오기": the choice of one registered framework to import; the import itself is
// the caller's.
class TImportFrameworkForm : public TProgramDialog {
    Q_OBJECT
public:
    static constexpr const char* SettingsKey
        = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Import Framework Dialog";

    explicit TImportFrameworkForm(QWidget* parent = nullptr);

    // Fills the list and shows the dialog modally; true for OK.
    bool Execute();
    // The registered frameworks whose description file exists, from the program's manager.
    void LoadFrameworks();
    // The registry name of the selected framework; "" when none is selected.
    std::string GetSelectedFrameworkName() const;

    QListWidget* GetFrameworksListView() const { return FFrameworksListView; }
    QPlainTextEdit* GetDescriptionMemo() const { return FDescriptionMemo; }
    QPushButton* GetOKButton() const { return FOKButton; }
    TIconViewButtons& GetIconView() const { return *FIconView; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const PFramework* SelectedFramework() const;
    void UpdateControls();

    QListWidget* FFrameworksListView;
    QPlainTextEdit* FDescriptionMemo;
    QPushButton* FOKButton;
    TIconViewButtons* FIconView;
    // The framework of each item, in item order.
    std::vector<const PFramework*> FFrameworks;
};
