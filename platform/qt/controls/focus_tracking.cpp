/*
 * Turns the application-wide focusChanged signal into enter and leave calls for one frame and its
 * descendants.
 */
#include "platform/qt/controls/focus_tracking.h"

#include <QApplication>
#include <QMenu>

QMetaObject::Connection TrackFrameFocus(
    QWidget* frame, QObject* owner, std::function<void(bool entered)> changed)
{
    return QObject::connect(qApp, &QApplication::focusChanged, owner,
        [frame, changed = std::move(changed)](QWidget* old, QWidget* now) {
            const auto inside = [frame](const QWidget* widget) {
                return widget && (widget == frame || frame->isAncestorOf(widget));
            };
            // Moves between two widgets of the frame report nothing. A null `now` is no exit, so a
            // later return from null reports another entry.
            if (!inside(old) && inside(now))
                changed(true);
            else if (inside(old) && now && !inside(now) && !qobject_cast<QMenu*>(now))
                changed(false);
        });
}
