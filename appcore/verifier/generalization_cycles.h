#pragma once

#include <unordered_map>

class PUMLGeneralizableElement;

// Whether a generalizable element is among its own ancestors: the parents of its
// generalizations, their parents, and so on. Each question walks only what no earlier one
// settled (strongly connected components, found without recursion), so asking it of every
// element of a model walks each generalization once, and cycles that do not contain the
// element asked about end the walk like any other. Answers are kept until Clear: clear
// them whenever generalizations may have changed.
class TGeneralizationCycles {
public:
    bool IsOwnAncestor(const PUMLGeneralizableElement* element);
    void Clear() { FAnswers.clear(); }

private:
    void Settle(const PUMLGeneralizableElement* start);

    std::unordered_map<const PUMLGeneralizableElement*, bool> FAnswers;
};
