#pragma once

class ParseTree;

// The six notation grammars, hand-written: each parses the tree's input into it and
// finishes it. The start node (the root's first child) is the grammar's start symbol.
//
// Shared parts, where the notation has them:
//   stereotype_part     "<<" stereotype ">>"            any text up to ">>"
//   visibility          one of "+", "#", "-", "~"
//   names and types     every character but the delimiters of the notation where they stand
//                       (":" alone, brackets, "=", ",", ":="; "::" is never one); blanks inside
//                       belong to them. Types pair up ( [ { and <, so "Map<K, V>" and "int[10]"
//                       are one type; an attribute's type takes "[]" but no other "[".
//   values and clauses  any text with ( [ { and quotes paired up
//
// Errors stop the parse at the first wrong character. A bracket left open at the very end
// of the text is repaired with an error of severity 3 and the parse goes on, unless a bracket
// opened in the last part of a parameter list or a recurrence clause may have taken its
// closer: one closed by the same character that holds a separator of the list (",") or is
// followed by what begins a later part (":" after a parameter list, anything after a
// clause) is refused where it opens ("f(a = (1, b: T)" would drop parameter b). A recurrence
// clause left open at the end is refused where it opens: the message's name would be inside
// it; so are the arguments of a message without a name ("r := (f(a)"). The name of a
// parameter or a message holds no bracket, quote or single colon ("f((a: T))" and
// "f(\"a: T\")" are no parameter "(a: T)" or "\"a" of type "T\""); a message calling an
// operator keeps its symbols ("operator[]"). Text left over after the last complete part is
// an error of severity 2: the text before it stands on its own. Every other error has
// severity 1.
//
//   general_name_expression     [stereotype_part] [visibility] [name]
//                               (the name is the rest of the text, without "<<" or ">>")
//   attribute_expression        [stereotype_part] [visibility] [attribute_name]
//                               [":" type_expression_part] ["[" multiplicity_part "]"]
//                               ["=" initial_value_part]     (the value is the rest of the text)
//     attribute_name            up to ":", "[", "]" or "="
//     multiplicity_part         [multiplicity_term] [ordering_term]
//                               term: bound [".." bound] {"," bound [".." bound]}, bound: digits, "*" or a
//                               word
//   operation_expression        [stereotype_part] [visibility] [operation_name]
//                               ["(" parameter_list_part ")"] [":" return_type_expression_part]
//     operation_name            up to "(", ")" or ":"; "operator()" before the parameters keeps "()"
//     parameter                 [parameter_kind] parameter_name [":" parameter_type_expression]
//                               ["=" parameter_default_value]; kind: in, out, inout, return (any case);
//                               name and type up to ":", "=", "," or ")"
//   classifier_role_expression  [stereotype_part] classifier_role_name_part [":" classifier_name_part]
//     classifier_role_name_part [visibility] ["/"] [classifier_role_name]
//   object_expression           [stereotype_part] [visibility] [object_name] [":" classifier_name_part]
//                               (names up to ":")
//   message_expression          [stereotype_part] [recurrence_part] [return_part ":="] [message_name]
//                               ["(" argument_part ")"]; after ":=" a name or arguments follow;
//                               return and name up to "(", ")" or ":="
//     recurrence_part           ["*" "[" iteration_clause_part "]"] ["[" branch_clause_part "]"]
void ParseGeneralNameExpression(ParseTree& tree);
void ParseAttributeExpression(ParseTree& tree);
void ParseOperationExpression(ParseTree& tree);
void ParseClassifierRoleExpression(ParseTree& tree);
void ParseObjectExpression(ParseTree& tree);
void ParseMessageExpression(ParseTree& tree);

// Error codes the grammars record.
enum PNotationErrorCode {
    necUnexpectedText = 1,
    necMissingPart = 2,
    necMissingCloser = 3,
};

// The severity of the error for text left over after the last complete part.
inline constexpr int necTrailingSeverity = 2;
