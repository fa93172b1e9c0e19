/*
 * Lays out a diagram and gives the earlier geometry back on undo. Initialize picks the views
 * reported as changed and takes a snapshot of the geometry of each owned view and all beneath it;
 * Reexecute hands the whole diagram view to the layout object, and Unexecute plays the snapshot
 * back, nodes before edges. The snapshot is taken only in Initialize, so undo returns to the
 * geometry of that moment.
 */
#include "appcore/commands/layout_diagram_command.h"

#include "diagrams/layout/diagram_layout.h"
#include "framework/drawing/points.h"
#include "framework/model/meta_class.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <string>
#include <vector>

MORVANE_DEFINE_CLASS_NO_FACTORY(PLayoutDiagramCommand, PAbstractChangeViewsCommand)

namespace {

// The diagram kinds whose drawings are graphs; sequence diagrams are ordered by time.
constexpr const char* LaidOutKinds[] = { "UMLClassDiagramView", "UMLUseCaseDiagramView",
    "UMLCollaborationDiagramView", "UMLCollaborationRoleDiagramView", "UMLStatechartDiagramView",
    "UMLActivityDiagramView", "UMLComponentDiagramView", "UMLDeploymentDiagramView" };

bool IsNode(const PView* view)
{
    return dynamic_cast<const PNodeView*>(view) != nullptr;
}

} // namespace

PLayoutDiagramCommand::~PLayoutDiagramCommand() = default;

bool PLayoutDiagramCommand::CanLayout(const PDiagramView* diagramView)
{
    // A null view or one without a meta class is refused, so callers need no check of their own.
    const PMetaClass* metaClass = diagramView ? diagramView->GetMetaClass() : nullptr;
    if (!metaClass)
        return false;
    for (const char* kind : LaidOutKinds)
        if (metaClass->IsKindOf(kind))
            return true;
    return false;
}

void PLayoutDiagramCommand::Initialize(PDiagramView* diagramView)
{
    FDiagramView = diagramView;
    Views().Clear();
    FNodes.clear();
    FEdges.clear();
    if (!diagramView)
        return;
    // Two passes, so that the nodes precede the edges in Views() whatever the drawing order is.
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
        if (IsNode(diagramView->GetOwnedViewAt(i)))
            Views().Add(diagramView->GetOwnedViewAt(i));
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i) {
        auto* edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(i));
        // An edge with a missing end, or with an end on another edge, stays out of Views(), yet
        // its route is still recorded below.
        if (edge && IsNode(edge->GetHead()) && IsNode(edge->GetTail()))
            Views().Add(edge);
    }
    // Everything the layout may touch, directly or by arranging: what hangs on a moved node
    // or a re-routed edge takes new geometry too.
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
        Record(diagramView->GetOwnedViewAt(i));
}

void PLayoutDiagramCommand::Record(PView* root)
{
    std::vector<PView*> pending { root };
    while (!pending.empty()) {
        PView* view = pending.back();
        pending.pop_back();
        if (auto* node = dynamic_cast<PNodeView*>(view))
            FNodes.push_back({ node, node->GetLeft(), node->GetTop(), node->GetWidth(), node->GetHeight() });
        else if (auto* edge = dynamic_cast<PEdgeView*>(view))
            FEdges.push_back(
                { edge, edge->MOF_GetAttribute("LineStyle"), std::make_unique<PPoints>(edge->GetPoints()) });
        // Pushed in reverse, since the last one pushed is taken first: a root with A (holding a1)
        // and B is recorded as root, A, a1, B. Unexecute relies on this order.
        for (int i = view->GetSubViewCount() - 1; i >= 0; --i)
            pending.push_back(view->GetSubViewAt(i));
    }
}

bool PLayoutDiagramCommand::CanExecute()
{
    // Reexecute uses FDiagramView unchecked and depends on this test for a null one.
    return CanLayout(FDiagramView) && !Views().IsEmpty();
}

void PLayoutDiagramCommand::Reexecute()
{
    DiagramLayout().LayoutDiagram(*FDiagramView, true, false);
    NotifyViewsChanged();
}

void PLayoutDiagramCommand::Unexecute()
{
    // Parents first, so what a parent's move takes along gets its own place last.
    for (const TNodePlace& node : FNodes) {
        node.View->SetLeft(node.Left);
        node.View->SetTop(node.Top);
        GiveBackSize(*node.View, node.Width, node.Height);
    }
    // Edges come after all the nodes, so a route that changed along with a node is overwritten by
    // the recorded one.
    for (const TEdgeRoute& edge : FEdges) {
        // Emptied first, so going back to rectilinear has nothing to elbow.
        edge.View->GetPoints().Clear();
        edge.View->MOF_SetAttribute("LineStyle", edge.LineStyle);
        edge.View->SetPoints(*edge.Points);
    }
    NotifyViewsChanged();
}
