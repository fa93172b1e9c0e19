#pragma once

#include "panels/explorer/tree_node_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PMetaAssociationEnd;
class PMetaNode;
class PModel;
class PModelExplorer;

// One shown element of the model explorer, and at the same time the tree item that shows
// it: its text and picture, its parent and its children in display order. The explorer
// owns the nodes (each node its children) and keeps them in step with the model.
//
// The element is held by a weak link: the explorer clears it (and drops the node) when
// the element is freed, so a node never names freed memory; a node without an element
// shows an empty text.
//
// Children are made when they are first asked for (the widget asks when the node is
// expanded), so a large model costs nodes only for what is looked at.
class PTreeNode {
public:
    PTreeNode() = default;
    virtual ~PTreeNode();
    PTreeNode(const PTreeNode&) = delete;
    PTreeNode& operator=(const PTreeNode&) = delete;

    PModel* GetModel() const { return FModel; }
    PMetaNode* GetMetaNode() const { return FMetaNode; }
    PModelExplorer* GetPanel() const { return FPanel; }

    PTreeNode* GetParent() const { return FParent; }
    // Both make the children first when they are not made yet.
    int GetChildCount() const;
    // Nil out of range.
    PTreeNode* GetChildAt(int index) const;
    // Whether there are children, or would be once made; makes none.
    bool HasChildren() const;
    bool AreChildrenMade() const { return FChildrenMade; }
    // Place among the parent's children; 0 for the root.
    int GetIndex() const { return FIndex; }

    // What the item shows, as the last Update set it.
    const std::string& GetItemText() const { return FItemText; }
    int GetImageIndex() const { return FImageIndex; }

    // The text for the element (see the node classes).
    virtual std::string GetText() const;
    // Item text and picture from the element.
    void Update();
    // "<<stereotype>> " when the explorer shows stereotypes and the element is a UML model
    // element with a stereotype name that is not blank; empty otherwise.
    std::string GetStereotypePrefix() const;

protected:
    // The picture for the element; -1 leaves the item's picture as it is.
    virtual int GetPicture() const;

private:
    friend class PModelExplorer;

    // The explorer makes them; the node itself is never const, only the way it is reached.
    void MakeChildren() const;

    PModel* FModel = nullptr;
    PMetaNode* FMetaNode = nullptr;
    PModelExplorer* FPanel = nullptr;
    PTreeNode* FParent = nullptr;
    std::vector<std::unique_ptr<PTreeNode>> FChildren;
    bool FChildrenMade = false;
    // The element's owned-models stamp when the children were last put in order.
    uint32_t FSortedStamp = 0;
    // Where the element was last found in its owner's collection: looked at first next time,
    // as the place rarely moves far.
    mutable int FPlaceHint = -1;
    // The end of FPlaceOwner that keeps the element and its group among the owner's ends, as
    // found when the owner's parts had that stamp; no owner until found.
    mutable const PModel* FPlaceOwner = nullptr;
    mutable const PMetaAssociationEnd* FPlaceEnd = nullptr;
    mutable int FPlaceGroup = 0;
    mutable uint32_t FPlaceStamp = 0;
    int FIndex = 0;
    std::string FItemText;
    int FImageIndex = -1;
};

// A node of the class that renders that way, with no element, kind or explorer yet.
std::unique_ptr<PTreeNode> CreateTreeNode(TTreeNodeClass nodeClass);
