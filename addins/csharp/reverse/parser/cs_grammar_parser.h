/*
 * Declares the parser that turns a C# token list into tree nodes by recursive descent. Small
 * inline tests look at tokens by index and answer false past the end, the scanning helpers measure
 * how far a construct reaches, and the Parse methods open nodes, recurse and close them. Control
 * goes from namespace members to type declarations and from there to members, with the position
 * handed on as a plain token index instead of being kept in the object. What the methods do share
 * is the tree, the tokens, the poll, the symbol table and two pieces of progress state.
 */
#pragma once

#include "addins/csharp/reverse/parser/cs_lexer.h"
#include "addins/kit/parse/parser_control.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The recursive descent behind PCSharpGrammar (cs_grammar.h): one parser whose members are
// defined by grammar area, each area in the file its section names; the tokens, the tree and
// the start are in cs_grammar.cpp.
namespace dellaq::csgrammar {

// One list feeds every expansion, so a symbol is added here once and its number follows from its
// place: compilation_unit is 0, disregarded_symbol 1, extern_alias_directive 2. Inserting a name
// in the middle renumbers the ones after it. Each line but the last needs its trailing backslash,
// or the macro ends early.
#define DELLAQ_CS_SYMBOLS(X)                                                                                 \
    X(compilation_unit)                                                                                      \
    X(disregarded_symbol)                                                                                    \
    X(extern_alias_directive)                                                                                \
    X(global_statement)                                                                                      \
    X(global_attributes)                                                                                     \
    X(using_directive)                                                                                       \
    X(using_namespace_directive)                                                                             \
    X(using_alias_directive)                                                                                 \
    X(namespace_name)                                                                                        \
    X(namespace_or_type_name)                                                                                \
    X(namespace_declaration)                                                                                 \
    X(qualified_identifier)                                                                                  \
    X(identifier)                                                                                            \
    X(namespace_body)                                                                                        \
    X(type_declaration)                                                                                      \
    X(attributes)                                                                                            \
    X(modifier)                                                                                              \
    X(cs_ident)                                                                                              \
    X(type_parameter_list)                                                                                   \
    X(type_parameter_constraints_clauses)                                                                    \
    X(record_parameters)                                                                                     \
    X(primary_constructor_parameters)                                                                        \
    X(class_declaration)                                                                                     \
    X(class_modifiers)                                                                                       \
    X(class_base)                                                                                            \
    X(class_type)                                                                                            \
    X(interface_type_list)                                                                                   \
    X(interface_type)                                                                                        \
    X(class_body)                                                                                            \
    X(struct_declaration)                                                                                    \
    X(struct_modifiers)                                                                                      \
    X(struct_interfaces)                                                                                     \
    X(struct_body)                                                                                           \
    X(interface_declaration)                                                                                 \
    X(interface_modifiers)                                                                                   \
    X(interface_base)                                                                                        \
    X(interface_body)                                                                                        \
    X(enum_declaration)                                                                                      \
    X(enum_modifiers)                                                                                        \
    X(enum_base)                                                                                             \
    X(integral_type)                                                                                         \
    X(enum_body)                                                                                             \
    X(enum_member_declarations)                                                                              \
    X(enum_member_declaration)                                                                               \
    X(constant_expression)                                                                                   \
    X(delegate_declaration)                                                                                  \
    X(delegate_modifiers)                                                                                    \
    X(return_type)                                                                                           \
    X(type)                                                                                                  \
    X(rank_specifiers)                                                                                       \
    X(rank_specifier)                                                                                        \
    X(constant_declaration)                                                                                  \
    X(constant_modifiers)                                                                                    \
    X(constant_declarators)                                                                                  \
    X(constant_declarator)                                                                                   \
    X(field_declaration)                                                                                     \
    X(field_modifiers)                                                                                       \
    X(variable_declarators)                                                                                  \
    X(variable_declarator)                                                                                   \
    X(variable_initializer)                                                                                  \
    X(method_declaration)                                                                                    \
    X(method_header)                                                                                         \
    X(method_modifiers)                                                                                      \
    X(member_name)                                                                                           \
    X(method_body)                                                                                           \
    X(formal_parameter_list)                                                                                 \
    X(fixed_parameters)                                                                                      \
    X(fixed_parameter)                                                                                       \
    X(parameter_modifier)                                                                                    \
    X(default_argument)                                                                                      \
    X(parameter_array)                                                                                       \
    X(property_declaration)                                                                                  \
    X(accessor_declarations)                                                                                 \
    X(get_accessor_declaration)                                                                              \
    X(set_accessor_declaration)                                                                              \
    X(event_declaration)                                                                                     \
    X(event_accessor_declarations)                                                                           \
    X(add_accessor_declaration)                                                                              \
    X(remove_accessor_declaration)                                                                           \
    X(indexer_declaration)                                                                                   \
    X(indexer_declarator)                                                                                    \
    X(operator_declaration)                                                                                  \
    X(operator_modifiers)                                                                                    \
    X(operator_declarator)                                                                                   \
    X(unary_operator_declarator)                                                                             \
    X(binary_operator_declarator)                                                                            \
    X(conversion_operator_declarator)                                                                        \
    X(overloadable_unary_operator)                                                                           \
    X(overloadable_binary_operator)                                                                          \
    X(conversion_operator_type)                                                                              \
    X(operator_parameters)                                                                                   \
    X(operator_parameter)                                                                                    \
    X(parameter_name)                                                                                        \
    X(operator_body)                                                                                         \
    X(constructor_declaration)                                                                               \
    X(static_constructor_declaration)                                                                        \
    X(constructor_modifiers)                                                                                 \
    X(constructor_declarator)                                                                                \
    X(constructor_initializer)                                                                               \
    X(argument_list)                                                                                         \
    X(argument)                                                                                              \
    X(constructor_body)                                                                                      \
    X(destructor_declaration)                                                                                \
    X(destructor_modifiers)                                                                                  \
    X(destructor_body)                                                                                       \
    X(interface_method_declaration)                                                                          \
    X(interface_property_declaration)                                                                        \
    X(interface_event_declaration)                                                                           \
    X(interface_indexer_declaration)                                                                         \
    X(member_modifiers)                                                                                      \
    X(interface_accessors)                                                                                   \
    X(get_accessor)                                                                                          \
    X(set_accessor)

// No enumerator is given a value, so the numbers run from 0 without gaps and SymbolCount, which
// comes last, equals the number of symbols; FSym takes its size from it. The enum is unscoped,
// which lets calls say Leaf(identifier, ...) without a prefix. The price is that short names such
// as `type`, `argument` and `modifier` are taken in the whole namespace, and a local variable of
// the same name hides the symbol.
enum S : int {
#define DELLAQ_ENUM(name) name,
    DELLAQ_CS_SYMBOLS(DELLAQ_ENUM)
#undef DELLAQ_ENUM
        SymbolCount
};

// Positions are token indexes and ranges are half open: `end` is the first token that no longer
// belongs. A method that consumes a construct returns the index just after it, and the caller must
// go on from that value, since the object keeps no current position. In the parameter lists `k` is
// where a declaration starts, `ka` where its attributes end and `km` where its modifiers end.
class TCsParser {
public:
    // The tree, the tokens and the poll are held by reference, so all three must outlive the
    // parser. References cannot be reseated and N is const, so another token list needs another
    // parser object.
    TCsParser(ParseTree& tree, const TCsTokens& tokens, kit::TParsePoll& poll);
    void Run();

private:
    // --- tokens ---------------------------------------------------------------------------
    bool IsIdent(int k) const { return k < N && K.IsIdentifier(k); }
    // Has no bounds check of its own: `k` must be a valid token index. W meets this by asking
    // IsIdent first.
    std::string_view Tx(int k) const { return K.TextOf(k); }
    // The test against N lets callers look ahead freely. P(k + 2, ':') near the end of the text is
    // simply false and reads no token. Only the upper bound is tested, so `k` must not be
    // negative.
    bool P(int k, char c) const { return k < N && K.Is(k, c); }
    bool P(int k, std::string_view s) const;
    // The order of the two tests matters, because Tx may only be called once IsIdent has shown
    // that the token exists. Keywords are matched through this as well, so IsIdent is true for
    // words like `using` and `namespace` too; a caller that wants a real name has to rule the
    // keywords out first.
    bool W(int k, std::string_view word) const { return IsIdent(k) && Tx(k) == word; }
    // Gives the index of the partner bracket. ParseNamespace takes a negative result, or one
    // beyond its own range, as a missing "}", so test the result before using it as a range end.
    int Match(int k) const { return K.MatchOf(k); }

    // --- tree -----------------------------------------------------------------------------
    void Open(S s, uint32_t begin) { T.Open(FSym[static_cast<size_t>(s)], begin); }
    // A node starts at the first character of its token and CloseBefore ends it at the last
    // character of the previous one, so the blanks between two neighbouring nodes belong to
    // neither.
    void OpenAt(S s, int token) { Open(s, K.BeginOf(token)); }
    // Takes a text offset, not a token index, and names no symbol. Which node gets closed
    // therefore depends only on order: each Open needs its own Close, with inner nodes closed
    // before outer ones. ParseNamespace calls it twice with one offset to end the body and then
    // the declaration.
    void Close(uint32_t end) { T.Close(end); }
    // Closes with the end of the token before `toToken`.
    void CloseBefore(int toToken) { Close(K.EndBefore(toToken)); }
    // Writes a node over the tokens [from, to). Passing e + 1, where `e` is the ";", takes the
    // semicolon in, as for an extern alias; passing `e` leaves it out, as for the name in a using
    // directive.
    void Leaf(S s, int from, int to);
    void WordList(S s, int from, int to);
    // Callers rely on this not returning. ParseNamespaceMembers, for one, goes straight on to
    // ParseTypeDeclaration after the call with no `else`. Nodes open at that moment are not closed
    // by the caller, and a definition that did return would be undefined behavior.
    [[noreturn]] void Error(int k, std::string description);
    // `what` is the complete message, such as "\"{\" expected", not just the name of the token.
    // The check consumes nothing: callers step over the character themselves, as ParseUsing does
    // by returning e + 1.
    void Expect(int k, char c, const char* what);
    // ParseNamespaceMembers calls this at the top of each pass, before a node is opened at `k`,
    // and once more with `end` after the loop, so that comments behind the last member are still
    // handled before the enclosing namespace body is closed.
    void EmitComments(int k);

    // --- scanning helpers (cs_grammar_scan.cpp) --------------------------------------------------
    int AngleClose(int lt) const;
    // The const helpers here cannot call Open, Leaf, Expect or Error, which are not const, so they
    // can be used to look ahead before it is known which node to open. With the default null, a
    // caller asks for the end of the type alone; with a vector it also gets what EmitType needs as
    // `ranks`.
    int TypeEnd(int k, std::vector<int>* ranks = nullptr) const;
    void EmitType(int from, int to, const std::vector<int>& ranks);
    int ParseType(int k, const char* what);
    int SkipExpression(int k, int end, bool comma) const;
    // Returns `k` itself when no attributes stand there. ParseNamespaceMembers depends on that: ka
    // == k is part of its test for a top-level statement.
    int SkipAttributes(int k) const;
    bool IsModifierAt(int k) const;
    // Expects the position after the attributes, not the start of the declaration, so
    // SkipAttributes has to run first. With no modifiers, the result must equal the argument for
    // the token at `km` to be the keyword.
    int SkipModifiers(int k) const;
    bool HasModifier(int from, int to, std::string_view word) const;
    // Decides whether ParseNamespaceMembers goes on to ParseTypeDeclaration. When it is false,
    // what stands there is either a top-level statement or an error.
    bool IsTypeKeyword(int k) const;
    int ConstraintsEnd(int k, int end) const;
    int ParseConstraints(int k, int end);
    int ParseTypeParameters(int k);

    // --- namespaces (cs_grammar_namespaces.cpp) --------------------------------------------------
    void ParseNamespaceMembers(int k, int end, int depth);
    int SkipStatement(int k, int end);
    int ParseUsing(int k, int end);
    // Calls ParseNamespaceMembers with depth + 1, which may come back here for a nested namespace.
    // The check against kMaxNesting is what keeps hostile or broken nesting from using up the call
    // stack, so any new path of recursion has to pass the depth on as well.
    int ParseNamespace(int k, int end, int depth);

    // --- types (cs_grammar_types.cpp) ------------------------------------------------------------
    int ParseTypeDeclaration(int k, int ka, int km, int end, int depth);
    // C# writes a base class and interfaces in one list with nothing to tell them apart, so from
    // tokens alone the answer can only be a guess from the name's form, not a fact about the type.
    bool LooksLikeInterfaceName(int from, int to) const;
    int ParseClassLike(int ka, int km, int end, int depth);
    // The caller picks the node through `list`, since the grammar has separate symbols for the
    // same syntax: class_base, struct_interfaces and interface_base.
    int ParseBaseList(int k, int end, S list, bool classBase);
    // Takes no depth, unlike ParseClassLike: an enum cannot contain further type declarations, so
    // the recursion ends here. The same holds for a delegate.
    int ParseEnum(int ka, int km, int end);
    int ParseDelegate(int ka, int km, int end);

    // --- members (cs_grammar_members.cpp) --------------------------------------------------------
    void ParseMembers(int k, int end, bool inInterface, std::string_view typeName, int depth);
    void Attributes(int k, int ka);
    void MethodHeaderStart(int k, int ka, int km);
    // A name may span several tokens, because an explicit interface implementation puts the
    // interface in front: `IList.Count` is three tokens, not one. In `IList.this[int i]` the last
    // part is `this`, which makes the member an indexer.
    int MemberNameEnd(int k, int* dotThis) const;
    int ParseMember(int k, int ka, int km, int end, bool inInterface, std::string_view typeName);
    int ParseBody(int k, int end, S symbol, const char* what);
    // The three symbols are parameters because constants and fields share the form `a = 1, b = 2`
    // but have their own nodes, for example constant_declarators with constant_declarator against
    // variable_declarators with variable_declarator.
    int ParseVariableDeclarators(int k, int end, S list, S item, S value);
    int ParseConstant(int k, int ka, int km, int end);
    int ParseField(int k, int ka, int km, int te, const std::vector<int>& ranks, int end);
    int ParseMethod(
        int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface);
    // Words and symbols come from the caller, so that one routine can handle both get with set and
    // add with remove.
    int ParseAccessors(int k, int end, S list, S first, S second, std::string_view firstWord,
        std::string_view secondWord, bool setLike);
    int ParseProperty(
        int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface);
    // Takes the position of `this` where ParseMethod and ParseProperty take `ne`, as an indexer
    // has no name of its own.
    int ParseIndexer(int k, int ka, int km, int te, int thisToken, const std::vector<int>& ranks, int end,
        bool inInterface);
    int ParseEvent(int k, int ka, int km, int end, bool inInterface);
    int ParseDestructor(int k, int ka, int km, int end);
    // There is no `te` or `ranks` here, because a constructor has no return type; its name follows
    // the modifiers directly.
    int ParseConstructor(int k, int ka, int km, int end);
    // The count matters because C# spells some unary and binary operators alike: `operator -(A a)`
    // has one parameter and is unary, `operator -(A a, A b)` has two and is binary, and each kind
    // has its own declarator symbol.
    int ParseOperatorParameters(int lp, int* count);
    int OperatorTokensEnd(int from) const;
    int ParseOperator(int k, int ka, int km, int te, const std::vector<int>& ranks, int end);
    int ParseConversionOperator(int k, int ka, int km, int end);
    // The closing character is a parameter because methods put their parameters in "( )" and
    // indexers in "[ ]".
    int ParseFormalParameters(int open, char close);

    ParseTree& T;
    const TCsTokens& K;
    // Members are initialized in the order they are declared, not in the order of the initializer
    // list. Keep this after K if its value is taken from the tokens.
    const int N;
    // ParseNamespaceMembers steps it once per pass, before any branch, so even a run of bare ";"
    // reaches it. SkipStatement has a loop without a step, so one long statement counts as a
    // single step.
    kit::TParsePoll& FPoll;
    // Translates an S value into the number the tree is given, and Open reads it for each node.
    // Entries are 0 until filled, so the table must be complete before the first node is opened.
    std::array<int, SymbolCount> FSym {};
    size_t FComment = 0;
    // A namespace was declared: a program's statements can no longer follow.
    bool FInNamespace = false;
};

} // namespace dellaq::csgrammar
