/*
 * Moves one cursor, FPos, over a borrowed text and recognises the blanks, names, numbers, literals
 * and comments of the C family. A scanner whose token does not start at the cursor leaves the
 * cursor alone; those for literals and comments record in FUnclosed whether the text ran out
 * before the closer. SkipToken picks a scanner from the byte at the cursor, and ScanBalanced calls
 * it in Code mode so that brackets inside a token do not count. SkipBracketed builds on
 * ScanBalanced.
 */
#include "platform/parsetree/text_scanner.h"

#include <string>

bool TextScanner::Accept(std::string_view token)
{
    // An empty token is refused: accepting it would report success without moving, and a loop on
    // Accept would never end.
    if (token.empty() || !Looking(token))
        return false;
    FPos += token.size();
    return true;
}

bool TextScanner::IsIdentifierStart(char c, bool dollar)
{
    // char may be signed, and then a UTF-8 byte such as 0xC3 would be negative and fail the test
    // against 0x80.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' || (dollar && c == '$');
}

size_t TextScanner::CharLength() const
{
    if (AtEnd())
        return 0;
    const auto lead = static_cast<unsigned char>(FText[FPos]);
    // The lead byte announces a length and the loop checks it against the bytes that follow: 0xE2
    // 0x82 at the end of the text announces 3 but yields 2.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut short at the end covers what is left.
    for (size_t i = 1; i < length; ++i)
        if (FPos + i >= FText.size() || (static_cast<unsigned char>(FText[FPos + i]) & 0xC0) != 0x80)
            return i;
    return length;
}

void TextScanner::SkipBlanks()
{
    while (!AtEnd() && IsBlank(FText[FPos]))
        ++FPos;
}

size_t TextScanner::TrimmedEnd(size_t begin, size_t end) const
{
    while (end > begin && IsBlank(FText[end - 1]))
        --end;
    return end;
}

bool TextScanner::ScanIdentifier(bool dollar)
{
    if (AtEnd() || !IsIdentifierStart(Peek(), dollar))
        return false;
    ++FPos;
    while (!AtEnd() && IsIdentifierChar(FText[FPos], dollar))
        ++FPos;
    return true;
}

bool TextScanner::ScanNumber()
{
    if (!IsDigit(Peek()) && !(Peek() == '.' && IsDigit(Peek(1))))
        return false;
    ++FPos;
    while (!AtEnd()) {
        const char c = FText[FPos];
        const char before = FText[FPos - 1];
        // The byte before decides about a sign: 1e-5 stays whole, while 1-5 ends at the minus. Hex
        // digits count as well, so 0x1E+2 is one number, as in the preprocessor.
        if ((c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P'))
            ++FPos;
        else if (c == '\'' && IsIdentifierChar(before) && IsIdentifierChar(Peek(1)))
            FPos += 2;
        else if (IsIdentifierChar(c) || c == '.')
            ++FPos;
        else
            break;
    }
    return true;
}

bool TextScanner::ScanQuoted(char quote)
{
    // Peek answers 0 at the end, which would match a quote of 0, hence the second test.
    if (Peek() != quote || AtEnd())
        return false;
    FUnclosed = false;
    for (++FPos; !AtEnd(); ++FPos) {
        const char c = FText[FPos];
        // An escape skips two bytes, one here and one in the loop header. A backslash before a
        // line break skips nothing, so the break still ends the literal.
        if (c == '\\' && FPos + 1 < FText.size() && FText[FPos + 1] != '\n')
            ++FPos;
        else if (c == quote) {
            ++FPos;
            return true;
        } else if (c == '\n')
            break;
    }
    FUnclosed = true;
    return false;
}

bool TextScanner::ScanVerbatimString()
{
    if (!Looking("@\""))
        return false;
    FUnclosed = false;
    for (FPos += 2; !AtEnd(); ++FPos) {
        if (FText[FPos] != '"')
            continue;
        if (Peek(1) == '"') {
            ++FPos;
            continue;
        }
        ++FPos;
        return true;
    }
    FUnclosed = true;
    return true;
}

bool TextScanner::ScanRawString()
{
    size_t at = FPos;
    // u8 must stand before u: with u matched first, u8R would leave 8R and not be recognised.
    for (const std::string_view prefix : { "u8", "u", "U", "L" })
        if (FText.substr(at).starts_with(prefix)) {
            at += prefix.size();
            break;
        }
    if (!FText.substr(at).starts_with("R\""))
        return false;
    const size_t open = FText.find('(', at + 2);
    // A delimiter is at most 16 characters and holds no blank, bracket or backslash.
    if (open == std::string_view::npos || open - (at + 2) > 16)
        return false;
    const std::string_view delimiter = FText.substr(at + 2, open - (at + 2));
    for (const char c : delimiter)
        if (IsBlank(c) || c == ')' || c == '\\' || c == '"')
            return false;
    // The delimiter belongs to the closer: in R"x(a)"b)x" the first )" is content and the literal
    // ends at )x".
    std::string closer = ")";
    closer.append(delimiter);
    closer += '"';
    const size_t close = FText.find(closer, open + 1);
    FUnclosed = close == std::string_view::npos;
    FPos = FUnclosed ? FText.size() : close + closer.size();
    return true;
}

bool TextScanner::ScanComment()
{
    if (Looking("//")) {
        const size_t end = FText.find('\n', FPos);
        FPos = end == std::string_view::npos ? FText.size() : end;
        FUnclosed = false;
        return true;
    }
    if (Looking("/*")) {
        const size_t end = FText.find("*/", FPos + 2);
        FUnclosed = end == std::string_view::npos;
        FPos = FUnclosed ? FText.size() : end + 2;
        return true;
    }
    return false;
}

void TextScanner::SkipBlanksAndComments()
{
    do
        SkipBlanks();
    while (ScanComment());
}

bool TextScanner::SkipToken()
{
    const char c = Peek();
    // A cursor placed inside a name must not take the rest of it for a new token: from the R of
    // fooR"(" no raw string starts.
    const bool afterName = FPos > 0 && IsIdentifierChar(FText[FPos - 1], true);
    if (c == '/')
        return ScanComment();
    if (c == '"' && Looking("\"\"\"")) {
        // A Java text block runs to the next three quotes whose first is not escaped.
        size_t at = FPos + 3;
        while ((at = FText.find("\"\"\"", at)) != std::string_view::npos && FText[at - 1] == '\\')
            ++at;
        FUnclosed = at == std::string_view::npos;
        FPos = FUnclosed ? FText.size() : at + 3;
        return true;
    }
    if (c == '"' || c == '\'') {
        // The answer is true even for an unclosed literal, because the cursor has moved; FUnclosed
        // tells ScanBalanced about it.
        ScanQuoted(c);
        return true;
    }
    if (c == '@')
        return ScanVerbatimString();
    // Raw strings are tried first because their prefix also reads as a name.
    if (!afterName && IsIdentifierStart(c, true))
        return ScanRawString() || ScanIdentifier(true);
    if (!afterName && IsDigit(c))
        return ScanNumber();
    return false;
}

TextScanner::BalancedEnd TextScanner::ScanBalanced(std::string_view stops, Syntax syntax)
{
    std::string open; // the closers still expected, innermost last
    bool unclosed = false;
    while (!AtEnd()) {
        const char c = FText[FPos];
        if (syntax == Syntax::Code) {
            // Names and numbers do not touch the flag, so one left from an earlier token would be
            // counted again.
            FUnclosed = false;
            if (SkipToken()) {
                unclosed = unclosed || FUnclosed;
                continue;
            }
        } else if (c == '"' || c == '\'') {
            // Notation texts are one line: a quote closes only at its partner.
            size_t at = FPos + 1;
            while (at < FText.size() && FText[at] != c)
                at += FText[at] == '\\' && at + 1 < FText.size() ? 2 : 1;
            if (at >= FText.size()) {
                FPos = FText.size();
                return BalancedEnd::Unclosed;
            }
            FPos = at + 1;
            continue;
        }
        // The order of these tests matters. An opening bracket always nests, even when listed in
        // stops, and a closing bracket listed there gives Stop rather than Mismatch when nothing
        // is open. With the stop "," the text f(a,b),c stops at offset 6, as the first comma has a
        // bracket open.
        if (c == '(' || c == '[' || c == '{')
            open += c == '(' ? ')' : c == '[' ? ']' : '}';
        else if (!open.empty() && c == open.back())
            open.pop_back();
        else if (open.empty() && stops.find(c) != std::string_view::npos)
            return BalancedEnd::Stop;
        else if (c == ')' || c == ']' || c == '}')
            return BalancedEnd::Mismatch;
        ++FPos;
    }
    return open.empty() && !unclosed ? BalancedEnd::End : BalancedEnd::Unclosed;
}

// Mismatch is the good outcome here: the opening bracket is stepped over without being recorded,
// so its partner looks like a closer of nothing. In (a[1]) the scan pairs up [1] and halts on the
// last bracket, which is then compared with the expected kind.
bool TextScanner::SkipBracketed(Syntax syntax)
{
    const char c = Peek();
    if (AtEnd() || (c != '(' && c != '[' && c != '{'))
        return false;
    ++FPos;
    // Inside, the partner is the first closing bracket that closes nothing opened after it.
    if (ScanBalanced({}, syntax) != BalancedEnd::Mismatch
        || Peek()
            != (c == '('       ? ')'
                    : c == '[' ? ']'
                               : '}'))
        return false;
    ++FPos;
    return true;
}
