#pragma once

#include "automation/generated/client/morvane_client.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kit {
class IMessageBoxes;
class TAddInLanguage;
class TDialogProgress;
} // namespace kit

namespace ilvaset {

// The Rose import: the user picks a petal file and the options; the run replaces the open
// project with one made from the approach "Rational", reads the file and converts it, showing
// progress here and logging every message to the program's log. The dialog closes itself when
// a run ends, whether it succeeded or not.
class TRoseImportForm : public QDialog {
public:
    // `language`, when given, is applied to the form (section "RoseImportForm").
    TRoseImportForm(MORVANE::Client::MorvaneApplication application, kit::IMessageBoxes& boxes,
        const kit::TAddInLanguage* language = nullptr, QWidget* parent = nullptr);
    ~TRoseImportForm() override;

    static bool IsPetalFileName(const std::string& name);
    static bool IsExistingFile(const std::string& name);

    // The progress display of a run: the message (when not empty) at once, the bar and the
    // pending events as often as the display's pacer allows.
    void HandleProgress(int32_t position, int32_t maximum, const std::string& message);
    kit::TDialogProgress& GetProgress() const { return *FProgress; }

    bool IsRunning() const { return FRunning; }
    QLineEdit* GetFileLocationEdit() const { return FFileLocationEdit; }
    QPushButton* GetFileOpenButton() const { return FFileOpenButton; }
    QCheckBox* GetInstanceToRoleCheck() const { return FInstanceToRoleCheck; }
    QCheckBox* GetMakeDiagramViewCheck() const { return FMakeDiagramViewCheck; }
    QCheckBox* GetAddToAttachmentCheck() const { return FAddToAttachmentCheck; }
    QLabel* GetProgressMessageLabel() const { return FProgressMessageLabel; }
    QProgressBar* GetProgressBar() const { return FProgressBar; }
    QPushButton* GetExecuteButton() const { return FExecuteButton; }
    QPushButton* GetCancelButton() const { return FCancelButton; }

    // What the browse button shows; tests answer in place of the file dialog.
    std::function<QString()> ChooseFile;
    // Called when the run's inputs are disabled, before anything of the run happens (tests).
    std::function<void()> OnRunStarted;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void UpdateExecuteButton();
    void FileOpenButtonClick();
    void ExecuteButtonClick();
    void SetInputsEnabled(bool enabled);
    void ShowError(const std::string& text) const;
    bool CreateNewProject();
    void Run(const std::string& path);
    void Log(const std::string& text) const;

    MORVANE::Client::MorvaneApplication FApplication;
    kit::IMessageBoxes& FBoxes;
    bool FRunning = false;
    bool FCloseRequested = false;

    QLineEdit* FFileLocationEdit;
    QPushButton* FFileOpenButton;
    QCheckBox* FInstanceToRoleCheck;
    QCheckBox* FMakeDiagramViewCheck;
    QCheckBox* FAddToAttachmentCheck;
    QLabel* FProgressMessageLabel;
    QProgressBar* FProgressBar;
    std::unique_ptr<kit::TDialogProgress> FProgress;
    QPushButton* FExecuteButton;
    QPushButton* FCancelButton;
};

} // namespace ilvaset
