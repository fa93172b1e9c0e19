/*
 * Turns Java source text into spans over one buffer, in three passes that the constructor runs in
 * a fixed order. Decode settles which text the spans refer to, Scan finds the line starts and cuts
 * tokens, and Pair joins the brackets. The passes share FFault: the first fault recorded stops the
 * loops of Scan and Pair, and later ones are ignored. The queries afterwards look up documentation
 * and bracket partners by binary search, which works because both tables are filled in ascending
 * token order.
 */
#include "addins/java/reverse/parser/java_lexer.h"

#include "addins/kit/parse/parse_poll.h"

#include <algorithm>

namespace wendrel {

namespace {

// Gives -1 for a character that is no hex digit, which Decode takes as the sign that an escape is
// malformed.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Picks the length by the size of the code: U+00E9 becomes C3 A9 (0xC0 | 3, 0x80 | 0x29), and
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes from 0x80 up count as letters, so a UTF-8 character of several bytes stays whole inside a
// name; whether it is a letter at all is not checked. The parameter is unsigned because a plain
// char may be negative for such bytes.
bool IsIdentStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}

bool IsIdentPart(unsigned char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The order matters: Scan reads the FText that Decode sets, and Pair reads the tokens and the line
// starts that Scan leaves. Without a poll from the caller a local one is stepped, so the passes
// need no null test.
PJavaTokens::PJavaTokens(std::string_view source, kit::TParsePoll* poll)
{
    kit::TParsePoll none;
    kit::TParsePoll& steps = poll ? *poll : none;
    Decode(source, steps);
    Scan(steps);
    Pair(steps);
}

std::string_view PJavaTokens::TextOf(int index) const
{
    const TJavaToken& token = At(index);
    return FText.substr(token.Begin, token.End - token.Begin);
}

// Only tokens with a comment have an entry, so the search may land on the entry of a later token;
// the index is compared before the span is used.
std::string_view PJavaTokens::DocOf(int index) const
{
    const auto doc = std::lower_bound(
        FDocs.begin(), FDocs.end(), index, [](const TDoc& d, int token) { return d.Token < token; });
    if (doc == FDocs.end() || doc->Token != index)
        return {};
    return FText.substr(doc->Begin, doc->End - doc->Begin);
}

int PJavaTokens::MatchOf(int index) const
{
    const auto pair = std::lower_bound(
        FPairs.begin(), FPairs.end(), index, [](const TPair& p, int token) { return p.Token < token; });
    return pair == FPairs.end() || pair->Token != index ? -1 : pair->Partner;
}

// Any index is allowed, and one outside the tokens answers false. The declaration reader looks
// several tokens ahead near the end of the text and depends on this.
bool PJavaTokens::IsPunct(int index, char c) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const TJavaToken& token = At(index);
    return token.Kind == TJavaTokenKind::Punct && FText[token.Begin] == c;
}

bool PJavaTokens::IsWord(int index, std::string_view word) const
{
    if (index < 0 || index >= GetCount())
        return false;
    return At(index).Kind == TJavaTokenKind::Identifier && TextOf(index) == word;
}

// Unicode escapes come first in the language's translation, even inside comments and literals.
// A backslash that is itself escaped by an odd run of backslashes does not start one.
void PJavaTokens::Decode(std::string_view source, kit::TParsePoll& poll)
{
    // The byte order mark is removed first, so positions and columns count from the character
    // after it.
    if (source.substr(0, 3) == "\xEF\xBB\xBF")
        source.remove_prefix(3);
    // Without an escape nothing is copied and FText views the caller's own buffer.
    if (source.find("\\u") == std::string_view::npos) {
        FText = source;
        return;
    }
    std::string& out = FDecoded;
    // Decoding cannot lengthen the text: an escape of at least six bytes gives at most three, and
    // a surrogate pair of at least twelve gives four.
    out.reserve(source.size());
    size_t i = 0;
    size_t backslashes = 0;
    uint32_t pendingHigh = 0;
    while (i < source.size()) {
        if ((i & 255) == 0)
            poll.Step();
        const char c = source[i];
        if (c == '\\' && backslashes % 2 == 0 && i + 1 < source.size() && source[i + 1] == 'u') {
            size_t j = i + 1;
            while (j < source.size() && source[j] == 'u')
                ++j;
            uint32_t code = 0;
            bool valid = j + 4 <= source.size();
            for (size_t k = 0; valid && k < 4; ++k) {
                const int digit = HexValue(source[j + k]);
                if (digit < 0)
                    valid = false;
                else
                    code = code * 16 + static_cast<uint32_t>(digit);
            }
            // An escape without four hex digits is not a fault here: control falls through and the
            // backslash is copied like any other character.
            if (valid) {
                if (code >= 0xD800 && code < 0xDC00) {
                    pendingHigh = code;
                } else if (code >= 0xDC00 && code < 0xE000 && pendingHigh != 0) {
                    // For D83D followed by DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000
                    // gives 0x1F600, written as one character of four bytes.
                    AppendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (code - 0xDC00));
                    pendingHigh = 0;
                } else {
                    if (pendingHigh != 0)
                        AppendUtf8(out, pendingHigh);
                    pendingHigh = 0;
                    AppendUtf8(out, code);
                }
                backslashes = 0;
                i = j + 4;
                continue;
            }
        }
        // A high surrogate still waiting is written before the ordinary character that follows it,
        // so the text keeps its order.
        if (pendingHigh != 0) {
            AppendUtf8(out, pendingHigh);
            pendingHigh = 0;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
        out += c;
        ++i;
    }
    if (pendingHigh != 0)
        AppendUtf8(out, pendingHigh);
    FText = out;
}

uint32_t PJavaTokens::LineAt(uint32_t pos) const
{
    const auto it = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), pos);
    return static_cast<uint32_t>(it - FLineStarts.begin());
}

uint32_t PJavaTokens::ColumnAt(uint32_t pos) const
{
    return pos - FLineStarts[LineAt(pos) - 1] + 1;
}

// Keeps the first fault only. It needs the line starts, so it may be called only once Scan has
// collected them.
void PJavaTokens::SetFault(uint32_t pos, std::string description)
{
    if (FFault.Present)
        return;
    FFault.Present = true;
    FFault.Line = LineAt(pos);
    FFault.Column = ColumnAt(pos);
    FFault.Description = std::move(description);
}

void PJavaTokens::Scan(kit::TParsePoll& poll)
{
    const std::string_view text = FText;
    const size_t size = text.size();
    // The line starts are collected in a pass of their own before any token is cut, so a fault
    // found while cutting can be given its line at once.
    FLineStarts.push_back(0);
    for (size_t i = 0; i < size; ++i) {
        if ((i & 255) == 0)
            poll.Step();
        // In CR LF the CR is passed over and the LF ends the line, so the pair counts as one
        // break; a CR alone counts too.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= size || text[i + 1] != '\n')))
            FLineStarts.push_back(static_cast<uint32_t>(i + 1));
    }

    uint32_t docBegin = 0;
    uint32_t docEnd = 0;
    size_t i = 0;
    auto add = [&](size_t begin, size_t end, TJavaTokenKind kind) {
        if (docEnd != 0) {
            FDocs.push_back({ static_cast<int>(FTokens.size()), docBegin, docEnd });
            docBegin = docEnd = 0;
        }
        FTokens.push_back({ static_cast<uint32_t>(begin), static_cast<uint32_t>(end), kind });
        poll.Step();
    };

    while (i < size && !FFault.Present) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < size && text[i + 1] == '/') {
            while (i < size && text[i] != '\n' && text[i] != '\r')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            const size_t close = text.find("*/", i + 2);
            if (close == std::string_view::npos) {
                SetFault(static_cast<uint32_t>(i), "comment is not closed");
                break;
            }
            // "/**/" is an empty plain comment.
            if (i + 2 < size && text[i + 2] == '*' && close > i + 2) {
                // A later JavaDoc comment replaces one still waiting, while a plain comment in
                // between leaves it in place.
                docBegin = static_cast<uint32_t>(i);
                docEnd = static_cast<uint32_t>(close + 2);
            }
            i = close + 2;
            continue;
        }
        const size_t begin = i;
        if (IsIdentStart(static_cast<unsigned char>(c))) {
            while (i < size && IsIdentPart(static_cast<unsigned char>(text[i])))
                ++i;
            add(begin, i, TJavaTokenKind::Identifier);
            continue;
        }
        // A dot starts a number only when a digit follows, as in ".5"; otherwise it is a token of
        // its own, so "..." comes out as three dots.
        if (IsDigit(c) || (c == '.' && i + 1 < size && IsDigit(text[i + 1]))) {
            ++i;
            while (i < size) {
                const char d = text[i];
                if ((d == '+' || d == '-')
                    && (text[i - 1] == 'e' || text[i - 1] == 'E' || text[i - 1] == 'p'
                        || text[i - 1] == 'P')) {
                    ++i;
                    continue;
                }
                if (!IsIdentPart(static_cast<unsigned char>(d)) && d != '.')
                    break;
                ++i;
            }
            add(begin, i, TJavaTokenKind::Number);
            continue;
        }
        // Must be tested before the plain string, or the first two quotes would pass as an empty
        // literal and the third would open another.
        if (c == '"' && text.substr(i, 3) == "\"\"\"") {
            i += 3;
            bool closed = false;
            while (i < size) {
                // The character after a backslash is stepped over unseen, so an escaped quote
                // cannot close the block. A backslash at the very end moves i past the size, which
                // ends the loop with the block still open.
                if (text[i] == '\\') {
                    i += 2;
                    continue;
                }
                if (text.substr(i, 3) == "\"\"\"") {
                    i += 3;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) {
                SetFault(static_cast<uint32_t>(begin), "text block is not closed");
                break;
            }
            add(begin, i, TJavaTokenKind::Literal);
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            bool closed = false;
            // A line break ends the search, so a forgotten quote is reported at its own literal
            // and does not swallow the lines below.
            while (i < size && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '\\') {
                    i += 2;
                    continue;
                }
                if (text[i] == c) {
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) {
                SetFault(static_cast<uint32_t>(begin),
                    c == '"' ? "string literal is not closed" : "character literal is not closed");
                break;
            }
            add(begin, std::min(i, size), TJavaTokenKind::Literal);
            continue;
        }
        // Punctuation is cut one character at a time. The '>>' that ends "List<List<String>>" is
        // therefore two tokens, and the declaration reader can close one type argument list with
        // each.
        ++i;
        add(begin, i, TJavaTokenKind::Punct);
    }
    // The end token carries a comment left at the end of the text.
    add(size, size, TJavaTokenKind::End);
}

// Keeps a stack of the open brackets. For "f(a[0])" the tokens 1 and 6 and the tokens 3 and 5
// become partners, with one entry in each direction.
void PJavaTokens::Pair(kit::TParsePoll& poll)
{
    const std::string_view text = FText;
    std::vector<int> open;
    // The End token is left out, as it can be no bracket.
    const int count = GetCount() - 1;
    for (int index = 0; index < count && !FFault.Present; ++index) {
        poll.Step();
        const TJavaToken& token = At(index);
        if (token.Kind != TJavaTokenKind::Punct)
            continue;
        const char p = text[token.Begin];
        if (p == '(' || p == '[' || p == '{') {
            open.push_back(index);
            // The entry is made now with a placeholder partner, since adding it when the closing
            // bracket turns up would break the ascending order that MatchOf searches by.
            FPairs.push_back({ index, -1 });
        } else if (p == ')' || p == ']' || p == '}') {
            const char want = p == ')' ? '(' : p == ']' ? '[' : '{';
            // Only the innermost open bracket can be closed, so "(]" is a fault at the ']'.
            if (open.empty() || text[At(open.back()).Begin] != want) {
                SetFault(token.Begin, std::string("'") + p + "' has no opening partner");
                break;
            }
            // The opening bracket's entry lies where its index sorts, among those already kept.
            const auto opening = std::lower_bound(FPairs.begin(), FPairs.end(), open.back(),
                [](const TPair& pair, int token) { return pair.Token < token; });
            opening->Partner = index;
            FPairs.push_back({ index, open.back() });
            open.pop_back();
        }
    }
    // Of several brackets left open, the innermost one is reported.
    if (!FFault.Present && !open.empty())
        SetFault(At(open.back()).Begin, std::string("'") + text[At(open.back()).Begin] + "' is not closed");
}

} // namespace wendrel
