/*
 * Parses C# type declarations and writes their syntax tree nodes while moving along the token
 * list. ParseTypeDeclaration opens the outer node and hands over to the enum, delegate or
 * class-like parser; each returns the index of the token after what it consumed, and the caller
 * closes its node there. Nodes nest, so whatever a method opens it has to close again, innermost
 * first, on each path that returns. Code after an Error call goes on to use the value just
 * rejected, so Error must not return.
 */
#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/csharp/reverse/parser/cs_grammar_parser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dellaq::csgrammar {

// [k, ka) attributes, [ka, km) modifiers, km the keyword.
int TCsParser::ParseTypeDeclaration(int k, int ka, int km, int end, int depth)
{
    // ParseClassLike passes depth + 1 down to its members, so this limit keeps nested types from
    // exhausting the call stack.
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

// Decides by spelling, since tokens alone cannot tell a class from an interface: an "I" followed
// by an ASCII capital. System.IDisposable is judged by IDisposable and passes; Item fails on its
// "t".
bool TCsParser::LooksLikeInterfaceName(int from, int to) const
{
    // The last segment of the name, before its type arguments.
    int last = from;
    for (int k = from; k < to; ++k) {
        // Without this stop, the T of IList<T> would be taken for the last segment.
        if (P(k, '<'))
            break;
        if (IsIdent(k))
            last = k;
    }
    const std::string_view name = Tx(last);
    return name.size() >= 2 && name[0] == 'I' && name[1] >= 'A' && name[1] <= 'Z';
}

int TCsParser::ParseClassLike(int ka, int km, int end, int depth)
{
    enum class TKind { Class, Struct, Interface } kind;
    int k = km;
    const bool record = W(k, "record");
    if (record) {
        kind = W(k + 1, "struct") ? TKind::Struct : TKind::Class;
        // "record struct P" has two keyword tokens: k moves onto the second here, and the shared
        // ++k below then lands on P. A bare "record" counts as a class.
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
    // A declaration without a body, such as "record P(int X);". No body node is open yet, so a
    // single close is enough.
    if (P(k, ';')) {
        CloseBefore(k + 1);
        return k + 1;
    }
    Expect(k, '{', "\"{\" expected");
    const int m = Match(k);
    // Brackets are paired over the whole token list, so a partner beyond end must be refused as
    // well as a missing one.
    if (m < 0 || m > end)
        Error(k, "\"}\" expected");
    OpenAt(kind == TKind::Class ? class_body : kind == TKind::Struct ? struct_body : interface_body, k);
    ParseMembers(k + 1, m, kind == TKind::Interface, name, depth + 1);
    // The body node closes first, then the declaration node.
    CloseBefore(m + 1);
    CloseBefore(m + 1);
    k = m + 1;
    // A ";" after the brace is consumed but lies outside the declaration node; the
    // type_declaration node of the caller takes it in.
    return P(k, ';') ? k + 1 : k;
}

// ": A, IB, IC" of a class, struct or interface.
int TCsParser::ParseBaseList(int k, int end, S list, bool classBase)
{
    OpenAt(list, k);
    ++k;
    struct TItem {
        int From;
        int To;
    };
    // Collected before anything is written, because the first item decides the shape. In ":
    // Base(x), IA, IB" Base becomes the class_type and the interface list starts at IA; in ": IA,
    // IB" both go into the list.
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

int TCsParser::ParseEnum(int ka, int km, int end)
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
    // Open and Close take text offsets here, not token indexes: the list runs from the end of "{"
    // to the start of "}".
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
            // Stops at the next separating "," or at m; commas within brackets are passed over.
            // For "A = ," nothing is skipped and v stays at e + 1.
            const int v = SkipExpression(e + 1, m, true);
            if (v == e + 1)
                Error(v, "Value expected");
            Leaf(constant_expression, e + 1, v);
            e = v;
        }
        CloseBefore(e);
        if (P(e, ',')) {
            // After a trailing comma j equals m and the loop ends, so "A, B, }" is accepted.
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

int TCsParser::ParseDelegate(int ka, int km, int end)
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
    // Hands k back unchanged when no "where" follows.
    k = ParseConstraints(k, end);
    Expect(k, ';', "\";\" expected");
    CloseBefore(k + 1);
    return k + 1;
}

} // namespace dellaq::csgrammar
