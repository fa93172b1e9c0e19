#include "addins/cpp/reverse/parser/cpp_grammar_parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kestrum::cppgrammar {

// The ">" that closes the "<" at `lt`, or -1.
int TCppParser::AngleClose(int lt) const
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
int TCppParser::Segment(int k) const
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
int TCppParser::ScanName(int k) const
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
int TCppParser::ExprEnd(int k, int limit, bool stopAtBrace) const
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
int TCppParser::SkipAttribute(int k) const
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
int TCppParser::SkipRequires(int k) const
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
void TCppParser::SkipDeclaration(int end, bool classScope)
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

} // namespace kestrum::cppgrammar
