#pragma once

#include "framework/core/free_notification.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PDiagram;
class PElement;
class PMetaNode;
class PModel;
class PModelExplorerObserver;
class PObject;
class POrderedSet;
class PTreeNode;
class PUMLProject;

// The model explorer without its widget: the open project as a tree of nodes, one per shown
// element, nested by ownership. It keeps the tree in step with the model through the
// operations its host calls after elements were created, deleted or changed; orders
// siblings by node kind, then by storage order or name; filters node kinds; keeps its
// settings in the registry; and turns what the user does in the widget (select, open,
// rename, drop) into its events. It never changes the model itself.
//
// Ownership: the explorer owns its node kinds and the root node, each node its children.
// Nodes hold their elements by a weak link: when an element is freed its node goes with its
// subtree, so no node, drag state or event names freed memory.
class PModelExplorer : private PFreeNotificationListener {
public:
    enum TSortType { stStorage = 0, stAlphabetic = 1 };

    using NotifyEvent = std::function<void(PModelExplorer& sender)>;
    using ElementEvent = std::function<void(PModelExplorer& sender, PModel* element)>;
    using DiagramEvent = std::function<void(PModelExplorer& sender, PDiagram* diagram)>;
    using RelocateEvent = std::function<void(PModel* element, PModel* newOwner)>;
    using RenameEvent
        = std::function<void(PModelExplorer& sender, PModel* element, const std::string& newName)>;
    using AttributeEvent = std::function<void(
        PModelExplorer& sender, PModel* element, const std::string& attributeName, const std::string& value)>;
    using NodeEvent = std::function<void(PModelExplorer& sender, PTreeNode* node)>;

    // The 67 node kinds registered, the default set shown.
    PModelExplorer();
    ~PModelExplorer();
    PModelExplorer(const PModelExplorer&) = delete;
    PModelExplorer& operator=(const PModelExplorer&) = delete;

    // Told of every change of the tree's structure and of node texts; nil for none.
    void SetObserver(PModelExplorerObserver* observer) { FObserver = observer; }

    PUMLProject* GetProject() const { return FProject; }
    // When different: kept, and a drag in progress is forgotten. The caller rebuilds.
    void SetProject(PUMLProject* project);
    PTreeNode* GetRoot() const { return FRoot.get(); }

    // Full: the tree made anew from the project (the root expanded by the widget). Not full:
    // the tree brought in step with the model in place, so that nodes still wanted stay
    // (with their selection and expansion); nothing without a project or root.
    void RebuildTree(bool full);
    // Every node freed.
    void ClearTree();

    // After elements were created: a node for each one whose owner has a node, with the
    // elements it owns. Elements that have a node already or whose owner has none are
    // passed over.
    void AddElements(const POrderedSet& elements);
    // After elements were deleted: their nodes go.
    void RemoveElements(const POrderedSet& elements);
    // After elements were changed: their nodes and their parents' show them anew and sort.
    void UpdateElements(const POrderedSet& elements);
    // As AddElements and UpdateElements, later: the elements are recorded, in order, and taken
    // into the tree by ApplyQueued, which every other operation that reads or changes the tree
    // runs first (a freed element is dropped from the record). A widget over a tree that grows
    // by one row per turn of the event loop lays out all rows at each turn; queued, it does so
    // once per batch.
    void QueueAddElements(const POrderedSet& elements);
    void QueueUpdateElements(const POrderedSet& elements);
    bool HasQueued() const { return !FQueued.empty(); }
    void ApplyQueued();

    // The element's node; nil for an element that is not shown. Children not made yet are
    // made until it turns up (all of them for an element that has no node); the element is
    // never read, so any address may be asked about, also that of a freed element.
    PTreeNode* FindTreeNode(const PModel* element) const;
    // As FindTreeNode for a live element, making only the nodes on the way to it.
    PTreeNode* RevealTreeNode(const PModel* element);
    // A node for the element under the parent (under nothing: the root); nil for an element
    // of no kind or of a hidden kind. Its text and picture come with the next Update.
    PTreeNode* AddTreeNode(PTreeNode* parent, PModel* element);
    // The node goes with its subtree.
    void DeleteTreeNode(PTreeNode* node);
    // Every node shows its element anew.
    void RefreshTexts();

    // Nodes for the element's owned elements of visible kinds, sorted; their own children are
    // made when first asked for.
    void BuildChildren(PTreeNode* node);
    // Whether the element owns anything of a visible kind.
    bool HasShownParts(const PModel* element) const;
    // Brings the node's subtree in step: with removeStale, children whose element the
    // node's element no longer owns go; each owned element of a visible kind gets its node,
    // the one it has anywhere in the tree moved here or a new one.
    void SyncChildren(PTreeNode* node, bool removeStale);
    // Update, then the children sorted.
    void UpdateAndSort(PTreeNode* node);

    int GetSortType() const { return FSortType; }
    // When different: kept, the whole tree sorted again, OnSortTypeChange fired. A kind
    // other than storage order or alphabetic is refused (nothing changes).
    void SetSortType(int sortType);
    // Whether a goes before b among siblings: kinds in registration order, then storage
    // order or names without regard to case.
    bool IsOrderedBefore(const PTreeNode& a, const PTreeNode& b) const;

    bool GetShowStereotype() const { return FShowStereotype; }
    // When different: kept, and every node shows its element anew.
    void SetShowStereotype(bool show);

    // Node kinds in registration order; nil out of range.
    int GetNodeKindCount() const { return static_cast<int>(FKinds.size()); }
    PMetaNode* GetNodeKindAt(int index) const;
    // The kind of the element's exact meta class; nil when none.
    PMetaNode* FindNodeKind(const PElement* element) const;
    PMetaNode* FindNodeKindOfClass(std::string_view metaClassName) const;
    bool IsKindVisible(const PElement* element) const;
    // Changing the kinds' Visible flags leaves the tree as it is: the caller rebuilds.
    void HideAllKindsButFirst();
    // Names without a kind are passed over.
    void ShowKinds(const std::vector<std::string>& metaClassNames);
    void HideKinds(const std::vector<std::string>& metaClassNames);
    // The 12 relation kinds (transitions, dependencies, associations, ...) shown or hidden.
    void SetRelationKindsVisible(bool visible);
    // Every kind hidden but the project, then the default set shown: the flags after creation.
    void ShowDefaultKinds();

    // "SortType" and one "Filter[" + caption + "]" per kind, under HKEY_CURRENT_USER in the
    // key given, created when missing; nothing is written when it cannot be opened.
    void SaveExplorerSettings(std::string_view key) const;
    // From that key when it exists: the sort kind through SetSortType, then the kinds'
    // flags. A value that is missing or of another type keeps what is there, and the
    // project kind stays shown. The tree is not rebuilt.
    void LoadExplorerSettings(std::string_view key);

    // What the user does in the widget.
    // The selection moved to the node (nil: nothing selected).
    void NodeSelected(PTreeNode* node);
    // Double click or Enter on the node.
    void NodeOpened(PTreeNode* node);
    // The text the label editor starts with: the project's title; otherwise the element's
    // stereotype in guillemets, when it has one, and its plain name.
    std::string GetEditText(const PTreeNode* node) const;
    void LabelEditBegun();
    void LabelEditEnded(PTreeNode* node);
    // The label was edited to the text: a changed title or name is asked for through the
    // events, and the node shows its own rendering again.
    void LabelEdited(PTreeNode* node, const std::string& text);
    // A drag of the node begins: the drop state is reset.
    void BeginDrag(PTreeNode* node);
    PTreeNode* GetDraggedNode() const { return FDraggedNode; }
    // Whether the dragged element may move under the target's element; the answer is kept
    // while the target stays the same.
    bool CanDropOn(PTreeNode* target);
    // The dragged element goes to the last target asked about (OnElementRelocate).
    void Drop();
    void EndDrag();

    NotifyEvent OnSortTypeChange;
    ElementEvent OnElementSelect;
    DiagramEvent OnDiagramOpen;
    RelocateEvent OnElementRelocate;
    RenameEvent OnElementRename;
    AttributeEvent OnElementAttributeChange;
    NotifyEvent OnLabelEditBegin;
    NodeEvent OnLabelEditEnd;

private:
    friend class PTreeNode;

    void RegisterNodeKinds();
    // The element's node when it has one; makes none.
    PTreeNode* NodeOf(const PObject* element) const;
    // The children of a node nobody has seen the children of, untold (see BuildChildren).
    void MakeChildren(PTreeNode& node);
    // The first owned element of a visible kind; nil when none.
    PModel* FirstShownPart(const PModel& element) const;
    // Whether changes of the tree are told to the observer now.
    bool Tells() const { return FObserver && !FResetting && FMaking == 0; }
    void ObjectFreed(PObject* object) noexcept override;
    // The node and its subtree leave the node map and their elements' free notifications.
    void Forget(PTreeNode& node);
    void SyncOwned(PTreeNode& node);
    void RemoveStale(PTreeNode& node);
    // DeleteTreeNode without taking the queued changes first: also while an element is freed.
    void RemoveNode(PTreeNode* node);
    // At `row` of the parent (-1: last); see AddTreeNode.
    PTreeNode* AddTreeNodeAt(PTreeNode* parent, PModel* element, int row);
    void SortChildren(PTreeNode& node);
    void SortTree(PTreeNode& node);
    // Where a node of that kind for the element goes among the parent's children, which are in
    // order: after every sibling it does not go before, as a stable sort would put it.
    int InsertionRow(const PTreeNode& parent, const PModel& element, const PMetaNode& kind) const;
    // Whether the node stands in order with its neighbours.
    bool IsInPlace(const PTreeNode& node) const;
    void MoveNode(PTreeNode& node, PTreeNode& newParent);
    void Renumber(PTreeNode& parent, size_t from);
    void NodeChanged(PTreeNode& node);
    // The node shows its element anew, told only when its text or picture changed: telling the
    // widget of a row costs a search through its rows from the last one it was told of.
    void RefreshNode(PTreeNode& node);
    // One recorded change; a freed element's entries lose it.
    struct TQueuedChange {
        PModel* Element;
        bool Added;
        // The element's entry before this one; -1 for none.
        std::ptrdiff_t Previous;
        // The element's owner then, and the stamp of the owner's parts.
        const PModel* Owner;
        uint32_t OwnerStamp;
    };
    // With `queued`, the change as recorded when it came (see TQueuedChange).
    void AddElement(PObject* object, const TQueuedChange* queued = nullptr);
    void UpdateElement(PObject* object, const TQueuedChange* queued = nullptr);
    // Whether the parent's children, in order at its FSortedStamp, were in order when the
    // change came: later parts that came are queued after it. Only in storage order, where a
    // part that comes moves no other's place.
    bool OrderedWhenQueued(const PTreeNode& parent, const TQueuedChange* queued, uint32_t after) const;
    void Queue(const POrderedSet& elements, bool added);
    // The record emptied without taking it into the tree (a new project, a tree cleared).
    void DropQueued();

    std::vector<std::unique_ptr<PMetaNode>> FKinds;
    std::unordered_map<std::string_view, PMetaNode*> FKindsByClass;
    // Element to node; the elements' free notifications keep it free of freed elements.
    std::unordered_map<const PObject*, PTreeNode*> FNodes;
    std::unique_ptr<PTreeNode> FRoot;
    PUMLProject* FProject = nullptr;
    PModelExplorerObserver* FObserver = nullptr;
    // Set while the tree is replaced as a whole, when single changes are not told.
    bool FResetting = false;
    // Above 0 while children are made that nobody has seen (see MakeChildren).
    int FMaking = 0;
    int FSortType = stStorage;
    bool FShowStereotype = true;
    std::vector<TQueuedChange> FQueued;
    // A queued element's last entry. It is watched while it is queued, so that no entry names
    // freed memory.
    std::unordered_map<const PObject*, std::ptrdiff_t> FQueuedLast;
    bool FApplying = false;
    PTreeNode* FDraggedNode = nullptr;
    PTreeNode* FLastTarget = nullptr;
    bool FDropAllowed = false;
};
