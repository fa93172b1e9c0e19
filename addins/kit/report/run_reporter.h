#pragma once

#include <functional>
#include <string>

namespace kit {

// What a long run (a generator, a reverse engineering, an import) tells its window: log lines,
// progress and whether the user asked to stop. The run stays free of the user interface: the
// window sets the listeners and the event pump, which Progress calls so that the window
// repaints and its stop button is served while the run goes on (everything stays on the
// user-interface thread).
class PRunReporter {
public:
    std::function<void(const std::string& text)> OnLog;
    // position of maximum; text is what the step does ("" keeps the last text).
    std::function<void(int position, int maximum, const std::string& text)> OnProgress;
    // Processes the window's pending events; none outside a window.
    std::function<void()> PumpEvents;

    void Log(const std::string& text) const;
    // Reports a step and processes pending events, through which Cancel may come.
    void Progress(int position, int maximum, const std::string& text = {});
    void Cancel() { FCancelled = true; }
    bool IsCancelled() const { return FCancelled; }
    // A new run: not cancelled.
    void Reset() { FCancelled = false; }

private:
    bool FCancelled = false;
};

} // namespace kit
