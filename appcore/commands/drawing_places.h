#pragma once

#include "framework/core/ordered_set.h"

#include <vector>

class PDiagramView;

// Where views stand in the drawing order of the diagram views that own them directly, so that
// commands taking views out of that order (or to its front or back) can put each back at its
// place. Views inside containers, or in no diagram, are left out.
class TDrawingPlaces {
public:
    // The views that a diagram view owns directly go into `kept`, in ascending order of places.
    void Record(const POrderedSet& views, POrderedSet& kept);
    // Kept view i (wherever it is now, in its diagram view or out of it) back at its recorded
    // place. Putting back in ascending order restores a group of views exactly.
    void PutBack(const POrderedSet& kept, int i) const;

private:
    std::vector<PDiagramView*> FDiagramViews;
    std::vector<int> FIndices;
};
