#pragma once

#include <chrono>
#include <functional>
#include <string>

// Turns message texts into time-stamped lines for its one listener.
class PLogManager {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using LogEvent = std::function<void(PLogManager& sender, const std::string& line)>;

    // "[" + the local time in the locale's time format + "]  " + text, to OnLog; dropped
    // without a listener. Exceptions of the listener pass to the caller.
    void Log(const std::string& text);

    // The time source; the system clock unless set.
    void SetClock(Clock clock) { FClock = std::move(clock); }

    LogEvent OnLog;

private:
    Clock FClock;
};

// The program's one log manager, made on first use.
PLogManager& GlobalLogManager();
