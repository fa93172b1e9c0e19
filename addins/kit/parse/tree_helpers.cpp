/*
 * Lookups and checks over the control's parse tree, plus a list that gathers node ids. The finders
 * report absence through their result, whereas ExpectNode throws, which ends the reading of a file
 * whose tree has another shape.
 */
#include "addins/kit/parse/tree_helpers.h"

#include "addins/kit/parse/parse_exceptions.h"
#include "addins/kit/parse/parser_control.h"
#include "platform/rtl/format.h"

#include <algorithm>

namespace kit {

bool HasNode(const PParserControl& control, ParseNodeId node, std::string_view pattern)
{
    return !IsNullNode(control.Find(pattern, node));
}

const std::string& SymbolNameOf(const PParserControl& control, ParseNodeId node)
{
    return control.GetSymbolName(control.GetNodeSymbolID(node));
}

std::string FindValue(const PParserControl& control, ParseNodeId node, std::string_view pattern)
{
    const ParseNodeId found = control.Find(pattern, node);
    // A node with an empty value and a missing node both give ""; HasNode tells them apart.
    return IsNullNode(found) ? std::string() : std::string(control.GetValue(found));
}

void ExpectNode(const PParserControl& control, ParseNodeId node, std::string_view expected)
{
    const std::string& actual = SymbolNameOf(control, node);
    if (actual != expected)
        throw EInvalidNode(Format("\"%s\" is unexpected node.\rNode \"%s\" expected", { actual, expected }));
}

void ExpectNode(
    const PParserControl& control, ParseNodeId node, std::initializer_list<std::string_view> expected)
{
    const std::string& actual = SymbolNameOf(control, node);
    if (std::find(expected.begin(), expected.end(), actual) == expected.end())
        throw EInvalidNode(Format("\"%s\" is unexptected node.", { actual }));
}

void PGmrNodeList::Add(ParseNodeId node)
{
    // A linear scan keeps the ids unique: adding 5, 7, 5, 0 leaves 5, 7.
    if (IsNullNode(node) || std::find(FItems.begin(), FItems.end(), node) != FItems.end())
        return;
    FItems.push_back(node);
}

ParseNodeId PGmrNodeList::GetItemAt(int index) const
{
    // Checked while still signed, since -1 cast to size_t would be a huge index and operator[]
    // checks nothing.
    if (index < 0 || index >= GetItemCount())
        RaiseListIndexError(index);
    return FItems[static_cast<size_t>(index)];
}

} // namespace kit
