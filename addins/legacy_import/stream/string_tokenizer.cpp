/*
 * Cuts a stream's text into tokens by moving one cursor over its own copy of the text. NextToken
 * skips blanks, then picks a rule by the first character; most rules read until a character does
 * not fit and step back over it, so that character opens the next token. A quoted string instead
 * takes the rest of its line and goes through UnquoteString. Line numbers come from the carriage
 * returns skipped between tokens.
 */
#include "addins/legacy_import/stream/string_tokenizer.h"

#include <string_view>

namespace nuvrek {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsBlankOrControl(char c)
{
    // The cast keeps UTF-8 bytes, which are negative where char is signed, from passing as control
    // characters.
    return static_cast<unsigned char>(c) <= ' ';
}

// The length of the UTF-8 sequence a lead byte starts, so a Hangul character outside quotes
// stays one token; a stray byte is a token of its own.
std::size_t SequenceLength(unsigned char lead)
{
    // 0xF8 and above fall through to the next test, which gives them 1.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

PStringTokenizer::PStringTokenizer(std::string text)
    : FText(std::move(text))
{
}

char PStringTokenizer::NextChar()
{
    if (AtEnd()) {
        // Still counts as read, so BackChar puts the cursor where it was.
        ++FCursor;
        return '\0';
    }
    return FText[FCursor++];
}

void PStringTokenizer::BackChar()
{
    if (FCursor > 0)
        --FCursor;
}

void PStringTokenizer::ReadNumber(std::string& token)
{
    for (;;) {
        const char c = NextChar();
        if (IsDigit(c) || c == '.') {
            token += c;
            continue;
        }
        // An exponent: "E-", "E+" or "E" and a digit. Any other 'E' ends the number, so the
        // cursor always moves on.
        if (c == 'E') {
            // "1.5E-3" stays one token, while "1End" gives "1" and then "End".
            const char next = Peek();
            if (next == '-' || next == '+') {
                token += c;
                token += NextChar();
                continue;
            }
            if (IsDigit(next)) {
                token += c;
                continue;
            }
        }
        BackChar();
        return;
    }
}

std::string PStringTokenizer::NextToken()
{
    char c = NextChar();
    while (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
        if (c == '\r')
            ++FLineNumber;
        c = NextChar();
    }
    // A zero byte inside the text is a token like others; a cursor past the size marks the real
    // end.
    if (c == '\0' && FCursor > FText.size()) {
        BackChar();
        return {};
    }
    std::string token;
    if (c == '"') {
        const std::size_t start = FCursor - 1;
        std::size_t end = start + 1;
        // Stops before the line break, so the next call still counts it.
        while (end < FText.size() && FText[end] != '\r' && FText[end] != '\n')
            ++end;
        FCursor = end;
        return UnquoteString(std::string_view(FText).substr(start, end - start));
    }
    token += c;
    if (IsDigit(c)) {
        ReadNumber(token);
    } else if (IsLetter(c) || c == '_') {
        for (;;) {
            const char next = NextChar();
            if (IsLetter(next) || IsDigit(next) || next == '_' || next == '.') {
                token += next;
                continue;
            }
            BackChar();
            break;
        }
    } else if (c == '+' || c == '-') {
        if (IsDigit(Peek()))
            ReadNumber(token);
    } else {
        const std::size_t extra = SequenceLength(static_cast<unsigned char>(c)) - 1;
        // Checking for continuation bytes keeps a broken sequence from swallowing the ASCII
        // character after it.
        for (std::size_t i = 0; i < extra && !AtEnd() && (static_cast<unsigned char>(Peek()) & 0xC0) == 0x80;
             ++i)
            token += NextChar();
    }
    return token;
}

std::string UnquoteString(std::string_view text)
{
    while (!text.empty() && IsBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    // On an empty text the substr below would throw.
    if (text.size() < 2)
        return {};
    text = text.substr(1, text.size() - 2);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return result;
}

} // namespace nuvrek
