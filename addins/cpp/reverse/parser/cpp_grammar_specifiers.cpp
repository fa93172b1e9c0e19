/*
 * Turns the words in front of a declarator into tree nodes. ScanSpecifiers moves the cursor `i`
 * over them and fills a list of items, each a kind with a half-open token range. Decide reads that
 * list together with the token at `i` to settle which items are the type and which is the declared
 * name, and EmitItems opens and closes the nodes for them. Decide relies on `i` still standing
 * where the scan stopped, because the token there tells a name from a type. EmitTypeRange builds a
 * type_name straight from tokens, without an item list.
 */
#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// On return `i` stands on the first token that was not taken into an item. ClassKey and EnumKey
// are reported with their keyword still unread. Other stands for every remaining outcome,
// including the end of the tokens and a list that has reached 64 items.
SpecStop TCppParser::ScanSpecifiers(std::vector<TItem>& items, bool param)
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
        // "explicit(cond)" is taken as one attribute up to its closing parenthesis. If that
        // parenthesis has no partner, the item is the word alone.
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
            // The literal of extern "C" belongs to the same attribute; left behind, it would end
            // the scan before the type.
            if (e < N && K.At(e).Kind == TCppTokenKind::Literal)
                ++e;
            items.push_back({ ItemKind::Attr, t, e });
            i = e;
            continue;
        }
        case Kw::Typedef:
            // A parameter cannot be a typedef, so the scan stops on the word without consuming it.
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
            // The whole "decltype(...)" becomes a Name item, which lets Decide pick it as the type
            // like an ordinary name. Without a paired parenthesis its extent is unknown and the
            // scan stops.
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
            // A macro call in front of a declaration is told from a function's name by what
            // follows the ")". In "FOO(1) Bar x" the tokens are FOO 0, "(" 1, 1 2, ")" 3 and Bar
            // 4: m is 3, an identifier follows, so the item covers 0 to 4 and the scan goes on at
            // Bar. In "FOO(a);" neither test holds, so FOO alone becomes a Name and `i` is left on
            // the "(" for Decide to judge.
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

// Running out of tokens counts as an end too. "(" is not in the list, since it may open either
// parameters or a declarator; Decide tests for it separately.
bool TCppParser::IsDeclEnd(int k) const
{
    return k >= N || P(k, ';') || P(k, '=') || P(k, ',') || P(k, '[') || P(k, ':') || P(k, '{') || P(k, ')')
        || P(k, '}') || P(k, '>');
}

// Whether "(" at `k` opens a parenthesised declarator ("(*name)") rather than parameters.
// `macros`: a calling-convention macro may open it ("(APIENTRY *name)"); only where a
// declarator must follow, since "(E1 f)" is a parameter list after a name.
bool TCppParser::IsDeclParen(int k, bool macros) const
{
    if (!P(k, '('))
        return false;
    const int a = k + 1;
    // "&&" is a single token from the lexer, so the test for '&' does not cover it.
    if (P(a, '*') || P(a, '&') || P(a, "&&") || P(a, '^'))
        return true;
    if (macros && IsAllCaps(Tx(a)) && (P(a + 1, '*') || (IsName(a + 1) && P(a + 2, ')'))))
        return true;
    // A pointer to member, "(A::*name)": the scanned name ends before the "::" that leads to the
    // "*".
    if (IsName(a)) {
        const int e = ScanName(a);
        return P(e, "::") && P(e + 1, '*');
    }
    return false;
}

// Returns indexes into `items`; a negative index means that the role is not filled. NameItem is
// set only when the last item is a name, so nothing stands between it and the token at `i`.
TRoles TCppParser::Decide(const std::vector<TItem>& items, SpecStop stop, bool classScope,
    std::string_view className, bool param) const
{
    TRoles roles;
    const int e = i;
    const int count = static_cast<int>(items.size());
    int basicFirst = -1;
    int basicLast = -1;
    // Finds the first unbroken run of fundamental words. A second run after some other item does
    // not extend it, because the type must be one contiguous range.
    for (int n = 0; n < count; ++n) {
        if (items[static_cast<size_t>(n)].Kind != ItemKind::Basic)
            continue;
        if (basicFirst < 0)
            basicFirst = basicLast = n;
        else if (basicLast == n - 1)
            basicLast = n;
    }
    // Both lists hold item indexes in source order. MacroArgs items enter neither, so a macro call
    // with arguments ends up as an attribute.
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
    // A class or enum keyword brings its own type, so no item is given a role here.
    if (stop != SpecStop::Other)
        return roles;
    const bool lastIsName = !names.empty() && names.back() == count - 1;
    // Fundamental words settle the type, and any name before them is an attribute. For "unsigned
    // long x;" the items are 0, 1 and 2: TypeItem is 0, TypeLast 1 and NameItem 2.
    if (basicFirst >= 0) {
        roles.TypeItem = basicFirst;
        roles.TypeLast = basicLast;
        if (lastIsName && names.back() > basicLast && (IsDeclEnd(e) || P(e, '(') || P(e, "::")))
            roles.NameItem = names.back();
        return roles;
    }
    if (names.empty())
        return roles;
    // Macro-like names are considered only when there is no plain one, so a type spelled in
    // capitals can still be found.
    const std::vector<int>& pick = plain.empty() ? names : plain;
    auto setType = [&](int n) { roles.TypeItem = roles.TypeLast = n; };
    // After the class's own name, "(WORD name)" has to be read as a constructor's parameters.
    // After any other name it may be a declarator opened by a calling-convention macro, so the
    // macro form is allowed only there.
    const bool maybeConstructor
        = classScope && !param && Tx(items[static_cast<size_t>(names.back())].From) == className;
    if (lastIsName && (P(e, '(') || P(e, "::")) && !IsDeclParen(e, !maybeConstructor)) {
        roles.NameItem = names.back();
        const std::string_view name = Tx(items[static_cast<size_t>(roles.NameItem)].From);
        const bool constructor = classScope && !param && name == className;
        // A constructor has no type, so the words before it stay attributes. Otherwise, in "EXPORT
        // Foo bar(" with EXPORT macro-like, the names are 0, 1 and 2 and the plain ones 1 and 2:
        // bar is the name, Foo the type, and EXPORT an attribute.
        if (!constructor) {
            // The type is the last plain name before the declarator's name.
            for (auto it = pick.rbegin(); it != pick.rend(); ++it)
                if (*it < roles.NameItem) {
                    setType(*it);
                    break;
                }
            // No plain name came before the declarator's name, so the nearest macro-like one is
            // the type, as in "HRESULT Run(". A single name, as in "Run(", leaves the type unset.
            if (roles.TypeItem < 0 && names.size() >= 2)
                setType(names[names.size() - 2]);
        }
        return roles;
    }
    // With two names or more the last is the declared one, as in "Foo bar;". A lone name is the
    // type, as in an unnamed parameter.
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
    // Macro-like words do not count here: a conversion operator has no type before it, so in
    // "EXPORT operator bool()" EXPORT must remain an attribute.
    if (KwOf(e) == Kw::Operator) {
        if (!plain.empty())
            setType(plain.back());
        return roles;
    }
    // The declarator starts with something other than a name, such as the "*" of "Foo *p" or the
    // "(" of "Foo (*p)", so the last candidate is the type.
    setType(pick.back());
    return roles;
}

// Emits the items before the declarator's name: attribute lists, the typedef tag and the
// type.
void TCppParser::EmitItems(const std::vector<TItem>& items, const TRoles& roles)
{
    // The name item belongs to the declarator and gets no node here.
    const int count = roles.NameItem >= 0 ? roles.NameItem : static_cast<int>(items.size());
    bool listOpen = false;
    int listEnd = 0;
    for (int n = 0; n < count; ++n) {
        const TItem& item = items[static_cast<size_t>(n)];
        const bool isType = n >= roles.TypeItem && n <= roles.TypeLast && roles.TypeItem >= 0;
        if (isType || item.Kind == ItemKind::Typedef) {
            // The open list must be closed before a sibling node starts, and it closes at its last
            // attribute, so that the type does not end up inside it. Attributes after the type
            // open a new list.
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
            // The argument lies between the parentheses. For "__declspec(dllexport)" From is 0 and
            // To is 4, which gives the leaf 2 to 3. A bare "_export" or empty parentheses fail the
            // test, so no empty node is made.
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

void TCppParser::EmitTypeName(int from, int to, ItemKind kind)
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
void TCppParser::EmitTypeRange(int from, int to)
{
    // Leading specifiers stay outside the type_name, and a range made of nothing else produces no
    // node. Tokens after the type's name, such as "*", get no leaf but are covered by the
    // type_name, which closes at `to`.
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
        // When no name can be scanned, the whole remainder becomes the scoped_name, so the leaf is
        // not empty.
        Leaf(scoped_name, k, e > k ? e : to);
    }
    Close(to);
}

void TCppParser::EmitScopedClassName(int from, int to)
{
    Open(scoped_class_name, from);
    EmitQualifiedName(from, to);
    Close(to);
}

// The segments of a scoped name: a scope_qualifier for what comes before the last "::",
// then the class_name.
void TCppParser::EmitQualifiedName(int from, int to)
{
    // `last` is the token after the final "::" outside template arguments. In "A<B::C>::D" the "<"
    // at 1 jumps to the ">" at 5, so the inner "::" is not seen; the one at 6 sets `last` to 7.
    // The qualifier is then 0 to 7, its "::" included, and the class name 7 to 8.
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

} // namespace kestrum::cppgrammar
