/*
 * Drives a progress message and bar from one pending value: Report stores it, and Finish, also
 * called by Show, moves it to the bar.
 */
#include "addins/kit/forms/dialog_progress.h"

#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/forms/run_page_display.h"

#include <QLabel>
#include <QProgressBar>

namespace kit {

void TDialogProgress::Begin()
{
    FText.clear();
    FValueWaits = false;
    FPacer.Reset();
}

void TDialogProgress::Report(const std::string& text, int value)
{
    FValue = value;
    FValueWaits = true;
    // Repeated text counts as no change, so such a report waits for the pacer.
    const bool newText = !text.empty() && text != FText;
    if (newText) {
        FText = text;
        FMessage->setText(QString::fromStdString(text));
    }
    if (newText || FPacer.IsDue())
        Show();
}

void TDialogProgress::Finish()
{
    if (FValueWaits)
        SetBarQuietly(*FBar, FBar->minimum(), FBar->maximum(), FValue);
    FValueWaits = false;
}

void TDialogProgress::Show()
{
    // The bar is set first, so the events served next can paint it.
    Finish();
    ProcessPendingEvents();
    FPacer.Shown();
}

} // namespace kit
