/*
 * Runs a QFileDialog from settings kept on a component. Execute creates the window on the stack
 * and RunDialog fills it, shows it and, on acceptance only, writes the file name and filter index
 * back. QtNameFilters and FilterExtension both read the same "description|patterns" text, so
 * position n in the Qt list belongs to filter pair n + 1.
 */
#include "platform/qt/controls/open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

QStringList TOpenDialog::QtNameFilters(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Takes two parts at a time; a last part without a partner is dropped, so an empty filter
    // gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        // "All|*.txt;*.lng" becomes "All (*.txt *.lng)", while a description that already ends in
        // its patterns is not given them twice.
        result << (description.endsWith(suffix) ? description : description + QLatin1Char(' ') + suffix);
    }
    return result;
}

QString TOpenDialog::FilterExtension(const QString& filter, int index)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Pair 1 has its patterns at part 1, pair 2 at part 3; index 0 would give -1 and is refused
    // below.
    const qsizetype patternsAt = 2 * qsizetype { index } - 1;
    if (index < 1 || patternsAt >= parts.size()) {
        return {};
    }
    const QString first = parts[patternsAt].section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*."))) {
        return {};
    }
    const QString extension = first.mid(2);
    // "*.bmp" passes as "bmp"; "*.*", "*.t?t" and "*.tar.gz" name no plain extension and give an
    // empty string.
    const bool plain = !extension.isEmpty() && std::none_of(extension.begin(), extension.end(), [](QChar c) {
        return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('.');
    });
    return plain ? extension : QString();
}

QWidget* TOpenDialog::OwnerWindow() const
{
    // The owner may be a plain QObject, so the climb goes on to the first widget; without one the
    // dialog gets no parent.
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
    // A name typed without an extension gets the chosen filter's, as the file type list
    // promises; the component's default only where the filter names none.
    const auto useSuffixOf = [this, &dialog, &filters](const QString& nameFilter) {
        // A filter that is not in the list gives -1 + 1 = 0, for which FilterExtension returns
        // nothing and the default extension applies.
        const QString extension = FilterExtension(FFilter, static_cast<int>(filters.indexOf(nameFilter)) + 1);
        dialog.setDefaultSuffix(extension.isEmpty() ? FDefaultExt : extension);
    };
    dialog.setDefaultSuffix(FDefaultExt);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FFilterIndex >= 1 && FFilterIndex <= filters.size()) {
            dialog.selectNameFilter(filters[FFilterIndex - 1]);
            // filterSelected reports the user's choices, not selectNameFilter, so the suffix of
            // the starting filter is set by hand.
            useSuffixOf(filters[FFilterIndex - 1]);
        }
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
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
    // Back to the 1-based count; 0 when the selected filter is not one of the list.
    FFilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TOpenDialog::Execute()
{
    QFileDialog dialog(OwnerWindow());
    return RunDialog(dialog);
}
