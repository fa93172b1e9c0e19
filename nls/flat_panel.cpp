#include "nls/flat_panel.h"

#include <QPainter>
#include <QVBoxLayout>

TFlatPanel::TFlatPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
}

QColor TFlatPanel::Color() const
{
    return FColor.isValid() ? FColor : palette().color(QPalette::Button);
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
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));
}
