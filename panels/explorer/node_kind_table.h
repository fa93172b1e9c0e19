#pragma once

#include "panels/explorer/tree_node_class.h"

#include <span>

// One row of the model explorer's node kinds, in registration order.
struct TNodeKindRow {
    const char* MetaClassName;
    const char* Caption;
    int ImageIndex;
    TTreeNodeClass NodeClass;
    // Shown after the explorer is made and after the filter's default button.
    bool ShownByDefault;
    // One of the relation kinds the filter dialog shows and hides together.
    bool Relation;
};

// The 67 node kinds; the project kind comes first.
std::span<const TNodeKindRow> NodeKindRows();
