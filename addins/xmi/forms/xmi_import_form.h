#pragma once

#include "addins/kit/report/message_boxes.h"
#include "addins/xmi/xmi/xmi_tree.h"
#include "automation/generated/client/morvane_client.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kit {
class TDialogProgress;
} // namespace kit

namespace hulvern {

// Lets the user pick an XMI file, shows what it declares (XMI and UML versions, exporting tool)
// with warnings, offers the import options and the target (a new project, with or without the
// "Rational" approach, or a package of the open project), and runs the import adapter with a
// progress display. Execute runs only on the file the box names when that file loaded, passed
// the checks and holds a model to import; the dialog closes after an import, successful or not.
class TXMIImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TXMIImportForm(QWidget* parent = nullptr);
    ~TXMIImportForm() override;

    void SetApplication(MORVANE::Client::MorvaneApplication application)
    {
        FApplication = std::move(application);
    }
    void SetMessageBoxes(kit::IMessageBoxes* boxes) { FBoxes = boxes; }
    // The open-file dialog behind the browse button: its answer, "" when cancelled.
    void SetFileChooser(std::function<QString()> chooser) { FFileChooser = std::move(chooser); }

    // The progress display of a run (its pacer, for tests).
    kit::TDialogProgress& GetProgress() const { return *FProgress; }

    static bool IsCandidateFile(const std::string& name);
    static bool ValidateXmiDocument(const TXmiDocument& document);
    // Why the document is no XMI file the import reads; "" when it is one.
    static std::string InvalidXmiReason(const TXmiDocument& document);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ResetFileInfo();
    void UpdateExecuteButton();
    void ShowFileInfo(const QString& text);
    void FileLocationChanged();
    void LoadAndInspect(const std::string& name);
    void RecommendRationalApproach();
    void NewProjectClicked();
    void ChooseFile();
    void ExecuteClicked();
    MORVANE::Client::UMLPackage ChooseTarget();
    MORVANE::Client::UMLPackage CreateNewProjectTarget();
    MORVANE::Client::UMLPackage SelectPackageTarget();
    void ShowProgress(int position, int total, const std::string& text);

    MORVANE::Client::MorvaneApplication FApplication;
    kit::IMessageBoxes* FBoxes = nullptr;
    std::function<QString()> FFileChooser;
    std::optional<TXmiDocument> FDocument;
    // The file the document was read from, when it passed the checks.
    std::string FLoadedFile;
    // The document was written by our own writer.
    bool FOwnFile = false;
    bool FShown = false;

    QLabel* FileLocationLabel;
    QLineEdit* FileLocationEdit;
    QPushButton* FileOpenButton;
    QGroupBox* FileInfoGroup;
    QLabel* XMIVerLabel;
    QLabel* UMLVerLabel;
    QLabel* ExporterLabel;
    QPlainTextEdit* FileInfoMemo;
    QCheckBox* DiagramCheck;
    QCheckBox* NewProjectCheck;
    QCheckBox* RationalApprCheck;
    QLabel* RationalApprRecommended;
    QLabel* ProgressMessageLabel;
    QProgressBar* ProgressBar;
    std::unique_ptr<kit::TDialogProgress> FProgress;
    QPushButton* ExecuteButton;
    QPushButton* CancelButton;
};

} // namespace hulvern
