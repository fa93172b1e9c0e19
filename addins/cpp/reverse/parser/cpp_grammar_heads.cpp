/*
 * Reads the heads and bodies of classes and enumerations, starting with the cursor i on the class
 * or enum key. Each head is first scanned with a local index; nodes are opened and i is moved once
 * the token that ends the head has shown whether it is a type use, a forward declaration or a
 * definition. Class bodies go back to ParseScope together with the class's own name, while
 * enumerators are read in place. A failure after nodes were opened relies on ParseScopeDecl, which
 * rolls the tree back to its mark.
 */
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// For "class Q_CORE_EXPORT A : public B {" the scan collects two words and stops on ":", so A
// becomes the name and the word before it a macro use. With allowDefinition false, a named head
// before "{" or ":" is taken as an elaborated type and the cursor stays right after the name.
SpecResult TCppParser::ParseClassForm(int end, int depth, bool allowDefinition)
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
        // Elsewhere these words can be plain names, so they count only after another word and
        // right before the body or the bases. In "struct final {" there is no earlier word, and
        // "final" goes on to the name test.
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
    // The search runs from the back because decorating macros come before the name. A macro call
    // after the name, as in "struct A M_X(1) {", is passed over and gets no node.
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
        // For "A::B<C::D>" this ends on B, since AngleClose jumps over the arguments and the "::"
        // inside them is not seen. IsLinedMacro compares this name with a call in the body to
        // recognize a constructor.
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
    // A brace with no partner before end gives a body that runs up to end, so the members of an
    // unclosed class are still read.
    const int close = m >= 0 && m < end ? m : end;
    Open(class_definition, open);
    i = open + 1;
    if (depth + 1 > PCppGrammar::kMaxNesting) {
        Recovered(open, std::min(close + 1, N), "The declarations are nested too deeply; skipped.");
    } else {
        ParseScope(true, close, depth + 1, className);
    }
    i = std::min(close + 1, N);
    // The first call closes class_definition, the second class_form.
    Close(i);
    Close(i);
    return SpecResult::Defined;
}

// Expects i just after the ":" and succeeds only with i on the "{". Returning false can leave the
// list and the current base open in the tree.
bool TCppParser::ParseBases()
{
    Open(inheritance_form_list, i);
    while (i < N && !P(i, '{')) {
        Open(inheritance_form, i);
        // Both "public virtual A" and "virtual public A" are accepted, as the order of the words
        // is not checked.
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

SpecResult TCppParser::ParseEnumForm(int end, bool allowDefinition)
{
    const int t = i;
    int k = t + 1;
    if (KwOf(k) == Kw::ClassKey)
        ++k;
    const int keyEnd = k;
    k = SkipAttribute(k);
    // Export and deprecation macros before the name.
    while (IsMacroLike(Tx(k))) {
        // A macro is dropped only when a name follows it. In "enum X_API Color {" X_API is
        // skipped, while in "enum MY_ENUM {" the word before the brace stays as the name.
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
        // A mere type use needs a name and cannot carry a base, so what is left here is no
        // enumeration head.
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
        // IsIdent rather than IsName lets a word of the keyword table be an enumerator. ExprEnd
        // can return i itself on a stray bracket, so one more token is always taken to keep the
        // loop moving.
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
        // Attributes and macro calls are jumped as a whole, so in "A M_X(1, 2) = 3" the comma
        // inside the parentheses does not end the entry.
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
    // The list covers just the tokens between the braces; the "}" belongs to enum_form.
    Close(close);
    i = std::min(close + 1, N);
    Close(i);
    return SpecResult::Defined;
}

} // namespace kestrum::cppgrammar
