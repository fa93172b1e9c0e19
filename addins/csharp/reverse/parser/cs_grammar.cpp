#include "addins/csharp/reverse/parser/cs_grammar.h"

#include "addins/csharp/reverse/parser/cs_lexer.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dellaq {

namespace {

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

enum S : int {
#define DELLAQ_ENUM(name) name,
    DELLAQ_CS_SYMBOLS(DELLAQ_ENUM)
#undef DELLAQ_ENUM
        SymbolCount
};

constexpr std::array<std::string_view, SymbolCount> kSymbolNames = {
#define DELLAQ_NAME(name) #name,
    DELLAQ_CS_SYMBOLS(DELLAQ_NAME)
#undef DELLAQ_NAME
};

// Modifier words that are keywords, and those that are modifiers only before another word.
const std::unordered_set<std::string_view> kModifiers
    = { "public", "protected", "internal", "private", "static", "virtual", "sealed", "override", "abstract",
          "extern", "unsafe", "new", "readonly", "volatile", "fixed" };
const std::unordered_set<std::string_view> kContextualModifiers = { "partial", "async", "required", "file" };

// Type arguments are searched no further than this many tokens, so that a text full of "<"
// stays linear.
constexpr int kAngleReach = 2048;

// Raised to end the parse at the first error (already recorded in the tree).
struct TStop { };

class TCsParser {
public:
    TCsParser(ParseTree& tree, const TCsTokens& tokens)
        : T(tree)
        , K(tokens)
        , N(tokens.GetCount())
    {
        for (int s = 0; s < SymbolCount; ++s)
            FSym[static_cast<size_t>(s)] = T.InternSymbol(kSymbolNames[static_cast<size_t>(s)]);
    }

    void Run()
    {
        Open(compilation_unit, 0u);
        try {
            ParseNamespaceMembers(0, N, 0);
        } catch (const TStop&) {
            // The error is recorded; the tree keeps what was read before it.
        }
    }

private:
    // --- tokens ---------------------------------------------------------------------------
    bool IsIdent(int k) const { return k < N && K.IsIdentifier(k); }
    std::string_view Tx(int k) const { return K.TextOf(k); }
    bool P(int k, char c) const { return k < N && K.Is(k, c); }
    bool P(int k, std::string_view s) const
    {
        return k >= 0 && k < N && K.At(k).Kind == TCsTokenKind::Punct && Tx(k) == s;
    }
    bool W(int k, std::string_view word) const { return IsIdent(k) && Tx(k) == word; }
    int Match(int k) const { return K.MatchOf(k); }

    // --- tree -----------------------------------------------------------------------------
    void Open(S s, uint32_t begin) { T.Open(FSym[static_cast<size_t>(s)], begin); }
    void OpenAt(S s, int token) { Open(s, K.BeginOf(token)); }
    void Close(uint32_t end) { T.Close(end); }
    // Closes with the end of the token before `toToken`.
    void CloseBefore(int toToken) { Close(K.EndBefore(toToken)); }
    // A childless node over the tokens [from, to).
    void Leaf(S s, int from, int to)
    {
        if (to > from)
            T.AddLeaf(FSym[static_cast<size_t>(s)], K.BeginOf(from), K.EndBefore(to));
        else
            T.AddLeaf(FSym[static_cast<size_t>(s)], K.BeginOf(from), K.BeginOf(from));
    }
    // One node with one child per token of [from, to).
    void WordList(S s, int from, int to)
    {
        if (to <= from)
            return;
        OpenAt(s, from);
        for (int k = from; k < to; ++k)
            Leaf(modifier, k, k + 1);
        CloseBefore(to);
    }

    [[noreturn]] void Error(int k, std::string description)
    {
        const uint32_t pos = K.BeginOf(k);
        const uint32_t length = k < N ? K.At(k).End - K.At(k).Begin : 0;
        if (k < N)
            description += " (found \"" + std::string(Tx(k)) + "\")";
        else
            description += " (found the end of the text)";
        T.AddError({ 1, 2, static_cast<int>(pos), static_cast<int>(length), description });
        throw TStop {};
    }
    void Expect(int k, char c, const char* what)
    {
        if (!P(k, c))
            Error(k, what);
    }

    // Comments between the token before `k` and `k` become disregarded_symbol nodes.
    void EmitComments(int k)
    {
        const auto& comments = K.Comments();
        const uint32_t floor = K.EndBefore(k);
        const uint32_t upto = K.BeginOf(k);
        while (FComment < comments.size() && comments[FComment].Begin < floor)
            ++FComment;
        while (FComment < comments.size() && comments[FComment].End <= upto) {
            T.AddLeaf(FSym[disregarded_symbol], comments[FComment].Begin, comments[FComment].End);
            ++FComment;
        }
    }

    // --- scanning helpers ------------------------------------------------------------------

    // The ">" that closes the "<" at `lt` when what lies between reads as type arguments, or -1.
    int AngleClose(int lt) const
    {
        int depth = 0;
        const int limit = std::min(N, lt + kAngleReach);
        for (int k = lt; k < limit; ++k) {
            if (P(k, '(') || P(k, '[')) {
                const int m = Match(k);
                if (m < 0)
                    return -1;
                k = m;
                continue;
            }
            if (P(k, '<')) {
                ++depth;
            } else if (P(k, '>')) {
                if (--depth == 0)
                    return k;
            } else if (!(IsIdent(k) || P(k, '.') || P(k, ',') || P(k, '?') || P(k, '*') || P(k, "::"))) {
                return -1;
            }
        }
        return -1;
    }

    // The end of a type starting at `k` (a name with type arguments, a tuple, a keyword
    // type, with "?", "*" and rank suffixes), or -1 when none starts there. `ranks` receives
    // the "[" of each trailing rank group.
    int TypeEnd(int k, std::vector<int>* ranks = nullptr) const
    {
        if (ranks)
            ranks->clear();
        if (W(k, "ref")) {
            ++k;
            if (W(k, "readonly"))
                ++k;
        }
        if (P(k, '(')) {
            const int m = Match(k);
            if (m < 0)
                return -1;
            k = m + 1;
        } else if (W(k, "delegate") && P(k + 1, '*')) {
            k += 2;
            if (IsIdent(k) && P(k + 1, '[')) // a calling convention: unmanaged[Cdecl]
                k = Match(k + 1) < 0 ? -1 : Match(k + 1) + 1;
            if (k < 0 || !P(k, '<'))
                return -1;
            const int gt = AngleClose(k);
            if (gt < 0)
                return -1;
            k = gt + 1;
        } else if (IsIdent(k)) {
            while (true) {
                if (!IsIdent(k))
                    return -1;
                ++k;
                if (P(k, '<')) {
                    const int gt = AngleClose(k);
                    if (gt < 0)
                        return -1;
                    k = gt + 1;
                }
                if ((P(k, '.') || P(k, "::")) && IsIdent(k + 1) && !W(k + 1, "this")) {
                    ++k;
                    continue;
                }
                break;
            }
        } else {
            return -1;
        }
        // Suffixes: nullable, pointer, array ranks.
        while (k < N) {
            if (P(k, '?') || P(k, '*')) {
                ++k;
                continue;
            }
            if (P(k, '[')) {
                int j = k + 1;
                while (P(j, ','))
                    ++j;
                if (!P(j, ']'))
                    break;
                if (ranks)
                    ranks->push_back(k);
                k = j + 1;
                continue;
            }
            break;
        }
        return k;
    }

    void EmitType(int from, int to, const std::vector<int>& ranks)
    {
        OpenAt(type, from);
        if (!ranks.empty()) {
            OpenAt(rank_specifiers, ranks.front());
            int last = ranks.front();
            for (const int lb : ranks) {
                int rb = lb + 1;
                while (P(rb, ','))
                    ++rb;
                Leaf(rank_specifier, lb, rb + 1);
                last = rb + 1;
            }
            CloseBefore(last);
        }
        CloseBefore(to);
    }
    // A type that must be there; returns its end.
    int ParseType(int k, const char* what)
    {
        std::vector<int> ranks;
        const int end = TypeEnd(k, &ranks);
        if (end < 0)
            Error(k, what);
        EmitType(k, end, ranks);
        return end;
    }

    // Skips an expression up to (not over) a ";" or, with `comma`, a "," standing outside
    // brackets and type arguments, or up to a closing bracket of the enclosing text, or `end`.
    int SkipExpression(int k, int end, bool comma) const
    {
        while (k < end) {
            if (P(k, '(') || P(k, '[') || P(k, '{')) {
                const int m = Match(k);
                if (m < 0 || m >= end)
                    return end;
                k = m + 1;
                continue;
            }
            if (P(k, ';') || P(k, ')') || P(k, ']') || P(k, '}') || (comma && P(k, ',')))
                return k;
            if (comma && IsIdent(k) && P(k + 1, '<')) {
                const int gt = AngleClose(k + 1);
                // Type arguments, as the language tells them from a comparison: by the token
                // that follows the ">".
                if (gt > 0 && gt < end
                    && (gt + 1 >= end || P(gt + 1, '(') || P(gt + 1, ')') || P(gt + 1, ']') || P(gt + 1, '}')
                        || P(gt + 1, ':') || P(gt + 1, ';') || P(gt + 1, ',') || P(gt + 1, '.')
                        || P(gt + 1, '?') || P(gt + 1, '=') || P(gt + 1, '|') || P(gt + 1, '^')
                        || P(gt + 1, '&') || P(gt + 1, '['))) {
                    k = gt + 1;
                    continue;
                }
            }
            ++k;
        }
        return end;
    }

    int SkipAttributes(int k) const
    {
        while (P(k, '[')) {
            const int m = Match(k);
            if (m < 0)
                return k;
            k = m + 1;
        }
        return k;
    }
    bool IsModifierAt(int k) const
    {
        if (!IsIdent(k))
            return false;
        const std::string_view word = Tx(k);
        if (kModifiers.contains(word))
            return true;
        if (word == "ref")
            return W(k + 1, "struct") || W(k + 1, "partial") || W(k + 1, "readonly");
        return kContextualModifiers.contains(word) && IsIdent(k + 1);
    }
    int SkipModifiers(int k) const
    {
        while (IsModifierAt(k))
            ++k;
        return k;
    }
    bool HasModifier(int from, int to, std::string_view word) const
    {
        for (int k = from; k < to; ++k)
            if (Tx(k) == word)
                return true;
        return false;
    }
    // A type declaration's keyword at `k`.
    bool IsTypeKeyword(int k) const
    {
        if (W(k, "class") || W(k, "struct") || W(k, "interface") || W(k, "enum"))
            return true;
        if (W(k, "delegate"))
            return !P(k + 1, '*');
        if (W(k, "record"))
            return IsIdent(k + 1) && (W(k + 1, "class") || W(k + 1, "struct") || !IsIdent(k + 2));
        return false;
    }

    // From "where" up to the body or the end of the declaration.
    int ConstraintsEnd(int k, int end) const
    {
        while (k < end && !P(k, '{') && !P(k, ';') && !P(k, "=>")) {
            if (P(k, '(') || P(k, '[')) {
                const int m = Match(k);
                if (m < 0)
                    return end;
                k = m;
            }
            ++k;
        }
        return k;
    }
    int ParseConstraints(int k, int end)
    {
        if (!W(k, "where"))
            return k;
        const int e = ConstraintsEnd(k, end);
        Leaf(type_parameter_constraints_clauses, k, e);
        return e;
    }
    int ParseTypeParameters(int k)
    {
        if (!P(k, '<'))
            return k;
        const int gt = AngleClose(k);
        if (gt < 0)
            Error(k, "Type parameter list not closed");
        Leaf(type_parameter_list, k, gt + 1);
        return gt + 1;
    }

    // --- namespaces ----------------------------------------------------------------------------

    void ParseNamespaceMembers(int k, int end, int depth)
    {
        while (k < end) {
            EmitComments(k);
            if (P(k, ';')) {
                ++k;
                continue;
            }
            if (W(k, "extern") && W(k + 1, "alias")) {
                int e = k;
                while (e < end && !P(e, ';'))
                    ++e;
                Expect(e, ';', "\";\" expected");
                Leaf(extern_alias_directive, k, e + 1);
                k = e + 1;
                continue;
            }
            if (W(k, "using") || (W(k, "global") && W(k + 1, "using"))) {
                k = ParseUsing(k, end);
                continue;
            }
            if (W(k, "namespace")) {
                k = ParseNamespace(k, end, depth);
                continue;
            }
            if (P(k, '[') && IsIdent(k + 1) && P(k + 2, ':')) {
                const int m = Match(k);
                Leaf(global_attributes, k, m + 1);
                k = m + 1;
                continue;
            }
            const int ka = SkipAttributes(k);
            const int km = SkipModifiers(ka);
            if (!IsTypeKeyword(km)) {
                // A program's top-level statements (and its local functions) declare nothing
                // the model shows: they are passed over whole.
                if (depth == 0 && ka == k && !FInNamespace && IsIdent(k)) {
                    k = SkipStatement(k, end);
                    continue;
                }
                Error(km, "Type or namespace declaration expected");
            }
            k = ParseTypeDeclaration(k, ka, km, end, depth);
        }
        EmitComments(end);
    }

    // One statement at `k`: up to its ";" or the end of its last block; the end.
    int SkipStatement(int k, int end)
    {
        const int from = k;
        while (k < end) {
            if (P(k, '(') || P(k, '[')) {
                k = Match(k) + 1;
                continue;
            }
            if (P(k, '{')) {
                k = Match(k) + 1;
                // A block ends the statement unless "else", "catch", "finally" or "while" go on.
                if (!(W(k, "else") || W(k, "catch") || W(k, "finally") || W(k, "while")) && !P(k, ')')
                    && !P(k, ',') && !P(k, '.') && !P(k, ';') && !P(k, "=>"))
                    break;
                continue;
            }
            if (P(k, ';')) {
                ++k;
                break;
            }
            if (P(k, ')') || P(k, ']') || P(k, '}'))
                Error(k, "Statement expected");
            ++k;
        }
        Leaf(global_statement, from, k);
        return k;
    }

    int ParseUsing(int k, int end)
    {
        OpenAt(using_directive, k);
        if (W(k, "global"))
            ++k;
        ++k; // using
        if (W(k, "static"))
            ++k;
        int e = k;
        while (e < end && !P(e, ';') && !P(e, '{'))
            ++e;
        Expect(e, ';', "\";\" expected after a using directive");
        if (IsIdent(k) && P(k + 1, '=')) {
            OpenAt(using_alias_directive, k);
            Leaf(cs_ident, k, k + 1);
            if (k + 2 >= e)
                Error(e, "Type name expected");
            Leaf(namespace_or_type_name, k + 2, e);
            CloseBefore(e);
        } else {
            if (k >= e || !IsIdent(k))
                Error(k, "Namespace name expected");
            OpenAt(using_namespace_directive, k);
            OpenAt(namespace_name, k);
            Leaf(namespace_or_type_name, k, e);
            CloseBefore(e);
            CloseBefore(e);
        }
        CloseBefore(e + 1);
        return e + 1;
    }

    int ParseNamespace(int k, int end, int depth)
    {
        FInNamespace = true;
        if (depth >= PCSharpGrammar::kMaxNesting)
            Error(k, "Declarations nested too deeply");
        OpenAt(namespace_declaration, k);
        ++k;
        if (!IsIdent(k))
            Error(k, "Namespace name expected");
        OpenAt(qualified_identifier, k);
        while (true) {
            if (!IsIdent(k))
                Error(k, "Namespace name expected");
            Leaf(identifier, k, k + 1);
            ++k;
            if (!P(k, '.'))
                break;
            ++k;
        }
        CloseBefore(k);
        if (P(k, ';')) {
            // A file-scoped namespace holds the rest of the text.
            OpenAt(namespace_body, k);
            ParseNamespaceMembers(k + 1, end, depth + 1);
            Close(K.BeginOf(end));
            Close(K.BeginOf(end));
            return end;
        }
        Expect(k, '{', "\"{\" expected");
        const int m = Match(k);
        if (m < 0 || m > end)
            Error(k, "\"}\" expected");
        OpenAt(namespace_body, k);
        ParseNamespaceMembers(k + 1, m, depth + 1);
        CloseBefore(m + 1);
        CloseBefore(m + 1);
        k = m + 1;
        return P(k, ';') ? k + 1 : k;
    }

    // --- types ------------------------------------------------------------------------------

    // [k, ka) attributes, [ka, km) modifiers, km the keyword.
    int ParseTypeDeclaration(int k, int ka, int km, int end, int depth)
    {
        if (depth >= PCSharpGrammar::kMaxNesting)
            Error(k, "Declarations nested too deeply");
        OpenAt(type_declaration, k);
        if (ka > k)
            Leaf(attributes, k, ka);
        int next;
        if (W(km, "enum"))
            next = ParseEnum(ka, km, end);
        else if (W(km, "delegate"))
            next = ParseDelegate(ka, km, end);
        else
            next = ParseClassLike(ka, km, end, depth);
        CloseBefore(next);
        return next;
    }

    bool LooksLikeInterfaceName(int from, int to) const
    {
        // The last segment of the name, before its type arguments.
        int last = from;
        for (int k = from; k < to; ++k) {
            if (P(k, '<'))
                break;
            if (IsIdent(k))
                last = k;
        }
        const std::string_view name = Tx(last);
        return name.size() >= 2 && name[0] == 'I' && name[1] >= 'A' && name[1] <= 'Z';
    }

    int ParseClassLike(int ka, int km, int end, int depth)
    {
        enum class TKind { Class, Struct, Interface } kind;
        int k = km;
        const bool record = W(k, "record");
        if (record) {
            kind = W(k + 1, "struct") ? TKind::Struct : TKind::Class;
            if (W(k + 1, "struct") || W(k + 1, "class"))
                ++k;
        } else {
            kind = W(k, "struct") ? TKind::Struct : W(k, "interface") ? TKind::Interface : TKind::Class;
        }
        ++k;
        const S declaration = kind == TKind::Class ? class_declaration
            : kind == TKind::Struct                ? struct_declaration
                                                   : interface_declaration;
        const S modifiers = kind == TKind::Class ? class_modifiers
            : kind == TKind::Struct              ? struct_modifiers
                                                 : interface_modifiers;
        OpenAt(declaration, ka);
        WordList(modifiers, ka, km);
        if (!IsIdent(k))
            Error(k, "Type name expected");
        const std::string_view name = Tx(k);
        Leaf(cs_ident, k, k + 1);
        k = ParseTypeParameters(k + 1);
        if (P(k, '(')) {
            // A record's positional parameters, or a class's or struct's primary constructor.
            OpenAt(record ? record_parameters : primary_constructor_parameters, k);
            k = ParseFormalParameters(k, ')');
            CloseBefore(k);
        }
        if (P(k, ':'))
            k = ParseBaseList(k, end,
                kind == TKind::Class        ? class_base
                    : kind == TKind::Struct ? struct_interfaces
                                            : interface_base,
                kind == TKind::Class);
        k = ParseConstraints(k, end);
        if (P(k, ';')) {
            CloseBefore(k + 1);
            return k + 1;
        }
        Expect(k, '{', "\"{\" expected");
        const int m = Match(k);
        if (m < 0 || m > end)
            Error(k, "\"}\" expected");
        OpenAt(kind == TKind::Class ? class_body : kind == TKind::Struct ? struct_body : interface_body, k);
        ParseMembers(k + 1, m, kind == TKind::Interface, name, depth + 1);
        CloseBefore(m + 1);
        CloseBefore(m + 1);
        k = m + 1;
        return P(k, ';') ? k + 1 : k;
    }

    // ": A, IB, IC" of a class, struct or interface.
    int ParseBaseList(int k, int end, S list, bool classBase)
    {
        OpenAt(list, k);
        ++k;
        struct TItem {
            int From;
            int To;
        };
        std::vector<TItem> items;
        while (true) {
            const int te = TypeEnd(k);
            if (te < 0 || te > end)
                Error(k, "Base type expected");
            items.push_back({ k, te });
            k = te;
            if (P(k, '(')) { // the arguments of a primary constructor's base
                const int m = Match(k);
                if (m < 0)
                    Error(k, "\")\" expected");
                k = m + 1;
            }
            if (!P(k, ','))
                break;
            ++k;
        }
        size_t first = 0;
        if (classBase && !LooksLikeInterfaceName(items[0].From, items[0].To)) {
            Leaf(class_type, items[0].From, items[0].To);
            first = 1;
        }
        if (first < items.size()) {
            OpenAt(interface_type_list, items[first].From);
            for (size_t i = first; i < items.size(); ++i)
                Leaf(interface_type, items[i].From, items[i].To);
            CloseBefore(items.back().To);
        }
        CloseBefore(k);
        return k;
    }

    int ParseEnum(int ka, int km, int end)
    {
        OpenAt(enum_declaration, ka);
        WordList(enum_modifiers, ka, km);
        int k = km + 1;
        if (!IsIdent(k))
            Error(k, "Enumeration name expected");
        Leaf(cs_ident, k, k + 1);
        ++k;
        if (P(k, ':')) {
            const int te = TypeEnd(k + 1);
            if (te < 0)
                Error(k + 1, "Integral type expected");
            OpenAt(enum_base, k);
            Leaf(integral_type, k + 1, te);
            CloseBefore(te);
            k = te;
        }
        Expect(k, '{', "\"{\" expected");
        const int m = Match(k);
        if (m < 0 || m > end)
            Error(k, "\"}\" expected");
        OpenAt(enum_body, k);
        Open(enum_member_declarations, K.EndBefore(k + 1));
        int j = k + 1;
        while (j < m) {
            EmitComments(j);
            const int ja = SkipAttributes(j);
            if (!IsIdent(ja))
                Error(ja, "Enumeration member expected");
            OpenAt(enum_member_declaration, j);
            if (ja > j)
                Leaf(attributes, j, ja);
            Leaf(cs_ident, ja, ja + 1);
            int e = ja + 1;
            if (P(e, '=')) {
                const int v = SkipExpression(e + 1, m, true);
                if (v == e + 1)
                    Error(v, "Value expected");
                Leaf(constant_expression, e + 1, v);
                e = v;
            }
            CloseBefore(e);
            if (P(e, ',')) {
                j = e + 1;
                continue;
            }
            if (e != m)
                Error(e, "\",\" or \"}\" expected");
            j = e;
        }
        EmitComments(m);
        Close(K.BeginOf(m));
        CloseBefore(m + 1);
        CloseBefore(m + 1);
        k = m + 1;
        return P(k, ';') ? k + 1 : k;
    }

    int ParseDelegate(int ka, int km, int end)
    {
        OpenAt(delegate_declaration, ka);
        WordList(delegate_modifiers, ka, km);
        int k = km + 1;
        OpenAt(return_type, k);
        k = ParseType(k, "Return type expected");
        CloseBefore(k);
        if (!IsIdent(k))
            Error(k, "Delegate name expected");
        Leaf(cs_ident, k, k + 1);
        k = ParseTypeParameters(k + 1);
        k = ParseFormalParameters(k, ')');
        k = ParseConstraints(k, end);
        Expect(k, ';', "\";\" expected");
        CloseBefore(k + 1);
        return k + 1;
    }

    // --- members ------------------------------------------------------------------------------

    void ParseMembers(int k, int end, bool inInterface, std::string_view typeName, int depth)
    {
        while (k < end) {
            EmitComments(k);
            if (P(k, ';')) {
                ++k;
                continue;
            }
            const int ka = SkipAttributes(k);
            const int km = SkipModifiers(ka);
            if (IsTypeKeyword(km))
                k = ParseTypeDeclaration(k, ka, km, end, depth);
            else
                k = ParseMember(k, ka, km, end, inInterface, typeName);
        }
        EmitComments(end);
    }

    void Attributes(int k, int ka)
    {
        if (ka > k)
            Leaf(attributes, k, ka);
    }
    // attributes and modifiers of a method, property, indexer or event.
    void MethodHeaderStart(int k, int ka, int km)
    {
        OpenAt(method_header, k);
        Attributes(k, ka);
        WordList(method_modifiers, ka, km);
    }

    // The end of a member's name (a dotted name for an explicit interface member, without the
    // method's own type parameters); `dotThis` receives the "this" of "IList<T>.this".
    int MemberNameEnd(int k, int* dotThis) const
    {
        *dotThis = -1;
        while (true) {
            if (!IsIdent(k))
                return -1;
            ++k;
            int after = k;
            if (P(k, '<')) {
                const int gt = AngleClose(k);
                if (gt > 0 && (P(gt + 1, '.') || P(gt + 1, "::")))
                    after = gt + 1;
            }
            if ((P(after, '.') || P(after, "::")) && W(after + 1, "this")) {
                *dotThis = after + 1;
                return after;
            }
            if ((P(after, '.') || P(after, "::")) && IsIdent(after + 1)) {
                k = after + 1;
                continue;
            }
            return k;
        }
    }

    int ParseMember(int k, int ka, int km, int end, bool inInterface, std::string_view typeName)
    {
        int t = km;
        if (W(t, "const"))
            return ParseConstant(k, ka, km, end);
        if (W(t, "event"))
            return ParseEvent(k, ka, km, end, inInterface);
        if (P(t, '~'))
            return ParseDestructor(k, ka, km, end);
        if ((W(t, "implicit") || W(t, "explicit")) && W(t + 1, "operator"))
            return ParseConversionOperator(k, ka, km, end);
        if (IsIdent(t) && Tx(t) == typeName && P(t + 1, '(') && !inInterface)
            return ParseConstructor(k, ka, km, end);
        std::vector<int> ranks;
        const int te = TypeEnd(t, &ranks);
        if (te < 0 || te >= end)
            Error(t, "Member declaration expected");
        if (W(te, "operator"))
            return ParseOperator(k, ka, km, te, ranks, end);
        if (W(te, "this") && P(te + 1, '['))
            return ParseIndexer(k, ka, km, te, te, ranks, end, inInterface);
        int dotThis = -1;
        const int ne = MemberNameEnd(te, &dotThis);
        if (ne < 0)
            Error(te, "Member name expected");
        if (dotThis >= 0 && P(dotThis + 1, '['))
            return ParseIndexer(k, ka, km, te, dotThis, ranks, end, inInterface);
        if (P(ne, '(') || P(ne, '<'))
            return ParseMethod(k, ka, km, te, ranks, ne, end, inInterface);
        if (P(ne, '{') || P(ne, "=>"))
            return ParseProperty(k, ka, km, te, ranks, ne, end, inInterface);
        if (ne == te + 1 && (P(ne, '=') || P(ne, ',') || P(ne, ';') || P(ne, '[')))
            return ParseField(k, ka, km, te, ranks, end);
        Error(ne, "\"(\", \"{\", \"=\" or \";\" expected after a member name");
    }

    // "{ ... }", "=> expression;" or ";": the end.
    int ParseBody(int k, int end, S symbol, const char* what)
    {
        if (P(k, '{')) {
            const int m = Match(k);
            if (m < 0 || m >= end)
                Error(k, "\"}\" expected");
            Leaf(symbol, k, m + 1);
            return m + 1;
        }
        if (P(k, "=>")) {
            const int e = SkipExpression(k + 1, end, false);
            Expect(e, ';', "\";\" expected");
            Leaf(symbol, k, e + 1);
            return e + 1;
        }
        Expect(k, ';', what);
        return k + 1;
    }

    int ParseVariableDeclarators(int k, int end, S list, S item, S value)
    {
        OpenAt(list, k);
        while (true) {
            if (!IsIdent(k))
                Error(k, "Name expected");
            OpenAt(item, k);
            Leaf(cs_ident, k, k + 1);
            ++k;
            if (P(k, '[')) { // the size of a fixed-size buffer
                const int m = Match(k);
                if (m < 0)
                    Error(k, "\"]\" expected");
                k = m + 1;
            }
            if (P(k, '=')) {
                const int e = SkipExpression(k + 1, end, true);
                if (e == k + 1)
                    Error(e, "Value expected");
                Leaf(value, k + 1, e);
                k = e;
            } else if (item == constant_declarator) {
                Error(k, "\"=\" expected");
            }
            CloseBefore(k);
            if (!P(k, ','))
                break;
            ++k;
        }
        CloseBefore(k);
        Expect(k, ';', "\";\" expected");
        return k + 1;
    }

    int ParseConstant(int k, int ka, int km, int end)
    {
        OpenAt(constant_declaration, k);
        Attributes(k, ka);
        WordList(constant_modifiers, ka, km);
        const int te = ParseType(km + 1, "Type expected");
        const int next = ParseVariableDeclarators(
            te, end, constant_declarators, constant_declarator, constant_expression);
        CloseBefore(next);
        return next;
    }

    int ParseField(int k, int ka, int km, int te, const std::vector<int>& ranks, int end)
    {
        OpenAt(field_declaration, k);
        Attributes(k, ka);
        WordList(field_modifiers, ka, km);
        EmitType(km, te, ranks);
        const int next = ParseVariableDeclarators(
            te, end, variable_declarators, variable_declarator, variable_initializer);
        CloseBefore(next);
        return next;
    }

    int ParseMethod(
        int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface)
    {
        if (inInterface) {
            OpenAt(interface_method_declaration, k);
            Attributes(k, ka);
            WordList(member_modifiers, ka, km);
        } else {
            OpenAt(method_declaration, k);
            MethodHeaderStart(k, ka, km);
        }
        OpenAt(return_type, km);
        EmitType(km, te, ranks);
        CloseBefore(te);
        Leaf(inInterface ? cs_ident : member_name, te, ne);
        int j = ParseTypeParameters(ne);
        j = ParseFormalParameters(j, ')');
        j = ParseConstraints(j, end);
        if (!inInterface)
            CloseBefore(j);
        j = ParseBody(j, end, method_body, "Method body or \";\" expected");
        CloseBefore(j);
        return j;
    }

    // The accessors of a property, indexer or event in braces at `k`, or an expression body.
    int ParseAccessors(int k, int end, S list, S first, S second, std::string_view firstWord,
        std::string_view secondWord, bool setLike)
    {
        if (P(k, "=>")) {
            const int e = SkipExpression(k + 1, end, false);
            Expect(e, ';', "\";\" expected");
            OpenAt(list, k);
            Leaf(second, k, e + 1);
            CloseBefore(e + 1);
            return e + 1;
        }
        const int m = Match(k);
        if (m < 0 || m >= end)
            Error(k, "\"}\" expected");
        OpenAt(list, k);
        int j = k + 1;
        while (j < m) {
            const int ja = SkipAttributes(j);
            int jm = ja;
            while (W(jm, "public") || W(jm, "protected") || W(jm, "internal") || W(jm, "private")
                || W(jm, "readonly"))
                ++jm;
            S symbol;
            if (W(jm, firstWord) || (setLike && W(jm, "init")))
                symbol = first;
            else if (W(jm, secondWord))
                symbol = second;
            else
                Error(jm,
                    std::string("\"") + std::string(firstWord) + "\" or \"" + std::string(secondWord)
                        + "\" expected");
            OpenAt(symbol, j);
            const int e = ParseBody(jm + 1, m, method_body, "Accessor body or \";\" expected");
            CloseBefore(e);
            j = e;
        }
        CloseBefore(m + 1);
        return m + 1;
    }

    int ParseProperty(
        int k, int ka, int km, int te, const std::vector<int>& ranks, int ne, int end, bool inInterface)
    {
        if (inInterface) {
            OpenAt(interface_property_declaration, k);
            Attributes(k, ka);
            WordList(member_modifiers, ka, km);
            EmitType(km, te, ranks);
            Leaf(cs_ident, te, ne);
            const int j = ParseAccessors(
                ne, end, interface_accessors, set_accessor, get_accessor, "set", "get", true);
            CloseBefore(j);
            return j;
        }
        OpenAt(property_declaration, k);
        MethodHeaderStart(k, ka, km);
        CloseBefore(km);
        EmitType(km, te, ranks);
        Leaf(member_name, te, ne);
        int j = ParseAccessors(ne, end, accessor_declarations, set_accessor_declaration,
            get_accessor_declaration, "set", "get", true);
        if (P(j, '=')) { // an auto-property's initial value
            const int e = SkipExpression(j + 1, end, false);
            if (e == j + 1)
                Error(e, "Value expected");
            Leaf(variable_initializer, j + 1, e);
            Expect(e, ';', "\";\" expected");
            j = e + 1;
        }
        CloseBefore(j);
        return j;
    }

    int ParseIndexer(int k, int ka, int km, int te, int thisToken, const std::vector<int>& ranks, int end,
        bool inInterface)
    {
        const int lb = thisToken + 1;
        if (inInterface) {
            OpenAt(interface_indexer_declaration, k);
            Attributes(k, ka);
            WordList(member_modifiers, ka, km);
            EmitType(km, te, ranks);
            const int j0 = ParseFormalParameters(lb, ']');
            const int j = ParseAccessors(
                j0, end, interface_accessors, set_accessor, get_accessor, "set", "get", true);
            CloseBefore(j);
            return j;
        }
        OpenAt(indexer_declaration, k);
        MethodHeaderStart(k, ka, km);
        CloseBefore(km);
        OpenAt(indexer_declarator, km);
        EmitType(km, te, ranks);
        if (thisToken > te)
            Leaf(interface_type, te, thisToken - 1);
        const int j0 = ParseFormalParameters(lb, ']');
        CloseBefore(j0);
        if (!P(j0, '{') && !P(j0, "=>"))
            Error(j0, "\"{\" expected");
        const int j = ParseAccessors(j0, end, accessor_declarations, set_accessor_declaration,
            get_accessor_declaration, "set", "get", true);
        CloseBefore(j);
        return j;
    }

    int ParseEvent(int k, int ka, int km, int end, bool inInterface)
    {
        const int t = km + 1;
        std::vector<int> ranks;
        const int te = TypeEnd(t, &ranks);
        if (te < 0)
            Error(t, "Event type expected");
        int dotThis = -1;
        const int ne = MemberNameEnd(te, &dotThis);
        if (ne < 0 || dotThis >= 0)
            Error(te, "Event name expected");
        if (inInterface) {
            OpenAt(interface_event_declaration, k);
            Attributes(k, ka);
            WordList(member_modifiers, ka, km);
            EmitType(t, te, ranks);
            Leaf(cs_ident, te, ne);
            int j = ne;
            if (P(j, '{')) {
                const int m = Match(j);
                if (m < 0)
                    Error(j, "\"}\" expected");
                j = m + 1;
            } else {
                Expect(j, ';', "\";\" expected");
                ++j;
            }
            CloseBefore(j);
            return j;
        }
        OpenAt(event_declaration, k);
        MethodHeaderStart(k, ka, km);
        CloseBefore(km);
        EmitType(t, te, ranks);
        int j;
        if (P(ne, '{')) {
            Leaf(member_name, te, ne);
            j = ParseAccessors(ne, end, event_accessor_declarations, add_accessor_declaration,
                remove_accessor_declaration, "add", "remove", false);
        } else {
            if (ne != te + 1)
                Error(ne, "\"{\" expected");
            j = ParseVariableDeclarators(
                te, end, variable_declarators, variable_declarator, variable_initializer);
        }
        CloseBefore(j);
        return j;
    }

    int ParseDestructor(int k, int ka, int km, int end)
    {
        OpenAt(destructor_declaration, k);
        Attributes(k, ka);
        WordList(destructor_modifiers, ka, km);
        int j = km + 1;
        if (!IsIdent(j))
            Error(j, "Class name expected");
        Leaf(cs_ident, j, j + 1);
        ++j;
        Expect(j, '(', "\"(\" expected");
        Expect(j + 1, ')', "\")\" expected");
        j = ParseBody(j + 2, end, destructor_body, "Destructor body expected");
        CloseBefore(j);
        return j;
    }

    int ParseConstructor(int k, int ka, int km, int end)
    {
        const bool isStatic = HasModifier(ka, km, "static");
        OpenAt(isStatic ? static_constructor_declaration : constructor_declaration, k);
        Attributes(k, ka);
        WordList(constructor_modifiers, ka, km);
        OpenAt(constructor_declarator, km);
        Leaf(cs_ident, km, km + 1);
        int j = ParseFormalParameters(km + 1, ')');
        if (P(j, ':')) {
            ++j;
            if (!W(j, "base") && !W(j, "this"))
                Error(j, "\"base\" or \"this\" expected");
            Expect(j + 1, '(', "\"(\" expected");
            const int rp = Match(j + 1);
            if (rp < 0)
                Error(j + 1, "\")\" expected");
            OpenAt(constructor_initializer, j);
            Open(argument_list, K.EndBefore(j + 2));
            int a = j + 2;
            while (a < rp) {
                const int e = SkipExpression(a, rp, true);
                if (e == a)
                    Error(a, "Argument expected");
                Leaf(argument, a, e);
                if (P(e, ',') && e + 1 < rp) {
                    a = e + 1;
                    continue;
                }
                if (e != rp)
                    Error(e, "\",\" or \")\" expected");
                a = e;
            }
            Close(K.BeginOf(rp));
            CloseBefore(rp + 1);
            j = rp + 1;
        }
        CloseBefore(j);
        j = ParseBody(j, end, constructor_body, "Constructor body expected");
        CloseBefore(j);
        return j;
    }

    // "(" parameters ")" for operators: each an operator_parameter > type, parameter_name.
    int ParseOperatorParameters(int lp, int* count)
    {
        Expect(lp, '(', "\"(\" expected");
        const int rp = Match(lp);
        if (rp < 0)
            Error(lp, "\")\" expected");
        *count = 0;
        OpenAt(operator_parameters, lp);
        int j = lp + 1;
        while (j < rp) {
            const int ja = SkipAttributes(j);
            int jm = ja;
            while (W(jm, "in") || W(jm, "scoped") || W(jm, "ref") || W(jm, "readonly"))
                ++jm;
            OpenAt(operator_parameter, j);
            Attributes(j, ja);
            const int te = ParseType(jm, "Parameter type expected");
            if (!IsIdent(te))
                Error(te, "Parameter name expected");
            Leaf(parameter_name, te, te + 1);
            CloseBefore(te + 1);
            ++*count;
            j = te + 1;
            if (P(j, ',') && j + 1 < rp) {
                ++j;
                continue;
            }
            if (j != rp)
                Error(j, "\",\" or \")\" expected");
        }
        CloseBefore(rp + 1);
        return rp + 1;
    }

    // The operator token(s) from `from` to the "(".
    int OperatorTokensEnd(int from) const
    {
        int j = from;
        if (W(j, "checked"))
            ++j;
        const int opFrom = j;
        while (j < N && !P(j, '(') && j - opFrom < 4)
            ++j;
        return j;
    }

    int ParseOperator(int k, int ka, int km, int te, const std::vector<int>& ranks, int end)
    {
        OpenAt(operator_declaration, k);
        Attributes(k, ka);
        WordList(operator_modifiers, ka, km);
        int opFrom = te + 1;
        if (W(opFrom, "checked"))
            ++opFrom;
        const int lp = OperatorTokensEnd(te + 1);
        if (lp == opFrom || !P(lp, '('))
            Error(lp, "Overloadable operator expected");
        // One parameter makes a unary operator, two a binary one.
        int commas = 0;
        const int rp = Match(lp);
        if (rp < 0)
            Error(lp, "\")\" expected");
        for (int j = lp + 1; j < rp; ++j) {
            if (P(j, '(') || P(j, '[')) {
                j = Match(j) < 0 ? rp : Match(j);
                continue;
            }
            if (P(j, '<')) {
                const int gt = AngleClose(j);
                if (gt > 0)
                    j = gt;
                continue;
            }
            if (P(j, ','))
                ++commas;
        }
        const bool binary = commas > 0;
        OpenAt(operator_declarator, km);
        OpenAt(binary ? binary_operator_declarator : unary_operator_declarator, km);
        EmitType(km, te, ranks);
        Leaf(binary ? overloadable_binary_operator : overloadable_unary_operator, opFrom, lp);
        int count = 0;
        const int j0 = ParseOperatorParameters(lp, &count);
        CloseBefore(j0);
        CloseBefore(j0);
        const int j = ParseBody(j0, end, operator_body, "Operator body expected");
        CloseBefore(j);
        return j;
    }

    int ParseConversionOperator(int k, int ka, int km, int end)
    {
        OpenAt(operator_declaration, k);
        Attributes(k, ka);
        WordList(operator_modifiers, ka, km);
        OpenAt(operator_declarator, km);
        OpenAt(conversion_operator_declarator, km);
        Leaf(conversion_operator_type, km, km + 1);
        int t = km + 2;
        if (W(t, "checked"))
            ++t;
        const int te = ParseType(t, "Conversion type expected");
        int count = 0;
        const int j0 = ParseOperatorParameters(te, &count);
        CloseBefore(j0);
        CloseBefore(j0);
        const int j = ParseBody(j0, end, operator_body, "Operator body expected");
        CloseBefore(j);
        return j;
    }

    // "(" ... ")" (or "[" ... "]" of an indexer) at `open`: formal_parameter_list > fixed_parameters >
    // fixed_parameter..., parameter_array. Returns the token after the closing bracket.
    int ParseFormalParameters(int open, char close)
    {
        Expect(open, close == ')' ? '(' : '[', close == ')' ? "\"(\" expected" : "\"[\" expected");
        const int rp = Match(open);
        if (rp < 0)
            Error(open, "Parameter list not closed");
        OpenAt(formal_parameter_list, open);
        bool fixedOpen = false;
        int j = open + 1;
        while (j < rp) {
            if (W(j, "__arglist")) {
                ++j;
            } else {
                const int ja = SkipAttributes(j);
                int jm = ja;
                while (W(jm, "this") || W(jm, "ref") || W(jm, "out") || W(jm, "in") || W(jm, "scoped")
                    || (W(jm, "readonly") && jm > ja) || W(jm, "params"))
                    ++jm;
                const bool isArray = HasModifier(ja, jm, "params");
                if (isArray && fixedOpen) {
                    CloseBefore(j);
                    fixedOpen = false;
                }
                if (!isArray && !fixedOpen) {
                    OpenAt(fixed_parameters, j);
                    fixedOpen = true;
                }
                OpenAt(isArray ? parameter_array : fixed_parameter, j);
                Attributes(j, ja);
                if (!isArray && jm > ja)
                    Leaf(parameter_modifier, ja, jm);
                const int te = ParseType(jm, "Parameter type expected");
                if (!IsIdent(te))
                    Error(te, "Parameter name expected");
                Leaf(cs_ident, te, te + 1);
                j = te + 1;
                if (P(j, '=')) {
                    const int e = SkipExpression(j + 1, rp, true);
                    if (e == j + 1)
                        Error(e, "Default value expected");
                    Leaf(default_argument, j + 1, e);
                    j = e;
                }
                CloseBefore(j);
            }
            if (P(j, ',') && j + 1 < rp) {
                ++j;
                continue;
            }
            if (j != rp)
                Error(j, close == ')' ? "\",\" or \")\" expected" : "\",\" or \"]\" expected");
        }
        if (fixedOpen)
            CloseBefore(rp);
        CloseBefore(rp + 1);
        return rp + 1;
    }

    ParseTree& T;
    const TCsTokens& K;
    const int N;
    std::array<int, SymbolCount> FSym {};
    size_t FComment = 0;
    // A namespace was declared: a program's statements can no longer follow.
    bool FInNamespace = false;
};

} // namespace

void PCSharpGrammar::Parse(ParseTree& tree) const
{
    const TCsTokens tokens(tree.GetInput());
    if (!tokens.Faults().empty()) {
        // A text whose brackets, literals or comments do not close is not read further: the
        // first fault is what the file reports.
        const TCsLexFault& fault = tokens.Faults().front();
        tree.AddError(
            { 2, 2, static_cast<int>(fault.Pos), static_cast<int>(fault.Length), fault.Description });
        tree.Finish(ParseStatus::Error);
        return;
    }
    TCsParser parser(tree, tokens);
    parser.Run();
    tree.Finish(tree.GetNumErrors() == 0 ? ParseStatus::Complete : ParseStatus::Error);
}

} // namespace dellaq
