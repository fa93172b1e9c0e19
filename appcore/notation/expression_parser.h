#pragma once

#include "platform/parsetree/parse_tree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A notation grammar: parses the tree's input into it and finishes it.
using PNotationGrammar = void (*)(ParseTree& tree);

// Root of the notation parsers: parses one line of notation text with its grammar,
// grades the result and reads the parts out of the tree by node paths. A parser keeps the
// parts of its last Parse until the next one; a part whose node is missing is empty.
class PExpressionParser {
public:
    // Result codes of Parse.
    enum : int {
        prNotLoaded = 0, // no grammar; nothing parsed
        prInvalid = 1, // the text does not parse; no parts
        prPrefixClean = 2, // text left over after complete parts (an error of severity 2),
                           // and the text before it parses cleanly: its parts
        prRepaired = 3, // only repaired errors (severity 3): the parts
        prClean = 4, // no errors, or an empty text: the parts
    };

    virtual ~PExpressionParser() = default;
    PExpressionParser(const PExpressionParser&) = delete;
    PExpressionParser& operator=(const PExpressionParser&) = delete;

    bool IsGrammarLoaded() const { return FGrammar != nullptr; }
    int Parse(std::string_view text);
    // The value of the first node the path finds from `start`, without blanks and control
    // characters around; empty when there is none.
    std::string GetNodeValue(ParseNodeId start, std::string_view path) const;
    // Whether the text before the tree's first error parses with repaired errors at most.
    // Replaces the tree. A prefix of nothing but blanks is not clean: taking it would read
    // every part as empty and so clear what the text was meant to set.
    bool IsPrefixClean(std::string_view text);

    // The first error of the whole text of the last Parse (a code 2 result's tree is that of
    // the leading part and has none); nullopt after a clean parse.
    const std::optional<ParseError>& GetTextError() const { return FTextError; }
    const ParseTree& GetParseTree() const { return FParser; }

    const std::string& GetStereotypeText() const { return FStereotypeText; }
    const std::string& GetVisibilityText() const { return FVisibilityText; }
    const std::string& GetNameText() const { return FNameText; }

protected:
    // A nil grammar stands for one that could not be loaded: every Parse answers 0.
    explicit PExpressionParser(PNotationGrammar grammar);

    struct PPartPath {
        std::string* Field;
        const char* Path; // from the start node
    };
    // The text parts of the subclass, in field order.
    virtual std::vector<PPartPath> GetPartPaths() = 0;
    // Empty every part.
    virtual void ClearResult();
    // Fill every part from the current tree.
    virtual void ReadResult();
    // The node of the grammar's start symbol, 0 when there is none.
    ParseNodeId GetStartNode() const;

    std::string FStereotypeText;
    std::string FVisibilityText;
    std::string FNameText;

private:
    // True when the grammar ran to the end.
    bool RunGrammar(std::string_view text);

    ParseTree FParser;
    PNotationGrammar FGrammar;
    std::optional<ParseError> FTextError;
};
