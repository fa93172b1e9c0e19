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

// Automatic layout of a whole diagram through the program's layout object, top to bottom.
// Sequence diagrams are not laid out, but the step is recorded all the same. Undo puts every
// top-level node view back (with what it contains) and gives every edge between two of them
// its line style and route back.
class PLayoutDiagramCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PLayoutDiagramCommand)
public:
    void Initialize(PDiagramView* diagramView);

    // Something recorded.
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
    };
    struct TEdgeRoute {
        PEdgeView* View;
        std::string LineStyle;
        std::unique_ptr<PPoints> Points;
    };

    PDiagramView* FDiagramView = nullptr;
    std::vector<TNodePlace> FNodes;
    std::vector<TEdgeRoute> FEdges;
};
