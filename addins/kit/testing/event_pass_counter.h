#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Counts the passes of the event loop while it lives (a zero timer fires once in each): how
// often a window served its events during a run. `onPass`, if given, looks at the window at
// each pass too (what a phase of the run shows while it serves them).
class TEventPassCounter {
public:
    explicit TEventPassCounter(std::function<void()> onPass = {})
        : FOnPass(std::move(onPass))
    {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            ++Count;
            if (FOnPass)
                FOnPass();
        });
        FTimer.start();
    }

    int Count = 0;

private:
    std::function<void()> FOnPass;
    QTimer FTimer;
};
