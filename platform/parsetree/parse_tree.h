#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Node handles are small integers; 0 is no node everywhere.
using ParseNodeId = int32_t;

enum class ParseStatus {
    Unknown = 0,
    // The parser ran to the end of the input; errors may have been recorded on the way.
    Complete = 1,
    // The parser gave up; the tree holds what it had built.
    Error = 2,
};

// One problem a parser recorded. Severity 3 marks a problem the parser repaired (a closing
// bracket missing at the very end, say): the tree is whole. Every other severity means the
// text is wrong from StartPos on.
struct ParseError {
    int Code = 0;
    int Severity = 1;
    int StartPos = 0; // byte offset into the input, from 0
    int NumChars = 0; // bytes covered, 0 at the end of the input
    std::string Description;
};

class ParseSearch;

// The labelled tree a hand-written parser builds from one input text, with the queries
// that readers of notation, source and model files ask of it.
//
// - The root (node 1) covers the whole input and has no symbol; its first child is the
//   node of the grammar's start symbol.
// - Every other node has a symbol (a grammar name, compared exactly) and covers one span
//   of the input: GetValue is that span as written (untrimmed), GetValuePos its offset.
// - Positions and lengths are byte offsets into the UTF-8 input, from 0; lines count from 1.
// - Children keep the order of the text.
//
// Search patterns are names joined by dots, walked from the start node:
// - a name step matches a direct child with that symbol; "*name" matches a descendant at
//   any depth;
// - without a leading "." the first step is "*name" (the first such node anywhere below);
// - a leading "/" starts at the root whatever the start node ("/.*compilation_unit").
// Matches come in the order of the text, each node once; a malformed pattern (an empty
// step) matches nothing.
class ParseTree {
public:
    ParseTree();

    // --- building, for parsers --------------------------------------------------------
    // Drops the tree, errors and status and takes a new input; the root is open.
    void Reset(std::string input);
    // The id of a symbol name, made on first use; ids are stable across Reset.
    int InternSymbol(std::string_view name);
    // A new child of the innermost open node, starting at `begin`; it becomes the
    // innermost open node. Nodes are opened in the order of the text.
    ParseNodeId Open(int symbol, size_t begin);
    // Closes the innermost open node with the end of its span.
    void Close(size_t end);
    // A childless node in one step.
    ParseNodeId AddLeaf(int symbol, size_t begin, size_t end);
    void AddError(ParseError error);
    // Closes every open node (the root at the end of the input) and sets the status.
    void Finish(ParseStatus status);

    // A point to come back to when an alternative fails: nodes, errors and open nodes
    // made after it are dropped by Rollback.
    struct Mark {
        size_t Nodes;
        size_t Errors;
        size_t OpenDepth;
    };
    Mark GetMark() const { return { FNodes.size(), FErrors.size(), FOpen.size() }; }
    void Rollback(const Mark& mark);

    // --- queries ------------------------------------------------------------------------
    const std::string& GetInput() const { return FInput; }
    ParseStatus Status() const { return FStatus; }

    ParseNodeId GetRoot() const { return FNodes.empty() ? 0 : 1; }
    int GetNumChildren(ParseNodeId node) const;
    // 0 when out of range.
    ParseNodeId GetChild(ParseNodeId node, int index) const;
    // 0 above the root, before the first child and after the last.
    ParseNodeId GetParent(ParseNodeId node) const;
    ParseNodeId GetPrevSibling(ParseNodeId node) const;
    ParseNodeId GetNextSibling(ParseNodeId node) const;
    // The root is at depth 0.
    int GetNodeDepth(ParseNodeId node) const;

    // -1 for a name no node of any input has carried; the root's symbol is -1.
    int GetSymbolID(std::string_view name) const;
    // "" for an unknown id.
    const std::string& GetSymbolName(int symbol) const;
    int GetNodeSymbolID(ParseNodeId node) const;
    const std::string& GetLabel(ParseNodeId node) const { return GetSymbolName(GetNodeSymbolID(node)); }

    // "" and -1 for no node.
    std::string_view GetValue(ParseNodeId node) const;
    int GetValuePos(ParseNodeId node) const;

    // The line holding a position (1 for anything before the input's first line break)
    // and the position where a line starts (-1 outside the input).
    int GetInputLineNumber(int position) const;
    int GetInputLinePos(int line) const;

    ParseNodeId Find(std::string_view pattern, ParseNodeId start) const;
    ParseSearch StartSearch(std::string_view pattern, ParseNodeId start) const;

    int GetNumErrors() const { return static_cast<int>(FErrors.size()); }
    // Raises EListError out of range.
    const ParseError& GetError(int index) const;
    // True when every error has severity 3 (also when there is none).
    bool AllErrorsRepaired() const;

private:
    struct Node {
        int Symbol;
        ParseNodeId Parent;
        int Depth;
        size_t Begin;
        size_t End;
    };

    bool Valid(ParseNodeId node) const
    {
        return node >= 1 && node <= static_cast<ParseNodeId>(FNodes.size());
    }
    const Node& At(ParseNodeId node) const { return FNodes[static_cast<size_t>(node - 1)]; }
    // Child lists and subtree ends are derived once per finished tree.
    void Index() const;
    ParseNodeId SubtreeEnd(ParseNodeId node) const;
    std::vector<ParseNodeId> Match(std::string_view pattern, ParseNodeId start) const;

    std::string FInput;
    ParseStatus FStatus = ParseStatus::Unknown;
    std::vector<Node> FNodes;
    std::vector<ParseNodeId> FOpen;
    std::vector<ParseError> FErrors;
    std::vector<std::string> FSymbolNames;
    std::unordered_map<std::string, int> FSymbolIds;

    mutable bool FIndexed = false;
    mutable std::vector<ParseNodeId> FChildStart; // per node: offset into FChildren
    mutable std::vector<ParseNodeId> FChildren; // children grouped by parent, in order
    mutable std::vector<int> FChildIndex; // per node: its position among its siblings
    mutable std::vector<ParseNodeId> FSubtreeEnd; // per node: its last descendant, or itself
    mutable std::vector<int> FLineStarts;
};

// The matches of one pattern, read one by one; independent of later changes to the tree's
// searches, but not of a Reset of the tree.
class ParseSearch {
public:
    // The next match, 0 when there are no more.
    ParseNodeId FindNext();

private:
    friend class ParseTree;
    std::vector<ParseNodeId> FMatches;
    size_t FNext = 0;
};
