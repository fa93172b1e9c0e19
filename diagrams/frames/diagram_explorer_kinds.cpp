#include "diagrams/frames/diagram_explorer_kinds.h"

#include "framework/model/diagram.h"

namespace {

constexpr TDiagramExplorerKind Kinds[] = {
    { "Class Diagrams", "UMLClassDiagram", 91 },
    { "UseCase Diagrams", "UMLUseCaseDiagram", 92 },
    { "Sequence Diagrams", "UMLSequenceDiagram", 93 },
    { "Sequence Diagrams (Role)", "UMLSequenceRoleDiagram", 94 },
    { "Collaboration Diagrams", "UMLCollaborationDiagram", 95 },
    { "Collaboration Diagrams (Role)", "UMLCollaborationRoleDiagram", 96 },
    { "Statechart Diagrams", "UMLStatechartDiagram", 97 },
    { "Activity Diagrams", "UMLActivityDiagram", 98 },
    { "Component Diagrams", "UMLComponentDiagram", 99 },
    { "Deployment Diagrams", "UMLDeploymentDiagram", 100 },
};

void Collect(PModel* element, std::string_view metaClassName, std::vector<PDiagram*>& found)
{
    for (int i = 0; i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        if (owned->IsKindOf(metaClassName)) {
            if (auto* diagram = dynamic_cast<PDiagram*>(owned))
                found.push_back(diagram);
        } else if (owned->GetOwnedModelCount() > 0) {
            Collect(owned, metaClassName, found);
        }
    }
}

} // namespace

std::span<const TDiagramExplorerKind> DiagramExplorerKinds()
{
    return Kinds;
}

int DiagramExplorerKindOf(const PDiagram* diagram)
{
    for (int i = 0; diagram && i < static_cast<int>(std::size(Kinds)); ++i)
        if (diagram->IsKindOf(Kinds[i].MetaClassName))
            return i;
    return -1;
}

std::vector<PDiagram*> CollectDiagramsOfKind(PModel* root, std::string_view metaClassName)
{
    std::vector<PDiagram*> found;
    if (root)
        Collect(root, metaClassName, found);
    return found;
}
