#include "addins/kit/report/run_reporter.h"

namespace Kit {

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

} // namespace Kit
