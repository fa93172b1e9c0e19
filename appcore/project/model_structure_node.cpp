/*
 * Keeps the tree that describes what an approach puts into a new project, and translates diagram
 * kinds from file text and into factory words. A parent owns its children while a child only
 * points back, so AddChildNode changes both links together.
 */
#include "appcore/project/model_structure_node.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

PModelStructureNode::PModelStructureNode(std::string name, TModelStructureNodeKind kind)
    : FName(std::move(name))
    , FKind(kind)
{
}

PModelStructureNode::~PModelStructureNode() = default;

PModelStructureNode* PModelStructureNode::GetChildNodeAt(int index) const
{
    if (index < 0 || index >= GetChildNodeCount())
        RaiseListIndexError(index);
    return FChildren[static_cast<size_t>(index)].get();
}

void PModelStructureNode::AddChildNode(PModelStructureNode* node)
{
    if (!node || node->FParent == this)
        return;
    // A node that holds this one would own itself.
    for (const PModelStructureNode* up = this; up; up = up->FParent)
        if (up == node)
            return;
    std::unique_ptr<PModelStructureNode> owned;
    if (PModelStructureNode* old = node->FParent) {
        // FParent is set nowhere but in this method, together with the parent's list, so the
        // search finds the node and needs no test for the end.
        const auto it = std::find_if(old->FChildren.begin(), old->FChildren.end(),
            [node](const auto& child) { return child.get() == node; });
        // Ownership is moved out before the slot is erased; erasing first would delete the node.
        owned = std::move(*it);
        old->FChildren.erase(it);
    } else
        owned.reset(node);
    node->FParent = this;
    FChildren.push_back(std::move(owned));
}

PDiagramNode::PDiagramNode(std::string name, TDiagramNodeKind diagramKind, bool defaultDiagram)
    : PModelStructureNode(std::move(name), snkDiagram)
    , FDiagramKind(diagramKind)
    , FDefaultDiagram(defaultDiagram)
{
}

TDiagramNodeKind DiagramKindFromText(std::string_view text)
{
    if (text == "UseCase")
        return dnkUseCase;
    if (text == "Component")
        return dnkComponent;
    if (text == "Deployment")
        return dnkDeployment;
    return dnkClass;
}

const char* DiagramKindWord(TDiagramNodeKind kind)
{
    switch (kind) {
    case dnkUseCase:
        return "UseCaseDiagram";
    case dnkComponent:
        return "ComponentDiagram";
    case dnkDeployment:
        return "DeploymentDiagram";
    case dnkClass:
        break;
    }
    // Class diagrams come here through the break, as does a value outside the enum.
    return "ClassDiagram";
}
