#pragma once

#include "automation/generated/client/uml_model_element.h"

class QTreeWidgetItem;

namespace kit {

// The data of one item of a selection tree: the element it shows, held for the node's
// lifetime, and the item. The tree frame owns the nodes.
class PMetaTreeNode {
public:
    PMetaTreeNode(MORVANE::Client::UMLModelElement element, QTreeWidgetItem* item)
        : FElement(std::move(element))
        , FItem(item)
    {
    }
    const MORVANE::Client::UMLModelElement& GetElement() const { return FElement; }
    QTreeWidgetItem* GetItem() const { return FItem; }

private:
    MORVANE::Client::UMLModelElement FElement;
    QTreeWidgetItem* FItem;
};

} // namespace kit
