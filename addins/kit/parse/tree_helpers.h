#pragma once

#include "platform/parsetree/parse_tree.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class PParserControl;

// The functions every tree walk of the source readers goes through. Symbol names are
// compared exactly, letter case included.
inline bool IsNullNode(ParseNodeId node)
{
    return node == 0;
}
// True when `pattern` finds a node below `node`.
bool HasNode(const PParserControl& control, ParseNodeId node, std::string_view pattern);
const std::string& SymbolNameOf(const PParserControl& control, ParseNodeId node);
// The text of the first node `pattern` finds below `node`; "" when it finds none.
std::string FindValue(const PParserControl& control, ParseNodeId node, std::string_view pattern);

// Raise EInvalidNode unless the node carries the expected symbol:
// "\"<actual>\" is unexpected node.\rNode \"<expected>\" expected"
void ExpectNode(const PParserControl& control, ParseNodeId node, std::string_view expected);
// ... or one of several: "\"<actual>\" is unexptected node." (spelled as the readers' logs
// have always shown it).
void ExpectNode(
    const PParserControl& control, ParseNodeId node, std::initializer_list<std::string_view> expected);

// Node ids in the order of their first addition, without duplicates; 0 is never added.
class PGmrNodeList {
public:
    void Add(ParseNodeId node);
    void Clear() { FItems.clear(); }
    int GetItemCount() const { return static_cast<int>(FItems.size()); }
    // Raises EListError out of range.
    ParseNodeId GetItemAt(int index) const;
    std::vector<ParseNodeId>::const_iterator begin() const { return FItems.begin(); }
    std::vector<ParseNodeId>::const_iterator end() const { return FItems.end(); }

private:
    std::vector<ParseNodeId> FItems;
};

} // namespace kit
