#pragma once

#include <chrono>

namespace kit {

// How often a window shows a long run's progress. A run reports each file and element, up to
// tens of thousands a second; a window that repaints and serves its events at every report
// spends most of the run doing so. The window keeps what the reports say and shows it, serving
// its events, only when the pacer is due: once an interval has passed since it last showed.
// The first report of a pacer is due at once; a zero interval makes every report due.
class TRefreshPacer {
public:
    using TClock = std::chrono::steady_clock;
    // About twenty pictures a second: the progress moves smoothly and a click on Stop is
    // served within this time.
    static constexpr TClock::duration DefaultInterval = std::chrono::milliseconds(50);

    explicit TRefreshPacer(TClock::duration interval = DefaultInterval)
        : FInterval(interval)
    {
    }

    TClock::duration GetInterval() const { return FInterval; }
    void SetInterval(TClock::duration interval) { FInterval = interval; }

    // Whether an interval has passed since the window last showed the run.
    bool IsDue() const;
    // The window showed the run now.
    void Shown();
    // The next report is due once `wait` has passed, later ones an interval apart as before.
    void DueIn(TClock::duration wait);
    // The next report is due at once (a new run).
    void Reset() { FShown = {}; }

private:
    TClock::duration FInterval;
    TClock::time_point FShown {};
};

} // namespace kit
