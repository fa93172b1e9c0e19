#pragma once

#include <QObject>

class QWidget;

// F1 anywhere in the program: the help page of the window in front. A dialog or tool window
// shows its own page (platform/qt/controls/help_topic.h), one without a page the contents;
// in the main window F1 is left to its Help > Contents item. Installed on the application
// while it lives.
class THelpKeyFilter : public QObject {
public:
    explicit THelpKeyFilter(const QWidget& mainWindow);
    ~THelpKeyFilter() override;
    THelpKeyFilter(const THelpKeyFilter&) = delete;
    THelpKeyFilter& operator=(const THelpKeyFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& FMainWindow;
};
