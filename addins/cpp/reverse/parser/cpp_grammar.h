#pragma once

#include "addins/kit/parse/parser_control.h"

// The grammar of C++ declarations the code model builder reads ("cpp.gmr" of the reader's
// searches): a tolerant recursive descent over the declarations of a header or source file,
// with function bodies, initialisers and other expressions skipped by balanced brackets.
//
// Tree (names as the reader searches them): program > file_scope_decl > namespace_def,
// using_directive, using_decl, namespace_alias_def, declarator (template_form, decl_attr_list,
// typedef_tag, class_form | enum_form | type_name, decl_item_list > decl_item), declarator_ext
// (lined_macro_using or a class or enumeration after a macro use); a class body is
// class_definition > class_scope_decl > access_decl, friend_decl, declarator, declarator_ext.
//
// Macros are not expanded: a macro use standing on its own line in a class body (Q_OBJECT,
// Q_PROPERTY(...)) is a lined_macro_using; unknown words before a declaration's type
// (Q_CORE_EXPORT, Q_REQUIRED_RESULT) are attributes without meaning.
//
// Errors: a declaration the grammar cannot read becomes a RECOVER_IN_FILE_SCOPE_DECL or
// RECOVER_IN_CLASS_SCOPE_DECL node with an error of severity 3, and parsing goes on. Brackets
// that do not pair, and comments or strings left open, are errors of severity 2: the text is
// not whole. Nesting deeper than kMaxNesting is skipped as a recovered error, so no input can
// exhaust the stack; the work is linear in the length of the text.
namespace kestrum {

class PCppGrammar : public kit::PGrammar {
public:
    static constexpr int kMaxNesting = 64;
    void Parse(ParseTree& tree, kit::TParsePoll& poll) const override;
};

} // namespace kestrum
