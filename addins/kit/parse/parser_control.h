#pragma once

#include "addins/kit/parse/parse_poll.h"
#include "platform/parsetree/parse_tree.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kit {

// A hand-written grammar: builds the tree of tree.GetInput() (the tree is Reset with the
// input already) and ends with tree.Finish. It records what it finds wrong as the tree's
// errors and never throws for bad input. It steps the poll as it reads (EParseStopped may
// come out of a step).
class PGrammar {
public:
    virtual ~PGrammar() = default;
    virtual void Parse(ParseTree& tree, TParsePoll& poll) const = 0;
};

// The parser the source readers drive: a grammar, an input (a text or a file), one parse,
// and the queries of the tree it built. Node ids, symbol names, values, positions (byte
// offsets from 0, lines from 1) and search patterns are those of ParseTree:
// "name" finds a node anywhere below the start node, ".name" a direct child, "*name" any
// depth, and a leading "/" starts at the root ("/.*compilation_unit.class_form").
//
// The grammar is borrowed and must outlive the control.
class PParserControl {
public:
    // Files larger than this are refused with an error instead of being read.
    static constexpr uintmax_t kMaxInputBytes = 64u << 20;

    void SetGrammar(const PGrammar* grammar) { FGrammar = grammar; }
    // The text to parse; replaces a file named before.
    void SetInputString(std::string text);
    // The file to parse, read by Parse; replaces a text given before.
    void SetInputFilename(std::filesystem::path path);

    // Parses the input with the grammar. A missing grammar or an unreadable file gives
    // status Error with one error saying why; searches of an earlier parse end. EParseStopped
    // when the poll stops the grammar.
    void Parse();
    // The poll the grammar steps (none unless set); it must outlive the parses.
    void SetPoll(TParsePoll* poll) { FPoll = poll; }
    ParseStatus Status() const { return FTree.Status(); }

    int GetNumErrors() const { return FTree.GetNumErrors(); }
    // Raise EListError for an index out of range.
    int GetErrorSeverity(int index) const { return FTree.GetError(index).Severity; }
    int GetErrorCode(int index) const { return FTree.GetError(index).Code; }
    const std::string& GetErrorDescription(int index) const { return FTree.GetError(index).Description; }
    int GetErrorStartPos(int index) const { return FTree.GetError(index).StartPos; }
    int GetErrorNumChars(int index) const { return FTree.GetError(index).NumChars; }
    // "StartPos" and "NumChars" as decimal text; "" for another name.
    std::string GetErrorDetail(int index, std::string_view detailName) const;

    int GetInputLineNumber(int position) const { return FTree.GetInputLineNumber(position); }
    int GetInputLinePos(int line) const { return FTree.GetInputLinePos(line); }

    ParseNodeId GetRoot() const { return FTree.GetRoot(); }
    int GetNumChildren(ParseNodeId node) const { return FTree.GetNumChildren(node); }
    ParseNodeId GetChild(ParseNodeId node, int index) const { return FTree.GetChild(node, index); }
    ParseNodeId GetParent(ParseNodeId node) const { return FTree.GetParent(node); }
    ParseNodeId GetPrevSibling(ParseNodeId node) const { return FTree.GetPrevSibling(node); }
    ParseNodeId GetNextSibling(ParseNodeId node) const { return FTree.GetNextSibling(node); }
    int GetNodeSymbolID(ParseNodeId node) const { return FTree.GetNodeSymbolID(node); }
    const std::string& GetSymbolName(int symbol) const { return FTree.GetSymbolName(symbol); }
    // The symbol name of a node ("" for none).
    const std::string& GetLabel(ParseNodeId node) const { return FTree.GetLabel(node); }
    std::string_view GetValue(ParseNodeId node) const { return FTree.GetValue(node); }
    int GetValuePos(ParseNodeId node) const { return FTree.GetValuePos(node); }

    ParseNodeId Find(std::string_view pattern, ParseNodeId start) const { return FTree.Find(pattern, start); }
    // A search read with FindNext until it answers 0; it is forgotten then (or at the next
    // Parse). An unknown id answers 0.
    int StartSearch(std::string_view pattern, ParseNodeId start);
    ParseNodeId FindNext(int searchId);

    const ParseTree& GetTree() const { return FTree; }

private:
    const PGrammar* FGrammar = nullptr;
    TParsePoll* FPoll = nullptr;
    std::string FInput;
    // The text given is the tree's input now (moved there by the last parse).
    bool FInputInTree = false;
    std::filesystem::path FInputFile;
    bool FFromFile = false;
    ParseTree FTree;
    std::map<int, ParseSearch> FSearches;
    int FNextSearchId = 1;
};

} // namespace kit
