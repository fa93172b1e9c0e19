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
        prPrefixClean = 2, // not answered: text left over after complete parts is refused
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
    // The first error of the text of the last Parse, with its position; nullopt after a
    // clean parse.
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
