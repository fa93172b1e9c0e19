#pragma once

#include "addins/kit/parse/parser_control.h"

#include <string>

namespace kestrum::testing {

// The tree below `node` as indented lines "symbol 'text'" (text only for leaves), for reading
// what a grammar built in a failing test.
std::string DumpTree(const kit::PParserControl& control, ParseNodeId node, int depth = 0);

} // namespace kestrum::testing
