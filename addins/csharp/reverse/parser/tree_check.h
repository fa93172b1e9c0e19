#pragma once

#include "platform/parsetree/parse_tree.h"

#include <vector>

namespace dellaq {

// Every node lies inside the text and inside its parent, after its earlier siblings: what the
// grammar promises of every tree, checked by the tests and the fuzz target.
inline bool IsWellNested(const ParseTree& tree)
{
    if (tree.GetRoot() == 0)
        return true;
    const auto size = static_cast<int>(tree.GetInput().size());
    std::vector<ParseNodeId> pending { tree.GetRoot() };
    while (!pending.empty()) {
        const ParseNodeId node = pending.back();
        pending.pop_back();
        const int pos = tree.GetValuePos(node);
        const int end = pos + static_cast<int>(tree.GetValue(node).size());
        if (pos < 0 || end > size)
            return false;
        int last = pos;
        for (int i = 0; i < tree.GetNumChildren(node); ++i) {
            const ParseNodeId child = tree.GetChild(node, i);
            const int childPos = tree.GetValuePos(child);
            if (childPos < last || childPos + static_cast<int>(tree.GetValue(child).size()) > end)
                return false;
            last = childPos;
            pending.push_back(child);
        }
    }
    return true;
}

} // namespace dellaq
