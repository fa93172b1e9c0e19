#pragma once

#include <vector>

class PModel;
class PListPositions;

// Where models stand among everything their owners own (the generic list that explorers and
// path look-ups follow), recorded before they leave so that they can come back exactly there.
// Relinking through a collection places a part by its index in that one collection, which is
// not its place among all the owner's parts.
class POwnedPlaces {
public:
    void Clear() { FPlaces.clear(); }
    // Nothing for a model without an owner.
    void Record(PModel* model, PListPositions& positions);
    // Each model that is back with its recorded owner returns to its recorded place, in
    // ascending order of places; nothing moves when all are in place already.
    void Restore() const;

private:
    struct TPlace {
        PModel* Owner;
        PModel* Model;
        int Index;
    };
    std::vector<TPlace> FPlaces;
};
