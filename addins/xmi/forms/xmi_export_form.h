#pragma once

#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/morvane_application.h"
#include "platform/rtl/exceptions.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kit {
class TDialogProgress;
} // namespace kit

namespace hulvern {

class PXMIExporter13;

// The folder of the target file does not exist.
class EDirectoryNotFound : public Exception {
public:
    using Exception::Exception;
};

// The target name is empty or holds a character a file name cannot hold.
class EInvalidFileName : public Exception {
public:
    using Exception::Exception;
};

// Asks for the target file and the options, checks the name, asks before replacing a file, and
// runs the XMI 1.1 / UML 1.3 writer with a progress display. Closes itself after a successful
// export; after a failure only Cancel is usable until the file name is edited.
class TXMIExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TXMIExportForm(QWidget* parent = nullptr);
    ~TXMIExportForm() override;

    void SetApplication(MORVANE::Client::MorvaneApplication application)
    {
        FApplication = std::move(application);
    }
    void SetMessageBoxes(kit::IMessageBoxes* boxes) { FBoxes = boxes; }
    // The file dialog behind "...": its answer, "" when cancelled. Tests answer instead.
    void SetFileChooser(std::function<QString()> chooser) { FFileChooser = std::move(chooser); }
    // Makes the writer; tests give one with fixed identifiers and time.
    void SetWriterFactory(std::function<std::unique_ptr<PXMIExporter13>()> factory)
    {
        FWriterFactory = std::move(factory);
    }

    // Fills the dialog (default file name, control states) and shows it modally; true when it
    // closed with OK.
    bool Execute();
    // What the dialog does when it is shown.
    void Prepare();

    // The progress display of a run (its pacer, for tests).
    kit::TDialogProgress& GetProgress() const { return *FProgress; }

    // Raises EDirectoryNotFound or EInvalidFileName.
    static void ValidateFileName(const std::string& path);

private:
    void UpdateControls();
    void ChooseFile();
    void ExecuteClicked();
    void ShowProgress(int position, int total, const std::string& text);

    MORVANE::Client::MorvaneApplication FApplication;
    kit::IMessageBoxes* FBoxes = nullptr;
    std::function<QString()> FFileChooser;
    std::function<std::unique_ptr<PXMIExporter13>()> FWriterFactory;

    QLabel* FileNameLabel;
    QLineEdit* FileNameEdit;
    QPushButton* FileSaveButton;
    QRadioButton* XMI13RadioButton;
    QRadioButton* XMI13RoseRadioButton;
    QCheckBox* ExportViewsCheckBox;
    QCheckBox* UUIDCheckBox;
    QCheckBox* TimestampCheckBox;
    QLabel* ProgressMessageLabel;
    QProgressBar* ProgressBar;
    std::unique_ptr<kit::TDialogProgress> FProgress;
    QPushButton* ExecuteButton;
    QPushButton* CancelButton;
};

} // namespace hulvern
