/*
 * Loads each TrueType file of one system folder into Qt's font database, once per process.
 */
#include "platform/qt/device/qt_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <mutex>

namespace {

const char* const FontFolder = "/usr/share/wine/fonts";

} // namespace

void RegisterWindowsMetricFonts()
{
    static std::once_flag once;
    // Tested before call_once, so that a call made before the application object exists does not
    // use up the single run.
    if (!QGuiApplication::instance())
        return;
    std::call_once(once, [] {
        const QDir folder(QString::fromLatin1(FontFolder));
        const QStringList files = folder.entryList({ QStringLiteral("*.ttf") }, QDir::Files);
        for (const QString& file : files)
            QFontDatabase::addApplicationFont(folder.filePath(file));
    });
}
