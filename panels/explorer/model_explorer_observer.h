#pragma once

class PTreeNode;

// Follows the structure of the model explorer's tree, so that a view over it (the widget's
// item model) announces each change before and after it happens. A nil parent is the top
// level, which holds the root alone.
class PModelExplorerObserver {
public:
    // The whole tree is replaced (cleared, rebuilt).
    virtual void BeforeReset() = 0;
    virtual void AfterReset() = 0;
    // A node comes at that row of the parent.
    virtual void BeforeInsert(PTreeNode* parent, int row) = 0;
    virtual void AfterInsert() = 0;
    // The node goes, with its subtree.
    virtual void BeforeRemove(PTreeNode* node) = 0;
    virtual void AfterRemove() = 0;
    // The node, with its subtree, moves under another parent at that row.
    virtual void BeforeMove(PTreeNode* node, PTreeNode* newParent, int row) = 0;
    virtual void AfterMove() = 0;
    // The parent's children change their order; each child's GetIndex tells the new row.
    virtual void BeforeReorder(PTreeNode* parent) = 0;
    virtual void AfterReorder(PTreeNode* parent) = 0;
    // The node's text or picture changed.
    virtual void NodeChanged(PTreeNode* node) = 0;

protected:
    ~PModelExplorerObserver() = default;
};
