#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/csharp/reverse/parser/cs_grammar_parser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dellaq::csgrammar {

namespace {

// What a word is to the grammar (cs_keywords.def); None for any other word.
enum class TCsWord : uint8_t { None, Modifier, ContextualModifier, Ref, TypeKey, Delegate, Record };

TCsWord CsWordOf(std::string_view word)
{
    static const std::unordered_map<std::string_view, TCsWord> table {
#define CS_KEYWORD(word, kind) { word, TCsWord::kind },
#include "addins/csharp/reverse/parser/cs_keywords.def"
#undef CS_KEYWORD
    };
    const auto found = table.find(word);
    return found == table.end() ? TCsWord::None : found->second;
}

// Type arguments are searched no further than this many tokens, so that a text full of "<"
// stays linear.
constexpr int kAngleReach = 2048;

} // namespace

// The ">" that closes the "<" at `lt` when what lies between reads as type arguments, or -1.
int TCsParser::AngleClose(int lt) const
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
int TCsParser::TypeEnd(int k, std::vector<int>* ranks) const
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

void TCsParser::EmitType(int from, int to, const std::vector<int>& ranks)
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
int TCsParser::ParseType(int k, const char* what)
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
int TCsParser::SkipExpression(int k, int end, bool comma) const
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
                    || P(gt + 1, ':') || P(gt + 1, ';') || P(gt + 1, ',') || P(gt + 1, '.') || P(gt + 1, '?')
                    || P(gt + 1, '=') || P(gt + 1, '|') || P(gt + 1, '^') || P(gt + 1, '&')
                    || P(gt + 1, '['))) {
                k = gt + 1;
                continue;
            }
        }
        ++k;
    }
    return end;
}

int TCsParser::SkipAttributes(int k) const
{
    while (P(k, '[')) {
        const int m = Match(k);
        if (m < 0)
            return k;
        k = m + 1;
    }
    return k;
}

bool TCsParser::IsModifierAt(int k) const
{
    if (!IsIdent(k))
        return false;
    switch (CsWordOf(Tx(k))) {
    case TCsWord::Modifier:
        return true;
    case TCsWord::Ref:
        return W(k + 1, "struct") || W(k + 1, "partial") || W(k + 1, "readonly");
    case TCsWord::ContextualModifier:
        return IsIdent(k + 1);
    default:
        return false;
    }
}

int TCsParser::SkipModifiers(int k) const
{
    while (IsModifierAt(k))
        ++k;
    return k;
}

bool TCsParser::HasModifier(int from, int to, std::string_view word) const
{
    for (int k = from; k < to; ++k)
        if (Tx(k) == word)
            return true;
    return false;
}

// A type declaration's keyword at `k`.
bool TCsParser::IsTypeKeyword(int k) const
{
    if (!IsIdent(k))
        return false;
    switch (CsWordOf(Tx(k))) {
    case TCsWord::TypeKey:
        return true;
    case TCsWord::Delegate:
        return !P(k + 1, '*');
    case TCsWord::Record:
        return IsIdent(k + 1) && (W(k + 1, "class") || W(k + 1, "struct") || !IsIdent(k + 2));
    default:
        return false;
    }
}

// From "where" up to the body or the end of the declaration.
int TCsParser::ConstraintsEnd(int k, int end) const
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

int TCsParser::ParseConstraints(int k, int end)
{
    if (!W(k, "where"))
        return k;
    const int e = ConstraintsEnd(k, end);
    Leaf(type_parameter_constraints_clauses, k, e);
    return e;
}

int TCsParser::ParseTypeParameters(int k)
{
    if (!P(k, '<'))
        return k;
    const int gt = AngleClose(k);
    if (gt < 0)
        Error(k, "Type parameter list not closed");
    Leaf(type_parameter_list, k, gt + 1);
    return gt + 1;
}

} // namespace dellaq::csgrammar
