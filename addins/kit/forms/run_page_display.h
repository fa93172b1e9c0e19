#pragma once

#include "addins/kit/forms/kit_images.h"
#include "addins/kit/report/message_boxes.h"
#include "addins/kit/report/refresh_pacer.h"

#include <QString>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;

namespace kit {

class TReportList;

// What a wizard's run page shows of a run: the report list's rows, a message and a
// sub-message, the count label and the progress bar. While a run goes on, the page keeps the
// latest of each (a row's last state and text) and shows them together only when the pacer is
// due (Refresh), serving the window's events then, so that the stop button answers. Between
// runs every change shows at once. The display owns none of the controls.
class TRunPageDisplay {
public:
    TRunPageDisplay(
        TReportList* rows, QLabel* message, QLabel* subMessage, QLabel* count, QProgressBar* progress);

    TRefreshPacer& GetPacer() { return FPacer; }

    // Changes wait for Refresh from here on; the first Refresh is due two intervals after the
    // start, so a run shorter than that shows only its end.
    void BeginRun();
    // Shows what waits; changes show at once from here on.
    void EndRun();
    bool IsRunning() const { return FRunning; }

    void SetRowState(int index, TRowState state, const QString& text);
    void SetMessage(const QString& text);
    void SetSubMessage(const QString& text);
    void SetCount(const QString& text);
    // position of maximum; a maximum of 0 makes the bar a busy indicator.
    void SetProgress(int position, int maximum);
    int GetProgressMaximum() const { return FMaximum; }

    // Whether Refresh shows now; a report whose text costs (names asked of the program) is
    // made only then.
    bool IsRefreshDue() const { return !FRunning || FPacer.IsDue(); }
    // Shows what waits and serves the window's pending events, when the pacer is due.
    void Refresh();
    // The same, due or not: a new phase of the run, its end.
    void RefreshNow();
    // Shows what waits, without serving events (before a message box).
    void ShowPending();

private:
    TReportList* FRows;
    QLabel* FMessage;
    QLabel* FSubMessage;
    QLabel* FCount;
    QProgressBar* FProgress;
    TRefreshPacer FPacer;
    bool FRunning = false;
    std::optional<QString> FMessageText;
    std::optional<QString> FSubMessageText;
    std::optional<QString> FCountText;
    int FPosition = 0;
    int FMaximum = 100;
    bool FProgressChanged = false;
    // Row changes not shown yet, in the order made; a row changed twice in a row (working, then
    // done) is kept once.
    struct TRowChange {
        int Index;
        TRowState State;
        QString Text;
    };
    std::vector<TRowChange> FRowChanges;
};

// Sets a bar's range and value to be painted with the rest of the window at its next pass of
// events: a bar repaints itself, and its window, at once on a new value.
void SetBarQuietly(QProgressBar& bar, int minimum, int maximum, int value);

// Message boxes that first show what a run page holds back, so that a box never stands over a
// page that is behind the run.
class TRunPageBoxes : public IMessageBoxes {
public:
    TRunPageBoxes(TRunPageDisplay& display, IMessageBoxes*& boxes)
        : FDisplay(display)
        , FBoxes(boxes)
    {
    }
    bool Show(TMessageKind kind, const std::string& text) override;

private:
    TRunPageDisplay& FDisplay;
    // The wizard's boxes, whichever are set.
    IMessageBoxes*& FBoxes;
};

} // namespace kit
