/*
 * Declares the parser that turns a token list into a syntax tree, with the symbols, keyword kinds
 * and small records its members pass around. Tokens are addressed by index: the const scanning
 * helpers take an index and return where a construct ends, while the Parse members read at the
 * shared cursor i, move it and emit nodes through Open, Close and Leaf. Keyword tests depend on
 * FKw, so it has to be filled before parsing begins. Giving up a reading takes two steps, a
 * Rollback of the tree and a reset of i.
 */
#pragma once

#include "addins/cpp/reverse/parser/cpp_lexer.h"
#include "addins/kit/parse/parser_control.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The recursive descent behind PCppGrammar (cpp_grammar.h): one parser whose members are
// defined by grammar area, each area in the file its section names; the tokens, the tree and
// the start are in cpp_grammar.cpp.
namespace kestrum::cppgrammar {

// One list feeds everything that needs the symbols: a name added here becomes an enumerator of S
// and enlarges FSym. Each entry must therefore be a valid identifier and no C++ keyword.
#define KESTRUM_CPP_SYMBOLS(X)                                                                               \
    X(program)                                                                                               \
    X(file_scope_decl)                                                                                       \
    X(class_scope_decl)                                                                                      \
    X(namespace_def)                                                                                         \
    X(namespace_name)                                                                                        \
    X(namespace_body)                                                                                        \
    X(namespace_alias_def)                                                                                   \
    X(namespace_alias)                                                                                       \
    X(using_directive)                                                                                       \
    X(using_decl)                                                                                            \
    X(scoped_name)                                                                                           \
    X(declarator)                                                                                            \
    X(declarator_ext)                                                                                        \
    X(declarator_ext_header)                                                                                 \
    X(declarator_ext_body)                                                                                   \
    X(lined_macro_using)                                                                                     \
    X(macro_using_list)                                                                                      \
    X(macro_using)                                                                                           \
    X(macro_name)                                                                                            \
    X(macro_parameters)                                                                                      \
    X(macro_parameter)                                                                                       \
    X(template_form)                                                                                         \
    X(template_decl_arg_list)                                                                                \
    X(template_decl_arg)                                                                                     \
    X(template_typedef_arg)                                                                                  \
    X(template_typedef_key)                                                                                  \
    X(template_vardecl_arg)                                                                                  \
    X(template_type_arg)                                                                                     \
    X(template_initializer)                                                                                  \
    X(template_template_head)                                                                                \
    X(type_form)                                                                                             \
    X(ident)                                                                                                 \
    X(expression)                                                                                            \
    X(decl_attr_list)                                                                                        \
    X(decl_attr)                                                                                             \
    X(declspec_specifier)                                                                                    \
    X(based_specifier)                                                                                       \
    X(simple_expression)                                                                                     \
    X(typedef_tag)                                                                                           \
    X(class_form)                                                                                            \
    X(class_key)                                                                                             \
    X(class_virt_form)                                                                                       \
    X(inheritance_form_list)                                                                                 \
    X(inheritance_form)                                                                                      \
    X(virtual_form)                                                                                          \
    X(access_form)                                                                                           \
    X(class_definition)                                                                                      \
    X(access_decl)                                                                                           \
    X(friend_decl)                                                                                           \
    X(enum_form)                                                                                             \
    X(enum_key)                                                                                              \
    X(enum_name)                                                                                             \
    X(enum_base)                                                                                             \
    X(enum_list)                                                                                             \
    X(enum_entry)                                                                                            \
    X(type_name)                                                                                             \
    X(basic_type)                                                                                            \
    X(enum_reference)                                                                                        \
    X(scoped_class_name)                                                                                     \
    X(class_name)                                                                                            \
    X(scope_qualifier)                                                                                       \
    X(typename_expr)                                                                                         \
    X(decl_item_list)                                                                                        \
    X(decl_item)                                                                                             \
    X(item_attr_list)                                                                                        \
    X(declarator_name)                                                                                       \
    X(destructor_tag)                                                                                        \
    X(operator_name)                                                                                         \
    X(array_form)                                                                                            \
    X(method_stuff)                                                                                          \
    X(arg_decl_list)                                                                                         \
    X(arg_decl)                                                                                              \
    X(ellipses)                                                                                              \
    X(const_form)                                                                                            \
    X(volatile_form)                                                                                         \
    X(ref_qualifier)                                                                                         \
    X(noexcept_form)                                                                                         \
    X(throw_decl)                                                                                            \
    X(virt_form)                                                                                             \
    X(trailing_return)                                                                                       \
    X(fct_attr)                                                                                              \
    X(pure_virtual)                                                                                          \
    X(fct_default)                                                                                           \
    X(fct_delete)                                                                                            \
    X(ctor_initializer)                                                                                      \
    X(function_body)                                                                                         \
    X(fct_ptr_args)                                                                                          \
    X(bit_offset)                                                                                            \
    X(initializer)                                                                                           \
    X(initializer_list)                                                                                      \
    X(static_assert_decl)                                                                                    \
    X(explicit_instantiation)                                                                                \
    X(requires_clause)                                                                                       \
    X(concept_definition)                                                                                    \
    X(RECOVER_IN_FILE_SCOPE_DECL)                                                                            \
    X(RECOVER_IN_CLASS_SCOPE_DECL)

// The enumeration is unscoped, so short names such as ident, expression and initializer are
// visible in the whole namespace, and a local variable of the same name hides them. Values run
// from 0 in list order, which makes SymbolCount the number of symbols as long as it stays last.
enum S : int {
#define KESTRUM_ENUM(name) name,
    KESTRUM_CPP_SYMBOLS(KESTRUM_ENUM)
#undef KESTRUM_ENUM
        SymbolCount
};

// Words of the language the grammar tells apart.
enum class Kw : uint8_t {
    // KwOf also gives this for an index outside the tokens, so None alone does not prove that a
    // word is there; IsName adds the identifier test.
    None,
    // The kind does not tell these words apart. Code that needs a particular one compares the text
    // too, as ParseDecl does for "inline" before a namespace.
    Specifier, // a specifier kept as an attribute: static, inline, virtual, const, __cdecl ...
    Typedef,
    Friend,
    Explicit,
    // Three readings start with it: a linkage block when a literal and "{" follow, an explicit
    // instantiation when "template" follows, and otherwise an ordinary declaration.
    Extern,
    Basic, // a word of a fundamental type
    // ParseEnumForm accepts it after "enum" as well, so that "enum class" makes up one enum_key.
    ClassKey,
    Enum,
    Typename,
    Decltype,
    AttrCall, // __attribute__, __declspec, alignas: a word with parentheses
    Declspec,
    Based, // __based(expression)
    Export, // _export, __export: a declspec of their own
    Operator,
    // "template <" opens a header that belongs to a following declaration; without the "<"
    // ParseDecl reads an explicit instantiation.
    Template,
    Namespace,
    Using,
    StaticAssert,
    // Serves both the labels of a class body and the access words in a list of bases.
    Access,
    Requires,
    Noexcept,
    Throw,
    Other, // a keyword that starts no declaration
};

enum class TKeywordWhen : uint8_t { Always, BeforeWord };

// A row of the keyword table (cpp_keywords.def).
struct TCppKeyword {
    Kw Kind;
    TKeywordWhen When;
};

// Upper-case letters, digits and "_", with at least one "_" and one letter: the shape of
// the macros that decorate declarations (Q_CORE_EXPORT, Q_REQUIRED_RESULT).
bool IsMacroLike(std::string_view word);
// Upper-case letters, digits and "_" only: the shape of calling-convention macros (APIENTRY).
bool IsAllCaps(std::string_view word);

// Template argument lists are searched no further than this many tokens, so that a text full
// of "<" stays linear.
inline constexpr int kAngleReach = 2048;

enum class ItemKind : uint8_t { Attr, Declspec, Based, Basic, Name, TypenameName, MacroArgs, Typedef };

// A classified stretch of tokens. ScanSpecifiers fills a vector of these, Decide assigns roles to
// them, and EmitItems takes the items together with those roles.
struct TItem {
    ItemKind Kind;
    int From;
    int To;
};

// Handed back by ScanSpecifiers and passed on to Decide. ParseClassForm and ParseEnumForm expect
// the cursor on the key token itself, not after it.
enum class SpecStop : uint8_t { Other, ClassKey, EnumKey };

// The values are positions in the item vector, not token indexes, and -1 marks a role that no item
// holds.
struct TRoles {
    int TypeItem = -1; // a Name item, or the first of the Basic run
    int TypeLast = -1; // the last item of the type (a Basic run spans several)
    int NameItem = -1; // the declarator's name taken from the items (always the last item)
};

enum class ItemMode : uint8_t { Member, Param };
// The result also tells where i was left. After Elaborated it is right behind the name, on "*" in
// "struct stat *p"; after Forward it is on the ";", which is not consumed; after Defined it is
// behind the "}", where declarators or the ";" may follow. After Fail neither the cursor nor the
// tree can be relied on.
enum class SpecResult : uint8_t { Fail, Elaborated, Forward, Defined };

// One object serves one token list. It keeps references to the tree, the tokens and the poll, so
// all three must outlive it.
class TCppParser {
public:
    TCppParser(ParseTree& tree, const TCppTokens& tokens, kit::TParsePoll& poll);
    void Run();

private:
    // --- tokens ---------------------------------------------------------------------------
    bool IsIdent(int k) const { return k >= 0 && k < N && K.At(k).Kind == TCppTokenKind::Identifier; }
    // Unlike IsIdent and KwOf this has no range test of its own. Callers look ahead with k + 1
    // without comparing it to N, so they count on TextOf to accept an index past the last token.
    std::string_view Tx(int k) const { return K.TextOf(k); }
    // Each token's word is looked up once, when the parser starts.
    Kw KwOf(int k) const { return k >= 0 && k < N ? FKw[static_cast<size_t>(k)] : Kw::None; }
    void ClassifyWords();
    // An identifier that is no keyword.
    bool IsName(int k) const { return IsIdent(k) && KwOf(k) == Kw::None; }
    // Lookahead such as P(k + 1, '<') is also made near the end of the tokens without a test
    // against N, so Is must answer for such an index too.
    bool P(int k, char c) const { return K.Is(k, c); }
    bool P(int k, std::string_view s) const;
    // Past the end the answer is false, but a negative index is not caught here, so k must be 0 or
    // more.
    bool LineStart(int k) const { return k < N && K.At(k).LineStart; }
    // Gives the index of the bracket's partner, or -1 when there is none or k is out of range. The
    // partner of an opening bracket comes after it and cannot be 0, so callers may test for > 0 or
    // >= 0 alike.
    int Match(int k) const { return k >= 0 && k < N ? K.MatchOf(k) : -1; }

    // --- tree -----------------------------------------------------------------------------
    void OpenAt(S s, uint32_t begin);
    // Works on source offsets, while Open and Close take token indexes and convert them. Calls
    // pair up like brackets: the node opened last is the one that gets closed.
    void CloseAt(uint32_t end);
    void Open(S s, int fromToken) { OpenAt(s, K.BeginOf(fromToken)); }
    // Closes with the end of the token before `toToken`.
    void Close(int toToken) { CloseAt(K.EndBefore(toToken)); }
    // Emits a node without children over the tokens from `from` up to but not including `to`, so
    // Leaf(ident, 5, 6) covers token 5 alone.
    void Leaf(S s, int from, int to);
    // Pairs the tree's own mark with FLastBegin, so that both go back to the same moment. The
    // cursor is not part of it; whoever rolls back must also reset i, as ParseScopeDecl does.
    struct TMark {
        ParseTree::Mark Tree;
        uint32_t LastBegin;
    };
    TMark GetMark() const { return { T.GetMark(), FLastBegin }; }
    void Rollback(const TMark& mark);
    size_t OpenDepth() const { return T.GetMark().OpenDepth; }
    void CloseTo(size_t depth, int toToken);
    // Notes a stretch of tokens that was given up. Callers clamp `to` to N and place the cursor
    // themselves.
    void Recovered(int from, int to, const char* description);

    // --- scanning helpers (cpp_grammar_scan.cpp) -------------------------------------------------
    int AngleClose(int lt) const;
    // An unclosed "<" does not spoil the name: the segment then ends before the "<". A result
    // equal to k means there is no name, and the callers rely on that comparison.
    int Segment(int k) const;
    // For "A::B<int>::~B" the result is the index of the second "::", because "~" starts no
    // segment. A leading "::" without a name behind it gives k back.
    int ScanName(int k) const;
    // Returns k unchanged when it already stands on a stop token, so a loop over a list has to
    // step past the separator itself. A bracket that does not close before limit makes the rest,
    // up to limit, part of the expression.
    int ExprEnd(int k, int limit, bool stopAtBrace) const;
    // Steps over a single construct and returns k when there is none or its bracket has no
    // partner. Several in a row need a loop that runs while the result grows.
    int SkipAttribute(int k) const;
    // Joins operands only across "&&" and "||": in "requires C<T> && D<T> void f()" it stops at
    // "void", where the declaration proper begins. The guard bounds the number of steps.
    int SkipRequires(int k) const;
    // Moves i past a ";" or past a braced block that ends its line. It stops in front of a "}",
    // and in a class also in front of an access label at the start of a line, so the next member
    // is not lost. It may leave i where it was.
    void SkipDeclaration(int end, bool classScope);

    // --- scopes (cpp_grammar_scopes.cpp) ---------------------------------------------------------
    void ParseScope(bool classScope, int end, int depth, std::string_view className);
    void ParseScopeDecl(bool classScope, int end, int depth, std::string_view className);
    bool ParseDecl(bool classScope, int end, int depth, std::string_view className);
    bool IsLinedMacro(int t, int end, bool classScope, std::string_view className) const;
    bool ParseLinedMacro(int end);
    bool ParseNamespace(int end, int depth);
    bool ParseUsing();
    bool ParseFriend(int friendToken, int end, int depth, std::string_view className);

    // --- specifiers (cpp_grammar_specifiers.cpp) -------------------------------------------------
    SpecStop ScanSpecifiers(std::vector<TItem>& items, bool param);
    bool IsDeclEnd(int k) const;
    bool IsDeclParen(int k, bool macros = true) const;
    TRoles Decide(const std::vector<TItem>& items, SpecStop stop, bool classScope, std::string_view className,
        bool param) const;
    void EmitItems(const std::vector<TItem>& items, const TRoles& roles);
    void EmitTypeName(int from, int to, ItemKind kind);
    void EmitTypeRange(int from, int to);
    void EmitScopedClassName(int from, int to);
    void EmitQualifiedName(int from, int to);

    // --- class and enumeration heads (cpp_grammar_heads.cpp) -------------------------------------
    SpecResult ParseClassForm(int end, int depth, bool allowDefinition);
    bool ParseBases();
    SpecResult ParseEnumForm(int end, bool allowDefinition);

    // --- templates (cpp_grammar_templates.cpp) ---------------------------------------------------
    bool ParseTemplateForm();
    void ParseTemplateParameter(int from, int to);

    // --- declarations (cpp_grammar_declarations.cpp) ---------------------------------------------
    int ExtendedDeclarationStart(int k) const;
    bool ParseExtendedDeclaration(int macros, int end, int depth);
    // The last resort of ParseDecl, for whatever no keyword or macro test has claimed. ParseFriend
    // uses it too, with the cursor still in front of "friend" and any template headers.
    bool ParseSimpleDeclaration(bool classScope, int end, int depth, std::string_view className);
    int ScanPointerOps(int k) const;
    int OperatorNameEnd(int k) const;
    bool ParseDeclaratorName();
    bool ParseDeclItem(ItemMode mode, int end, bool* body);
    void SkipFunctionQualifiers();
    bool ParseMethodStuff();
    void ParseArgList(int from, int to);
    bool ParseArgDecl(int to);
    bool ParseFunctionRest(int end, bool* body);

    ParseTree& T;
    const TCppTokens& K;
    kit::TParsePoll& FPoll;
    // One past the last token index, used as the limit for scans that may leave the current scope.
    const int N;
    // The one cursor all Parse members share, an index into K. The const helpers cannot move it,
    // so looking ahead has no effect until a member assigns the result.
    int i = 0;
    std::array<int, SymbolCount> FSym {};
    // One kind per token, indexed like K, which spares KwOf a lookup by text on each call.
    std::vector<Kw> FKw;
    struct TOpenNode {
        uint32_t Begin;
        uint32_t ChildEnd;
    };
    std::vector<TOpenNode> FOpen;
    // Saved and restored through TMark; a rollback that reset only the tree would leave it
    // pointing at a node that is gone.
    uint32_t FLastBegin = 0;
};

} // namespace kestrum::cppgrammar
