#pragma once

#include "appcore/commands/drawing_places.h"
#include "appcore/commands/relocate_models_command.h"

#include <cstdint>
#include <functional>
#include <vector>

class PDiagramView;
class PView;

// Views dropped into a container view, or out of one onto the diagram, moved by an offset:
// their elements move into the container's element (or, out of every container, into the
// diagram's owner; on a statechart, into the state machine's top state) as a relocation does.
// Undo puts each view back into its old container at its old place, or at its old place in
// the drawing order, where it was, with what it contains.
class PMoveViewsChaningContainerViewCommand : public PRelocateModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PMoveViewsChaningContainerViewCommand)
public:
    using ViewsEvent = std::function<void(PCommand* command, POrderedSet& views)>;

    void Initialize(
        PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy, PView* newContainer);

    // Some view, every element may move, and the new container may hold every view.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    const POrderedSet& GetChangedViews() const { return FChangedViews; }

    ViewsEvent OnViewsChanged;

protected:
    ~PMoveViewsChaningContainerViewCommand() override;

private:
    struct TViewRow {
        PView* View;
        PView* OldContainer;
        int OldIdx;
        int32_t OldLeft;
        int32_t OldTop;
        PView* NewContainer;
    };

    void NotifyViewsChanged();

    PDiagramView* FDiagramView = nullptr;
    int32_t FDx = 0;
    int32_t FDy = 0;
    POrderedSet FChangedViews;
    // In ascending order of places in the old containers.
    std::vector<TViewRow> FViewRows;
    // The places in the drawing order of the views that no container held.
    TDrawingPlaces FDrawingPlaces;
    POrderedSet FDrawnViews;
};
