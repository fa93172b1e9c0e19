/*
 * Paints a filled area with a frame on top, and sets layout margins of 1 so that children stay off
 * the frame.
 */
#include "nls/flat_panel.h"

#include "platform/qt/device/qt_colors.h"

#include <QPainter>
#include <QVBoxLayout>

TFlatPanel::TFlatPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
}

QColor TFlatPanel::Color() const
{
    return FColor.isValid() ? FColor : ToQColor(clBtnFace);
}

void TFlatPanel::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect bounds = rect();
    painter.fillRect(bounds, Color());
    painter.setPen(ToQColor(clBtnShadow));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so without the -1
    // the right and bottom edges would fall outside the widget.
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));
}
