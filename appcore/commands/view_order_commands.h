#pragma once

#include "appcore/commands/abstract_change_views_command.h"
#include "appcore/commands/drawing_places.h"

#include <cstdint>
#include <vector>

class PNodeView;

// The commands that change the drawing order of views and line node views up.

// To the back of the drawing, keeping their order among themselves; undo puts each back at
// its place.
class PSendToBackViewsCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PSendToBackViewsCommand)
public:
    void Initialize(const POrderedSet& views);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PSendToBackViewsCommand() override;

private:
    TDrawingPlaces FPlaces;
};

// To the front of the drawing, keeping their order among themselves.
class PBringToFrontViewsCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PBringToFrontViewsCommand)
public:
    void Initialize(const POrderedSet& views);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PBringToFrontViewsCommand() override;

private:
    TDrawingPlaces FPlaces;
};

// Node views lined up on the least or greatest edge or the middle of them all (modes 0 to 5:
// left, right, centre, top, bottom, middle) or spread evenly between the outermost two
// (6 horizontally, 7 vertically); other views are ignored. A node view carries the views it
// contains. Spreading fewer than two views moves nothing.
class PAlignViewsCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAlignViewsCommand)
public:
    enum TAlignMode : int {
        amLeft,
        amRight,
        amCentre,
        amTop,
        amBottom,
        amMiddle,
        amSpreadHorizontally,
        amSpreadVertically
    };

    void Initialize(const POrderedSet& views, int mode);

    // Some node view given.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAlignViewsCommand() override;

private:
    struct TPlace {
        PNodeView* View;
        int32_t Left;
        int32_t Top;
    };
    // Places each node at its target, containers before what they contain.
    void PlaceAll(const std::vector<TPlace>& targets) const;
    std::vector<TPlace> Targets() const;

    int FMode = 0;
    // In the set's order.
    std::vector<TPlace> FOldPlaces;
};
