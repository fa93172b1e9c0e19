/*
 * Collects what a run reports and puts it on the page in batches. The setters only record the
 * newest values, and ShowPending moves them into the controls and empties the store. Between
 * BeginRun and EndRun the values wait for a refresh or a message box; otherwise each setter calls
 * ShowPending itself.
 */
#include "addins/kit/forms/run_page_display.h"

#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/forms/report_list.h"

#include <QLabel>
#include <QProgressBar>

namespace kit {

TRunPageDisplay::TRunPageDisplay(
    TReportList* rows, QLabel* message, QLabel* subMessage, QLabel* count, QProgressBar* progress)
    : FRows(rows)
    , FMessage(message)
    , FSubMessage(subMessage)
    , FCount(count)
    , FProgress(progress)
    , FMaximum(progress->maximum())
{
}

void TRunPageDisplay::BeginRun()
{
    FRunning = true;
    // A picture of a run that has only begun would be a cost to every short run (the page and
    // its visible rows painted afresh, 10-15 ms) and gone before it is seen; a first sight two
    // intervals (0.1 s) after the click still comes as at once.
    FPacer.DueIn(2 * FPacer.GetInterval());
}

void TRunPageDisplay::EndRun()
{
    FRunning = false;
    ShowPending();
}

void TRunPageDisplay::SetRowState(int index, TRowState state, const QString& text)
{
    // Only the newest entry is compared: rows 3, 3 leave one entry, while 3, 4, 3 leave three,
    // replayed in order so that row 3 still ends in its last state.
    if (!FRowChanges.empty() && FRowChanges.back().Index == index)
        FRowChanges.back() = { index, state, text };
    else
        FRowChanges.push_back({ index, state, text });
    if (!FRunning)
        ShowPending();
}

void TRunPageDisplay::SetMessage(const QString& text)
{
    FMessageText = text;
    if (!FRunning)
        ShowPending();
}

void TRunPageDisplay::SetSubMessage(const QString& text)
{
    FSubMessageText = text;
    if (!FRunning)
        ShowPending();
}

void TRunPageDisplay::SetCount(const QString& text)
{
    FCountText = text;
    if (!FRunning)
        ShowPending();
}

void TRunPageDisplay::SetProgress(int position, int maximum)
{
    FPosition = position;
    // Kept at once, so GetProgressMaximum can be ahead of the bar during a run.
    FMaximum = maximum;
    FProgressChanged = true;
    if (!FRunning)
        ShowPending();
}

void TRunPageDisplay::Refresh()
{
    if (IsRefreshDue())
        RefreshNow();
}

void TRunPageDisplay::RefreshNow()
{
    ShowPending();
    // Handlers such as the stop button's can run in here, before the caller's run continues.
    ProcessPendingEvents();
    FPacer.Shown();
}

void TRunPageDisplay::ShowPending()
{
    if (!FRowChanges.empty()) {
        for (const TRowChange& change : FRowChanges)
            FRows->SetRowState(change.Index, change.State, change.Text);
        FRows->ShowRow(FRowChanges.back().Index);
        FRowChanges.clear();
    }
    for (auto [label, text] : { std::pair { FMessage, &FMessageText },
             std::pair { FSubMessage, &FSubMessageText }, std::pair { FCount, &FCountText } })
        if (*text) {
            // An empty text that was set still clears the label; only an unset optional leaves it
            // alone.
            label->setText(**text);
            text->reset();
        }
    if (FProgressChanged) {
        SetBarQuietly(*FProgress, 0, FMaximum, FPosition);
        FProgressChanged = false;
    }
}

void SetBarQuietly(QProgressBar& bar, int minimum, int maximum, int value)
{
    bar.setUpdatesEnabled(false);
    // The range goes first because the bar ignores a value outside it: going from 100 to 250, a
    // value of 180 would be dropped.
    bar.setRange(minimum, maximum);
    bar.setValue(value);
    // Asks for the bar's paint.
    bar.setUpdatesEnabled(true);
}

bool TRunPageBoxes::Show(TMessageKind kind, const std::string& text)
{
    FDisplay.ShowPending();
    return FBoxes->Show(kind, text);
}

} // namespace kit
