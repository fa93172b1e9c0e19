#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/owned_places.h"

#include <memory>
#include <vector>

class PElement;
class PMemento;

// Everything reached from some elements by visiting (an element, then what it owns), owners
// first, with one snapshot of each taken at a chosen moment. Commands that take elements out
// of the model and put them back work on such a closure: unlinking it in order, relinking it
// from the snapshots in order, and freeing it, the last first, when it is theirs.
class PElementClosure {
public:
    enum class TFilter {
        // Everything visited.
        All,
        // Leaves out views, which a diagram visits with its diagram view.
        NoViews,
    };

    PElementClosure();
    PElementClosure(const PElementClosure&) = delete;
    PElementClosure& operator=(const PElementClosure&) = delete;
    ~PElementClosure();

    // Forgets the elements and the snapshots.
    void Clear();
    // Adds what `root` visits, in visiting order; present elements are skipped.
    void Collect(PElement* root, TFilter filter);
    // A snapshot of every element, replacing those taken before, and each model's place in its
    // owner's list of everything it owns.
    void TakeMementos();

    // In closure order.
    void DisconnectAll();
    // In closure order, from the snapshots.
    void RestoreAll();
    // Each model back at its recorded place among everything its owner owns, in ascending
    // order of places. Relinking through a collection places a part by its index in that one
    // collection, which is not its place among all the owner's parts.
    void RestoreOwnedOrder();
    // The last first, then forgets them. Only for elements that nothing else holds.
    void FreeAll();

    const POrderedSet& GetElements() const { return FElements; }
    POrderedSet& GetElements() { return FElements; }
    int GetCount() const { return FElements.GetCount(); }
    PElement* GetAt(int index) const;

private:
    POrderedSet FElements;
    std::vector<std::unique_ptr<PMemento>> FMementos;
    POwnedPlaces FOwnedPlaces;
};
