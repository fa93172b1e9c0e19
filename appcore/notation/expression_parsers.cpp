// The six notation parsers: each names its grammar and the node paths of its parts.

#include "appcore/notation/attribute_expression_parser.h"
#include "appcore/notation/classifier_role_expression_parser.h"
#include "appcore/notation/general_name_expression_parser.h"
#include "appcore/notation/message_expression_parser.h"
#include "appcore/notation/notation_grammars.h"
#include "appcore/notation/object_expression_parser.h"
#include "appcore/notation/operation_expression_parser.h"
#include "platform/rtl/exceptions.h"

namespace {

// Bounds check behind the four parameter getters: an index outside 0 to size - 1 goes to
// RaiseListIndexError, so an empty list refuses every index. The result refers into the list and
// must not be kept across the next Parse, which clears it.
const std::string& ItemAt(const std::vector<std::string>& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        RaiseListIndexError(index);
    return list[static_cast<size_t>(index)];
}

} // namespace

// The grammar is a plain function, so its address is never null and Parse cannot answer
// prNotLoaded.
PGeneralNameExpressionParser::PGeneralNameExpressionParser()
    : PExpressionParser(ParseGeneralNameExpression)
{
}

std::vector<PExpressionParser::PPartPath> PGeneralNameExpressionParser::GetPartPaths()
{
    // Each path must spell the symbols the grammar opens; a mismatch raises no error, the part
    // just stays empty.
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FVisibilityText, ".visibility" },
        { &FNameText, ".name" },
    };
}

PAttributeExpressionParser::PAttributeExpressionParser()
    : PExpressionParser(ParseAttributeExpression)
{
}

std::vector<PExpressionParser::PPartPath> PAttributeExpressionParser::GetPartPaths()
{
    // "+size: int [0..* ordered] = 5" gives "+", "size", "int", "0..*", "ordered" and "5", with no
    // stereotype.
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FVisibilityText, ".visibility" },
        { &FNameText, ".attribute_name" },
        { &FTypeText, ".type_expression_part.type_expression" },
        { &FMultiplicityText, ".multiplicity_part.multiplicity_term" },
        { &FOrderingText, ".multiplicity_part.ordering_term" },
        { &FInitialValueText, ".initial_value_part.initial_value" },
    };
}

POperationExpressionParser::POperationExpressionParser()
    : PExpressionParser(ParseOperationExpression)
{
}

// Parameters are not listed here: a path yields only the first node found, and they can repeat, so
// ReadResult collects them.
std::vector<PExpressionParser::PPartPath> POperationExpressionParser::GetPartPaths()
{
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FVisibilityText, ".visibility" },
        { &FNameText, ".operation_name" },
        { &FReturnTypeText, ".return_type_expression_part.return_type_expression" },
    };
}

// The base empties only the fields of GetPartPaths. Parse calls this before the grammar runs, so
// refused text leaves no parameters of an earlier one behind.
void POperationExpressionParser::ClearResult()
{
    PExpressionParser::ClearResult();
    FParameterKinds.clear();
    FParameterNames.clear();
    FParameterTypes.clear();
    FParameterDefaults.clear();
}

void POperationExpressionParser::ReadResult()
{
    PExpressionParser::ReadResult();
    ParseSearch search = GetParseTree().StartSearch(".parameter_list_part.*parameter", GetStartNode());
    // Every parameter pushes one entry to each list, empty if absent, so one index fits all four:
    // "f(in a: int = 1, b)" gives kinds "in", "", names "a", "b", types "int", "" and defaults
    // "1", "".
    while (const ParseNodeId parameter = search.FindNext()) {
        FParameterKinds.push_back(GetNodeValue(parameter, ".parameter_kind"));
        FParameterNames.push_back(GetNodeValue(parameter, ".parameter_name"));
        FParameterTypes.push_back(GetNodeValue(parameter, ".parameter_type_expression"));
        FParameterDefaults.push_back(GetNodeValue(parameter, ".parameter_default_value"));
    }
}

// Empty when the text gives no kind; no default kind is filled in.
const std::string& POperationExpressionParser::GetParameterKind(int index) const
{
    return ItemAt(FParameterKinds, index);
}

const std::string& POperationExpressionParser::GetParameterName(int index) const
{
    return ItemAt(FParameterNames, index);
}

const std::string& POperationExpressionParser::GetParameterType(int index) const
{
    return ItemAt(FParameterTypes, index);
}

// Empty means that no default was written, since "a =" without a value fails the parse.
const std::string& POperationExpressionParser::GetParameterDefault(int index) const
{
    return ItemAt(FParameterDefaults, index);
}

PClassifierRoleExpressionParser::PClassifierRoleExpressionParser()
    : PExpressionParser(ParseClassifierRoleExpression)
{
}

std::vector<PExpressionParser::PPartPath> PClassifierRoleExpressionParser::GetPartPaths()
{
    // Visibility and name sit one level deeper here than in the other grammars. The slash belongs
    // to no part: "+/r : C" gives "+", "r" and "C".
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FVisibilityText, ".classifier_role_name_part.visibility" },
        { &FNameText, ".classifier_role_name_part.classifier_role_name" },
        { &FClassifierText, ".classifier_name_part.classifier_name" },
    };
}

PObjectExpressionParser::PObjectExpressionParser()
    : PExpressionParser(ParseObjectExpression)
{
}

std::vector<PExpressionParser::PPartPath> PObjectExpressionParser::GetPartPaths()
{
    // The name may be missing: ": C" gives an empty name and the classifier "C".
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FVisibilityText, ".visibility" },
        { &FNameText, ".object_name" },
        { &FClassifierText, ".classifier_name_part.classifier_name" },
    };
}

PMessageExpressionParser::PMessageExpressionParser()
    : PExpressionParser(ParseMessageExpression)
{
}

std::vector<PExpressionParser::PPartPath> PMessageExpressionParser::GetPartPaths()
{
    // FVisibilityText is left out, so neither clearing nor reading touches it. "*[i][ok] r := f(a,
    // b)" gives iteration "i", branch "ok", return "r", name "f" and arguments "a, b"; "f()" and
    // "f" both leave the arguments empty.
    return {
        { &FStereotypeText, ".stereotype_part.stereotype" },
        { &FNameText, ".message_name" },
        { &FArgumentsText, ".argument_part.argument_string" },
        { &FIterationText, ".recurrence_part.iteration_clause_part.iteration_clause" },
        { &FBranchText, ".recurrence_part.branch_clause_part.branch_clause" },
        { &FReturnText, ".return_part.return_id" },
    };
}
