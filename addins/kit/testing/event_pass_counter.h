#pragma once

#include <QObject>
#include <QTimer>

// Counts the passes of the event loop while it lives (a zero timer fires once in each): how
// often a window served its events during a run.
class TEventPassCounter {
public:
    TEventPassCounter()
    {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { ++Count; });
        FTimer.start();
    }

    int Count = 0;

private:
    QTimer FTimer;
};
