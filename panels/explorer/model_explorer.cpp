#include "panels/explorer/model_explorer.h"

#include "framework/core/ordered_set.h"
#include "framework/model/model.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer_observer.h"
#include "panels/explorer/node_kind_table.h"
#include "panels/explorer/tree_node.h"
#include "umlmodel/generated/uml_project.h"

PModelExplorer::PModelExplorer()
{
    RegisterNodeKinds();
    ShowDefaultKinds();
}

PModelExplorer::~PModelExplorer()
{
    FObserver = nullptr;
    ClearTree();
    SetProject(nullptr);
}

void PModelExplorer::RegisterNodeKinds()
{
    for (const TNodeKindRow& row : NodeKindRows()) {
        auto kind = std::make_unique<PMetaNode>(
            row.MetaClassName, row.Caption, row.NodeClass, row.ImageIndex, static_cast<int>(FKinds.size()));
        FKindsByClass.emplace(kind->GetMetaClassName(), kind.get());
        FKinds.push_back(std::move(kind));
    }
}

void PModelExplorer::SetProject(PUMLProject* project)
{
    if (project == FProject)
        return;
    // The root holds the project's notification too; only a project without a node is
    // watched here alone.
    if (FProject && !FindTreeNode(FProject))
        RemoveFreeNotification(FProject, this);
    FProject = project;
    if (FProject)
        AddFreeNotification(FProject, this);
    EndDrag();
}

void PModelExplorer::ObjectFreed(PObject* object) noexcept
{
    if (object == FProject)
        FProject = nullptr;
    const auto found = FNodes.find(object);
    if (found != FNodes.end())
        DeleteTreeNode(found->second);
}

// ---- structure ---------------------------------------------------------------------------

void PModelExplorer::RebuildTree(bool full)
{
    if (!full) {
        if (FProject && FRoot)
            SyncChildren(FRoot.get(), true);
        return;
    }
    const bool outer = !FResetting;
    if (outer && FObserver)
        FObserver->BeforeReset();
    FResetting = true;
    ClearTree();
    if (FProject)
        if (PTreeNode* root = AddTreeNode(nullptr, FProject))
            BuildChildren(root);
    if (outer) {
        FResetting = false;
        if (FObserver)
            FObserver->AfterReset();
    }
}

void PModelExplorer::ClearTree()
{
    if (!FRoot)
        return;
    const bool outer = !FResetting;
    if (outer && FObserver)
        FObserver->BeforeReset();
    FResetting = true;
    Forget(*FRoot);
    FRoot.reset();
    if (outer) {
        FResetting = false;
        if (FObserver)
            FObserver->AfterReset();
    }
}

PTreeNode* PModelExplorer::FindTreeNode(const PModel* element) const
{
    const auto found = FNodes.find(element);
    return found == FNodes.end() ? nullptr : found->second;
}

PTreeNode* PModelExplorer::AddTreeNode(PTreeNode* parent, PModel* element)
{
    PMetaNode* kind = FindNodeKind(element);
    if (!kind || !kind->IsVisible())
        return nullptr;
    // One node per element: a node it has already moves here.
    if (PTreeNode* existing = FindTreeNode(element)) {
        if (parent && existing->FParent != parent)
            MoveNode(*existing, *parent);
        return existing;
    }
    std::unique_ptr<PTreeNode> made = CreateTreeNode(kind->GetNodeClass());
    PTreeNode* node = made.get();
    node->FModel = element;
    node->FMetaNode = kind;
    node->FPanel = this;
    node->FItemText = element->GetName();
    node->FImageIndex = kind->GetImageIndex();
    if (parent) {
        const int row = parent->GetChildCount();
        if (!FResetting && FObserver)
            FObserver->BeforeInsert(parent, row);
        node->FParent = parent;
        node->FIndex = row;
        parent->FChildren.push_back(std::move(made));
        FNodes.emplace(element, node);
        AddFreeNotification(element, this);
        if (!FResetting && FObserver)
            FObserver->AfterInsert();
        return node;
    }
    if (FRoot)
        DeleteTreeNode(FRoot.get());
    if (!FResetting && FObserver)
        FObserver->BeforeInsert(nullptr, 0);
    FRoot = std::move(made);
    FNodes.emplace(element, node);
    AddFreeNotification(element, this);
    if (!FResetting && FObserver)
        FObserver->AfterInsert();
    return node;
}

void PModelExplorer::DeleteTreeNode(PTreeNode* node)
{
    if (!node)
        return;
    if (!FResetting && FObserver)
        FObserver->BeforeRemove(node);
    Forget(*node);
    if (PTreeNode* parent = node->FParent) {
        const auto index = static_cast<size_t>(node->FIndex);
        parent->FChildren.erase(parent->FChildren.begin() + static_cast<std::ptrdiff_t>(index));
        Renumber(*parent, index);
    } else if (node == FRoot.get()) {
        FRoot.reset();
    }
    if (!FResetting && FObserver)
        FObserver->AfterRemove();
}

void PModelExplorer::Forget(PTreeNode& node)
{
    for (const auto& child : node.FChildren)
        Forget(*child);
    if (&node == FDraggedNode || &node == FLastTarget)
        EndDrag();
    if (PModel* element = node.FModel) {
        FNodes.erase(element);
        if (element != FProject)
            RemoveFreeNotification(element, this);
        node.FModel = nullptr;
    }
}

void PModelExplorer::MoveNode(PTreeNode& node, PTreeNode& newParent)
{
    PTreeNode* oldParent = node.FParent;
    if (!oldParent || oldParent == &newParent)
        return;
    // Never under its own subtree.
    for (const PTreeNode* above = &newParent; above; above = above->FParent)
        if (above == &node)
            return;
    const int row = newParent.GetChildCount();
    if (!FResetting && FObserver)
        FObserver->BeforeMove(&node, &newParent, row);
    const auto index = static_cast<size_t>(node.FIndex);
    std::unique_ptr<PTreeNode> held = std::move(oldParent->FChildren[index]);
    oldParent->FChildren.erase(oldParent->FChildren.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(*oldParent, index);
    node.FParent = &newParent;
    node.FIndex = row;
    newParent.FChildren.push_back(std::move(held));
    if (!FResetting && FObserver)
        FObserver->AfterMove();
}

void PModelExplorer::Renumber(PTreeNode& parent, size_t from)
{
    for (size_t i = from; i < parent.FChildren.size(); ++i)
        parent.FChildren[i]->FIndex = static_cast<int>(i);
}

void PModelExplorer::NodeChanged(PTreeNode& node)
{
    if (!FResetting && FObserver)
        FObserver->NodeChanged(&node);
}

void PModelExplorer::RefreshTexts()
{
    if (!FRoot)
        return;
    std::vector<PTreeNode*> pending { FRoot.get() };
    while (!pending.empty()) {
        PTreeNode* node = pending.back();
        pending.pop_back();
        node->Update();
        NodeChanged(*node);
        for (const auto& child : node->FChildren)
            pending.push_back(child.get());
    }
}

void PModelExplorer::BuildChildren(PTreeNode* node)
{
    if (!node || !node->FModel)
        return;
    PModel* element = node->FModel;
    for (int i = 0; i < element->GetOwnedModelCount(); ++i)
        if (PTreeNode* child = AddTreeNode(node, element->GetOwnedModelAt(i)))
            BuildChildren(child);
    UpdateAndSort(node);
}

void PModelExplorer::SyncChildren(PTreeNode* node, bool removeStale)
{
    if (!node || !node->FPanel || !node->FModel)
        return;
    // Nodes move to their elements' new owners first; only what is then still out of
    // place is stale. Removing first would drop the node of an element that moved further
    // down, and its selection and expansion with it.
    SyncOwned(*node);
    if (removeStale)
        RemoveStale(*node);
}

void PModelExplorer::SyncOwned(PTreeNode& node)
{
    PModel* element = node.FModel;
    for (int i = 0; element && i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        // A node found elsewhere belongs to an element that moved here: it moves along,
        // so the element does not vanish from the tree.
        PTreeNode* child = FindTreeNode(owned);
        if (child)
            MoveNode(*child, node);
        else
            child = AddTreeNode(&node, owned);
        if (child && child->FParent == &node)
            SyncOwned(*child);
    }
    UpdateAndSort(&node);
}

void PModelExplorer::RemoveStale(PTreeNode& node)
{
    const PModel* element = node.FModel;
    for (int i = node.GetChildCount() - 1; i >= 0; --i) {
        PTreeNode* child = node.GetChildAt(i);
        if (!element || !child->FModel || child->FModel->GetOwner() != element)
            DeleteTreeNode(child);
        else
            RemoveStale(*child);
    }
}

void PModelExplorer::UpdateAndSort(PTreeNode* node)
{
    if (!node)
        return;
    node->Update();
    NodeChanged(*node);
    SortChildren(*node);
}

// ---- following the model ------------------------------------------------------------------

void PModelExplorer::AddElements(const POrderedSet& elements)
{
    for (PObject* object : elements) {
        auto* element = dynamic_cast<PModel*>(object);
        if (!element || FindTreeNode(element))
            continue;
        PTreeNode* ownerNode = FindTreeNode(element->GetOwner());
        if (!ownerNode)
            continue;
        if (PTreeNode* node = AddTreeNode(ownerNode, element))
            SyncChildren(node, false);
        UpdateAndSort(ownerNode);
    }
}

void PModelExplorer::RemoveElements(const POrderedSet& elements)
{
    for (PObject* object : elements)
        if (auto* element = dynamic_cast<PModel*>(object))
            DeleteTreeNode(FindTreeNode(element));
}

void PModelExplorer::UpdateElements(const POrderedSet& elements)
{
    for (PObject* object : elements) {
        PTreeNode* node = FindTreeNode(dynamic_cast<PModel*>(object));
        if (!node)
            continue;
        UpdateAndSort(node);
        if (PTreeNode* parent = node->FParent)
            UpdateAndSort(parent);
    }
}

// ---- node kinds ----------------------------------------------------------------------------

PMetaNode* PModelExplorer::GetNodeKindAt(int index) const
{
    if (index < 0 || index >= GetNodeKindCount())
        return nullptr;
    return FKinds[static_cast<size_t>(index)].get();
}

PMetaNode* PModelExplorer::FindNodeKind(const PElement* element) const
{
    return element ? FindNodeKindOfClass(element->GetClassName()) : nullptr;
}

PMetaNode* PModelExplorer::FindNodeKindOfClass(std::string_view metaClassName) const
{
    const auto found = FKindsByClass.find(metaClassName);
    return found == FKindsByClass.end() ? nullptr : found->second;
}

bool PModelExplorer::IsKindVisible(const PElement* element) const
{
    const PMetaNode* kind = FindNodeKind(element);
    return kind && kind->IsVisible();
}

void PModelExplorer::HideAllKindsButFirst()
{
    for (size_t i = 1; i < FKinds.size(); ++i)
        FKinds[i]->SetVisible(false);
}

void PModelExplorer::ShowKinds(const std::vector<std::string>& metaClassNames)
{
    for (const std::string& name : metaClassNames)
        if (PMetaNode* kind = FindNodeKindOfClass(name))
            kind->SetVisible(true);
}

void PModelExplorer::HideKinds(const std::vector<std::string>& metaClassNames)
{
    for (const std::string& name : metaClassNames)
        if (PMetaNode* kind = FindNodeKindOfClass(name))
            kind->SetVisible(false);
}

void PModelExplorer::SetShowStereotype(bool show)
{
    if (show == FShowStereotype)
        return;
    FShowStereotype = show;
    RefreshTexts();
}

void PModelExplorer::SetRelationKindsVisible(bool visible)
{
    for (const TNodeKindRow& row : NodeKindRows())
        if (row.Relation)
            FindNodeKindOfClass(row.MetaClassName)->SetVisible(visible);
}

void PModelExplorer::ShowDefaultKinds()
{
    HideAllKindsButFirst();
    for (const TNodeKindRow& row : NodeKindRows())
        if (row.ShownByDefault)
            FindNodeKindOfClass(row.MetaClassName)->SetVisible(true);
}
