#pragma once

#include <string>
#include <string_view>
#include <vector>

class PElement;

// The places an edit of one slot may take elements from, recorded before the edit so that
// undo can put them back exactly: besides the edited collection itself, the owner a
// one-to-many or composite end takes an item from, the partner a one-to-one end takes it
// from, and the element's own position in the item's opposite list of a many-to-many end
// (which the item's relinking would move to the end).
class TItemPlaces {
public:
    // Before `element`'s collection or reference `slot` is edited with `item` (a collection
    // item, or a reference's new target). With `ownPlace` false the item's place in the
    // edited collection itself is left out.
    void Record(PElement* element, std::string_view slot, PElement* item, bool ownPlace = true);
    // After the edit was taken back: each recorded element returns to its recorded place;
    // references first, then list positions in ascending order, so that items of one list
    // taken from several places all return to theirs. Positions beyond a list that has become
    // shorter go to its end.
    void Restore() const;
    // The same over the places of several edits recorded before any of them ran.
    static void RestoreAll(const std::vector<TItemPlaces>& places);
    void Clear() { FPlaces.clear(); }

private:
    // `Held` stands in `Holder`'s slot: a collection at Index, or a reference when Index is -1.
    struct TPlace {
        PElement* Holder;
        std::string Slot;
        int Index;
        PElement* Held;
    };
    // The item's place in its composite owner, unless that is the edited slot itself.
    void RecordContainer(PElement* element, std::string_view slot, PElement* item);
    // `held`'s present position in `holder`'s list, when it stands there.
    void AddListPlace(PElement* holder, const std::string& slot, PElement* held);

    std::vector<TPlace> FPlaces;
};
