/*
 * Words the message for a stopped run, quoting the limit that was passed.
 */
#include "platform/script/stop_reason.h"

#include "platform/script/script_engine.h"

namespace script {

std::string StopMessage(TStopReason reason, const TScriptLimits& limits)
{
    switch (reason) {
    case TStopReason::Time:
        return "The script ran longer than " + std::to_string(limits.Time.count()) + " ms and was stopped.";
    case TStopReason::Memory:
        // Shifting by 20 gives whole megabytes, rounded down: 8388608 bytes print as 8.
        return "The script needed more than " + std::to_string(limits.MemoryBytes >> 20)
            + " MB of memory and was stopped.";
    case TStopReason::Growth:
        return "The script made the program grow by more than " + std::to_string(limits.GrowthBytes >> 20)
            + " MB and was stopped.";
    // Neither has a limit to quote, so both get the general sentence below.
    case TStopReason::Cancel:
    case TStopReason::None:
        break;
    }
    return "The script was stopped before it ended.";
}

} // namespace script
