/*
 * Answers whether an element reaches itself through its parents and keeps the verdict for later
 * questions. A question looks in FAnswers first; on a miss, Settle walks upward with its own stack
 * of frames instead of recursion. Each time a component closes, all its members get their answer
 * at once, so one walk also settles the ancestors it passed.
 */
#include "appcore/verifier/generalization_cycles.h"

#include "umlmodel/generated/uml_generalizable_element.h"
#include "umlmodel/generated/uml_generalization.h"

#include <algorithm>
#include <vector>

namespace {

// Index is the order of arrival, Low the smallest Index the walk has found reachable through open
// elements. SelfParent is separate because an element that is its own direct parent forms a
// component of one, which size alone would not show as a cycle.
struct TVisit {
    int Index = 0;
    int Low = 0;
    bool OnStack = true;
    bool SelfParent = false;
};

struct TFrame {
    const PUMLGeneralizableElement* Element;
    int NextGeneralization;
};

} // namespace

bool TGeneralizationCycles::IsOwnAncestor(const PUMLGeneralizableElement* element)
{
    if (!element)
        return false;
    auto found = FAnswers.find(element);
    if (found == FAnswers.end()) {
        Settle(element);
        // Settle closes the component of its start before it returns, so this lookup finds an
        // entry.
        found = FAnswers.find(element);
    }
    return found->second;
}

// Tarjan's algorithm from `start` over child -> parent edges. Elements settled by an earlier
// call belong to finished components that cannot reach back, so they are passed over.
void TGeneralizationCycles::Settle(const PUMLGeneralizableElement* start)
{
    std::unordered_map<const PUMLGeneralizableElement*, TVisit> visits;
    std::vector<const PUMLGeneralizableElement*> component;
    std::vector<TFrame> frames;
    int nextIndex = 0;

    auto enter = [&](const PUMLGeneralizableElement* element) {
        visits.emplace(element, TVisit { nextIndex, nextIndex, true, false });
        ++nextIndex;
        component.push_back(element);
        frames.push_back({ element, 0 });
    };

    enter(start);
    while (!frames.empty()) {
        // enter may reallocate `frames`, so `frame` must not be used after that call; hence the
        // break. `visit` survives it, since unordered_map keeps references valid when it grows.
        TFrame& frame = frames.back();
        const PUMLGeneralizableElement* element = frame.Element;
        TVisit& visit = visits.at(element);
        bool descended = false;
        while (frame.NextGeneralization < element->GetGeneralizationCount()) {
            const PUMLGeneralization* generalization
                = element->GetGeneralizationAt(frame.NextGeneralization++);
            const PUMLGeneralizableElement* parent = generalization ? generalization->GetParent() : nullptr;
            if (!parent || FAnswers.contains(parent))
                continue;
            if (parent == element) {
                visit.SelfParent = true;
                continue;
            }
            auto seen = visits.find(parent);
            if (seen == visits.end()) {
                enter(parent);
                descended = true;
                break;
            }
            if (seen->second.OnStack)
                visit.Low = std::min(visit.Low, seen->second.Index);
        }
        if (descended)
            continue;

        // Every parent is done: `element` closes its component when nothing below reached
        // an element above it.
        const TVisit done = visit;
        frames.pop_back();
        if (!frames.empty()) {
            TVisit& caller = visits.at(frames.back().Element);
            caller.Low = std::min(caller.Low, done.Low);
        }
        if (done.Low != done.Index)
            continue;
        // The component lies on top of the stack, `element` lowest: search from the top.
        const auto first = std::find(component.rbegin(), component.rend(), element).base() - 1;
        // With A and B as each other's parent, A gets Index 0 and B 1. B sees A on the stack and
        // takes Low 0, so it stays open; A then closes both, and size 2 makes both answers true.
        const bool cycle = component.end() - first > 1 || done.SelfParent;
        for (auto member = first; member != component.end(); ++member) {
            visits.at(*member).OnStack = false;
            FAnswers[*member] = cycle;
        }
        component.erase(first, component.end());
    }
}
