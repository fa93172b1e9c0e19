#pragma once

#include "diagrams/editing/mouse_input.h"

#include <cstdint>
#include <functional>

class PCustomDiagramEditor;

// Scrolls the editor while a drag is held outside its visible area, one step every Interval
// milliseconds, and reports the drag as if the pointer stood at the visible edge. It keeps
// the state; the widget runs a real timer while the timer is enabled and calls Tick.
class PScrollTimer {
public:
    using TickEvent = std::function<void(PScrollTimer& sender, TShiftState shift, int32_t x, int32_t y)>;

    static constexpr int Interval = 50;

    explicit PScrollTimer(PCustomDiagramEditor& editor);

    // A drag point (paint-box pixels) outside the visible area: each axis beyond an edge takes
    // a quarter of its distance past that edge as its step (truncated) and arms the timer.
    void Track(TShiftState shift, int32_t x, int32_t y);
    void Stop();
    // One step: scrolls and reports the drag at the new visible edge.
    void Tick();

    bool GetEnabled() const { return FEnabled; }
    int32_t GetStepX() const { return FStepX; }
    int32_t GetStepY() const { return FStepY; }

    TickEvent OnTick;
    // The widget starts or stops its real timer here.
    std::function<void(bool enabled)> OnEnabledChanged;

private:
    void SetEnabled(bool value);

    PCustomDiagramEditor& FEditor;
    bool FEnabled = false;
    int32_t FLastX = 0;
    int32_t FLastY = 0;
    int32_t FStepX = 0;
    int32_t FStepY = 0;
    TShiftState FShift = 0;
};
