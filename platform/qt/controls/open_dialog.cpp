#include "platform/qt/controls/open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

QStringList TOpenDialog::QtNameFilters(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        result << (description.endsWith(suffix) ? description : description + QLatin1Char(' ') + suffix);
    }
    return result;
}

QWidget* TOpenDialog::OwnerWindow() const
{
    for (QObject* object = parent(); object; object = object->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return widget->window();
        }
    }
    return nullptr;
}

bool TOpenDialog::RunDialog(QFileDialog& dialog)
{
    dialog.setWindowTitle(FTitle);
    dialog.setAcceptMode(IsSaveDialog() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(IsSaveDialog() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters = QtNameFilters(FFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FFilterIndex >= 1 && FFilterIndex <= filters.size()) {
            dialog.selectNameFilter(filters[FFilterIndex - 1]);
        }
    }
    if (!FDefaultExt.isEmpty()) {
        dialog.setDefaultSuffix(FDefaultExt);
    }
    if (!FInitialDir.isEmpty()) {
        dialog.setDirectory(FInitialDir);
    }
    if (!FFileName.isEmpty()) {
        dialog.selectFile(FFileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FFileName = dialog.selectedFiles().constFirst();
    FFilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TOpenDialog::Execute()
{
    QFileDialog dialog(OwnerWindow());
    return RunDialog(dialog);
}
