#include "addins/cpp/reverse/parser/cpp_grammar.h"

#include "addins/cpp/reverse/parser/cpp_lexer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrum {

namespace {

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

enum S : int {
#define KESTRUM_ENUM(name) name,
    KESTRUM_CPP_SYMBOLS(KESTRUM_ENUM)
#undef KESTRUM_ENUM
        SymbolCount
};

constexpr std::array<std::string_view, SymbolCount> kSymbolNames = {
#define KESTRUM_NAME(name) #name,
    KESTRUM_CPP_SYMBOLS(KESTRUM_NAME)
#undef KESTRUM_NAME
};

// Words of the language the grammar tells apart.
enum class Kw : uint8_t {
    None,
    Specifier, // a specifier kept as an attribute: static, inline, virtual, const, __cdecl ...
    Typedef,
    Friend,
    Explicit,
    Extern,
    Basic, // a word of a fundamental type
    ClassKey,
    Enum,
    Typename,
    Decltype,
    AttrCall, // __attribute__, __declspec, alignas: a word with parentheses
    Declspec,
    Based, // __based(expression)
    Export, // _export, __export: a declspec of their own
    Operator,
    Template,
    Namespace,
    Using,
    StaticAssert,
    Access,
    Requires,
    Noexcept,
    Throw,
    Other, // a keyword that starts no declaration
};

const std::unordered_map<std::string_view, Kw>& Keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> t;
        for (std::string_view w :
            { "static", "inline", "virtual", "const", "volatile", "mutable", "register", "constexpr",
                "consteval", "constinit", "thread_local", "_inline", "__inline", "__forceinline", "_cdecl",
                "__cdecl", "_stdcall", "__stdcall", "_fastcall", "__fastcall", "__event", "__abstract",
                "__gc", "__nogc", "__property", "__sealed", "__value", "__delegate", "__pin", "__restrict",
                "__extension__", "_Noreturn", "__inline__", "__volatile__", "__const" })
            t.emplace(w, Kw::Specifier);
        for (std::string_view w : { "void", "bool", "char", "short", "int", "long", "float", "double",
                 "signed", "unsigned", "wchar_t", "char8_t", "char16_t", "char32_t", "auto", "__int8",
                 "__int16", "__int32", "__int64", "__int128", "_Bool", "__signed__", "__unsigned__" })
            t.emplace(w, Kw::Basic);
        for (std::string_view w : { "class", "struct", "union", "__interface", "_interface" })
            t.emplace(w, Kw::ClassKey);
        for (std::string_view w : { "decltype", "__typeof__", "__typeof", "typeof" })
            t.emplace(w, Kw::Decltype);
        for (std::string_view w :
            { "__attribute__", "__attribute", "alignas", "_Alignas", "__asm__", "__asm" })
            t.emplace(w, Kw::AttrCall);
        for (std::string_view w : { "__declspec", "_declspec" })
            t.emplace(w, Kw::Declspec);
        for (std::string_view w : { "public", "protected", "private" })
            t.emplace(w, Kw::Access);
        for (std::string_view w :
            { "return", "if", "else", "while", "for", "do", "switch", "case", "default", "break", "continue",
                "goto", "try", "catch", "new", "delete", "this", "sizeof", "alignof", "true", "false",
                "nullptr", "co_await", "co_return", "co_yield", "static_cast", "dynamic_cast", "const_cast",
                "reinterpret_cast", "typeid", "asm", "export", "concept", "and", "or", "not" })
            t.emplace(w, Kw::Other);
        t.emplace("typedef", Kw::Typedef);
        t.emplace("__based", Kw::Based);
        t.emplace("_based", Kw::Based);
        t.emplace("_export", Kw::Export);
        t.emplace("__export", Kw::Export);
        t.emplace("friend", Kw::Friend);
        t.emplace("explicit", Kw::Explicit);
        t.emplace("extern", Kw::Extern);
        t.emplace("enum", Kw::Enum);
        t.emplace("typename", Kw::Typename);
        t.emplace("operator", Kw::Operator);
        t.emplace("template", Kw::Template);
        t.emplace("namespace", Kw::Namespace);
        t.emplace("using", Kw::Using);
        t.emplace("static_assert", Kw::StaticAssert);
        t.emplace("_Static_assert", Kw::StaticAssert);
        t.emplace("requires", Kw::Requires);
        t.emplace("noexcept", Kw::Noexcept);
        t.emplace("throw", Kw::Throw);
        return t;
    }();
    return table;
}

// Upper-case letters, digits and "_", with at least one "_" and one letter: the shape of
// the macros that decorate declarations (Q_CORE_EXPORT, Q_REQUIRED_RESULT).
bool IsMacroLike(std::string_view word)
{
    bool underscore = false;
    bool letter = false;
    for (const char c : word) {
        if (c == '_')
            underscore = true;
        else if (c >= 'A' && c <= 'Z')
            letter = true;
        else if (!(c >= '0' && c <= '9'))
            return false;
    }
    return underscore && letter && word.size() >= 3;
}

// Upper-case letters, digits and "_" only: the shape of calling-convention macros (APIENTRY).
bool IsAllCaps(std::string_view word)
{
    bool letter = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z')
            letter = true;
        else if (!(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return letter && word.size() >= 2;
}

// Template argument lists are searched no further than this many tokens, so that a text full
// of "<" stays linear.
constexpr int kAngleReach = 2048;

enum class ItemKind : uint8_t { Attr, Declspec, Based, Basic, Name, TypenameName, MacroArgs, Typedef };

struct TItem {
    ItemKind Kind;
    int From;
    int To;
};

enum class SpecStop : uint8_t { Other, ClassKey, EnumKey };

struct TRoles {
    int TypeItem = -1; // a Name item, or the first of the Basic run
    int TypeLast = -1; // the last item of the type (a Basic run spans several)
    int NameItem = -1; // the declarator's name taken from the items (always the last item)
};

enum class ItemMode : uint8_t { Member, Param };
enum class SpecResult : uint8_t { Fail, Elaborated, Forward, Defined };

class TCppParser {
public:
    TCppParser(ParseTree& tree, const TCppTokens& tokens)
        : T(tree)
        , K(tokens)
        , N(tokens.GetCount())
    {
        for (int s = 0; s < SymbolCount; ++s)
            FSym[static_cast<size_t>(s)] = T.InternSymbol(kSymbolNames[static_cast<size_t>(s)]);
        ClassifyWords();
    }

    void Run()
    {
        Open(program, 0);
        ParseScope(false, N, 0, {});
        Close(N);
    }

private:
    // --- tokens ---------------------------------------------------------------------------
    bool IsIdent(int k) const { return k >= 0 && k < N && K.At(k).Kind == TCppTokenKind::Identifier; }
    std::string_view Tx(int k) const { return K.TextOf(k); }
    // Each token's word is looked up once, when the parser starts.
    Kw KwOf(int k) const { return k >= 0 && k < N ? FKw[static_cast<size_t>(k)] : Kw::None; }
    void ClassifyWords()
    {
        const auto& table = Keywords();
        FKw.assign(static_cast<size_t>(N), Kw::None);
        for (int k = 0; k < N; ++k) {
            if (!IsIdent(k))
                continue;
            const std::string_view word = Tx(k);
            const auto found = table.find(word);
            if (found == table.end())
                continue;
            // The managed extensions' words are names too ("static const bool __value = true;"):
            // they are keywords only before another word.
            if (found->second == Kw::Specifier && word.starts_with("__") && !IsIdent(k + 1)
                && (word == "__value" || word == "__gc" || word == "__nogc" || word == "__property"
                    || word == "__sealed" || word == "__abstract" || word == "__event" || word == "__delegate"
                    || word == "__pin"))
                continue;
            FKw[static_cast<size_t>(k)] = found->second;
        }
    }
    // An identifier that is no keyword.
    bool IsName(int k) const { return IsIdent(k) && KwOf(k) == Kw::None; }
    bool P(int k, char c) const { return K.Is(k, c); }
    bool P(int k, std::string_view s) const
    {
        return k >= 0 && k < N && K.At(k).Kind == TCppTokenKind::Punct && Tx(k) == s;
    }
    bool LineStart(int k) const { return k < N && K.At(k).LineStart; }
    int Match(int k) const { return k >= 0 && k < N ? K.MatchOf(k) : -1; }

    // --- tree -----------------------------------------------------------------------------
    // Spans are kept nested and in order whatever the tokens say: a node starts no earlier
    // than the node opened before it, and ends no earlier than its last child.
    void OpenAt(S s, uint32_t begin)
    {
        begin = std::max(begin, FLastBegin);
        FLastBegin = begin;
        T.Open(FSym[static_cast<size_t>(s)], begin);
        FOpen.push_back({ begin, begin });
    }
    void CloseAt(uint32_t end)
    {
        if (FOpen.empty())
            return;
        end = std::max({ end, FOpen.back().Begin, FOpen.back().ChildEnd });
        T.Close(end);
        FOpen.pop_back();
        if (!FOpen.empty())
            FOpen.back().ChildEnd = std::max(FOpen.back().ChildEnd, end);
    }
    void Open(S s, int fromToken) { OpenAt(s, K.BeginOf(fromToken)); }
    // Closes with the end of the token before `toToken`.
    void Close(int toToken) { CloseAt(K.EndBefore(toToken)); }
    // A childless node over the tokens [from, to); an empty one sits just after what came before.
    void Leaf(S s, int from, int to)
    {
        if (to > from) {
            OpenAt(s, K.BeginOf(from));
            CloseAt(K.EndBefore(to));
        } else {
            OpenAt(s, K.EndBefore(from));
            CloseAt(0);
        }
    }
    struct TMark {
        ParseTree::Mark Tree;
        uint32_t LastBegin;
    };
    TMark GetMark() const { return { T.GetMark(), FLastBegin }; }
    void Rollback(const TMark& mark)
    {
        T.Rollback(mark.Tree);
        // The tree's open list holds the root, which this parser never opens.
        FOpen.resize(std::min(FOpen.size(), mark.Tree.OpenDepth - 1));
        FLastBegin = mark.LastBegin;
    }
    size_t OpenDepth() const { return T.GetMark().OpenDepth; }
    void CloseTo(size_t depth, int toToken)
    {
        while (OpenDepth() > depth)
            Close(toToken);
    }
    void Recovered(int from, int to, const char* description)
    {
        T.AddError({ 1, 3, static_cast<int>(K.BeginOf(from)),
            static_cast<int>(K.EndBefore(to) - K.BeginOf(from)), description });
    }

    // --- scanning helpers ------------------------------------------------------------------

    // The ">" that closes the "<" at `lt`, or -1.
    int AngleClose(int lt) const
    {
        int depth = 0;
        const int limit = std::min(N, lt + kAngleReach);
        for (int k = lt; k < limit; ++k) {
            if (P(k, '(') || P(k, '[') || P(k, '{')) {
                const int m = Match(k);
                if (m < 0)
                    return -1;
                k = m;
                continue;
            }
            if (P(k, ';') || P(k, ')') || P(k, ']') || P(k, '}'))
                return -1;
            if (P(k, '<'))
                ++depth;
            else if (P(k, '>') && --depth == 0)
                return k;
        }
        return -1;
    }

    // One segment: a name with its template arguments. Returns the end, or `k` for none.
    int Segment(int k) const
    {
        if (!IsName(k))
            return k;
        ++k;
        if (P(k, '<')) {
            const int gt = AngleClose(k);
            if (gt > 0)
                k = gt + 1;
        }
        return k;
    }

    // A scoped name ("::A::B<T>::C"); stops before a "::" that leads to "~", "operator" or
    // "*". Returns `k` when no name is there.
    int ScanName(int k) const
    {
        int j = k;
        if (P(j, "::"))
            ++j;
        int end = Segment(j);
        if (end == j)
            return k;
        while (P(end, "::")) {
            int next = end + 1;
            if (KwOf(next) == Kw::Template)
                ++next;
            const int after = Segment(next);
            if (after == next)
                break;
            end = after;
        }
        return end;
    }

    // An expression up to a "," or ";" or a closing bracket outside brackets. Template
    // arguments after a name are stepped over when their ">" is found.
    int ExprEnd(int k, int limit, bool stopAtBrace) const
    {
        while (k < limit) {
            if (P(k, ',') || P(k, ';') || P(k, ')') || P(k, ']') || P(k, '}'))
                return k;
            if (stopAtBrace && P(k, '{'))
                return k;
            if (P(k, '(') || P(k, '[') || P(k, '{')) {
                const int m = Match(k);
                if (m < 0 || m >= limit)
                    return limit;
                k = m + 1;
                continue;
            }
            if (P(k, '<') && IsName(k - 1)) {
                const int gt = AngleClose(k);
                if (gt > 0 && gt < limit) {
                    k = gt + 1;
                    continue;
                }
            }
            ++k;
        }
        return limit;
    }

    // Past attribute-like constructs at `k`: [[...]], __attribute__((...)), alignas(...).
    int SkipAttribute(int k) const
    {
        if (P(k, '[') && P(k + 1, '[')) {
            const int m = Match(k);
            return m > 0 ? m + 1 : k;
        }
        const Kw kw = KwOf(k);
        if ((kw == Kw::AttrCall || kw == Kw::Declspec || kw == Kw::Based) && P(k + 1, '(')) {
            const int m = Match(k + 1);
            return m > 0 ? m + 1 : k;
        }
        return k;
    }

    // A "requires" clause at `k`; returns its end.
    int SkipRequires(int k) const
    {
        if (KwOf(k) != Kw::Requires)
            return k;
        ++k;
        for (int guard = 0; guard < 256 && k < N; ++guard) {
            if (KwOf(k) == Kw::Requires) {
                ++k;
                if (P(k, '(') && Match(k) > 0)
                    k = Match(k) + 1;
                if (P(k, '{') && Match(k) > 0)
                    k = Match(k) + 1;
            } else if (P(k, '(') && Match(k) > 0) {
                k = Match(k) + 1;
            } else if (P(k, '!')) {
                ++k;
                continue;
            } else {
                const int end = ScanName(k);
                if (end == k)
                    break;
                k = end;
                if (P(k, '(') && Match(k) > 0)
                    k = Match(k) + 1;
            }
            if (P(k, "&&") || P(k, "||"))
                ++k;
            else
                break;
        }
        return k;
    }

    // After a skipped stretch: past the end of the declaration holding `i`.
    void SkipDeclaration(int end, bool classScope)
    {
        const int from = i;
        while (i < end) {
            if (P(i, ';')) {
                ++i;
                return;
            }
            if (P(i, '}'))
                return;
            if (classScope && i > from && LineStart(i) && (KwOf(i) == Kw::Access) && P(i + 1, ':'))
                return;
            if (P(i, '{')) {
                const int m = Match(i);
                if (m < 0 || m >= end) {
                    i = end;
                    return;
                }
                i = m + 1;
                if (P(i, ';')) {
                    ++i;
                    return;
                }
                if (i >= end || LineStart(i))
                    return;
                continue;
            }
            if (P(i, '(') || P(i, '[')) {
                const int m = Match(i);
                i = m > i && m < end ? m + 1 : i + 1;
                continue;
            }
            ++i;
        }
    }

    // --- scopes ----------------------------------------------------------------------------

    void ParseScope(bool classScope, int end, int depth, std::string_view className)
    {
        while (i < end) {
            if (P(i, '}') || P(i, ')') || P(i, ']')) {
                ++i; // closes nothing (the lexer reported it)
                continue;
            }
            if (!classScope && KwOf(i) == Kw::Extern
                && K.At(std::min(i + 1, N - 1)).Kind == TCppTokenKind::Literal && i + 1 < N
                && P(i + 2, '{')) {
                // A linkage block adds no scope of its own.
                const int open = i + 2;
                const int close = Match(open) >= 0 ? Match(open) : end;
                i = open + 1;
                if (depth + 1 > PCppGrammar::kMaxNesting) {
                    Recovered(
                        open, std::min(close + 1, N), "The declarations are nested too deeply; skipped.");
                    i = close;
                } else {
                    ParseScope(false, std::min(close, end), depth + 1, {});
                }
                i = std::min(close + 1, end);
                continue;
            }
            ParseScopeDecl(classScope, end, depth, className);
        }
    }

    void ParseScopeDecl(bool classScope, int end, int depth, std::string_view className)
    {
        const int start = i;
        Open(classScope ? class_scope_decl : file_scope_decl, start);
        const TMark mark = GetMark();
        if (!ParseDecl(classScope, end, depth, className)) {
            Rollback(mark);
            i = start;
            SkipDeclaration(end, classScope);
            if (i == start)
                ++i;
            Leaf(classScope ? RECOVER_IN_CLASS_SCOPE_DECL : RECOVER_IN_FILE_SCOPE_DECL, start, i);
            Recovered(start, i, "The declaration cannot be read; it is skipped.");
        }
        Close(i);
    }

    bool ParseDecl(bool classScope, int end, int depth, std::string_view className)
    {
        const int t = i;
        if (P(t, ';')) {
            ++i;
            return true;
        }
        const Kw kw = KwOf(t);
        if (classScope) {
            if (kw == Kw::Access) {
                int k = t + 1;
                if (Tx(k) == "slots" || Tx(k) == "Q_SLOTS")
                    ++k;
                if (!P(k, ':'))
                    return false;
                Leaf(access_decl, t, t + 1);
                i = k + 1;
                return true;
            }
            const std::string_view word = Tx(t);
            if ((word == "signals" || word == "Q_SIGNALS" || word == "slots" || word == "Q_SLOTS")
                && P(t + 1, ':')) {
                Leaf(access_decl, t, t + 1);
                i = t + 2;
                return true;
            }
        }
        if (kw == Kw::Specifier && Tx(t) == "inline" && KwOf(t + 1) == Kw::Namespace)
            return !classScope && ParseNamespace(end, depth);
        switch (kw) {
        case Kw::Namespace:
            return !classScope && ParseNamespace(end, depth);
        case Kw::Using:
            return ParseUsing();
        case Kw::StaticAssert:
        case Kw::Extern:
            if (kw == Kw::Extern && KwOf(t + 1) != Kw::Template)
                break;
            [[fallthrough]];
        case Kw::Template:
            if (kw == Kw::StaticAssert || KwOf(t + 1) == Kw::Template || !P(t + 1, '<')) {
                // Assertions and explicit instantiations declare nothing the model keeps.
                i = ExprEnd(t, end, true);
                if (!P(i, ';'))
                    return false;
                ++i;
                Leaf(kw == Kw::StaticAssert ? static_assert_decl : explicit_instantiation, t, i);
                return true;
            }
            break;
        default:
            break;
        }
        if (kw == Kw::None && IsLinedMacro(t, end, classScope, className))
            return ParseLinedMacro(end);
        // A friend, possibly a template one.
        int k = t;
        while (KwOf(k) == Kw::Template && P(k + 1, '<')) {
            const int gt = AngleClose(k + 1);
            if (gt < 0)
                return false;
            k = gt + 1;
        }
        if (KwOf(k) == Kw::Friend)
            return ParseFriend(k, end, depth, className);
        if (k > t && Tx(k) == "concept" && IsIdent(k)) {
            i = ExprEnd(k, end, false);
            if (!P(i, ';'))
                return false;
            ++i;
            Leaf(concept_definition, t, i);
            return true;
        }
        if (k > t && KwOf(k) == Kw::Using)
            return ParseUsing();
        return ParseSimpleDeclaration(classScope, end, depth, className);
    }

    // A macro use standing as a declaration of its own (Q_OBJECT, Q_PROPERTY(...)).
    bool IsLinedMacro(int t, int end, bool classScope, std::string_view className) const
    {
        if (!IsName(t) || P(t + 1, "::") || P(t + 1, '<'))
            return false;
        const bool args = P(t + 1, '(');
        int after = t + 1;
        if (args) {
            const int m = Match(t + 1);
            if (m < 0)
                return false;
            after = m + 1;
        }
        if (args && classScope && Tx(t) == className)
            return false; // a constructor
        if (after >= end)
            return args || IsMacroLike(Tx(t));
        if (P(after, ';'))
            return args || IsMacroLike(Tx(t));
        if (!LineStart(after))
            return false;
        // In a class body a call without a type that does not name the class is no
        // declaration; elsewhere what follows on the next line may continue a function.
        if (args && classScope)
            return true;
        if (P(after, '{') || P(after, ':') || P(after, '=') || P(after, "->") || P(after, '&')
            || P(after, "&&") || P(after, '(') || P(after, ',') || (P(after, '[') && !P(after + 1, '['))
            || P(after, '*'))
            return false;
        const Kw next = KwOf(after);
        if (next == Kw::Noexcept || next == Kw::Throw || next == Kw::Requires || Tx(after) == "const"
            || Tx(after) == "override" || Tx(after) == "final" || Tx(after) == "volatile")
            return false;
        return args || IsMacroLike(Tx(t));
    }

    bool ParseLinedMacro(int end)
    {
        const int t = i;
        Open(declarator_ext, t);
        Open(lined_macro_using, t);
        Open(macro_using, t);
        Leaf(macro_name, t, t + 1);
        i = t + 1;
        if (P(i, '(')) {
            const int m = Match(i);
            Open(macro_parameters, i);
            int k = i + 1;
            while (k < m) {
                const int e = ExprEnd(k, m, false);
                if (e > k)
                    Leaf(macro_parameter, k, e);
                k = e < m ? e + 1 : m;
                if (e < m && !P(e, ','))
                    break;
            }
            Close(m + 1);
            i = m + 1;
        }
        Close(i);
        Close(i);
        if (i < end && P(i, ';'))
            ++i;
        Close(i);
        return true;
    }

    bool ParseNamespace(int end, int depth)
    {
        const int t = i;
        int k = t;
        if (KwOf(k) != Kw::Namespace)
            ++k; // inline
        ++k;
        k = SkipAttribute(k);
        if (IsName(k) && P(k + 1, '=')) {
            const int name = k;
            const int target = k + 2;
            const int targetEnd = ScanName(target);
            if (targetEnd == target || !P(targetEnd, ';'))
                return false;
            Open(namespace_alias_def, t);
            Leaf(namespace_alias, name, name + 1);
            Leaf(scoped_name, target, targetEnd);
            i = targetEnd + 1;
            Close(i);
            return true;
        }
        std::vector<int> names;
        while (true) {
            if (KwOf(k) == Kw::Specifier && Tx(k) == "inline")
                ++k;
            if (!IsName(k))
                break;
            names.push_back(k++);
            if (!P(k, "::"))
                break;
            ++k;
        }
        // Attributes and visibility macros ("namespace std _GLIBCXX_VISIBILITY(default) {").
        for (int guard = 0; guard < 8; ++guard) {
            const int a = SkipAttribute(k);
            if (a > k)
                k = a;
            else if (IsMacroLike(Tx(k)) && P(k + 1, '(') && Match(k + 1) > 0)
                k = Match(k + 1) + 1;
            else if (IsMacroLike(Tx(k)) && P(k + 1, '{'))
                ++k;
            else
                break;
        }
        if (!P(k, '{'))
            return false;
        const int m = Match(k);
        const int close = m >= 0 && m < end ? m : end;
        Open(namespace_def, t);
        for (size_t n = 0; n < names.size(); ++n) {
            if (n > 0) {
                Open(file_scope_decl, names[n]);
                Open(namespace_def, names[n]);
            }
            Leaf(namespace_name, names[n], names[n] + 1);
            Open(namespace_body, n + 1 < names.size() ? names[n + 1] : k);
        }
        if (names.empty())
            Open(namespace_body, k);
        i = k + 1;
        if (depth + 1 > PCppGrammar::kMaxNesting) {
            Recovered(k, std::min(close + 1, N), "The declarations are nested too deeply; skipped.");
        } else {
            ParseScope(false, close, depth + 1, {});
        }
        i = std::min(close + 1, N);
        const size_t levels = names.empty() ? 1 : names.size();
        for (size_t n = levels; n > 0; --n) {
            Close(i); // namespace_body
            Close(i); // namespace_def
            if (n > 1)
                Close(i); // file_scope_decl of a nested name
        }
        return true;
    }

    // "using ..." at the cursor, perhaps after template headers (an alias template).
    bool ParseUsing()
    {
        const int t = i;
        int k = t;
        while (KwOf(k) == Kw::Template && P(k + 1, '<'))
            k = AngleClose(k + 1) + 1;
        const int usingToken = k;
        ++k;
        if (KwOf(k) == Kw::Namespace) {
            const int name = k + 1;
            const int nameEnd = ScanName(name);
            if (nameEnd == name || !P(nameEnd, ';'))
                return false;
            Open(using_directive, t);
            Leaf(scoped_name, name, nameEnd);
            i = nameEnd + 1;
            Close(i);
            return true;
        }
        if (IsName(k)) {
            int eq = SkipAttribute(k + 1);
            if (P(eq, '=')) {
                // An alias declaration reads as a typedef.
                const int semi = ExprEnd(eq + 1, N, true);
                if (!P(semi, ';') || semi == eq + 1)
                    return false;
                Open(declarator, t);
                while (KwOf(i) == Kw::Template && P(i + 1, '<'))
                    ParseTemplateForm();
                Leaf(typedef_tag, usingToken, usingToken + 1);
                Open(decl_item, k);
                Open(declarator_name, k);
                Open(scoped_name, k);
                Leaf(class_name, k, k + 1);
                Close(k + 1);
                Close(k + 1);
                Close(k + 1);
                Open(type_name, eq + 1);
                Leaf(scoped_name, eq + 1, semi);
                Close(semi);
                i = semi + 1;
                Close(i);
                return true;
            }
        }
        if (KwOf(k) == Kw::Typename || KwOf(k) == Kw::Enum)
            ++k;
        const int nameEnd = ScanName(k);
        if (nameEnd == k)
            return false;
        const int semi = ExprEnd(nameEnd, N, true);
        if (!P(semi, ';'))
            return false;
        Open(using_decl, t);
        Leaf(scoped_name, k, semi);
        i = semi + 1;
        Close(i);
        return true;
    }

    bool ParseFriend(int friendToken, int end, int depth, std::string_view className)
    {
        const int t = i;
        Open(friend_decl, t);
        // "friend X;": a befriended type without a declarator.
        if (t == friendToken) {
            int k = t + 1;
            const bool typenameExpr = KwOf(k) == Kw::Typename;
            if (typenameExpr)
                ++k;
            const int nameEnd = ScanName(k);
            if (nameEnd > k && P(nameEnd, ';')) {
                Open(type_name, t + 1);
                if (typenameExpr) {
                    Open(typename_expr, t + 1);
                    Leaf(scoped_name, k, nameEnd);
                    Close(nameEnd);
                } else {
                    Leaf(scoped_name, k, nameEnd);
                }
                Close(nameEnd);
                i = nameEnd + 1;
                Close(i);
                return true;
            }
        }
        if (!ParseSimpleDeclaration(true, end, depth, className))
            return false;
        Close(i);
        return true;
    }

    // --- specifiers ---------------------------------------------------------------------------

    SpecStop ScanSpecifiers(std::vector<TItem>& items, bool param)
    {
        while (i < N && items.size() < 64) {
            const int t = i;
            const int attrEnd = SkipAttribute(t);
            if (attrEnd > t) {
                const Kw kw = KwOf(t);
                items.push_back({ kw == Kw::Declspec ? ItemKind::Declspec
                        : kw == Kw::Based            ? ItemKind::Based
                                                     : ItemKind::Attr,
                    t, attrEnd });
                i = attrEnd;
                continue;
            }
            const Kw kw = KwOf(t);
            switch (kw) {
            case Kw::Specifier:
            case Kw::Friend:
                items.push_back({ ItemKind::Attr, t, t + 1 });
                ++i;
                continue;
            case Kw::Export:
                items.push_back({ ItemKind::Declspec, t, t + 1 });
                ++i;
                continue;
            case Kw::Explicit: {
                int e = t + 1;
                if (P(e, '(') && Match(e) > 0)
                    e = Match(e) + 1;
                items.push_back({ ItemKind::Attr, t, e });
                i = e;
                continue;
            }
            case Kw::Extern: {
                int e = t + 1;
                if (e < N && K.At(e).Kind == TCppTokenKind::Literal)
                    ++e;
                items.push_back({ ItemKind::Attr, t, e });
                i = e;
                continue;
            }
            case Kw::Typedef:
                if (param)
                    return SpecStop::Other;
                items.push_back({ ItemKind::Typedef, t, t + 1 });
                ++i;
                continue;
            case Kw::Basic:
                items.push_back({ ItemKind::Basic, t, t + 1 });
                ++i;
                continue;
            case Kw::ClassKey:
                return SpecStop::ClassKey;
            case Kw::Enum:
                return SpecStop::EnumKey;
            case Kw::Typename: {
                const int e = ScanName(t + 1);
                if (e == t + 1)
                    return SpecStop::Other;
                items.push_back({ ItemKind::TypenameName, t, e });
                i = e;
                continue;
            }
            case Kw::Decltype: {
                if (!P(t + 1, '(') || Match(t + 1) < 0)
                    return SpecStop::Other;
                items.push_back({ ItemKind::Name, t, Match(t + 1) + 1 });
                i = Match(t + 1) + 1;
                continue;
            }
            case Kw::None: {
                if (!IsName(t) && !(P(t, "::") && IsName(t + 1)))
                    return SpecStop::Other;
                const int e = ScanName(t);
                if (e == t)
                    return SpecStop::Other;
                if (P(e, '(') && IsMacroLike(Tx(t)) && e == t + 1) {
                    const int m = Match(e);
                    if (m > 0 && (IsIdent(m + 1) || P(m + 1, "::") || (P(m + 1, '[') && P(m + 2, '[')))) {
                        items.push_back({ ItemKind::MacroArgs, t, m + 1 });
                        i = m + 1;
                        continue;
                    }
                    if (m > 0 && (P(m + 1, '*') || P(m + 1, '&'))) {
                        // A macro standing for a type ("QT_PREPEND_NAMESPACE(QObject) *").
                        items.push_back({ ItemKind::Name, t, m + 1 });
                        i = m + 1;
                        continue;
                    }
                }
                items.push_back({ ItemKind::Name, t, e });
                i = e;
                // "A::~A", "A::operator=", "A::*": the name leads into the declarator.
                if (P(e, "::"))
                    return SpecStop::Other;
                continue;
            }
            default:
                return SpecStop::Other;
            }
        }
        return SpecStop::Other;
    }

    bool IsDeclEnd(int k) const
    {
        return k >= N || P(k, ';') || P(k, '=') || P(k, ',') || P(k, '[') || P(k, ':') || P(k, '{')
            || P(k, ')') || P(k, '}') || P(k, '>');
    }

    // Whether "(" at `k` opens a parenthesised declarator ("(*name)") rather than parameters.
    // `macros`: a calling-convention macro may open it ("(APIENTRY *name)"); only where a
    // declarator must follow, since "(E1 f)" is a parameter list after a name.
    bool IsDeclParen(int k, bool macros = true) const
    {
        if (!P(k, '('))
            return false;
        const int a = k + 1;
        if (P(a, '*') || P(a, '&') || P(a, "&&") || P(a, '^'))
            return true;
        if (macros && IsAllCaps(Tx(a)) && (P(a + 1, '*') || (IsName(a + 1) && P(a + 2, ')'))))
            return true;
        if (IsName(a)) {
            const int e = ScanName(a);
            return P(e, "::") && P(e + 1, '*');
        }
        return false;
    }

    TRoles Decide(const std::vector<TItem>& items, SpecStop stop, bool classScope, std::string_view className,
        bool param) const
    {
        TRoles roles;
        const int e = i;
        const int count = static_cast<int>(items.size());
        int basicFirst = -1;
        int basicLast = -1;
        for (int n = 0; n < count; ++n) {
            if (items[static_cast<size_t>(n)].Kind != ItemKind::Basic)
                continue;
            if (basicFirst < 0)
                basicFirst = basicLast = n;
            else if (basicLast == n - 1)
                basicLast = n;
        }
        std::vector<int> names;
        std::vector<int> plain; // names that do not look like macros
        for (int n = 0; n < count; ++n) {
            const TItem& item = items[static_cast<size_t>(n)];
            if (item.Kind == ItemKind::Name || item.Kind == ItemKind::TypenameName) {
                names.push_back(n);
                if (item.Kind == ItemKind::TypenameName || !IsMacroLike(Tx(item.From)))
                    plain.push_back(n);
            }
        }
        if (stop != SpecStop::Other)
            return roles;
        const bool lastIsName = !names.empty() && names.back() == count - 1;
        if (basicFirst >= 0) {
            roles.TypeItem = basicFirst;
            roles.TypeLast = basicLast;
            if (lastIsName && names.back() > basicLast && (IsDeclEnd(e) || P(e, '(') || P(e, "::")))
                roles.NameItem = names.back();
            return roles;
        }
        if (names.empty())
            return roles;
        const std::vector<int>& pick = plain.empty() ? names : plain;
        auto setType = [&](int n) { roles.TypeItem = roles.TypeLast = n; };
        const bool maybeConstructor
            = classScope && !param && Tx(items[static_cast<size_t>(names.back())].From) == className;
        if (lastIsName && (P(e, '(') || P(e, "::")) && !IsDeclParen(e, !maybeConstructor)) {
            roles.NameItem = names.back();
            const std::string_view name = Tx(items[static_cast<size_t>(roles.NameItem)].From);
            const bool constructor = classScope && !param && name == className;
            if (!constructor) {
                // The type is the last plain name before the declarator's name.
                for (auto it = pick.rbegin(); it != pick.rend(); ++it)
                    if (*it < roles.NameItem) {
                        setType(*it);
                        break;
                    }
                if (roles.TypeItem < 0 && names.size() >= 2)
                    setType(names[names.size() - 2]);
            }
            return roles;
        }
        if (lastIsName && IsDeclEnd(e) && !P(e, '(')) {
            if (names.size() >= 2) {
                roles.NameItem = names.back();
                for (auto it = pick.rbegin(); it != pick.rend(); ++it)
                    if (*it < roles.NameItem) {
                        setType(*it);
                        break;
                    }
                if (roles.TypeItem < 0)
                    setType(names[names.size() - 2]);
            } else {
                setType(names.back());
            }
            return roles;
        }
        if (P(e, '~'))
            return roles; // a destructor: every word before is an attribute
        if (KwOf(e) == Kw::Operator) {
            if (!plain.empty())
                setType(plain.back());
            return roles;
        }
        setType(pick.back());
        return roles;
    }

    // Emits the items before the declarator's name: attribute lists, the typedef tag and the
    // type.
    void EmitItems(const std::vector<TItem>& items, const TRoles& roles)
    {
        const int count = roles.NameItem >= 0 ? roles.NameItem : static_cast<int>(items.size());
        bool listOpen = false;
        int listEnd = 0;
        for (int n = 0; n < count; ++n) {
            const TItem& item = items[static_cast<size_t>(n)];
            const bool isType = n >= roles.TypeItem && n <= roles.TypeLast && roles.TypeItem >= 0;
            if (isType || item.Kind == ItemKind::Typedef) {
                if (listOpen) {
                    Close(listEnd);
                    listOpen = false;
                }
                if (item.Kind == ItemKind::Typedef) {
                    Leaf(typedef_tag, item.From, item.To);
                    continue;
                }
                if (n != roles.TypeItem)
                    continue; // inside a run of fundamental words
                const int typeEnd = items[static_cast<size_t>(roles.TypeLast)].To;
                EmitTypeName(item.From, typeEnd, item.Kind);
                continue;
            }
            if (!listOpen) {
                Open(decl_attr_list, item.From);
                listOpen = true;
            }
            if (item.Kind == ItemKind::Declspec || item.Kind == ItemKind::Based) {
                // __declspec(dllexport), _export, __based(segment)
                Open(decl_attr, item.From);
                Open(item.Kind == ItemKind::Based ? based_specifier : declspec_specifier, item.From);
                if (item.To - 1 > item.From + 2)
                    Leaf(simple_expression, item.From + 2, item.To - 1);
                Close(item.To);
                Close(item.To);
            } else {
                Leaf(decl_attr, item.From, item.To);
            }
            listEnd = item.To;
        }
        if (listOpen)
            Close(listEnd);
    }

    void EmitTypeName(int from, int to, ItemKind kind)
    {
        Open(type_name, from);
        if (kind == ItemKind::Basic) {
            Leaf(basic_type, from, to);
        } else if (kind == ItemKind::TypenameName) {
            Open(typename_expr, from);
            Leaf(scoped_name, from + 1, to);
            Close(to);
        } else {
            Leaf(scoped_name, from, to);
        }
        Close(to);
    }

    // A type written as a range of tokens (template parameters): its leading words decide
    // the shape of the type_name.
    void EmitTypeRange(int from, int to)
    {
        int k = from;
        while (k < to && KwOf(k) == Kw::Specifier)
            ++k;
        if (k >= to)
            return;
        Open(type_name, k);
        const Kw kw = KwOf(k);
        if (kw == Kw::Basic) {
            int e = k;
            while (e < to && KwOf(e) == Kw::Basic)
                ++e;
            Leaf(basic_type, k, e);
        } else if (kw == Kw::Typename) {
            Open(typename_expr, k);
            Leaf(scoped_name, k + 1, ScanName(k + 1));
            Close(ScanName(k + 1));
        } else if (kw == Kw::ClassKey) {
            Leaf(class_key, k, k + 1);
            EmitScopedClassName(k + 1, ScanName(k + 1));
        } else if (kw == Kw::Enum) {
            Open(enum_reference, k);
            Leaf(enum_name, k + 1, ScanName(k + 1));
            Close(ScanName(k + 1));
        } else {
            const int e = ScanName(k);
            Leaf(scoped_name, k, e > k ? e : to);
        }
        Close(to);
    }

    void EmitScopedClassName(int from, int to)
    {
        Open(scoped_class_name, from);
        EmitQualifiedName(from, to);
        Close(to);
    }

    // The segments of a scoped name: a scope_qualifier for what comes before the last "::",
    // then the class_name.
    void EmitQualifiedName(int from, int to)
    {
        int last = from;
        for (int k = from; k < to; ++k) {
            if (P(k, '<')) {
                const int gt = AngleClose(k);
                if (gt > 0 && gt < to)
                    k = gt;
                continue;
            }
            if (P(k, "::"))
                last = k + 1;
        }
        if (last > from)
            Leaf(scope_qualifier, from, last);
        if (last < to)
            Leaf(class_name, last, to);
    }

    // --- class and enumeration heads ------------------------------------------------------

    SpecResult ParseClassForm(int end, int depth, bool allowDefinition)
    {
        const int t = i;
        int k = t + 1;
        struct THead {
            int From;
            int To;
            bool Args;
        };
        std::vector<THead> words;
        int virtForm = -1;
        while (k < N && words.size() < 32) {
            const int a = SkipAttribute(k);
            if (a > k) {
                k = a;
                continue;
            }
            if ((Tx(k) == "final" || Tx(k) == "sealed" || Tx(k) == "abstract") && !words.empty()
                && (P(k + 1, '{') || P(k + 1, ':'))) {
                virtForm = k++;
                continue;
            }
            if (!IsName(k) && !(P(k, "::") && IsName(k + 1)))
                break;
            const int e = ScanName(k);
            if (P(e, '(') && IsMacroLike(Tx(k)) && Match(e) > 0) {
                words.push_back({ k, Match(e) + 1, true });
                k = Match(e) + 1;
                continue;
            }
            words.push_back({ k, e, false });
            k = e;
        }
        const int e = k;
        int nameWord = -1;
        for (int n = static_cast<int>(words.size()) - 1; n >= 0; --n)
            if (!words[static_cast<size_t>(n)].Args) {
                nameWord = n;
                break;
            }
        if (nameWord < 0 && !words.empty() && (P(e, ';') || P(e, '{') || P(e, ':'))) {
            // Only a macro call: it stands for the name ("friend struct QT_PREPEND_NAMESPACE(X);").
            words.back().Args = false;
            nameWord = static_cast<int>(words.size()) - 1;
        }
        const bool definition = allowDefinition && (P(e, '{') || (P(e, ':') && !words.empty()));
        const bool forward = !definition && P(e, ';') && nameWord >= 0;
        if (!definition && !forward) {
            // An elaborated type specifier: "struct stat *p".
            if (nameWord < 0)
                return SpecResult::Fail;
            const THead& name = words[static_cast<size_t>(nameWord)];
            Open(type_name, t);
            Leaf(class_key, t, t + 1);
            EmitScopedClassName(name.From, name.To);
            Close(name.To);
            i = name.To;
            return SpecResult::Elaborated;
        }
        Open(class_form, t);
        Leaf(class_key, t, t + 1);
        if (nameWord != 0 && !words.empty()) {
            const int last = nameWord < 0 ? static_cast<int>(words.size()) : nameWord;
            if (last > 0) {
                Open(macro_using_list, words[0].From);
                for (int n = 0; n < last; ++n) {
                    const THead& w = words[static_cast<size_t>(n)];
                    Open(macro_using, w.From);
                    const int nameEnd = w.Args ? w.From + 1 : w.To;
                    Leaf(scoped_name, w.From, nameEnd);
                    if (w.Args)
                        Leaf(macro_parameters, nameEnd, w.To);
                    Close(w.To);
                }
                Close(words[static_cast<size_t>(last - 1)].To);
            }
        }
        std::string_view className;
        if (nameWord >= 0) {
            const THead& name = words[static_cast<size_t>(nameWord)];
            Leaf(scoped_name, name.From, name.To);
            int lastSegment = name.From;
            for (int n = name.From; n < name.To; ++n) {
                if (P(n, '<')) {
                    const int gt = AngleClose(n);
                    if (gt > 0 && gt < name.To)
                        n = gt;
                } else if (P(n, "::")) {
                    lastSegment = n + 1;
                }
            }
            className = Tx(lastSegment);
        }
        if (virtForm >= 0)
            Leaf(class_virt_form, virtForm, virtForm + 1);
        i = e;
        if (forward) {
            Close(i);
            return SpecResult::Forward;
        }
        if (P(i, ':')) {
            ++i;
            if (!ParseBases()) {
                return SpecResult::Fail;
            }
        }
        if (!P(i, '{'))
            return SpecResult::Fail;
        const int open = i;
        const int m = Match(open);
        const int close = m >= 0 && m < end ? m : end;
        Open(class_definition, open);
        i = open + 1;
        if (depth + 1 > PCppGrammar::kMaxNesting) {
            Recovered(open, std::min(close + 1, N), "The declarations are nested too deeply; skipped.");
        } else {
            ParseScope(true, close, depth + 1, className);
        }
        i = std::min(close + 1, N);
        Close(i);
        Close(i);
        return SpecResult::Defined;
    }

    bool ParseBases()
    {
        Open(inheritance_form_list, i);
        while (i < N && !P(i, '{')) {
            Open(inheritance_form, i);
            for (int guard = 0; guard < 4; ++guard) {
                if (Tx(i) == "virtual") {
                    Leaf(virtual_form, i, i + 1);
                    ++i;
                } else if (KwOf(i) == Kw::Access) {
                    Leaf(access_form, i, i + 1);
                    ++i;
                } else {
                    break;
                }
            }
            int e = ScanName(i);
            if (e == i)
                return false;
            if (P(e, '(') && Match(e) > 0)
                e = Match(e) + 1; // a macro naming the base
            Leaf(scoped_name, i, e);
            i = e;
            if (P(i, "..."))
                ++i;
            Close(i);
            if (P(i, ','))
                ++i;
            else if (!P(i, '{'))
                return false;
        }
        Close(i);
        return P(i, '{');
    }

    SpecResult ParseEnumForm(int end, bool allowDefinition)
    {
        const int t = i;
        int k = t + 1;
        if (KwOf(k) == Kw::ClassKey)
            ++k;
        const int keyEnd = k;
        k = SkipAttribute(k);
        // Export and deprecation macros before the name.
        while (IsMacroLike(Tx(k))) {
            if (P(k + 1, '(') && Match(k + 1) > 0 && IsName(Match(k + 1) + 1))
                k = Match(k + 1) + 1;
            else if (IsName(k + 1))
                ++k;
            else
                break;
        }
        int name = -1;
        int nameEnd = -1;
        if (IsName(k) || (P(k, "::") && IsName(k + 1))) {
            name = k;
            nameEnd = ScanName(k);
            k = nameEnd;
        }
        int base = -1;
        int baseEnd = -1;
        if (P(k, ':')) {
            base = k + 1;
            baseEnd = base;
            while (baseEnd < N && !P(baseEnd, '{') && !P(baseEnd, ';') && !P(baseEnd, '}'))
                ++baseEnd;
            k = baseEnd;
        }
        const bool definition = allowDefinition && P(k, '{');
        const bool opaque = !definition && P(k, ';') && name >= 0;
        if (!definition && !opaque) {
            if (name < 0 || base >= 0)
                return SpecResult::Fail;
            Open(type_name, t);
            Open(enum_reference, t);
            Leaf(enum_name, name, nameEnd);
            Close(nameEnd);
            Close(nameEnd);
            i = nameEnd;
            return SpecResult::Elaborated;
        }
        Open(enum_form, t);
        Leaf(enum_key, t, keyEnd);
        if (name >= 0)
            Leaf(enum_name, name, nameEnd);
        if (base >= 0)
            Leaf(enum_base, base, baseEnd);
        i = k;
        if (opaque) {
            Close(i);
            return SpecResult::Forward;
        }
        const int m = Match(k);
        const int close = m >= 0 && m < end ? m : end;
        Open(enum_list, k + 1);
        i = k + 1;
        while (i < close) {
            if (!IsIdent(i)) {
                i = ExprEnd(i, close, false);
                if (P(i, ','))
                    ++i;
                else if (i < close)
                    ++i;
                continue;
            }
            const int entry = i;
            Open(enum_entry, entry);
            Leaf(ident, entry, entry + 1);
            int v = entry + 1;
            while (v < close && !P(v, '=') && !P(v, ',')) {
                const int a = SkipAttribute(v);
                if (a > v)
                    v = a;
                else if (IsIdent(v) && P(v + 1, '(') && Match(v + 1) > 0)
                    v = Match(v + 1) + 1;
                else
                    ++v;
            }
            if (P(v, '=')) {
                const int e = ExprEnd(v + 1, close, false);
                if (e > v + 1)
                    Leaf(expression, v + 1, e);
                v = e;
            }
            Close(v);
            i = v;
            if (P(i, ','))
                ++i;
            else if (i < close && !P(i, ','))
                i = ExprEnd(i, close, false);
        }
        Close(close);
        i = std::min(close + 1, N);
        Close(i);
        return SpecResult::Defined;
    }

    // --- templates --------------------------------------------------------------------------

    bool ParseTemplateForm()
    {
        const int t = i;
        const int lt = t + 1;
        const int gt = AngleClose(lt);
        if (gt < 0)
            return false;
        Open(template_form, t);
        Open(template_decl_arg_list, lt + 1);
        int k = lt + 1;
        while (k < gt) {
            // The parameter ends at a "," outside brackets and angle brackets.
            int e = k;
            int angle = 0;
            while (e < gt) {
                if (P(e, '(') || P(e, '[') || P(e, '{')) {
                    const int m = Match(e);
                    e = m > e && m < gt ? m + 1 : gt;
                    continue;
                }
                if (P(e, '<'))
                    ++angle;
                else if (P(e, '>'))
                    --angle;
                else if (P(e, ',') && angle <= 0)
                    break;
                ++e;
            }
            if (e > k) {
                Open(template_decl_arg, k);
                ParseTemplateParameter(k, e);
                Close(e);
            }
            k = e + 1;
        }
        Close(gt);
        i = gt + 1;
        Close(i);
        return true;
    }

    void ParseTemplateParameter(int from, int to)
    {
        int k = from;
        int head = -1;
        if (KwOf(k) == Kw::Template && P(k + 1, '<')) {
            const int gt = AngleClose(k + 1);
            if (gt > 0 && gt < to) {
                head = k;
                k = gt + 1;
            }
        }
        const Kw kw = KwOf(k);
        const bool keyWord = kw == Kw::Typename || (kw == Kw::ClassKey && Tx(k) == "class");
        const bool typeParameter = keyWord
            && (head >= 0 || k + 1 >= to || P(k + 1, "...") || P(k + 1, '=')
                || (IsName(k + 1) && (k + 2 >= to || P(k + 2, '='))));
        if (typeParameter) {
            Open(template_typedef_arg, from);
            if (head >= 0)
                Leaf(template_template_head, head, k);
            Leaf(template_typedef_key, k, k + 1);
            int n = k + 1;
            if (P(n, "..."))
                ++n;
            if (n < to && IsName(n)) {
                Leaf(ident, n, n + 1);
                ++n;
            }
            if (P(n, '=') && n + 1 < to) {
                Open(template_initializer, n + 1);
                Open(type_form, n + 1);
                EmitTypeRange(n + 1, to);
                Close(to);
                Close(to);
            }
            Close(to);
            return;
        }
        // A value parameter: a type, a name perhaps, a default value perhaps.
        int eq = from;
        while (eq < to && !P(eq, '='))
            eq = P(eq, '(') && Match(eq) > eq && Match(eq) < to ? Match(eq) + 1 : eq + 1;
        int name = -1;
        if (eq - 1 > from && IsName(eq - 1) && !P(eq - 2, "::"))
            name = eq - 1;
        const int typeEnd = name >= 0 ? name : eq;
        Open(name >= 0 ? template_vardecl_arg : template_type_arg, from);
        Open(type_form, from);
        EmitTypeRange(from, typeEnd);
        Close(typeEnd);
        if (name >= 0)
            Leaf(ident, name, name + 1);
        if (P(eq, '=') && eq + 1 < to) {
            Open(template_initializer, eq + 1);
            Leaf(expression, eq + 1, to);
            Close(to);
        }
        Close(to);
    }

    // --- declarations --------------------------------------------------------------------------

    // Where a class or enumeration definition follows macro uses only ("QT_DEPRECATED_X("...")
    // class A { ... };"), after template headers: the index of the first macro, else -1.
    int ExtendedDeclarationStart(int k) const
    {
        while (KwOf(k) == Kw::Template && P(k + 1, '<')) {
            const int gt = AngleClose(k + 1);
            if (gt < 0)
                return -1;
            k = gt + 1;
        }
        const int first = k;
        bool args = false;
        while (IsName(k) && IsMacroLike(Tx(k))) {
            if (P(k + 1, '(') && Match(k + 1) > 0) {
                k = Match(k + 1) + 1;
                args = true;
            } else {
                ++k;
            }
        }
        if (k == first || !args)
            return -1;
        const Kw kw = KwOf(k);
        if (kw != Kw::ClassKey && kw != Kw::Enum)
            return -1;
        // A definition, not a use of the type.
        int e = k + 1;
        while (e < N && e < k + 64 && !P(e, '{') && !P(e, ';') && !P(e, '(') && !P(e, '}'))
            ++e;
        return P(e, '{') ? first : -1;
    }

    bool ParseExtendedDeclaration(int macros, int end, int depth)
    {
        const int t = i;
        Open(declarator_ext, t);
        Open(declarator_ext_header, t);
        while (KwOf(i) == Kw::Template && P(i + 1, '<'))
            if (!ParseTemplateForm())
                return false;
        i = macros;
        Open(macro_using_list, i);
        while (IsName(i) && IsMacroLike(Tx(i))) {
            Open(macro_using, i);
            Leaf(scoped_name, i, i + 1);
            ++i;
            if (P(i, '(') && Match(i) > i) {
                const int m = Match(i);
                Open(macro_parameters, i);
                for (int k = i + 1; k < m;) {
                    const int e = ExprEnd(k, m, false);
                    if (e > k)
                        Leaf(macro_parameter, k, e);
                    k = e + 1;
                }
                i = m + 1;
                Close(i);
            }
            Close(i);
        }
        Close(i);
        Close(i);
        Open(declarator_ext_body, i);
        const SpecResult r
            = KwOf(i) == Kw::Enum ? ParseEnumForm(end, true) : ParseClassForm(end, depth, true);
        if (r != SpecResult::Defined)
            return false;
        Close(i);
        // Names declared with the type are not kept from an extended declarator.
        SkipDeclaration(end, false);
        Close(i);
        return true;
    }

    bool ParseSimpleDeclaration(bool classScope, int end, int depth, std::string_view className)
    {
        const int t = i;
        if (const int macros = ExtendedDeclarationStart(t); macros >= 0)
            return ParseExtendedDeclaration(macros, end, depth);
        const size_t base = OpenDepth();
        Open(declarator, t);
        while (KwOf(i) == Kw::Template && P(i + 1, '<'))
            if (!ParseTemplateForm())
                return false;
        if (KwOf(i) == Kw::Requires) {
            const int r = SkipRequires(i);
            Leaf(requires_clause, i, r);
            i = r;
        }
        std::vector<TItem> items;
        const SpecStop stop = ScanSpecifiers(items, false);
        const TRoles roles = Decide(items, stop, classScope, className, false);
        EmitItems(items, roles);
        if (roles.NameItem >= 0)
            i = items[static_cast<size_t>(roles.NameItem)].From;
        bool hasType = roles.TypeItem >= 0;
        bool committed = false;
        if (stop != SpecStop::Other) {
            const SpecResult r
                = stop == SpecStop::ClassKey ? ParseClassForm(end, depth, true) : ParseEnumForm(end, true);
            if (r == SpecResult::Fail)
                return false;
            hasType = true;
            committed = r == SpecResult::Defined;
            // Words after the type: "const", attributes, macros.
            const int from = i;
            while (i < end) {
                const int a = SkipAttribute(i);
                if (a > i)
                    i = a;
                else if (KwOf(i) == Kw::Specifier || (IsMacroLike(Tx(i)) && IsName(i) && !IsDeclEnd(i + 1)))
                    ++i;
                else
                    break;
            }
            if (i > from) {
                Open(decl_attr_list, from);
                for (int k = from; k < i; ++k)
                    Leaf(decl_attr, k, k + 1);
                Close(i);
            }
        }
        if (P(i, ';')) {
            ++i;
            Close(i);
            return true;
        }
        if (i >= end) {
            if (!committed)
                return false;
            Recovered(std::max(t, end - 1), end, "A \";\" is missing after the definition.");
            CloseTo(base, i);
            return true;
        }
        bool body = false;
        bool ok = true;
        const size_t itemsDepth = OpenDepth();
        if (hasType)
            Open(decl_item_list, i);
        while (true) {
            if (!ParseDeclItem(ItemMode::Member, end, &body)) {
                ok = false;
                break;
            }
            if (body || !P(i, ','))
                break;
            ++i;
        }
        if (ok) {
            if (hasType)
                Close(i);
            if (body) {
                if (P(i, ';'))
                    ++i;
                Close(i);
                return true;
            }
            if (P(i, ';')) {
                ++i;
                Close(i);
                return true;
            }
        }
        if (!committed)
            return false;
        // The class body is kept; what follows it is skipped.
        CloseTo(itemsDepth, i);
        const int from = i;
        SkipDeclaration(end, classScope);
        if (i == from && i < end)
            ++i;
        Leaf(classScope ? RECOVER_IN_CLASS_SCOPE_DECL : RECOVER_IN_FILE_SCOPE_DECL, from, i);
        Recovered(from, i, "The declaration cannot be read after its class body; the rest is skipped.");
        CloseTo(base, i);
        return true;
    }

    // Pointer and reference marks before a declarator's name.
    int ScanPointerOps(int k) const
    {
        while (k < N) {
            const int a = SkipAttribute(k);
            if (a > k) {
                k = a;
                continue;
            }
            if (P(k, '*') || P(k, '&') || P(k, "&&") || P(k, '^') || P(k, "...")) {
                ++k;
                continue;
            }
            const std::string_view w = Tx(k);
            if (IsIdent(k)
                && (w == "const" || w == "volatile" || w == "__restrict" || w == "__restrict__"
                    || w == "restrict" || w == "__ptr64" || w == "__ptr32" || w == "_Nonnull"
                    || w == "_Nullable")) {
                ++k;
                continue;
            }
            if (IsName(k) || P(k, "::")) {
                const int e = ScanName(k);
                if (e > k && P(e, "::") && P(e + 1, '*')) {
                    k = e + 2;
                    continue;
                }
                // A calling-convention macro ("APIENTRY *name", "GL_APIENTRYP name").
                if (e == k + 1 && IsAllCaps(Tx(k)) && (P(e, '*') || IsName(e))) {
                    k = e;
                    continue;
                }
            }
            break;
        }
        return k;
    }

    // "operator ..." at `k`: the end of the operator's name (before its parameters), or -1.
    int OperatorNameEnd(int k) const
    {
        int j = k + 1;
        if (Tx(j) == "new" || Tx(j) == "delete") {
            ++j;
            if (P(j, '[') && P(j + 1, ']'))
                j += 2;
            return j;
        }
        if ((P(j, '(') && P(j + 1, ')')) || (P(j, '[') && P(j + 1, ']')))
            return j + 2;
        if (j < N && K.At(j).Kind == TCppTokenKind::Literal) {
            ++j;
            if (IsIdent(j))
                ++j;
            return j;
        }
        if (j < N && K.At(j).Kind == TCppTokenKind::Punct && !P(j, '(')) {
            int n = 0;
            while (j < N && K.At(j).Kind == TCppTokenKind::Punct && !P(j, '(') && n < 4) {
                ++j;
                ++n;
            }
            return j;
        }
        // A conversion function: the type up to the parameters.
        for (int guard = 0; j < N && guard < 64; ++guard) {
            if (P(j, '('))
                return j;
            if (P(j, ';') || P(j, '{') || P(j, '}'))
                return -1;
            if (IsName(j) || P(j, "::")) {
                const int e = ScanName(j);
                j = e > j ? e : j + 1;
            } else {
                ++j;
            }
        }
        return -1;
    }

    // The declarator's name at `i`; false when none is there.
    bool ParseDeclaratorName()
    {
        const int from = i;
        int k = i;
        if (P(k, "::"))
            ++k;
        // The qualifier: segments followed by "::".
        while (IsName(k)) {
            const int e = Segment(k);
            if (!P(e, "::")
                || !(IsName(e + 1) || P(e + 1, '~') || KwOf(e + 1) == Kw::Operator
                    || KwOf(e + 1) == Kw::Template))
                break;
            k = e + 1;
            if (KwOf(k) == Kw::Template)
                ++k;
        }
        int nameFrom = k;
        int nameTo = -1;
        bool destructor = false;
        bool isOperator = false;
        if (P(k, '~') && IsIdent(k + 1)) {
            destructor = true;
            nameFrom = k + 1;
            nameTo = Segment(k + 1);
            if (nameTo == k + 1)
                nameTo = k + 2;
        } else if (KwOf(k) == Kw::Operator) {
            isOperator = true;
            nameTo = OperatorNameEnd(k);
            if (nameTo < 0)
                return false;
        } else if (IsName(k)) {
            nameTo = Segment(k);
        } else {
            return false;
        }
        Open(declarator_name, from);
        Open(scoped_name, from);
        if (k > from)
            Leaf(scope_qualifier, from, k);
        if (destructor)
            Leaf(destructor_tag, k, k + 1);
        Leaf(isOperator ? operator_name : class_name, nameFrom, nameTo);
        Close(nameTo);
        Close(nameTo);
        i = nameTo;
        return true;
    }

    bool ParseDeclItem(ItemMode mode, int end, bool* body)
    {
        Open(decl_item, i);
        const int ptr = ScanPointerOps(i);
        if (ptr > i) {
            Leaf(item_attr_list, i, ptr);
            i = ptr;
        }
        bool named = false;
        bool pointerDeclarator = false;
        if (IsDeclParen(i)) {
            // "(*name)(...)" and the like: a pointer, not a function.
            const int m = Match(i);
            if (m < 0)
                return false;
            const int inner = ScanPointerOps(i + 1);
            if (inner > i + 1)
                Leaf(item_attr_list, i + 1, inner);
            i = inner;
            if (i < m && (IsName(i) || P(i, "::"))) {
                if (!ParseDeclaratorName())
                    return false;
                named = true;
            }
            while (P(i, '[') && Match(i) > i && Match(i) < m) {
                Leaf(array_form, i, Match(i) + 1);
                i = Match(i) + 1;
            }
            if (P(i, '(') && Match(i) > i && Match(i) < m) {
                Leaf(fct_ptr_args, i, Match(i) + 1);
                i = Match(i) + 1;
            }
            if (i != m)
                return false;
            i = m + 1;
            pointerDeclarator = true;
        } else if (IsName(i) || P(i, "::") || P(i, '~') || KwOf(i) == Kw::Operator) {
            if (!ParseDeclaratorName())
                return false;
            named = true;
        }
        if (!named && mode == ItemMode::Member && !P(i, ':') && !pointerDeclarator)
            return false;
        while (P(i, '[')) {
            const int m = Match(i);
            if (m < 0)
                return false;
            Leaf(array_form, i, m + 1);
            i = m + 1;
        }
        if (P(i, '(')) {
            if (pointerDeclarator || mode == ItemMode::Param) {
                const int m = Match(i);
                if (m < 0)
                    return false;
                Leaf(fct_ptr_args, i, m + 1);
                i = m + 1;
                SkipFunctionQualifiers();
            } else {
                if (!ParseMethodStuff())
                    return false;
                if (!ParseFunctionRest(end, body))
                    return false;
                Close(i);
                return true;
            }
        }
        if (P(i, ':') && mode == ItemMode::Member) {
            const int e = ExprEnd(i + 1, end, true);
            if (e == i + 1)
                return false;
            Leaf(bit_offset, i + 1, e);
            i = e;
        }
        const int limit = mode == ItemMode::Param ? N : end;
        if (P(i, '=')) {
            if (P(i + 1, '{')) {
                const int m = Match(i + 1);
                if (m < 0)
                    return false;
                Leaf(initializer_list, i + 1, m + 1);
                i = m + 1;
            } else {
                const int e = ExprEnd(i + 1, limit, mode == ItemMode::Member);
                if (e == i + 1)
                    return false;
                Open(initializer, i);
                Leaf(expression, i + 1, e);
                Close(e);
                i = e;
            }
        } else if (P(i, '{') && mode == ItemMode::Member) {
            const int m = Match(i);
            if (m < 0)
                return false;
            Leaf(initializer_list, i, m + 1);
            i = m + 1;
        }
        Close(i);
        return true;
    }

    // Qualifiers after the parameters of a function pointer: skipped.
    void SkipFunctionQualifiers()
    {
        while (i < N) {
            const std::string_view w = Tx(i);
            if (IsIdent(i) && (w == "const" || w == "volatile" || w == "noexcept" || w == "throw")) {
                ++i;
                if (P(i, '(') && Match(i) > i)
                    i = Match(i) + 1;
                continue;
            }
            const int a = SkipAttribute(i);
            if (a == i)
                break;
            i = a;
        }
    }

    bool ParseMethodStuff()
    {
        const int open = i;
        const int m = Match(open);
        if (m < 0)
            return false;
        Open(method_stuff, open);
        ParseArgList(open + 1, m);
        i = m + 1;
        while (i < N) {
            const int t = i;
            const std::string_view w = Tx(t);
            const Kw kw = KwOf(t);
            if (IsIdent(t) && w == "const") {
                Leaf(const_form, t, t + 1);
                ++i;
            } else if (IsIdent(t) && w == "volatile") {
                Leaf(volatile_form, t, t + 1);
                ++i;
            } else if (P(t, '&') || P(t, "&&")) {
                Leaf(ref_qualifier, t, t + 1);
                ++i;
            } else if (kw == Kw::Noexcept) {
                int e = t + 1;
                if (P(e, '(') && Match(e) > e)
                    e = Match(e) + 1;
                Leaf(noexcept_form, t, e);
                i = e;
            } else if (kw == Kw::Throw && P(t + 1, '(') && Match(t + 1) > t + 1) {
                const int close = Match(t + 1);
                Open(throw_decl, t);
                ParseArgList(t + 2, close);
                i = close + 1;
                Close(i);
            } else if (IsIdent(t) && (w == "override" || w == "final")) {
                Leaf(virt_form, t, t + 1);
                ++i;
            } else if (P(t, "->")) {
                int e = t + 1;
                while (e < N && !P(e, '{') && !P(e, ';') && !P(e, '=') && !P(e, ',') && !P(e, '}')) {
                    if (KwOf(e) == Kw::Requires || (Tx(e) == "override" || Tx(e) == "final"))
                        break;
                    if (P(e, '(') || P(e, '[')) {
                        const int mm = Match(e);
                        if (mm < 0)
                            return false;
                        e = mm + 1;
                    } else if (P(e, '<') && AngleClose(e) > 0) {
                        e = AngleClose(e) + 1;
                    } else {
                        ++e;
                    }
                }
                Leaf(trailing_return, t, e);
                i = e;
            } else if (kw == Kw::Requires) {
                const int e = SkipRequires(t);
                Leaf(requires_clause, t, e);
                i = e;
            } else if (SkipAttribute(t) > t) {
                Leaf(fct_attr, t, SkipAttribute(t));
                i = SkipAttribute(t);
            } else if (IsName(t) && (!LineStart(t) || IsMacroLike(w)) && w != "try") {
                // A macro after the parameters (Q_DECL_NOTHROW, Q_DECL_OVERRIDE).
                int e = t + 1;
                if (P(e, '(') && Match(e) > e)
                    e = Match(e) + 1;
                Leaf(fct_attr, t, e);
                i = e;
            } else if (P(t, '=')) {
                if (Tx(t + 1) == "0") {
                    Leaf(pure_virtual, t, t + 2);
                    i = t + 2;
                } else if (Tx(t + 1) == "default") {
                    Leaf(fct_default, t, t + 2);
                    i = t + 2;
                } else if (Tx(t + 1) == "delete") {
                    int e = t + 2;
                    if (P(e, '(') && Match(e) > e)
                        e = Match(e) + 1;
                    Leaf(fct_delete, t, e);
                    i = e;
                } else {
                    break;
                }
            } else {
                break;
            }
        }
        Close(i);
        return true;
    }

    // The parameters between `from` and the closing parenthesis `to`.
    void ParseArgList(int from, int to)
    {
        Open(arg_decl_list, from);
        i = from;
        if (to == from + 1 && Tx(from) == "void") {
            Close(to);
            i = to;
            return;
        }
        while (i < to) {
            if (P(i, "...")) {
                Leaf(ellipses, i, i + 1);
                ++i;
            } else {
                const int start = i;
                const TMark mark = GetMark();
                if (!ParseArgDecl(to) || (i < to && !P(i, ','))) {
                    // A parameter the grammar cannot read stays out of the list.
                    Rollback(mark);
                    i = ExprEnd(start, to, false);
                    if (i == start)
                        ++i;
                }
            }
            if (P(i, ','))
                ++i;
            else if (i < to)
                i = ExprEnd(i, to, false);
        }
        Close(to);
        i = to;
    }

    bool ParseArgDecl(int to)
    {
        Open(arg_decl, i);
        std::vector<TItem> items;
        const SpecStop stop = ScanSpecifiers(items, true);
        const TRoles roles = Decide(items, stop, false, {}, true);
        EmitItems(items, roles);
        if (roles.NameItem >= 0)
            i = items[static_cast<size_t>(roles.NameItem)].From;
        if (stop == SpecStop::ClassKey) {
            if (ParseClassForm(to, PCppGrammar::kMaxNesting, false) != SpecResult::Elaborated)
                return false;
        } else if (stop == SpecStop::EnumKey) {
            if (ParseEnumForm(to, false) != SpecResult::Elaborated)
                return false;
        } else if (items.empty()) {
            return false;
        }
        // Words after the type ("const").
        const int from = i;
        while (i < to && IsIdent(i) && (Tx(i) == "const" || Tx(i) == "volatile"))
            ++i;
        if (i > from) {
            Open(decl_attr_list, from);
            for (int k = from; k < i; ++k)
                Leaf(decl_attr, k, k + 1);
            Close(i);
        }
        if (i < to && !P(i, ',') && !P(i, '=')) {
            bool body = false;
            if (!ParseDeclItem(ItemMode::Param, to, &body))
                return false;
        } else if (P(i, '=')) {
            // A default value without a name.
            const int e = ExprEnd(i + 1, to, false);
            Open(initializer, i);
            Leaf(expression, i + 1, e);
            Close(e);
            i = e;
        }
        if (i > to)
            return false;
        Close(i);
        return true;
    }

    // After the parameters and qualifiers: constructor initialisers and a body.
    bool ParseFunctionRest(int end, bool* body)
    {
        const int from = i;
        if (Tx(i) == "try" && IsIdent(i))
            ++i;
        if (P(i, ':')) {
            int k = i + 1;
            while (k < end && !P(k, '{')) {
                const int e = ScanName(k);
                if (e == k)
                    return false;
                k = e;
                if (P(k, '(') || P(k, '{')) {
                    const int m = Match(k);
                    if (m < 0)
                        return false;
                    k = m + 1;
                }
                if (P(k, "..."))
                    ++k;
                if (P(k, ','))
                    ++k;
                else if (!P(k, '{'))
                    return false;
            }
            Leaf(ctor_initializer, i, k);
            i = k;
        }
        if (P(i, '{')) {
            const int m = Match(i);
            if (m < 0 || m >= end)
                return false;
            Leaf(function_body, i, m + 1);
            i = m + 1;
            *body = true;
            while (Tx(i) == "catch" && P(i + 1, '(') && Match(i + 1) > 0 && P(Match(i + 1) + 1, '{')) {
                const int b = Match(i + 1) + 1;
                const int mb = Match(b);
                if (mb < 0 || mb >= end)
                    return false;
                i = mb + 1;
            }
            return true;
        }
        return i == from;
    }

    ParseTree& T;
    const TCppTokens& K;
    const int N;
    int i = 0;
    std::array<int, SymbolCount> FSym {};
    std::vector<Kw> FKw;
    struct TOpenNode {
        uint32_t Begin;
        uint32_t ChildEnd;
    };
    std::vector<TOpenNode> FOpen;
    uint32_t FLastBegin = 0;
};

} // namespace

void PCppGrammar::Parse(ParseTree& tree) const
{
    const TCppTokens tokens(tree.GetInput());
    // Faults of the text come first: they are what a failed file reports.
    for (const TCppLexFault& fault : tokens.Faults())
        tree.AddError(
            { 2, 2, static_cast<int>(fault.Pos), static_cast<int>(fault.Length), fault.Description });
    TCppParser parser(tree, tokens);
    parser.Run();
    tree.Finish(ParseStatus::Complete);
}

} // namespace kestrum
