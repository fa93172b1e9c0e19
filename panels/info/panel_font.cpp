/*
 * Builds the pages' font and extends its family list with the family Qt picks for Korean text.
 */
#include "panels/info/panel_font.h"

#include <QFontDatabase>
#include <QRawFont>

QFont PanelFont(bool bold)
{
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(12);
    font.setBold(bold);
    const QString korean = QRawFont::fromFont(font, QFontDatabase::Korean).familyName();
    // An empty name means no such family was found, and the font keeps its single one.
    if (!korean.isEmpty())
        font.setFamilies({ font.family(), korean });
    return font;
}
