/*
 * Builds the text recursively, parent before children: a call writes its own line, indented two
 * spaces per depth, then appends the dump of each child at depth + 1.
 */
#include "addins/cpp/reverse/tests/tree_dump.h"

namespace kestrum::testing {

std::string DumpTree(const kit::PParserControl& control, ParseNodeId node, int depth)
{
    std::string out(static_cast<size_t>(depth) * 2, ' ');
    out += control.GetLabel(node);
    const int count = control.GetNumChildren(node);
    if (count == 0) {
        out += " '";
        out += control.GetValue(node);
        out += "'";
    }
    out += "\n";
    for (int n = 0; n < count; ++n)
        out += DumpTree(control, control.GetChild(node, n), depth + 1);
    return out;
}

} // namespace kestrum::testing
