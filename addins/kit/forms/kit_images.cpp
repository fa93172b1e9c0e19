/*
 * Paints the small icons of the kit with QPainter. Draw supplies a painter on an empty pixmap, and
 * the shape functions pass it a closure with their strokes. The public functions build their icon
 * lists on the first call and keep them for the rest of the process, so a caller may hold the
 * reference it gets. QPixmap needs a QGuiApplication, so that first call must come after the
 * application object exists.
 */
#include "addins/kit/forms/kit_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace kit {

namespace {

QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    // A new QPixmap has undefined pixels, so it is filled before painting; what a shape leaves
    // free stays transparent.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(pixmap);
}

// A folder-tab package, in the colour of its kind.
QIcon Package(const QColor& fill, const QString& mark)
{
    return Draw([&](QPainter& p) {
        p.setPen(QColor(90, 70, 20));
        p.setBrush(fill);
        // A pen one pixel wide and centred on x.5 covers whole pixels: the edge at 1.5 fills 1 to
        // 2, so straight lines stay sharp under antialiasing. The body ends at 1.5 + 13 = 14.5,
        // which leaves one free pixel at the border.
        p.drawRect(QRectF(1.5, 2.5, 6, 3));
        p.drawRect(QRectF(1.5, 5.5, 13, 9));
        if (!mark.isEmpty()) {
            QFont font = p.font();
            font.setPixelSize(8);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(1.5, 5.5, 13, 9), Qt::AlignCenter, mark);
        }
    });
}

// A classifier box with a name compartment and two feature compartments.
QIcon Classifier(const QColor& fill, bool circle, bool literals)
{
    return Draw([&](QPainter& p) {
        p.setPen(QColor(60, 60, 100));
        p.setBrush(fill);
        if (circle) {
            p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
            return;
        }
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
        p.drawLine(QPointF(1.5, 10.5), QPointF(14.5, 10.5));
        // Each stroke runs midway through its compartment: 8.5 between 6.5 and 10.5, 12.5 between
        // 10.5 and 14.5.
        if (literals)
            for (const double y : { 8.5, 12.5 })
                p.drawLine(QPointF(4, y), QPointF(12, y));
    });
}

QIcon StateMark(TRowState state)
{
    return Draw([state](QPainter& p) {
        switch (state) {
        case TRowState::Waiting:
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
            p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
            break;
        case TRowState::Working: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 110, 200));
            QPainterPath arrow;
            arrow.moveTo(4, 3);
            arrow.lineTo(13, 8);
            arrow.lineTo(4, 13);
            arrow.closeSubpath();
            p.drawPath(arrow);
            break;
        }
        case TRowState::Done:
            p.setPen(QPen(QColor(30, 140, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({ QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4) }));
            break;
        case TRowState::Failed:
            p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        }
    });
}

} // namespace

const std::vector<QIcon>& KindImages()
{
    static const std::vector<QIcon> images {
        Package(QColor(250, 230, 160), QStringLiteral("P")),
        Package(QColor(200, 225, 250), QStringLiteral("M")),
        Package(QColor(215, 240, 205), QStringLiteral("S")),
        Package(QColor(250, 240, 200), QString()),
        Classifier(QColor(255, 250, 220), false, false),
        Classifier(QColor(225, 235, 255), true, false),
        Classifier(QColor(235, 255, 235), false, true),
    };
    return images;
}

const std::vector<QIcon>& StateImages()
{
    // Listed in the order of the TRowState values, because StateImage uses the value itself as the
    // index, without a range check.
    static const std::vector<QIcon> images { StateMark(TRowState::Waiting), StateMark(TRowState::Working),
        StateMark(TRowState::Done), StateMark(TRowState::Failed) };
    return images;
}

QIcon StateImage(TRowState state)
{
    return StateImages()[static_cast<size_t>(state)];
}

} // namespace kit
