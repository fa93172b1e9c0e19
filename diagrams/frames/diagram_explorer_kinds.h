#pragma once

#include <span>
#include <string_view>
#include <vector>

class PDiagram;
class PModel;

// One kind node of the diagram explorer: its caption, the diagram class it lists and the
// picture of its diagrams.
struct TDiagramExplorerKind {
    const char* Caption;
    const char* MetaClassName;
    int ImageIndex;
};

// The ten kinds in the explorer's order.
std::span<const TDiagramExplorerKind> DiagramExplorerKinds();
// The index of the first kind the diagram is an instance of; -1 for none.
int DiagramExplorerKindOf(const PDiagram* diagram);
// The diagrams of that class under the root, depth first in owned order: a diagram of the class
// is listed (and not looked into), anything else that owns elements is looked into.
std::vector<PDiagram*> CollectDiagramsOfKind(PModel* root, std::string_view metaClassName);
// For each kind in order, what CollectDiagramsOfKind gives for its class, in one walk.
std::vector<std::vector<PDiagram*>> CollectDiagramsByKind(PModel* root);
