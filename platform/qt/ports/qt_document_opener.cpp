/*
 * Both calls turn their argument into a QUrl for QDesktopServices; only an address can be refused
 * beforehand, when strict parsing finds it malformed.
 */
#include "platform/qt/ports/qt_document_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool TQtDocumentOpener::OpenDocument(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

bool TQtDocumentOpener::OpenAddress(const std::string& address)
{
    QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}
