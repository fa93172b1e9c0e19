/*
 * Turns verification counters into a bar position and a label.
 */
#include "shell/dialogs/verification_progress.h"

#include "platform/rtl/conversions.h"

#include <algorithm>

int VerificationProgressPercent(int ruleIndex, int ruleCount)
{
    // Taking a count of one or less here also keeps the divisor below from being zero.
    if (ruleCount <= 1 || ruleIndex >= ruleCount - 1) {
        return 100;
    }
    // With 9 rules, index 1 gives 12.5 and so 12, index 3 gives 37.5 and so 38.
    return std::clamp(RoundHalfEven(ruleIndex * 100.0 / (ruleCount - 1)), 0, 100);
}

std::string VerificationFailedCountText(int failedCount)
{
    return std::to_string(failedCount) + " item(s)";
}
