/*
 * Parses a template header into a template_form node. ParseTemplateForm cuts the list between the
 * angle brackets at its top-level commas and hands each non-empty range to ParseTemplateParameter,
 * which tells type parameters from value parameters and emits their names and defaults. Only the
 * first moves the cursor `i`; the second works purely on the range it is given.
 */
#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// Expects `i` on the word before the "<". If the "<" has no closing partner it returns false
// before opening a node or moving `i`, so the caller can try another reading.
bool TCppParser::ParseTemplateForm()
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
                // A bracket without a partner inside the list ends the parameter at `gt`, which
                // keeps the loop within the list.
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

void TCppParser::ParseTemplateParameter(int from, int to)
{
    int k = from;
    int head = -1;
    // A template template parameter: the head "template<...>" is stepped over so that `k` reaches
    // its class or typename key.
    if (KwOf(k) == Kw::Template && P(k + 1, '<')) {
        const int gt = AngleClose(k + 1);
        if (gt > 0 && gt < to) {
            head = k;
            k = gt + 1;
        }
    }
    const Kw kw = KwOf(k);
    const bool keyWord = kw == Kw::Typename || (kw == Kw::ClassKey && Tx(k) == "class");
    // The key alone is not enough: "typename T::type N" is a value parameter. After the key there
    // must be the end, "...", "=", or one name followed by the end or "=".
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
    // Looks for the default's "=" outside parentheses; without one `eq` ends at `to`. For "int N =
    // 3" starting at 0, `eq` is 2, the name is 1 and the type covers 0 to 1.
    while (eq < to && !P(eq, '='))
        eq = P(eq, '(') && Match(eq) > eq && Match(eq) < to ? Match(eq) + 1 : eq + 1;
    int name = -1;
    // A single word is a type without a name, and a word after "::" is the tail of a qualified
    // type.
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

} // namespace kestrum::cppgrammar
