#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

// Gives activation back to the window a modal dialog was opened over (its owner, else the window
// active when it came up) when the dialog closes.
// A window manager usually does so; without one (or with one that does not) the window stays
// inactive, so its shortcuts and the Edit menu wait for a click. Only a closing modal window of
// this program triggers it: switching to another program never pulls the window back.
class TModalFocusKeeper : public QObject {
    Q_OBJECT
public:
    explicit TModalFocusKeeper(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GiveActivationBack(QPointer<QWidget> window);

    // The window each open modal window was opened over, innermost last.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> FOpen;
};
