/*
 * Cuts the bytes of a petal file into tokens, one per call of Next. Next skips blanks, notes where
 * the token starts and chooses the scan by the first character; strings and numbers have scanners
 * of their own. A token's text is a view either of the input or of one shared buffer, which later
 * strings overwrite. The first error or the end of the input latches FDone, after which Next gives
 * End.
 */
#include "addins/petal_import/petal/petal_lexer.h"

#include <cstring>

namespace ilvaset {

namespace {

// Independent of the locale, unlike isspace. Bytes from 0x80 up belong to none of these character
// classes, so outside a string they are an unexpected character.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsWordStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsWordChar(char c)
{
    return IsWordStart(c) || IsDigit(c);
}

} // namespace

const char* PetalTokenName(TPetalToken token)
{
    switch (token) {
    case TPetalToken::End:
        return "end of file";
    case TPetalToken::LeftParen:
        return "\"(\"";
    case TPetalToken::RightParen:
        return "\")\"";
    case TPetalToken::Comma:
        return "\",\"";
    case TPetalToken::Word:
        return "word";
    case TPetalToken::Number:
        return "number";
    case TPetalToken::Tag:
        return "tag";
    case TPetalToken::String:
        return "string";
    case TPetalToken::MultiString:
        return "multi-line string";
    case TPetalToken::Error:
        return "error";
    }
    // Reached only for a value that is no enumerator.
    return "token";
}

void TPetalLexer::SkipBlanks()
{
    while (FPos < FInput.size() && IsBlank(FInput[FPos]))
        ++FPos;
}

// Keeps just a view of the message, so callers pass literals. FPos may stay anywhere, since FDone
// stops further scanning.
TPetalToken TPetalLexer::Fail(size_t pos, std::string_view message)
{
    FStart = pos;
    FText = message;
    FDone = true;
    return FToken = TPetalToken::Error;
}

TPetalToken TPetalLexer::Next()
{
    // FStart is left alone, so GetPos still tells where the error or the end was.
    if (FDone) {
        FText = {};
        return FToken = TPetalToken::End;
    }
    SkipBlanks();
    FStart = FPos;
    FText = {};
    if (FPos >= FInput.size()) {
        FDone = true;
        return FToken = TPetalToken::End;
    }
    const char c = FInput[FPos];
    switch (c) {
    case '(':
        ++FPos;
        return FToken = TPetalToken::LeftParen;
    case ')':
        ++FPos;
        return FToken = TPetalToken::RightParen;
    case ',':
        ++FPos;
        return FToken = TPetalToken::Comma;
    case '"':
        return ScanString();
    case '|':
        return ScanMultiString();
    case '@': {
        // The text starts after the "@" while FStart stays on it: "@12" gives the text "12".
        const size_t begin = ++FPos;
        while (FPos < FInput.size() && IsDigit(FInput[FPos]))
            ++FPos;
        if (FPos == begin)
            return Fail(FStart, "\"@\" without a number");
        FText = FInput.substr(begin, FPos - begin);
        return FToken = TPetalToken::Tag;
    }
    default:
        break;
    }
    if (IsWordStart(c)) {
        while (FPos < FInput.size() && IsWordChar(FInput[FPos]))
            ++FPos;
        FText = FInput.substr(FStart, FPos - FStart);
        return FToken = TPetalToken::Word;
    }
    if (IsDigit(c) || c == '-' || c == '+' || c == '.')
        return ScanNumber();
    return Fail(FStart, "unexpected character");
}

TPetalToken TPetalLexer::ScanNumber()
{
    size_t p = FPos;
    if (FInput[p] == '-' || FInput[p] == '+')
        ++p;
    const size_t digits = p;
    while (p < FInput.size() && IsDigit(FInput[p]))
        ++p;
    // Written by this scanner only, so IsInteger tells something just after a Number.
    FInteger = true;
    size_t fraction = 0;
    if (p < FInput.size() && FInput[p] == '.') {
        FInteger = false;
        const size_t begin = ++p;
        while (p < FInput.size() && IsDigit(FInput[p]))
            ++p;
        fraction = p - begin;
    }
    // Rejects a lone sign (nothing after it) and a lone "." with or without sign; "5." and ".5"
    // both have two characters here and pass.
    if (p - digits == 0 || (p - digits == 1 && !FInteger && fraction == 0))
        return Fail(FStart, "malformed number");
    if (p < FInput.size() && (FInput[p] == 'e' || FInput[p] == 'E')) {
        size_t q = p + 1;
        if (q < FInput.size() && (FInput[q] == '-' || FInput[q] == '+'))
            ++q;
        // The exponent counts only with a digit. In "1e+" p stays on the "e", and the check below
        // then rejects the number.
        if (q < FInput.size() && IsDigit(FInput[q])) {
            while (q < FInput.size() && IsDigit(FInput[q]))
                ++q;
            p = q;
            FInteger = false;
        }
    }
    // Makes "12ab" one error instead of a number followed by a word.
    if (p < FInput.size() && IsWordChar(FInput[p]))
        return Fail(FStart, "malformed number");
    FPos = p;
    FText = FInput.substr(FStart, FPos - FStart);
    return FToken = TPetalToken::Number;
}

TPetalToken TPetalLexer::ScanString()
{
    const size_t begin = ++FPos;
    // The common case, a string without escapes, is a view of the input.
    size_t p = begin;
    while (p < FInput.size() && FInput[p] != '"' && FInput[p] != '\\' && FInput[p] != '\n')
        ++p;
    if (p < FInput.size() && FInput[p] == '"') {
        if (p - begin > kPetalMaxStringBytes)
            return Fail(FStart, "string longer than 16 MB");
        FText = FInput.substr(begin, p - begin);
        FPos = p + 1;
        return FToken = TPetalToken::String;
    }
    // An escape, a line end or the end of input stopped the scan, so the text is built in the
    // buffer from here on.
    FBuffer.assign(FInput.substr(begin, p - begin));
    while (p < FInput.size()) {
        const char c = FInput[p];
        if (c == '"') {
            FPos = p + 1;
            FText = FBuffer;
            return FToken = TPetalToken::String;
        }
        if (c == '\n')
            break;
        // Just these two escapes are resolved; in "C:\temp" the backslash stays. Taking both
        // characters at once keeps an escaped quote from closing the string.
        if (c == '\\' && p + 1 < FInput.size() && (FInput[p + 1] == '\\' || FInput[p + 1] == '"')) {
            FBuffer += FInput[p + 1];
            p += 2;
        } else {
            FBuffer += c;
            ++p;
        }
        if (FBuffer.size() > kPetalMaxStringBytes)
            return Fail(FStart, "string longer than 16 MB");
    }
    return Fail(FStart, "string without closing quote");
}

TPetalToken TPetalLexer::ScanMultiString()
{
    FBuffer.clear();
    bool first = true;
    while (FPos < FInput.size() && FInput[FPos] == '|') {
        const size_t begin = FPos + 1;
        const void* found = std::memchr(FInput.data() + begin, '\n', FInput.size() - begin);
        size_t end
            = found ? static_cast<size_t>(static_cast<const char*>(found) - FInput.data()) : FInput.size();
        FPos = end;
        if (end > begin && FInput[end - 1] == '\r')
            --end;
        // Tests first and not an empty buffer, because an empty first line still needs its break:
        // "|" followed by "|a" gives a line break and "a".
        if (!first)
            FBuffer += kPetalLineBreak;
        first = false;
        FBuffer.append(FInput.substr(begin, end - begin));
        if (FBuffer.size() > kPetalMaxStringBytes)
            return Fail(FStart, "string longer than 16 MB");
        // The next line continues the string when it starts with "|" after blanks.
        const size_t line = FPos;
        // Line ends are blanks too, so empty lines between two "|" lines do not end the string.
        SkipBlanks();
        if (FPos >= FInput.size() || FInput[FPos] != '|')
            FPos = line;
    }
    FText = FBuffer;
    return FToken = TPetalToken::MultiString;
}

} // namespace ilvaset
