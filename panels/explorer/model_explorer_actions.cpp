/*
 * Turns what the user does in the tree widget into the explorer's events: a node is resolved to
 * its element and the host's callback runs if one is set. No element is written here; a rename or
 * a drop is only asked for, and the host carries it out. The drag calls share the dragged node,
 * the last target and its answer, so they go in order: BeginDrag, CanDropOn for a target, then
 * Drop or EndDrag.
 */
#include "framework/model/diagram.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/tree_node.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_project.h"

void PModelExplorer::NodeSelected(PTreeNode* node)
{
    if (node && node->GetModel() && OnElementSelect)
        OnElementSelect(*this, node->GetModel());
}

void PModelExplorer::NodeOpened(PTreeNode* node)
{
    auto* diagram = node ? dynamic_cast<PDiagram*>(node->GetModel()) : nullptr;
    if (diagram && OnDiagramOpen)
        OnDiagramOpen(*this, diagram);
}

std::string PModelExplorer::GetEditText(const PTreeNode* node) const
{
    const PModel* element = node ? node->GetModel() : nullptr;
    if (!element)
        return node ? node->GetItemText() : std::string();
    if (const auto* project = dynamic_cast<const PUMLProject*>(element))
        return project->GetTitle();
    // The stereotype is part of what may be edited, whether the tree shows it or not.
    if (const auto* modelElement = dynamic_cast<const PUMLModelElement*>(element)) {
        const std::string stereotype = Trim(modelElement->GetStereotypeName());
        // A stereotype " entity " on an element named "Order" gives "<<entity>> Order"; one of
        // blanks only trims to nothing and leaves "Order".
        if (!stereotype.empty())
            return "<<" + stereotype + ">> " + element->GetName();
    }
    return element->GetName();
}

void PModelExplorer::LabelEditBegun()
{
    if (OnLabelEditBegin)
        OnLabelEditBegin(*this);
}

void PModelExplorer::LabelEditEnded(PTreeNode* node)
{
    if (OnLabelEditEnd)
        OnLabelEditEnd(*this, node);
}

// UpdateAndSort runs even when no event fired, which replaces the typed text with the node's own
// rendering.
void PModelExplorer::LabelEdited(PTreeNode* node, const std::string& text)
{
    PModel* element = node ? node->GetModel() : nullptr;
    if (!element)
        return;
    const std::string trimmed = Trim(text);
    if (auto* project = dynamic_cast<PUMLProject*>(element)) {
        if (trimmed != project->GetTitle() && OnElementAttributeChange)
            OnElementAttributeChange(*this, project, "Title", trimmed);
    } else if (trimmed != element->GetName() && OnElementRename) {
        OnElementRename(*this, element, trimmed);
    }
    // The handler may have rebuilt the tree: the node is looked up again.
    if (PTreeNode* shown = FindTreeNode(element))
        UpdateAndSort(shown);
}

void PModelExplorer::BeginDrag(PTreeNode* node)
{
    // Forgets the last target too; otherwise an answer worked out for the previous dragged node
    // would be reused for this one.
    EndDrag();
    FDraggedNode = node;
}

bool PModelExplorer::CanDropOn(PTreeNode* target)
{
    if (!FDraggedNode || !target)
        return false;
    if (target != FLastTarget) {
        // Hovering over A, A, B runs CanRelocateTo twice, not three times.
        FLastTarget = target;
        const PModel* dragged = FDraggedNode->GetModel();
        const PModel* owner = target->GetModel();
        FDropAllowed = dragged && owner && dragged->CanRelocateTo(owner);
    }
    return FDropAllowed;
}

void PModelExplorer::Drop()
{
    if (!FDraggedNode || !FLastTarget || !FDropAllowed)
        return;
    PModel* element = FDraggedNode->GetModel();
    PModel* owner = FLastTarget->GetModel();
    // Both elements are read before this clears the nodes, and the state is empty before the
    // handler runs, since it may rebuild the tree.
    EndDrag();
    if (element && owner && OnElementRelocate)
        OnElementRelocate(element, owner);
}

void PModelExplorer::EndDrag()
{
    FDraggedNode = nullptr;
    FLastTarget = nullptr;
    FDropAllowed = false;
}
