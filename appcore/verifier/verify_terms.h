#pragma once

#include "appcore/verifier/generalization_cycles.h"
#include "framework/core/ordered_set.h"

class PUMLClassifier;
class PUMLGeneralizableElement;

// What the verifier's checks share: a scratch set, which each check empties before use,
// and what is known of the generalizations. Between BeginRun and EndRun the model must not
// change: what one check learns about generalizations is kept for the next, so checking
// every element stays linear; outside a run each question starts afresh.
class TVerifyTerms {
public:
    void BeginRun();
    void EndRun();

    // The opposite ends of the classifier, each once, in the scratch set: for each of its
    // association ends, the connections of that end's association whose participant is
    // another element (so the ends of a self-association are not opposite ends). Valid
    // until the next check.
    const POrderedSet& OppositeEnds(const PUMLClassifier& classifier);

    // Whether the element is among its own ancestors through generalizations.
    bool IsOwnAncestor(const PUMLGeneralizableElement& element);

private:
    POrderedSet FScratch;
    TGeneralizationCycles FCycles;
    bool FRunning = false;
};
