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
    DropQueued();
    // The root holds the project's notification too; only a project without a node is
    // watched here alone.
    if (FProject && !NodeOf(FProject))
        RemoveFreeNotification(FProject, this);
    FProject = project;
    if (FProject)
        AddFreeNotification(FProject, this);
    EndDrag();
}

void PModelExplorer::ObjectFreed(PObject* object) noexcept
{
    if (const auto queued = FQueuedLast.find(object); queued != FQueuedLast.end()) {
        for (std::ptrdiff_t entry = queued->second; entry >= 0;) {
            TQueuedChange& change = FQueued[static_cast<size_t>(entry)];
            change.Element = nullptr;
            entry = change.Previous;
        }
        FQueuedLast.erase(queued);
    }
    if (object == FProject)
        FProject = nullptr;
    const auto found = FNodes.find(object);
    if (found != FNodes.end())
        RemoveNode(found->second);
}

// ---- structure ---------------------------------------------------------------------------

void PModelExplorer::RebuildTree(bool full)
{
    if (!full) {
        ApplyQueued();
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
    // What was queued comes with the next build from the model.
    DropQueued();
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

PTreeNode* PModelExplorer::NodeOf(const PObject* element) const
{
    const auto found = FNodes.find(element);
    return found == FNodes.end() ? nullptr : found->second;
}

PTreeNode* PModelExplorer::FindTreeNode(const PModel* element) const
{
    // Finding makes nodes as it goes, so the tree is never quite const here.
    const_cast<PModelExplorer*>(this)->ApplyQueued();
    if (PTreeNode* node = NodeOf(element))
        return node;
    if (!element || !FRoot)
        return nullptr;
    // Children not made yet are made until the node turns up, all of them at worst; the
    // element itself is never read, so it may be one that was freed.
    std::vector<PTreeNode*> pending { FRoot.get() };
    while (!pending.empty()) {
        PTreeNode* node = pending.back();
        pending.pop_back();
        if (!node->FChildrenMade) {
            node->MakeChildren();
            if (PTreeNode* found = NodeOf(element))
                return found;
        }
        for (const auto& child : node->FChildren)
            pending.push_back(child.get());
    }
    return nullptr;
}

PTreeNode* PModelExplorer::RevealTreeNode(const PModel* element)
{
    ApplyQueued();
    if (PTreeNode* node = NodeOf(element))
        return node;
    if (!element || !FRoot)
        return nullptr;
    // The nearest owner with a node makes the children on the way down.
    std::vector<const PModel*> path;
    PTreeNode* above = nullptr;
    for (const PModel* owner = element->GetOwner(); owner && !above; owner = owner->GetOwner()) {
        path.push_back(owner);
        above = NodeOf(owner);
    }
    if (!above)
        return nullptr;
    path.pop_back();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        MakeChildren(*above);
        above = NodeOf(*it);
        if (!above)
            return nullptr;
    }
    MakeChildren(*above);
    return NodeOf(element);
}

PTreeNode* PModelExplorer::AddTreeNode(PTreeNode* parent, PModel* element)
{
    ApplyQueued();
    return AddTreeNodeAt(parent, element, -1);
}

PTreeNode* PModelExplorer::AddTreeNodeAt(PTreeNode* parent, PModel* element, int row)
{
    PMetaNode* kind = FindNodeKind(element);
    if (!kind || !kind->IsVisible())
        return nullptr;
    // One node per element: a node it has already moves here.
    if (PTreeNode* existing = NodeOf(element)) {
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
        const int count = static_cast<int>(parent->FChildren.size());
        if (row < 0 || row > count)
            row = count;
        if (Tells())
            FObserver->BeforeInsert(parent, row);
        node->FParent = parent;
        node->FIndex = row;
        parent->FChildren.insert(parent->FChildren.begin() + row, std::move(made));
        Renumber(*parent, static_cast<size_t>(row) + 1);
        FNodes.emplace(element, node);
        AddFreeNotification(element, this);
        if (Tells())
            FObserver->AfterInsert();
        return node;
    }
    if (FRoot)
        RemoveNode(FRoot.get());
    if (Tells())
        FObserver->BeforeInsert(nullptr, 0);
    FRoot = std::move(made);
    FNodes.emplace(element, node);
    AddFreeNotification(element, this);
    if (Tells())
        FObserver->AfterInsert();
    return node;
}

void PModelExplorer::DeleteTreeNode(PTreeNode* node)
{
    ApplyQueued();
    RemoveNode(node);
}

void PModelExplorer::RemoveNode(PTreeNode* node)
{
    if (!node)
        return;
    if (Tells())
        FObserver->BeforeRemove(node);
    Forget(*node);
    if (PTreeNode* parent = node->FParent) {
        const auto index = static_cast<size_t>(node->FIndex);
        parent->FChildren.erase(parent->FChildren.begin() + static_cast<std::ptrdiff_t>(index));
        Renumber(*parent, index);
    } else if (node == FRoot.get()) {
        FRoot.reset();
    }
    if (Tells())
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
        // A queued element stays watched until its entries are taken.
        if (element != FProject && !FQueuedLast.contains(element))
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
    const int row = static_cast<int>(newParent.FChildren.size());
    if (Tells())
        FObserver->BeforeMove(&node, &newParent, row);
    const auto index = static_cast<size_t>(node.FIndex);
    std::unique_ptr<PTreeNode> held = std::move(oldParent->FChildren[index]);
    oldParent->FChildren.erase(oldParent->FChildren.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(*oldParent, index);
    node.FParent = &newParent;
    node.FIndex = row;
    newParent.FChildren.push_back(std::move(held));
    if (Tells())
        FObserver->AfterMove();
}

void PModelExplorer::Renumber(PTreeNode& parent, size_t from)
{
    for (size_t i = from; i < parent.FChildren.size(); ++i)
        parent.FChildren[i]->FIndex = static_cast<int>(i);
}

void PModelExplorer::NodeChanged(PTreeNode& node)
{
    if (Tells())
        FObserver->NodeChanged(&node);
}

void PModelExplorer::RefreshTexts()
{
    ApplyQueued();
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
    ApplyQueued();
    if (!node || !node->FModel)
        return;
    node->FChildrenMade = true;
    PModel* element = node->FModel;
    for (int i = 0; i < element->GetOwnedModelCount(); ++i)
        if (PTreeNode* child = AddTreeNode(node, element->GetOwnedModelAt(i))) {
            child->Update();
            NodeChanged(*child);
        }
    UpdateAndSort(node);
}

void PModelExplorer::MakeChildren(PTreeNode& node)
{
    if (node.FChildrenMade || !node.FModel)
        return;
    // Nobody has seen these children yet, so they come untold. An element that has a node
    // elsewhere stays there until the tree is brought in step: moving it now would take a row
    // from its parent unannounced.
    struct TMaking {
        int& Count;
        explicit TMaking(int& count)
            : Count(++count)
        {
        }
        ~TMaking() { --Count; }
    } making(FMaking);
    node.FChildrenMade = true;
    PModel* element = node.FModel;
    for (int i = 0; i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        if (NodeOf(owned))
            continue;
        if (PTreeNode* child = AddTreeNode(&node, owned))
            child->Update();
    }
    SortChildren(node);
}

bool PModelExplorer::HasShownParts(const PModel* element) const
{
    for (int i = 0; element && i < element->GetOwnedModelCount(); ++i)
        if (IsKindVisible(element->GetOwnedModelAt(i)))
            return true;
    return false;
}

void PModelExplorer::SyncChildren(PTreeNode* node, bool removeStale)
{
    ApplyQueued();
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
    // Children not made yet will be made from the model as it is then, unless an element
    // with a node elsewhere moved here: that node comes along, told as the others.
    if (!node.FChildrenMade) {
        bool movedHere = false;
        for (int i = 0; element && i < element->GetOwnedModelCount() && !movedHere; ++i)
            movedHere = NodeOf(element->GetOwnedModelAt(i)) != nullptr;
        if (!movedHere) {
            node.Update();
            NodeChanged(node);
            return;
        }
        node.FChildrenMade = true;
    }
    for (int i = 0; element && i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        // A node found elsewhere belongs to an element that moved here: it moves along,
        // so the element does not vanish from the tree.
        PTreeNode* child = NodeOf(owned);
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
    for (size_t i = node.FChildren.size(); i-- > 0;) {
        PTreeNode* child = node.FChildren[i].get();
        if (!element || !child->FModel || child->FModel->GetOwner() != element)
            RemoveNode(child);
        else
            RemoveStale(*child);
    }
}

void PModelExplorer::RefreshNode(PTreeNode& node)
{
    const int picture = node.FImageIndex;
    const std::string text = node.FItemText;
    node.Update();
    if (node.FImageIndex != picture || node.FItemText != text)
        NodeChanged(node);
}

void PModelExplorer::UpdateAndSort(PTreeNode* node)
{
    ApplyQueued();
    if (!node)
        return;
    node->Update();
    NodeChanged(*node);
    SortChildren(*node);
}

// ---- following the model ------------------------------------------------------------------

void PModelExplorer::AddElements(const POrderedSet& elements)
{
    ApplyQueued();
    for (PObject* object : elements)
        AddElement(object);
}

void PModelExplorer::AddElement(PObject* object, const TQueuedChange* queued)
{
    auto* element = dynamic_cast<PModel*>(object);
    if (!element || NodeOf(element))
        return;
    PTreeNode* ownerNode = NodeOf(element->GetOwner());
    if (!ownerNode)
        return;
    const PMetaNode* kind = FindNodeKind(element);
    const bool shown = kind && kind->IsVisible();
    if (!ownerNode->FChildrenMade) {
        // Its node comes when the owner's children are made. The first part shown gives
        // the owner children where the widget may have seen none.
        ownerNode->Update();
        NodeChanged(*ownerNode);
        if (shown && Tells() && FirstShownPart(*ownerNode->FModel) == element) {
            FObserver->BeforeReorder(ownerNode);
            FObserver->AfterReorder(ownerNode);
        }
        return;
    }
    // When the element's coming is all that changed among the owner's parts since the
    // siblings were put in order, the new node goes straight to its place; otherwise all
    // are sorted again, once for the elements of one batch.
    PModel* owner = ownerNode->FModel;
    // A queued element's coming is measured against the stamp it came with: the parts queued
    // after it are in the model already.
    const bool whenQueued = OrderedWhenQueued(*ownerNode, queued, 1);
    const bool inOrder = whenQueued || owner->GetOwnedModelsStamp() - ownerNode->FSortedStamp <= 1;
    if (shown)
        if (PTreeNode* node = AddTreeNodeAt(ownerNode, element, InsertionRow(*ownerNode, *element, *kind)))
            SyncChildren(node, false);
    if (whenQueued) {
        if (static_cast<int32_t>(queued->OwnerStamp - ownerNode->FSortedStamp) > 0)
            ownerNode->FSortedStamp = queued->OwnerStamp;
    } else if (inOrder) {
        ownerNode->FSortedStamp = owner->GetOwnedModelsStamp();
    } else {
        SortChildren(*ownerNode);
    }
    RefreshNode(*ownerNode);
}

PModel* PModelExplorer::FirstShownPart(const PModel& element) const
{
    for (int i = 0; i < element.GetOwnedModelCount(); ++i)
        if (IsKindVisible(element.GetOwnedModelAt(i)))
            return element.GetOwnedModelAt(i);
    return nullptr;
}

void PModelExplorer::RemoveElements(const POrderedSet& elements)
{
    ApplyQueued();
    for (PObject* object : elements)
        if (auto* element = dynamic_cast<PModel*>(object))
            RemoveNode(NodeOf(element));
}

void PModelExplorer::UpdateElements(const POrderedSet& elements)
{
    ApplyQueued();
    for (PObject* object : elements)
        UpdateElement(object);
}

void PModelExplorer::UpdateElement(PObject* object, const TQueuedChange* queued)
{
    PTreeNode* node = NodeOf(dynamic_cast<PModel*>(object));
    if (!node)
        return;
    UpdateAndSort(node);
    if (PTreeNode* parent = node->FParent) {
        RefreshNode(*parent);
        // Unless the parent's parts came, went or moved since they were put in order,
        // only this node can have left its place: the siblings are sorted only then.
        const bool ordered = OrderedWhenQueued(*parent, queued, 0)
            || (parent->FModel && parent->FSortedStamp == parent->FModel->GetOwnedModelsStamp());
        if (!ordered || !IsInPlace(*node))
            SortChildren(*parent);
    }
}

void PModelExplorer::QueueAddElements(const POrderedSet& elements)
{
    Queue(elements, true);
}

void PModelExplorer::QueueUpdateElements(const POrderedSet& elements)
{
    Queue(elements, false);
}

bool PModelExplorer::OrderedWhenQueued(
    const PTreeNode& parent, const TQueuedChange* queued, uint32_t after) const
{
    if (!queued || FSortType != stStorage || !parent.FModel || parent.FModel != queued->Owner)
        return false;
    // Put in order at most `after` parts before the change came, or later.
    return static_cast<int32_t>(queued->OwnerStamp - parent.FSortedStamp) <= static_cast<int32_t>(after);
}

void PModelExplorer::Queue(const POrderedSet& elements, bool added)
{
    for (PObject* object : elements) {
        auto* element = dynamic_cast<PModel*>(object);
        if (!element)
            continue;
        const auto [last, first] = FQueuedLast.try_emplace(element, -1);
        if (first)
            AddFreeNotification(element, this);
        const PModel* owner = element->GetOwner();
        FQueued.push_back({ element, added, last->second, owner, owner ? owner->GetOwnedModelsStamp() : 0u });
        last->second = static_cast<std::ptrdiff_t>(FQueued.size()) - 1;
    }
}

void PModelExplorer::ApplyQueued()
{
    if (FApplying || FQueued.empty())
        return;
    struct TApplying {
        bool& Flag;
        explicit TApplying(bool& flag)
            : Flag(flag)
        {
            Flag = true;
        }
        ~TApplying() { Flag = false; }
    } applying(FApplying);
    // In the order recorded, as the calls would have come; entries are read by index, as a
    // freed element's are cleared in place.
    for (size_t i = 0; i < FQueued.size(); ++i) {
        const TQueuedChange change = FQueued[i];
        if (!change.Element)
            continue;
        if (change.Added)
            AddElement(change.Element, &change);
        else
            UpdateElement(change.Element, &change);
    }
    DropQueued();
}

void PModelExplorer::DropQueued()
{
    if (FQueuedLast.empty() && FQueued.empty())
        return;
    // Watched further only when shown.
    for (const auto& [element, entry] : FQueuedLast)
        if (element != FProject && !NodeOf(element))
            RemoveFreeNotification(const_cast<PObject*>(element), this);
    FQueuedLast.clear();
    FQueued.clear();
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
