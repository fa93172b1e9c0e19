#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The application-wide events of the user-interface class library as single-listener slots:
// the program becomes or stops being the active application, and its main window is
// minimised or restored.
class TApplicationEvents : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void()>;

    // Watches the application and the state of `mainWindow`.
    explicit TApplicationEvents(QWidget* mainWindow);

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FMainWindow;
    bool FActive = false;
    bool FMinimized = false;
};
