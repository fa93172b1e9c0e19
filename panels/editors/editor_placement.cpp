#include "panels/editors/editor_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

QRect FreeArea(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame is not known before the window is first shown: its title bar is taken as the
// style's.
QSize FrameSize(const QWidget& window)
{
    return window.size() + QSize(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
}

// The top left corner of the frame, moved so that the frame lies on the area where it can.
void MoveInto(QWidget& window, QPoint corner, const QRect& area)
{
    if (area.isValid()) {
        const QSize frame = FrameSize(window);
        corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
        corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
    }
    window.move(corner);
}

} // namespace

void PlaceBeside(QWidget& window, const QWidget& anchor)
{
    if (window.testAttribute(Qt::WA_Moved))
        return;
    if (!anchor.isVisible()) {
        PlaceCentred(window);
        return;
    }
    MoveInto(window, anchor.mapToGlobal(QPoint(anchor.width(), 0)), FreeArea(anchor));
}

void PlaceCentred(QWidget& window)
{
    if (window.testAttribute(Qt::WA_Moved))
        return;
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QRect area = FreeArea(*owner);
    const QSize frame = FrameSize(window);
    MoveInto(window, area.center() - QPoint(frame.width() / 2, frame.height() / 2), area);
}
