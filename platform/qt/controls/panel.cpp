/*
 * Draws a raised frame with a caption in the middle and asks for a repaint when the caption
 * changes.
 */
#include "platform/qt/controls/panel.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

void TPanel::SetCaption(const QString& caption)
{
    if (caption != FCaption) {
        FCaption = caption;
        update();
    }
}

void TPanel::paintEvent(QPaintEvent* event)
{
    // The frame comes first so that the caption lies on top, and its painting must be over before
    // another painter opens on this widget.
    QFrame::paintEvent(event);
    if (!FCaption.isEmpty()) {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, FCaption);
    }
}
