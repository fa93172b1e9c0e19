/*
 * Runs the XMI export dialog: it collects a target path and options, checks them and hands them to
 * a PXMIExporter13 that writes the file. Execute() fills in a default name through Prepare() and
 * shows the dialog modally; from there the button signals drive the work. ExecuteClicked()
 * validates and completes the path, asks before overwriting, then configures and starts the
 * writer, which reports back through ShowProgress(). UpdateControls() holds the enabling rules, so
 * after a failed run the Execute button stays off until that method is called again.
 */
#include "addins/xmi/forms/xmi_export_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/dialog_progress.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/forms/xmi_form_parts.h"
#include "addins/xmi/messages/hulvern_messages.h"
#include "platform/files/file_io.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <filesystem>

namespace hulvern {

using M = THulvernMessage;

// The widgets get the dialog or one of its group boxes as parent, so Qt deletes them and the raw
// pointer members own nothing. Localising comes last because it works on the finished widget tree.
TXMIExportForm::TXMIExportForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("XMIExportForm"));
    setWindowTitle(QStringLiteral("XMI 내보내기"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    FileNameLabel = Named(new QLabel(QStringLiteral("파일명(&F):"), this), "FileNameLabel");
    FileNameEdit = Named(new QLineEdit(this), "FileNameEdit");
    FileNameLabel->setBuddy(FileNameEdit);
    FileSaveButton = Named(new QPushButton(QStringLiteral("..."), this), "FileSaveButton");
    FileSaveButton->setFixedWidth(32);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileNameLabel);
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(FileSaveButton);

    auto* versionGroup = Named(new QGroupBox(QStringLiteral(" XMI 버전 "), this), "XMIVersionGroupBox");
    XMI13RadioButton
        = Named(new QRadioButton(QStringLiteral("XMI 1.1 for UML 1.3"), versionGroup), "XMI13RadioButton");
    XMI13RoseRadioButton
        = Named(new QRadioButton(QStringLiteral("XMI 1.1 for UML 1.3 Rose Extended"), versionGroup),
            "XMI13RoseRadioButton");
    XMI13RoseRadioButton->setChecked(true);
    auto* versionLayout = new QVBoxLayout(versionGroup);
    versionLayout->addWidget(XMI13RadioButton);
    versionLayout->addWidget(XMI13RoseRadioButton);

    auto* optionGroup = Named(new QGroupBox(QStringLiteral(" 옵션 "), this), "OptionGroupBox");
    ExportViewsCheckBox = Named(
        new QCheckBox(QStringLiteral("다이어그램 및 뷰 정보 포함(&D)"), optionGroup), "ExportViewsCheckBox");
    ExportViewsCheckBox->setChecked(true);
    UUIDCheckBox = Named(new QCheckBox(QStringLiteral("UUID 생성(&U)"), optionGroup), "UUIDCheckBox");
    TimestampCheckBox
        = Named(new QCheckBox(QStringLiteral("Timestamp 생성(&T)"), optionGroup), "TimestampCheckBox");
    TimestampCheckBox->setChecked(true);
    auto* optionLayout = new QVBoxLayout(optionGroup);
    optionLayout->addWidget(ExportViewsCheckBox);
    optionLayout->addWidget(UUIDCheckBox);
    optionLayout->addWidget(TimestampCheckBox);

    auto* groups = new QHBoxLayout;
    groups->addWidget(versionGroup, 1);
    groups->addWidget(optionGroup, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(groups);
    const TRunControls run = AddRunControls(*this, *layout);
    ProgressMessageLabel = run.ProgressMessageLabel;
    ProgressBar = run.ProgressBar;
    // Needs the label and the bar, so it can be made only after AddRunControls. ShowProgress and
    // ExecuteClicked use it without a null test.
    FProgress = std::make_unique<kit::TDialogProgress>(ProgressMessageLabel, ProgressBar);
    ExecuteButton = run.ExecuteButton;
    CancelButton = run.CancelButton;
    resize(410, 264);

    connect(FileNameEdit, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(XMI13RadioButton, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    connect(XMI13RoseRadioButton, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    connect(FileSaveButton, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExecuteButton, &QPushButton::clicked, this, [this] { ExecuteClicked(); });

    kit::LocalizeOrKeep(TNLSDeliverable::Hulvern, HulvernLanguageFileName, this);
}

// Defined here because the header only forward-declares kit::TDialogProgress, and unique_ptr needs
// the complete type to delete it.
TXMIExportForm::~TXMIExportForm() = default;

// Proposes a file in the working directory named after the open project: the title Sales in
// /home/me gives /home/me/Sales.xml.
void TXMIExportForm::Prepare()
{
    // Called directly because setText below emits textChanged only when the text really changes; a
    // second showing with the same name would otherwise leave the controls as they were.
    UpdateControls();
    std::string title;
    if (FApplication)
        if (const MORVANE::Client::UMLProject project = FApplication.GetProjectManager().GetProject())
            title = project.GetTitle();
    const std::filesystem::path file
        = std::filesystem::current_path() / std::filesystem::path(title).replace_extension(".xml");
    FileNameEdit->setText(QString::fromStdString(file.string()));
}

bool TXMIExportForm::Execute()
{
    Prepare();
    // The Accepted result comes from the accept() at the end of a successful export; Cancel ends
    // in reject().
    return kit::RunModal(*this) == QDialog::Accepted;
}

void TXMIExportForm::UpdateControls()
{
    ExecuteButton->setEnabled(!FileNameEdit->text().isEmpty());
    // Disabling the box keeps its check mark, so the choice is still there when the user switches
    // back to the Rose variant.
    ExportViewsCheckBox->setEnabled(XMI13RoseRadioButton->isChecked());
}

void TXMIExportForm::ChooseFile()
{
    QString chosen;
    // An injected chooser replaces the Qt dialog completely, including its default suffix.
    if (FFileChooser) {
        chosen = FFileChooser();
    } else {
        QFileDialog dialog(
            this, QString(), FileNameEdit->text(), QStringLiteral("XMI 파일(*.xml *.xmi);;모든 파일 (*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("xml"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // An empty answer means cancelled and leaves the name alone. A new name goes through
    // textChanged and so refreshes the Execute button.
    if (!chosen.isEmpty())
        FileNameEdit->setText(chosen);
}

void TXMIExportForm::ValidateFileName(const std::string& path)
{
    // The rules of this platform: a name holds neither "/" (it separates folders) nor NUL.
    const size_t slash = path.rfind('/');
    // The slash stays with the folder: "/tmp/out.xml" splits into "/tmp/" and "out.xml", and
    // "/out.xml" into "/" and "out.xml", so the root is still tested as a folder. A path without a
    // slash has an empty folder and skips that test.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!folder.empty() && !DirectoryExists(folder))
        throw EDirectoryNotFound(Msg(M::ERR_DIRECTORY_NOT_FOUND));
    // An empty name also covers a path that ends in a slash. "." and ".." are refused because they
    // name folders.
    if (name.empty() || name == "." || name == ".." || path.find('\0') != std::string::npos)
        throw EInvalidFileName(Msg(M::ERR_INVALID_FILE_NAME));
}

void TXMIExportForm::ShowProgress(int position, int total, const std::string& text)
{
    // Scales to the bar's range of 0 to 100: position 3 of 8 gives 37.5, rounded to 38. A total of
    // 0 would divide by zero, so it shows the minimum instead. Working in double keeps the
    // multiplication from overflowing int.
    FProgress->Report(text,
        total == 0 ? ProgressBar->minimum()
                   : static_cast<int>(std::lround(static_cast<double>(position) * 100.0 / total)));
}

void TXMIExportForm::ExecuteClicked()
{
    std::string fileName = FileNameEdit->text().toStdString();
    try {
        ValidateFileName(fileName);
    } catch (const Exception& refusal) {
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Error, refusal.Message());
        // Nothing has been disabled yet, so the user can correct the name and try again.
        return;
    }
    std::filesystem::path file(fileName);
    // A bare name is anchored to the working directory, so the edit box and the overwrite question
    // show the full path. A name with a slash, even a relative one, is used as typed.
    if (fileName.find('/') == std::string::npos)
        file = std::filesystem::current_path() / file;
    // "model" becomes "model.xml", while "model.xmi" keeps its ending. This has to come before the
    // FileExists test, which must look at the name really written.
    if (!file.has_extension())
        file.replace_extension(".xml");
    // Signals are blocked so that showing the completed path does not count as an edit and run
    // UpdateControls.
    FileNameEdit->blockSignals(true);
    FileNameEdit->setText(QString::fromStdString(file.string()));
    FileNameEdit->blockSignals(false);
    // Answering no leaves the dialog open and ready. Without message boxes nobody can be asked,
    // and the export goes ahead.
    if (FileExists(file) && FBoxes
        && !FBoxes->Show(kit::TMessageKind::Question, FormatMsg(M::QUERY_OVERWRITE, { file.string() })))
        return;

    // Both buttons are off during the run, so neither a second export nor a cancel can be started
    // from them.
    ExecuteButton->setEnabled(false);
    CancelButton->setEnabled(false);
    std::unique_ptr<PXMIExporter13> writer
        = FWriterFactory ? FWriterFactory() : std::make_unique<PXMIExporter13>();
    writer->App = FApplication;
    writer->RoseExtended = XMI13RoseRadioButton->isChecked();
    writer->ExportViews = ExportViewsCheckBox->isChecked();
    writer->WithUuid = UUIDCheckBox->isChecked();
    writer->WithTimestamp = TimestampCheckBox->isChecked();
    // The callback captures this; the writer is local to this method, so it cannot outlive the
    // form.
    writer->OnProgress
        = [this](int position, int total, const std::string& text) { ShowProgress(position, total, text); };
    // Override cursors form a stack, so each path below has to restore once. Both do so before
    // their message box, which then appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FProgress->Begin();
    try {
        writer->ExportToFile(file);
        // Served before the writer's tree goes, which takes a moment with a large model.
        FProgress->ShowNow();
        QApplication::restoreOverrideCursor();
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Information, Msg(M::MSG_EXPORT_SUCCEEDE));
        accept();
    } catch (const std::exception& failure) {
        QApplication::restoreOverrideCursor();
        // The writer may have reported its tree complete before the file failed.
        ProgressMessageLabel->setText(QString::fromStdString(Msg(M::MSG_EXPORT_FAILED)));
        ProgressBar->setValue(ProgressBar->minimum());
        if (FBoxes)
            FBoxes->Show(kit::TMessageKind::Error, FormatMsg(M::ERR_ERROR_RAISED, { FailureText(failure) }));
        // Execute is left disabled on purpose of the rule in UpdateControls: editing the name or
        // clicking a version button brings it back.
        CancelButton->setEnabled(true);
    }
}

} // namespace hulvern
