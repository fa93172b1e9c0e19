#pragma once

#include "appcore/commands/abstract_change_create_delete_elements_command.h"
#include "appcore/commands/drawing_places.h"
#include "appcore/commands/item_places.h"
#include "framework/drawing/points.h"
#include "framework/views/edge_view.h"

#include <vector>

class PModel;

// One end of an edge view moved to another view: the relationship is re-targeted in the
// model (the messages of an association role and the stimuli of a link follow the moved end),
// and the other views of the relationship of the edge's kind are taken off their diagrams,
// since they no longer show it, with the edges and labels that hang on them. An edge that
// becomes a loop is drawn rectilinear.
//
// Undo gives every re-targeted reference (a message's sender and receiver among them) its
// exact earlier value and puts the removed views back at their drawing places. The removed
// views are the command's while it is executed.
class PReconnectEdgeCommand : public PAbstractChangeCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PReconnectEdgeCommand)
public:
    void Initialize(PEdgeView* edgeView, const PPoints& points, PView* newEndView, bool tailEndMoves);

    // The relationship may join the ends after the move, and the route changes.
    bool CanExecute() override;
    // The snapshots, then Reexecute; when that fails everything goes back and the command
    // owns nothing.
    void Execute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PReconnectEdgeCommand() override;

private:
    // Sets one reference of the model toward the new end, recording what it held.
    void SetReference(PElement* element, const char* slot, PModel* target);
    // The references that follow a moving association end or link end, from `from` to `to`.
    void Follow(const POrderedSet& items, PModel* from, PModel* to);
    void Retarget(PModel* target);
    // The edge's earlier route, end and style, and every re-targeted reference's earlier value.
    void RestoreEdgeAndReferences();
    // The removed views, each at its drawing place.
    void RestoreRemovedViews();

    PEdgeView* FEdgeView = nullptr;
    bool FTailEndMoves = false;
    PPoints FNewPoints;
    PPoints FOldPoints;
    PView* FNewEndView = nullptr;
    PView* FOldEndView = nullptr;
    LineStyleKind FNewLineStyle = lsOblique;
    LineStyleKind FOldLineStyle = lsOblique;
    std::vector<TItemPlaces> FReferences;
    TDrawingPlaces FDrawingPlaces;
    POrderedSet FPlacedViews;
};
