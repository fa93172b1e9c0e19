/*
 * Paces window refreshes by comparing a steady clock with one stored time.
 */
#include "addins/kit/report/refresh_pacer.h"

namespace kit {

bool TRefreshPacer::IsDue() const
{
    return FShown == TClock::time_point {} || TClock::now() - FShown >= FInterval;
}

void TRefreshPacer::Shown()
{
    FShown = TClock::now();
}

void TRefreshPacer::DueIn(TClock::duration wait)
{
    // With interval 50 ms and wait 200, FShown lies 150 ahead, so IsDue turns true at 200.
    FShown = TClock::now() + wait - FInterval;
}

} // namespace kit
