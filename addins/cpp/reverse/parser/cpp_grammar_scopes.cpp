/*
 * Walks the declarations of a file, namespace, linkage block or class body and sends each to the
 * reader for its kind. ParseScope loops over a token range with an exclusive end, ParseScopeDecl
 * wraps a declaration in a node and a mark, and ParseDecl chooses the reader by the leading words,
 * leaving ordinary declarations to ParseSimpleDeclaration. A reader that fails returns false
 * without cleaning up; ParseScopeDecl then restores the tree and the cursor and skips ahead.
 * Namespace bodies lead back into ParseScope, with depth limiting the recursion.
 */
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// className is empty outside classes. The loop ends only if each turn moves i, which
// ParseScopeDecl ensures even for a declaration that cannot be read.
void TCppParser::ParseScope(bool classScope, int end, int depth, std::string_view className)
{
    while (i < end) {
        FPoll.Step();
        if (P(i, '}') || P(i, ')') || P(i, ']')) {
            ++i; // closes nothing (the lexer reported it)
            continue;
        }
        // Matches "extern", a literal and "{" in a row. At is given a clamped index because i may
        // be the last token; the later i + 1 < N then rejects that case.
        if (!classScope && KwOf(i) == Kw::Extern
            && K.At(std::min(i + 1, N - 1)).Kind == TCppTokenKind::Literal && i + 1 < N && P(i + 2, '{')) {
            // A linkage block adds no scope of its own.
            const int open = i + 2;
            const int close = Match(open) >= 0 ? Match(open) : end;
            i = open + 1;
            // The block opens no node, yet it counts as a level, because each one is a further
            // recursive call.
            if (depth + 1 > PCppGrammar::kMaxNesting) {
                Recovered(open, std::min(close + 1, N), "The declarations are nested too deeply; skipped.");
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

void TCppParser::ParseScopeDecl(bool classScope, int end, int depth, std::string_view className)
{
    const int start = i;
    Open(classScope ? class_scope_decl : file_scope_decl, start);
    // The mark is taken after the node is opened, so a rollback removes only what ParseDecl added
    // and the recovery leaf still has its parent.
    const TMark mark = GetMark();
    if (!ParseDecl(classScope, end, depth, className)) {
        Rollback(mark);
        i = start;
        SkipDeclaration(end, classScope);
        // SkipDeclaration can return without moving; without this step ParseScope would meet the
        // same token again forever.
        if (i == start)
            ++i;
        Leaf(classScope ? RECOVER_IN_CLASS_SCOPE_DECL : RECOVER_IN_FILE_SCOPE_DECL, start, i);
        Recovered(start, i, "The declaration cannot be read; it is skipped.");
    }
    Close(i);
}

// True means i is past the declaration. False promises nothing about i or the open nodes, so a
// branch may give up at any point.
bool TCppParser::ParseDecl(bool classScope, int end, int depth, std::string_view className)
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
            // "public slots:" is one label, though the leaf covers only "public".
            if (Tx(k) == "slots" || Tx(k) == "Q_SLOTS")
                ++k;
            if (!P(k, ':'))
                return false;
            Leaf(access_decl, t, t + 1);
            i = k + 1;
            return true;
        }
        const std::string_view word = Tx(t);
        // These are ordinary identifiers, so only the ":" right after them makes a label.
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
    // Only behind a template header is "concept" taken as a keyword. Braces are jumped whole, so a
    // ";" within a requires body does not end the definition.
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
bool TCppParser::IsLinedMacro(int t, int end, bool classScope, std::string_view className) const
{
    if (!IsName(t) || P(t + 1, "::") || P(t + 1, '<'))
        return false;
    // With parentheses almost any name will do, while a bare word must also look like a macro.
    // Otherwise a return type alone on its line, "Widget" above "f();", would be taken for one.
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
    // Each of these tokens can continue a declaration begun on the line before, such as the body
    // of a function. A single "[" does so too, but "[[" opens the attributes of a new declaration.
    if (P(after, '{') || P(after, ':') || P(after, '=') || P(after, "->") || P(after, '&') || P(after, "&&")
        || P(after, '(') || P(after, ',') || (P(after, '[') && !P(after + 1, '[')) || P(after, '*'))
        return false;
    const Kw next = KwOf(after);
    if (next == Kw::Noexcept || next == Kw::Throw || next == Kw::Requires || Tx(after) == "const"
        || Tx(after) == "override" || Tx(after) == "final" || Tx(after) == "volatile")
        return false;
    return args || IsMacroLike(Tx(t));
}

// Relies on IsLinedMacro having accepted the tokens at i, which also guarantees that a "(" here
// has its partner.
bool TCppParser::ParseLinedMacro(int end)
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
            // In "M(a, b)" the first turn emits a and goes on behind the comma, the second emits b
            // and reaches m. An empty argument gets no leaf.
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

// Reads an alias, a named, nested or unnamed namespace, each perhaps inline. No node is opened
// until the form is certain, so returning false leaves the tree as it was.
bool TCppParser::ParseNamespace(int end, int depth)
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
        // "namespace a::b {" is built as if b were declared inside a: the body of a holds a
        // file_scope_decl with the namespace_def of b. Only the innermost body starts at the
        // brace.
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
    // Undoes the opens from the inside out. For "a::b" that is three closes for b and two for a;
    // an unnamed namespace counts as one level.
    for (size_t n = levels; n > 0; --n) {
        Close(i); // namespace_body
        Close(i); // namespace_def
        if (n > 1)
            Close(i); // file_scope_decl of a nested name
    }
    return true;
}

// "using ..." at the cursor, perhaps after template headers (an alias template).
bool TCppParser::ParseUsing()
{
    const int t = i;
    int k = t;
    // ParseDecl comes here with a template header only after finding the ">" of each one, so
    // AngleClose succeeds.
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
            // The ";" is confirmed before the first Open, so a failed alias leaves no nodes
            // behind.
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
            // These close scoped_name, declarator_name and decl_item, so the type that follows
            // becomes a sibling of decl_item within the declarator.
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
    // ScanName stops before "::operator", so for "using A::operator=;" this scan finds the real
    // end and the leaf covers the full name.
    const int semi = ExprEnd(nameEnd, N, true);
    if (!P(semi, ';'))
        return false;
    Open(using_decl, t);
    Leaf(scoped_name, k, semi);
    i = semi + 1;
    Close(i);
    return true;
}

// The cursor is on the first template header or on "friend" itself, and friendToken tells which.
// In "friend class X;" the class key is no name, so the short form does not apply and
// ParseSimpleDeclaration reads it all from t.
bool TCppParser::ParseFriend(int friendToken, int end, int depth, std::string_view className)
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
    // friend_decl is still open when this fails; the rollback in ParseScopeDecl removes it.
    if (!ParseSimpleDeclaration(true, end, depth, className))
        return false;
    Close(i);
    return true;
}

} // namespace kestrum::cppgrammar
