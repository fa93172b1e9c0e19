#pragma once

#include "appcore/commands/abstract_create_elements_command.h"

#include <cstdint>
#include <string>

class PDiagramView;
class PModel;
class PView;

// A view of a model by kind between given end views.
class PCreateViewCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PCreateViewCommand)
public:
    void Initialize(PDiagramView* diagramView, PModel* model, const std::string& viewKind, PView* tailSide,
        PView* headSide);

    // Empties the set, then adds every view the diagram view owns directly that shows the
    // model, in drawing order.
    static void CollectViewsOfModel(PDiagramView* diagramView, PModel* model, POrderedSet& views);
    // For a new view of an element: an edge to every view of a partner the diagram already
    // shows, for each relationship of the element (none on sequence diagrams). A relationship
    // of the element with itself gives one loop on the new view, and other views of the
    // element get no edge.
    void AddEdgesToShownPartners(PDiagramView* diagramView, PView* newView);

protected:
    ~PCreateViewCommand() override;
};

// A model element dragged onto a diagram. A relationship gets an edge between every pair of
// its ends' views that it does not join yet; a state machine becomes a submachine or
// subactivity state, a classifier an object or classifier role of it; anything else gets its
// view with edges to the partners shown. Recorded also when nothing was made.
class PNewViewByDragDropCommand : public PCreateViewCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PNewViewByDragDropCommand)
public:
    void Initialize(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y);

protected:
    ~PNewViewByDragDropCommand() override;

private:
    void DropRelationship(PDiagramView* diagramView, PModel* relationship);
    void DropNode(PDiagramView* diagramView, PModel* model, int32_t x, int32_t y);
};

// Views read from the clipboard join the diagram 10 units right of and below where they
// were, selected alone. Refused without views.
class PNewViewsByCopyPasteCommand : public PCreateViewCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PNewViewsByCopyPasteCommand)
public:
    void Initialize(const POrderedSet& views, PDiagramView* diagramView);
    bool CanExecute() override;

protected:
    ~PNewViewsByCopyPasteCommand() override;
};
