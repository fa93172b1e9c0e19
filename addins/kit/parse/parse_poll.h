#pragma once

#include "addins/kit/parse/parse_exceptions.h"

#include <functional>

namespace kit {

// What a reader of one source file asks as it goes, so that a file of many megabytes neither
// freezes the window nor outlasts a Stop: the reader counts its steps (tokens, declarations,
// nodes walked), and every so many the callback runs. The callback lets the window process its
// events (a paced refresh) and answers whether the run goes on; once it answered no, the step
// raises EParseStopped. Without a callback the steps cost a count and nothing else.
class TParsePoll {
public:
    TParsePoll() = default;
    explicit TParsePoll(std::function<bool()> goOn)
        : FGoOn(std::move(goOn))
    {
    }

    void Step()
    {
        if (--FCountdown <= 0)
            Ask();
    }
    // As many steps at once: work done in one piece (a block of a file read).
    void Steps(int count)
    {
        FCountdown -= count;
        if (FCountdown <= 0)
            Ask();
    }

    // Steps between two calls: a millisecond of reading or less.
    static constexpr int Interval = 4096;

private:
    // Header only: the readers that step are libraries of their own, linked without the kit.
    [[gnu::noinline]] void Ask()
    {
        FCountdown = Interval;
        if (FGoOn && !FGoOn())
            throw EParseStopped();
    }

    std::function<bool()> FGoOn;
    int FCountdown = Interval;
};

} // namespace kit
