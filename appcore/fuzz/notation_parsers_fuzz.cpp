// Any bytes as notation text, through each of the six grammars: the parse ends with a code
// from 1 to 4, every node lies inside the text, every part read is a piece of the text, and
// a refused text leaves no parts.

#include "appcore/notation/attribute_expression_parser.h"
#include "appcore/notation/classifier_role_expression_parser.h"
#include "appcore/notation/general_name_expression_parser.h"
#include "appcore/notation/message_expression_parser.h"
#include "appcore/notation/object_expression_parser.h"
#include "appcore/notation/operation_expression_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Aborts directly instead of using assert, so the checks still work in builds with NDEBUG, and the
// fuzzer records the abort as a crash with its input.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Visits each node reachable from the root with its own stack, so a deeply nested tree cannot
// exhaust the call stack. The visiting order does not matter, as each node is checked alone
// against the whole text and not against its parent.
void CheckTree(const ParseTree& tree)
{
    const auto size = static_cast<int>(tree.GetInput().size());
    std::vector<ParseNodeId> pending { tree.GetRoot() };
    while (!pending.empty()) {
        const ParseNodeId node = pending.back();
        pending.pop_back();
        const int pos = tree.GetValuePos(node);
        // An empty value may sit right at the end: in a text of 5 bytes, position 5 with length 0
        // passes, while position 3 with length 3 reaches 6 and aborts.
        Require(pos >= 0 && pos + static_cast<int>(tree.GetValue(node).size()) <= size);
        for (int i = 0; i < tree.GetNumChildren(node); ++i)
            pending.push_back(tree.GetChild(node, i));
    }
}

// The parts are read after the parse, which replaces them.
template <class Parser, class Parts> void CheckParser(Parser& parser, std::string_view text, Parts partsOf)
{
    const int code = parser.Parse(text);
    Require(code >= PExpressionParser::prInvalid && code <= PExpressionParser::prClean);
    // Both sides are booleans, so the inequality means exactly one holds: a clean parse has no
    // error, and any other code must come with one.
    Require((code == PExpressionParser::prClean) != parser.GetTextError().has_value());
    CheckTree(parser.GetParseTree());
    for (const std::string& part : partsOf(parser)) {
        // A part that was not read is empty, and an empty string is found at position 0, so it
        // passes.
        Require(text.find(part) != std::string_view::npos);
        // Reads as an implication: if the code is prInvalid, the part must be empty. Other codes
        // may leave parts filled.
        Require(code != PExpressionParser::prInvalid || part.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The parsers are static and serve one input after another, so the checks also cover
    // leftovers: a name kept from an earlier text would usually not be found in the next one, or
    // would be non-empty after a refusal.
    static PGeneralNameExpressionParser general;
    static PAttributeExpressionParser attribute;
    static POperationExpressionParser operation;
    static PClassifierRoleExpressionParser role;
    static PObjectExpressionParser object;
    static PMessageExpressionParser message;

    using Parts = std::vector<std::string>;
    CheckParser(general, text, [](const PGeneralNameExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText() };
    });
    CheckParser(attribute, text, [](const PAttributeExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetTypeText(),
            p.GetMultiplicityText(), p.GetOrderingText(), p.GetInitialValueText() };
    });
    CheckParser(operation, text, [](const POperationExpressionParser& p) {
        Parts parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetReturnTypeText() };
        // Each parameter adds four parts to the first four, so an operation with two parameters
        // gives 12 strings to check.
        for (int i = 0; i < p.GetParameterCount(); ++i)
            parts.insert(parts.end(),
                { p.GetParameterKind(i), p.GetParameterName(i), p.GetParameterType(i),
                    p.GetParameterDefault(i) });
        return parts;
    });
    CheckParser(role, text, [](const PClassifierRoleExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetClassifierText() };
    });
    CheckParser(object, text, [](const PObjectExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetVisibilityText(), p.GetNameText(), p.GetClassifierText() };
    });
    CheckParser(message, text, [](const PMessageExpressionParser& p) {
        return Parts { p.GetStereotypeText(), p.GetNameText(), p.GetArgumentsText(), p.GetIterationText(),
            p.GetBranchText(), p.GetReturnText() };
    });
    return 0;
}
