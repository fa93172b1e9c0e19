/*
 * Paints two title lines and a subtitle over the named splash drawing and returns the result.
 */
#include "shell/dialogs/program_picture.h"

#include "platform/qt/images/image_list.h"

#include <QFont>
#include <QPainter>

QPixmap ProgramPicture(QSize size)
{
    QPixmap picture = NamedPicture("Splash", size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont title;
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    // The text rectangles are fixed pixels and do not scale with the requested size. The two title
    // rectangles overlap by two pixels, 82 to 84, which is harmless because drawText paints no
    // background.
    painter.drawText(QRect(28, 40, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tulvo"));
    painter.drawText(QRect(28, 82, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Morvane"));
    QFont subtitle;
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xd6, 0xec, 0xff));
    painter.drawText(
        QRect(30, 132, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("UML 모델링 도구"));
    return picture;
}
