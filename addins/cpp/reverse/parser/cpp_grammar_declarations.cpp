/*
 * Reads one declaration at the cursor `i` and writes it to the tree as nested nodes. The
 * specifiers are scanned and given roles first; then each declarator is read as pointer marks,
 * name and arrays, followed by parameters and a body, or by a bit width or initial value. The
 * parsing methods move `i`, while the const look-ahead helpers only return an index. A parsing
 * method that returns false may leave nodes open and `i` moved, so its caller has to undo that.
 * Once an ordinary declaration has read a class or enumeration body, later trouble is recovered
 * from instead, and the body stays.
 */
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// Where a class or enumeration definition follows macro uses only ("QT_DEPRECATED_X("...")
// class A { ... };"), after template headers: the index of the first macro, else -1.
int TCppParser::ExtendedDeclarationStart(int k) const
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
    // At least one macro must have an argument list: "X_A(1) class B {" gives the index of X_A,
    // while "X_A class B {" gives -1 and takes the ordinary path, where such a word can be an
    // attribute.
    if (k == first || !args)
        return -1;
    const Kw kw = KwOf(k);
    if (kw != Kw::ClassKey && kw != Kw::Enum)
        return -1;
    // A definition, not a use of the type.
    int e = k + 1;
    // The look-ahead stops within 64 tokens, so its cost stays bounded; a "{" further away counts
    // as not found.
    while (e < N && e < k + 64 && !P(e, '{') && !P(e, ';') && !P(e, '(') && !P(e, '}'))
        ++e;
    return P(e, '{') ? first : -1;
}

// `macros` must come from ExtendedDeclarationStart for the current `i`, since the loops here
// repeat its walk over template headers and macros. False leaves the opened nodes in the tree.
bool TCppParser::ParseExtendedDeclaration(int macros, int end, int depth)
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
            // Stepping to e + 1 passes the separator, so an empty argument gets no leaf and the
            // loop still moves on.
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
    const SpecResult r = KwOf(i) == Kw::Enum ? ParseEnumForm(end, true) : ParseClassForm(end, depth, true);
    if (r != SpecResult::Defined)
        return false;
    Close(i);
    // Names declared with the type are not kept from an extended declarator.
    SkipDeclaration(end, false);
    Close(i);
    return true;
}

// Tries the macro-led form first, since an argument list before "class" does not fit the ordinary
// specifier scan. Returns true with `i` past the declaration, or false with nodes possibly still
// open.
bool TCppParser::ParseSimpleDeclaration(bool classScope, int end, int depth, std::string_view className)
{
    const int t = i;
    if (const int macros = ExtendedDeclarationStart(t); macros >= 0)
        return ParseExtendedDeclaration(macros, end, depth);
    // Taken before the declarator opens, so CloseTo(base, ...) closes the declarator as well.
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
    // The specifier scan can run over the declared name. When Decide picks one of the scanned
    // words as the name, the cursor goes back to it so that ParseDeclItem reads it as a
    // declarator.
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
        // Only a definition commits. From then on the function no longer returns false, so the
        // members already in the tree are kept; a mere use such as "struct A *p" can still fail as
        // a whole.
        committed = r == SpecResult::Defined;
        // Words after the type: "const", attributes, macros.
        const int from = i;
        while (i < end) {
            const int a = SkipAttribute(i);
            // A macro-like word that ends the declaration is the declared name, not an attribute:
            // in "struct A { } X_Y;" the loop stops at X_Y and leaves it for ParseDeclItem.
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
        // The error is placed on the last token of the range, but never before the declaration's
        // own start.
        Recovered(std::max(t, end - 1), end, "A \";\" is missing after the definition.");
        CloseTo(base, i);
        return true;
    }
    bool body = false;
    bool ok = true;
    // Taken inside the declarator but before the item list, so recovery can close the list and its
    // items while the declarator stays open for the recovery leaf.
    const size_t itemsDepth = OpenDepth();
    // Without a type, as for a constructor or destructor, the item sits directly under the
    // declarator, and the matching Close below has the same condition.
    if (hasType)
        Open(decl_item_list, i);
    while (true) {
        FPoll.Step();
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
        // A function body ends the declaration without a semicolon; one that follows is taken
        // along so it does not start a declaration of its own.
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
    // Reached when an item failed or when neither a body nor ";" followed the items.
    if (!committed)
        return false;
    // The class body is kept; what follows it is skipped.
    CloseTo(itemsDepth, i);
    const int from = i;
    SkipDeclaration(end, classScope);
    // SkipDeclaration may stay where it is; taking one token by hand keeps the caller from meeting
    // the same token again.
    if (i == from && i < end)
        ++i;
    Leaf(classScope ? RECOVER_IN_CLASS_SCOPE_DECL : RECOVER_IN_FILE_SCOPE_DECL, from, i);
    Recovered(from, i, "The declaration cannot be read after its class body; the rest is skipped.");
    CloseTo(base, i);
    return true;
}

// Pointer and reference marks before a declarator's name.
int TCppParser::ScanPointerOps(int k) const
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
            && (w == "const" || w == "volatile" || w == "__restrict" || w == "__restrict__" || w == "restrict"
                || w == "__ptr64" || w == "__ptr32" || w == "_Nonnull" || w == "_Nullable")) {
            ++k;
            continue;
        }
        if (IsName(k) || P(k, "::")) {
            const int e = ScanName(k);
            // A pointer to member: in "(A::*f)(int)" ScanName ends before the last "::", and e + 2
            // steps over "::" and "*" to reach f.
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
int TCppParser::OperatorNameEnd(int k) const
{
    int j = k + 1;
    if (Tx(j) == "new" || Tx(j) == "delete") {
        ++j;
        if (P(j, '[') && P(j + 1, ']'))
            j += 2;
        return j;
    }
    // These brackets belong to the name: for "operator()(int)" the result is the index of the
    // second "(", where the parameters start.
    if ((P(j, '(') && P(j + 1, ')')) || (P(j, '[') && P(j + 1, ']')))
        return j + 2;
    // A literal operator: the suffix may be a word of its own after the quotes, as in "operator""
    // _x".
    if (j < N && K.At(j).Kind == TCppTokenKind::Literal) {
        ++j;
        if (IsIdent(j))
            ++j;
        return j;
    }
    // An operator may be spread over several punctuation tokens, so up to four are taken, stopping
    // at the "(" of the parameters.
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
            // A qualified name is passed in one step; j + 1 keeps the loop moving when ScanName
            // finds nothing.
            const int e = ScanName(j);
            j = e > j ? e : j + 1;
        } else {
            ++j;
        }
    }
    return -1;
}

// The declarator's name at `i`; false when none is there.
bool TCppParser::ParseDeclaratorName()
{
    const int from = i;
    int k = i;
    if (P(k, "::"))
        ++k;
    // The qualifier: segments followed by "::".
    while (IsName(k)) {
        const int e = Segment(k);
        // "::" continues the qualifier only if a further name part follows. For "N::A::~A" the
        // loop ends at "~", so the qualifier leaf covers "N::A::" and the name leaf covers the
        // last A; for "A::*" it stops at A.
        if (!P(e, "::")
            || !(
                IsName(e + 1) || P(e + 1, '~') || KwOf(e + 1) == Kw::Operator || KwOf(e + 1) == Kw::Template))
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
        // Segment did not move, so the word after "~" is taken as a single token.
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
    // Nodes are opened only once a name is certain, so every false return above leaves both the
    // tree and `i` as they were.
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

// Reads one declarator with what belongs to it. Sets `*body` only when a function body was read,
// which tells the caller that no "," or ";" has to follow. In Param mode the name may be missing
// and "(" opens function-pointer arguments.
bool TCppParser::ParseDeclItem(ItemMode mode, int end, bool* body)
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
        // Arrays and arguments inside the parentheses belong to the inner name, as in
        // "(*a[3])(int)" or "(*f(int))(char)"; their brackets must close before `m`.
        while (P(i, '[') && Match(i) > i && Match(i) < m) {
            Leaf(array_form, i, Match(i) + 1);
            i = Match(i) + 1;
        }
        if (P(i, '(') && Match(i) > i && Match(i) < m) {
            Leaf(fct_ptr_args, i, Match(i) + 1);
            i = Match(i) + 1;
        }
        // Anything left unread before the closing parenthesis means this is not a declarator of
        // this form.
        if (i != m)
            return false;
        i = m + 1;
        pointerDeclarator = true;
    } else if (IsName(i) || P(i, "::") || P(i, '~') || KwOf(i) == Kw::Operator) {
        if (!ParseDeclaratorName())
            return false;
        named = true;
    }
    // A member needs a name, except for an unnamed bit-field such as "int : 3" or a parenthesised
    // declarator.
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
        // After "(*cb)" or in a parameter, the parentheses are the arguments of a function pointer
        // and are kept as one leaf; otherwise they are the parameters of a function and are parsed
        // one by one.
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
    // The leaf leaves out the colon: "a : 3" gives a bit_offset of "3". A colon with no width
    // fails.
    if (P(i, ':') && mode == ItemMode::Member) {
        const int e = ExprEnd(i + 1, end, true);
        if (e == i + 1)
            return false;
        Leaf(bit_offset, i + 1, e);
        i = e;
    }
    const int limit = mode == ItemMode::Param ? N : end;
    if (P(i, '=')) {
        // A braced value becomes an initializer_list leaf without the "=", while any other value
        // becomes an initializer that starts at the "=" and holds an expression leaf.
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
void TCppParser::SkipFunctionQualifiers()
{
    while (i < N) {
        const std::string_view w = Tx(i);
        if (IsIdent(i) && (w == "const" || w == "volatile" || w == "noexcept" || w == "throw")) {
            ++i;
            // The argument of "noexcept(...)" or "throw(...)" is jumped over as a whole.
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

// Reads the parameters at `i` and then the qualifiers in whatever order they come, until a token
// fits no branch. The order of the tests matters: known words such as "override" come before the
// general name branch, which would otherwise be free to take them as macros.
bool TCppParser::ParseMethodStuff()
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
                // Bracketed parts are jumped over whole, so the comma in "-> M<int, int> {" does
                // not end the return type.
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
            // A plain word at the start of a line is taken to begin the next declaration, while a
            // macro-like one still belongs here. "try" is left for ParseFunctionRest.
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
                // The "=" stays unread, so a declaration without a class body is then refused by
                // ParseSimpleDeclaration, which finds neither "," nor ";".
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
void TCppParser::ParseArgList(int from, int to)
{
    Open(arg_decl_list, from);
    i = from;
    // "(void)" means no parameters, so the list stays empty just as for "()".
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
            // Marks the tree before each parameter, so a half-read one can be removed without
            // touching those before it.
            const TMark mark = GetMark();
            if (!ParseArgDecl(to) || (i < to && !P(i, ','))) {
                // A parameter the grammar cannot read stays out of the list.
                Rollback(mark);
                // Rollback restores the tree and its open nodes but not the cursor, so `i` is
                // worked out again from `start`; the step by one below guarantees progress when
                // the expression is empty.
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

bool TCppParser::ParseArgDecl(int to)
{
    Open(arg_decl, i);
    std::vector<TItem> items;
    const SpecStop stop = ScanSpecifiers(items, true);
    const TRoles roles = Decide(items, stop, false, {}, true);
    EmitItems(items, roles);
    if (roles.NameItem >= 0)
        i = items[static_cast<size_t>(roles.NameItem)].From;
    if (stop == SpecStop::ClassKey) {
        // Only a use of a type, such as "struct A *p", is accepted; a definition among the
        // parameters makes the parameter fail.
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
    // With "," or the closing parenthesis next, the parameter is a bare type and needs no
    // declarator.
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
    // ParseDeclItem reads a parameter's default value with N as its limit, so the cursor may have
    // passed `to`; such a parameter is refused and ParseArgList rolls it back.
    if (i > to)
        return false;
    Close(i);
    return true;
}

// After the parameters and qualifiers: constructor initialisers and a body.
bool TCppParser::ParseFunctionRest(int end, bool* body)
{
    const int from = i;
    if (Tx(i) == "try" && IsIdent(i))
        ++i;
    if (P(i, ':')) {
        int k = i + 1;
        // A "{" after a name is that member's initialiser, and one where a name is expected opens
        // the body. In ": a{1}, b(2) { }" the first brace is matched and skipped, and the loop
        // ends at the one after "b(2)".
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
        // The body must close inside the declaration's range; it is kept as one leaf and its
        // statements are not parsed.
        if (m < 0 || m >= end)
            return false;
        Leaf(function_body, i, m + 1);
        i = m + 1;
        *body = true;
        // Handlers of a function-level try are passed over without nodes, or they would be left to
        // be read as the next declaration.
        while (Tx(i) == "catch" && P(i + 1, '(') && Match(i + 1) > 0 && P(Match(i + 1) + 1, '{')) {
            const int b = Match(i + 1) + 1;
            const int mb = Match(b);
            if (mb < 0 || mb >= end)
                return false;
            i = mb + 1;
        }
        return true;
    }
    // No body: a plain declaration has not moved `i` and succeeds, but "try" or constructor
    // initialisers without a body fail.
    return i == from;
}

} // namespace kestrum::cppgrammar
