#pragma once

#include <optional>
#include <string>

class PModel;

// Where a move up or down among its siblings takes an element: the collection of its owner
// that holds it, and the index of the nearest item of the same kind before (up) or after
// (down) it. The explorer groups siblings by kind, so that is one visible step.
struct TElementMove {
    PModel* Owner = nullptr;
    std::string Collection;
    int NewIndex = -1;
};

// None without an element or an owner, when no collection of the owner holds the element, or
// when it is the first (up) or last (down) of its kind there.
std::optional<TElementMove> FindElementMove(PModel* element, bool up);
