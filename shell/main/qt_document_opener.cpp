/*
 * Turns the path into a local file URL and returns whether the desktop took it.
 */
#include "shell/main/qt_document_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool TQtDocumentOpener::OpenDocument(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}
