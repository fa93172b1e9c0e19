#include "shell/main/modal_focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

TModalFocusKeeper::TModalFocusKeeper(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TModalFocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !widget->isModal()) {
        return false;
    }
    if (type == QEvent::Show) {
        // The window it was opened over: its owner, else the window active then.
        QWidget* over
            = widget->parentWidget() ? widget->parentWidget()->window() : QApplication::activeWindow();
        if (over && over != widget) {
            FOpen.emplace_back(widget, over);
        }
        return false;
    }
    const auto found = std::find_if(
        FOpen.rbegin(), FOpen.rend(), [widget](const auto& open) { return open.first == widget; });
    if (found != FOpen.rend()) {
        QPointer<QWidget> previous = found->second;
        FOpen.erase(std::next(found).base());
        // After the hide has settled: a window manager that restores activation itself has then
        // done so, and nothing is taken from it.
        QTimer::singleShot(0, this, [this, previous] { GiveActivationBack(previous); });
    }
    return false;
}

void TModalFocusKeeper::GiveActivationBack(QPointer<QWidget> window)
{
    // A hidden window that still holds activation holds it for nobody.
    const QWidget* active = QApplication::activeWindow();
    if (!window || !window->isVisible() || window->isMinimized() || QApplication::activeModalWidget()
        || (active && active->isVisible())) {
        return;
    }
    window->activateWindow();
}
