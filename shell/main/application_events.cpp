/*
 * Turns Qt's state notifications into four callbacks, remembering the last active and minimised
 * state so that a callback runs only on a real change.
 */
#include "shell/main/application_events.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

TApplicationEvents::TApplicationEvents(QWidget* mainWindow)
    : FMainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Inactive, hidden and suspended all count as not active, so moving between them raises
        // nothing.
        const bool active = state == Qt::ApplicationActive;
        if (active == FActive) {
            return;
        }
        FActive = active;
        const TNotifyEvent& event = active ? OnActivate : OnDeactivate;
        if (event) {
            event();
        }
    });
}

bool TApplicationEvents::eventFilter(QObject* watched, QEvent* event)
{
    // Maximising sends this event too; the comparison with FMinimized filters it out. The event is
    // passed on, so the window still handles it.
    if (watched == FMainWindow && event->type() == QEvent::WindowStateChange) {
        const bool minimized = FMainWindow->isMinimized();
        if (minimized != FMinimized) {
            FMinimized = minimized;
            const TNotifyEvent& handler = minimized ? OnMinimize : OnRestore;
            if (handler) {
                handler();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
