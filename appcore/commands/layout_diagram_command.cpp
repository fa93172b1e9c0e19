#include "appcore/commands/layout_diagram_command.h"

#include "appcore/commands/command_canvas.h"
#include "diagrams/layout/diagram_layout.h"
#include "framework/drawing/points.h"
#include "framework/model/meta_class.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <string>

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
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
        if (auto* node = dynamic_cast<PNodeView*>(diagramView->GetOwnedViewAt(i))) {
            FNodes.push_back({ node, node->GetLeft(), node->GetTop() });
            Views().Add(node);
        }
    for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i) {
        auto* edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(i));
        if (edge && IsNode(edge->GetHead()) && IsNode(edge->GetTail())) {
            FEdges.push_back(
                { edge, edge->MOF_GetAttribute("LineStyle"), std::make_unique<PPoints>(edge->GetPoints()) });
            Views().Add(edge);
        }
    }
}

bool PLayoutDiagramCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PLayoutDiagramCommand::Reexecute()
{
    if (CanLayout(FDiagramView))
        DiagramLayout().LayoutDiagram(*FDiagramView, true, false);
    NotifyViewsChanged();
}

void PLayoutDiagramCommand::Unexecute()
{
    PCanvas& canvas = CommandCanvas(FDiagramView);
    for (const TNodePlace& node : FNodes)
        node.View->MoveTo(canvas, node.Left, node.Top);
    for (const TEdgeRoute& edge : FEdges) {
        // Emptied first, so going back to rectilinear has nothing to elbow.
        edge.View->GetPoints().Clear();
        edge.View->MOF_SetAttribute("LineStyle", edge.LineStyle);
        edge.View->SetPoints(*edge.Points);
    }
    NotifyViewsChanged();
}
