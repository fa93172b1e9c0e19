#pragma once

#include "addins/kit/report/refresh_pacer.h"

#include <string>

class QLabel;
class QProgressBar;

namespace kit {

// The progress message and bar of an import or export dialog. A run reports each element it
// passes, tens of thousands a second; the dialog shows a new message at once (a new phase of
// the run) and otherwise the bar, serving the window's events, only when its pacer is due.
// The display owns neither control.
class TDialogProgress {
public:
    TDialogProgress(QLabel* message, QProgressBar* bar)
        : FMessage(message)
        , FBar(bar)
    {
    }

    TRefreshPacer& GetPacer() { return FPacer; }

    // A new run: its first report shows at once.
    void Begin();
    // A report: "" keeps the message; `value` is the bar's.
    void Report(const std::string& text, int value);
    // Shows the last value reported (at the end of a run).
    void Finish();
    // Shows the run and serves the window's events now, due or not: before a step that reports
    // nothing (the program's update after an import), so that the wait is that step alone.
    void ShowNow() { Show(); }

private:
    void Show();

    QLabel* FMessage;
    QProgressBar* FBar;
    TRefreshPacer FPacer;
    // The message last shown.
    std::string FText;
    int FValue = 0;
    bool FValueWaits = false;
};

} // namespace kit
