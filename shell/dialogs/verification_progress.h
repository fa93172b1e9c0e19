#pragma once

#include <string>

// The progress bar's position after the rule at that index finished, 0 to 100: the index's
// share of the last index, rounded half to even; the last rule (also a rule alone) gives 100.
int VerificationProgressPercent(int ruleIndex, int ruleCount);

// "<count> item(s)", the failures so far.
std::string VerificationFailedCountText(int failedCount);
