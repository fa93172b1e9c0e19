/*
 * Provides the Qt side of the import's dialogue with the user: messages, the choice of an owner or
 * file, and the progress window. That window is created at the first request and reused until
 * CloseProgress destroys it, so a reference obtained from Progress must not be used afterwards.
 */
#include "addins/legacy_import/forms/qt_import_ui.h"

#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/legacy_import/forms/progress_form.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace nuvrek {

TQtImportUi::TQtImportUi(QWidget* owner)
    : FOwner(owner)
{
}

TQtImportUi::~TQtImportUi() = default;

void TQtImportUi::ShowError(const std::string& text)
{
    kit::TQtMessageBoxes(FOwner).Show(kit::TMessageKind::Error, text);
}

bool TQtImportUi::AskIgnore(const std::string& text)
{
    // The box belongs to the progress window while there is one, and otherwise to the owner.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromStdString(text),
        QMessageBox::Cancel | QMessageBox::Ignore,
        FProgress ? static_cast<QWidget*>(FProgress.get()) : FOwner.data());
    // Enter thus cancels; ignoring an error takes a deliberate choice.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ignore;
}

MORVANE::Client::Model TQtImportUi::SelectDiagramOwner(
    const MORVANE::Client::MorvaneApplication& application, const std::string& title)
{
    return SelectOwnerWithElementSelector(application, title);
}

IImportProgress& TQtImportUi::Progress()
{
    if (!FProgress)
        FProgress = std::make_unique<TProgressForm>(FOwner);
    return *FProgress;
}

void TQtImportUi::ShowProgress()
{
    Progress();
    FProgress->ShowModal();
}

void TQtImportUi::CloseProgress()
{
    FProgress.reset();
}

std::string ChooseImportFile(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName("ImportFileDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({ "Morvane Project File (*.mpj)", "Morvane Diagram File (*.mdg)",
        "Morvane 2.0 Class Diagram File (*.mkc)", "All Files (*)" });
    dialog.selectNameFilter("Morvane Project File (*.mpj)");
    // Cancelling gives an empty string, which callers must treat as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace nuvrek
