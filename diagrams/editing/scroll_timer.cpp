/*
 * Keeps the last drag point and a step for each axis, set by Track, used by each Tick and cleared
 * by Stop.
 */
#include "diagrams/editing/scroll_timer.h"

#include "diagrams/editing/custom_diagram_editor.h"

PScrollTimer::PScrollTimer(PCustomDiagramEditor& editor)
    : FEditor(editor)
{
}

void PScrollTimer::SetEnabled(bool value)
{
    // Listeners hear changes only, so repeated Track calls during a drag do not restart a running
    // timer.
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (OnEnabledChanged)
        OnEnabledChanged(value);
}

void PScrollTimer::Track(TShiftState shift, int32_t x, int32_t y)
{
    FLastX = x;
    FLastY = y;
    const TRect v = FEditor.GetVisibleRect();
    // An axis back inside stops stepping along it.
    bool beyond = false;
    FStepX = 0;
    if (x >= v.Right - 1) {
        // With the right edge at 800, x = 840 gives a step of 10. At 802 the step is 0, yet the
        // timer is still armed and ticks report the drag without scrolling.
        FStepX = (x - v.Right) / 4;
        beyond = true;
    } else if (x < v.Left) {
        FStepX = (x - v.Left) / 4;
        beyond = true;
    }
    FStepY = 0;
    if (y >= v.Bottom - 1) {
        FStepY = (y - v.Bottom) / 4;
        beyond = true;
    } else if (y < v.Top) {
        FStepY = (y - v.Top) / 4;
        beyond = true;
    }
    if (beyond) {
        FShift = shift;
        SetEnabled(true);
    }
}

void PScrollTimer::Stop()
{
    SetEnabled(false);
    FStepX = 0;
    FStepY = 0;
    FShift = 0;
}

void PScrollTimer::Tick()
{
    // Set before scrolling, so a repaint that ScrollBy causes already sees the flag.
    FEditor.SetAutoScrolling(FStepX != 0 || FStepY != 0);
    if (FStepX != 0 || FStepY != 0)
        FEditor.ScrollBy(FStepX, FStepY);
    const TRect v = FEditor.GetVisibleRect();
    int32_t x = FLastX, y = FLastY;
    if (FStepX < 0)
        x = v.Left;
    else if (FStepX > 0)
        x = v.Right - 1;
    if (FStepY < 0)
        y = v.Top;
    else if (FStepY > 0)
        y = v.Bottom - 1;
    if (OnTick)
        OnTick(*this, FShift, x, y);
}
