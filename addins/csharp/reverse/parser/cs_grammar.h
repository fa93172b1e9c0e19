#pragma once

#include "addins/kit/parse/parser_control.h"

// The grammar of C# declarations the element builder reads ("CS.GMR" of the builder's
// searches): a recursive descent over the declarations of a source file, with method and
// accessor bodies, attribute sections and initialisers kept as opaque text (skipped by paired
// brackets).
//
// Tree: compilation_unit > using_directive (using_namespace_directive > namespace_name >
// namespace_or_type_name | using_alias_directive > cs_ident, namespace_or_type_name),
// namespace_declaration (qualified_identifier > identifier per segment, namespace_body),
// type_declaration (attributes?, then the declaration as its last child: class_declaration,
// struct_declaration, interface_declaration, enum_declaration, delegate_declaration). Member
// labels are those the builder searches: constant_declaration, field_declaration,
// method_declaration (method_header > method_modifiers, return_type > type, member_name,
// formal_parameter_list), property_declaration, event_declaration, indexer_declaration
// (method_header wrapping their modifiers), operator_declaration, constructor_declaration
// (constructor_declarator > cs_ident, formal_parameter_list, constructor_initializer >
// argument_list), static_constructor_declaration, destructor_declaration and the interface_...
// members. A type's trailing array brackets are rank_specifiers with one rank_specifier per
// bracket group; modifier lists, argument lists, base lists and declarator lists have one child
// per item. Comments standing between declarations are disregarded_symbol nodes among them
// (one node per run of comments separated by blanks only).
//
// Errors: the first thing the grammar cannot read is an error of severity 2 and ends the
// parse; the lexer's faults (brackets that do not pair, literals or comments left open) come
// first. Declarations nested deeper than kMaxNesting are an error, so no input can exhaust the
// stack; everything else is linear in the length of the text.
namespace dellaq {

class PCSharpGrammar : public kit::PGrammar {
public:
    static constexpr int kMaxNesting = 64;
    void Parse(ParseTree& tree, kit::TParsePoll& poll) const override;
};

} // namespace dellaq
