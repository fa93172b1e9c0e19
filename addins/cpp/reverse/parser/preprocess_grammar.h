#pragma once

#include "addins/kit/parse/parser_control.h"

// The grammar of preprocessor directives ("Preprocess.gmr" of the directive remover): the
// text as a list of units, each a directive line or a stretch of lines without directives.
//
//   compilation_unit > awareness_unit_list > awareness_unit > directive | no_directive_block
//   directive > conditional | include_directive | define_directive | other_directive
//   conditional > if_part, elif_part*, else_part?, endif_directive
//   if_part, elif_part, else_part > the directive line, then an awareness_unit_list
//
// A directive starts with "#" as the first thing on a line outside comments and runs over
// its backslash continuations. Conditionals that do not pair, and nesting deeper than
// kMaxNesting, are errors of severity 1; the tree is not to be used then. The scan is one
// pass without recursion.
namespace kestrum {

class PPreprocessGrammar : public kit::PGrammar {
public:
    static constexpr int kMaxNesting = 256;
    void Parse(ParseTree& tree, kit::TParsePoll& poll) const override;
};

} // namespace kestrum
