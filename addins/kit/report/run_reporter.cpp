/*
 * Forwards a run's reports to optional listeners; events are pumped after OnProgress, so the
 * window already has the new position.
 */
#include "addins/kit/report/run_reporter.h"

namespace kit {

void PRunReporter::Log(const std::string& text) const
{
    if (OnLog)
        OnLog(text);
}

void PRunReporter::Progress(int position, int maximum, const std::string& text)
{
    if (OnProgress)
        OnProgress(position, maximum, text);
    if (PumpEvents)
        PumpEvents();
}

} // namespace kit
