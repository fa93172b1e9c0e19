#pragma once

#include "panels/explorer/tree_node_class.h"

#include <string>

// One node kind of the model explorer: the exact element class it matches (subclasses do
// not), its caption in the filter dialog and in the stored filter's value names, how its
// nodes render, its default picture, whether elements of the kind are shown, and its
// place in the registration order, the first key of the sibling order.
class PMetaNode {
public:
    PMetaNode(
        std::string metaClassName, std::string caption, TTreeNodeClass nodeClass, int imageIndex, int order)
        : FMetaClassName(std::move(metaClassName))
        , FCaption(std::move(caption))
        , FNodeClass(nodeClass)
        , FImageIndex(imageIndex)
        , FOrder(order)
    {
    }

    const std::string& GetMetaClassName() const { return FMetaClassName; }
    const std::string& GetCaption() const { return FCaption; }
    TTreeNodeClass GetNodeClass() const { return FNodeClass; }
    int GetImageIndex() const { return FImageIndex; }
    int GetOrder() const { return FOrder; }
    bool IsVisible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

private:
    std::string FMetaClassName;
    std::string FCaption;
    TTreeNodeClass FNodeClass;
    int FImageIndex;
    int FOrder;
    bool FVisible = true;
};
