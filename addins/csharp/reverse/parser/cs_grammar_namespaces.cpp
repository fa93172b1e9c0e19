/*
 * Walks the C# tokens that lie outside type bodies and writes tree nodes for usings, extern
 * aliases, global attributes, namespaces and passed-over statements, while type declarations go to
 * ParseTypeDeclaration. ParseNamespaceMembers loops over a token range, and each construct hands
 * back the index of the first token after it, where the loop resumes. A namespace calls back into
 * the same loop for its body with a depth one greater, until kMaxNesting stops it. Nodes are
 * opened and closed in strict pairs, the innermost closed first.
 */
#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/csharp/reverse/parser/cs_grammar_parser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dellaq::csgrammar {

void TCsParser::ParseNamespaceMembers(int k, int end, int depth)
{
    while (k < end) {
        FPoll.Step();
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
        // The colon after the first word marks `[assembly: X]` as standing alone. This test has to
        // come before SkipAttributes, which would take the brackets as belonging to the next
        // declaration.
        if (P(k, '[') && IsIdent(k + 1) && P(k + 2, ':')) {
            const int m = Match(k);
            Leaf(global_attributes, k, m + 1);
            k = m + 1;
            continue;
        }
        // For `[A] public class C` with k = 0, ka is 3 and km is 4: attributes fill [k, ka),
        // modifiers [ka, km), and the type keyword must stand at km.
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
int TCsParser::SkipStatement(int k, int end)
{
    const int from = k;
    while (k < end) {
        // Brackets are jumped whole, so a lambda's block or a ";" inside a call or a `for` header
        // cannot end the statement early.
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

int TCsParser::ParseUsing(int k, int end)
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
    // For `using A = B.C;` the alias is A at k, the target runs from k + 2 up to e, and only the
    // outer node takes in the ";".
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

int TCsParser::ParseNamespace(int k, int end, int depth)
{
    // Stays set after the namespace ends, so ParseNamespaceMembers then reports a stray statement
    // as an error even at depth 0.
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
        // Body first, then declaration. Both reach to where token `end` begins, not just to the
        // last token, so trailing comments stay inside.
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
    // C# allows an optional ";" after the closing brace; it is consumed here but lies outside the
    // node.
    return P(k, ';') ? k + 1 : k;
}

} // namespace dellaq::csgrammar
