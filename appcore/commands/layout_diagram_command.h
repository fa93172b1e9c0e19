#pragma once

#include "appcore/commands/abstract_change_views_command.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PDiagramView;
class PEdgeView;
class PNodeView;
class PPoints;
class PView;

// Automatic layout of a whole diagram through the program's layout object, top to bottom.
// Sequence diagrams are not laid out, and a layout of one is no step. Undo gives every view of
// the diagram its geometry back: node views with all they hold (compartments, labels, message
// labels, activation bars) their place and size, edges their line style and route.
class PLayoutDiagramCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PLayoutDiagramCommand)
public:
    void Initialize(PDiagramView* diagramView);

    // A diagram of a kind that is laid out, with something on it.
    bool CanExecute() override;
    // A layout that fails raises before any view has moved.
    void Reexecute() override;
    void Unexecute() override;

    // Whether a diagram view of that kind is laid out.
    static bool CanLayout(const PDiagramView* diagramView);

protected:
    ~PLayoutDiagramCommand() override;

private:
    struct TNodePlace {
        PNodeView* View;
        int32_t Left;
        int32_t Top;
        int32_t Width;
        int32_t Height;
    };
    // The view and everything under it, parents first.
    void Record(PView* root);
    struct TEdgeRoute {
        PEdgeView* View;
        std::string LineStyle;
        std::unique_ptr<PPoints> Points;
    };

    PDiagramView* FDiagramView = nullptr;
    std::vector<TNodePlace> FNodes;
    std::vector<TEdgeRoute> FEdges;
};
