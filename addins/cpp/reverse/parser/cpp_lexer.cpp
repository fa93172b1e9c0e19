/*
 * Splits C++ source into tokens and pairs its brackets. Scan walks the text once, dropping blanks,
 * comments and preprocessor lines, and stores each token as offsets into the text. Pair then runs
 * over the finished tokens and fills FMatch, which has one entry per token, so Scan has to come
 * first. Both add to FFaults and carry on, so malformed input still yields a full token list. The
 * accessors accept indexes outside the list, which lets a parser look ahead without checking
 * bounds.
 */
#include "addins/cpp/reverse/parser/cpp_lexer.h"

#include "addins/kit/parse/parse_poll.h"

#include "platform/parsetree/text_scanner.h"

namespace kestrum {

namespace {

// Encoding prefixes of literals: u8, u, U, L, each optionally followed by R.
bool IsLiteralPrefix(std::string_view word)
{
    return word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" || word == "u8R"
        || word == "uR" || word == "UR" || word == "LR";
}

} // namespace

TCppTokens::TCppTokens(std::string_view text, kit::TParsePoll* poll)
    : FText(text)
{
    // Stands in when the caller passes no poll, so both passes can step one unconditionally.
    kit::TParsePoll none;
    Scan(poll ? *poll : none);
    Pair(poll ? *poll : none);
}

std::string_view TCppTokens::TextOf(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const TCppToken& token = At(index);
    return FText.substr(token.Begin, token.End - token.Begin);
}

// An index past the last token gives the length of the text, so a range that runs to the end still
// has a valid offset.
uint32_t TCppTokens::BeginOf(int index) const
{
    if (index < 0)
        return 0;
    if (index >= GetCount())
        return static_cast<uint32_t>(FText.size());
    return At(index).Begin;
}

uint32_t TCppTokens::EndBefore(int index) const
{
    if (index <= 0)
        return 0;
    if (index > GetCount())
        index = GetCount();
    return At(index - 1).End;
}

// Matches one-character punctuation only: '&' does not match the token "&&", for which the text
// overload is needed.
bool TCppTokens::Is(int index, char punct) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const TCppToken& token = At(index);
    return token.Kind == TCppTokenKind::Punct && token.End - token.Begin == 1 && FText[token.Begin] == punct;
}

bool TCppTokens::Is(int index, std::string_view text) const
{
    return index >= 0 && index < GetCount() && TextOf(index) == text;
}

void TCppTokens::Scan(kit::TParsePoll& poll)
{
    TextScanner scan(FText);
    bool lineStart = true;
    while (true) {
        // Blanks, comments and preprocessor lines, noting whether a line ended among them.
        while (!scan.AtEnd()) {
            const char c = scan.Peek();
            if (c == '\n') {
                lineStart = true;
                scan.Advance();
            } else if (TextScanner::IsBlank(c)) {
                scan.Advance();
            } else if (c == '/' && (scan.Peek(1) == '/' || scan.Peek(1) == '*')) {
                const size_t begin = scan.Pos();
                scan.ScanComment();
                if (FText.substr(begin, scan.Pos() - begin).find('\n') != std::string_view::npos)
                    lineStart = true;
                if (scan.Unclosed())
                    FFaults.push_back({ static_cast<uint32_t>(begin),
                        static_cast<uint32_t>(scan.Pos() - begin), "The comment is not closed." });
            } else if (c == '\\'
                && (scan.Peek(1) == '\n' || (scan.Peek(1) == '\r' && scan.Peek(2) == '\n'))) {
                // A continued line does not set `lineStart`, so a "#" after the splice does not
                // begin a directive.
                scan.Advance(scan.Peek(1) == '\n' ? 2 : 3);
            } else if (c == '#' && lineStart) {
                // A directive line, with its continuations.
                while (!scan.AtEnd() && scan.Peek() != '\n') {
                    if (scan.Peek() == '\\' && scan.Peek(1) == '\n')
                        scan.Advance(2);
                    else if (scan.Peek() == '\\' && scan.Peek(1) == '\r' && scan.Peek(2) == '\n')
                        scan.Advance(3);
                    else if (scan.Looking("/*"))
                        scan.ScanComment();
                    else
                        scan.Advance();
                }
            } else {
                break;
            }
        }
        if (scan.AtEnd())
            break;
        TCppToken token;
        token.Begin = static_cast<uint32_t>(scan.Pos());
        token.LineStart = lineStart;
        lineStart = false;
        const char c = scan.Peek();
        if (TextScanner::IsIdentifierStart(c)) {
            scan.ScanIdentifier();
            const std::string_view word = FText.substr(token.Begin, scan.Pos() - token.Begin);
            token.Kind = TCppTokenKind::Identifier;
            // A prefix is first read as an identifier, and the scan goes back only if a quote
            // follows at once. L"x" is thus one literal of four characters, while L "x" is an
            // identifier and a literal.
            if ((scan.Peek() == '"' || scan.Peek() == '\'') && IsLiteralPrefix(word)) {
                scan.MoveTo(token.Begin);
                const bool raw = word.back() == 'R' && scan.Peek() != '\'';
                if (raw)
                    scan.ScanRawString();
                else {
                    scan.Advance(word.size());
                    scan.ScanQuoted(scan.Peek());
                }
                token.Kind = TCppTokenKind::Literal;
                scan.ScanIdentifier(); // a user-defined literal's suffix
            }
        } else if (TextScanner::IsDigit(c) || (c == '.' && TextScanner::IsDigit(scan.Peek(1)))) {
            scan.ScanNumber();
            token.Kind = TCppTokenKind::Number;
        } else if (c == '"' || c == '\'') {
            scan.ScanQuoted(c);
            if (scan.Unclosed() && c == '"')
                FFaults.push_back({ token.Begin, static_cast<uint32_t>(scan.Pos() - token.Begin),
                    "The string literal is not closed." });
            scan.ScanIdentifier();
            token.Kind = TCppTokenKind::Literal;
        } else if (scan.Looking("::") || scan.Looking("->") || scan.Looking("&&") || scan.Looking("||")
            || scan.Looking("##")) {
            scan.Advance(2);
        } else if (scan.Looking("...")) {
            scan.Advance(3);
        } else {
            scan.Advance(scan.CharLength());
        }
        // Guarantees progress: a token of no length would repeat this loop forever.
        if (scan.Pos() == token.Begin)
            scan.Advance(1);
        token.End = static_cast<uint32_t>(scan.Pos());
        FTokens.push_back(token);
        poll.Step();
    }
}

void TCppTokens::Pair(kit::TParsePoll& poll)
{
    // A stack of the token indexes of brackets still open, innermost last.
    std::vector<int> open;
    for (int i = 0; i < GetCount(); ++i) {
        poll.Step();
        // The entry starts as unpaired and is pushed before any test, which keeps FMatch in step
        // with the tokens and lets a later closer write back to its opener.
        FMatch.push_back(-1);
        const TCppToken& token = At(i);
        if (token.Kind != TCppTokenKind::Punct || token.End - token.Begin != 1)
            continue;
        const char c = FText[token.Begin];
        if (c == '(' || c == '[' || c == '{') {
            open.push_back(i);
            continue;
        }
        if (c != ')' && c != ']' && c != '}')
            continue;
        const char opener = c == ')' ? '(' : c == ']' ? '[' : '{';
        // A closing brace ends whatever is open inside its block; a stray ) or ] inside a
        // block closes nothing.
        int found = -1;
        for (int k = static_cast<int>(open.size()) - 1; k >= 0; --k) {
            const char o = FText[At(open[static_cast<size_t>(k)]).Begin];
            if (o == opener) {
                found = k;
                break;
            }
            // Only a "}" may look past other open brackets; a ")" or "]" is compared with the
            // innermost one alone. For "{ ( }" the "}" at 2 passes the "(" at 1 and finds the "{"
            // at 0. The "(" is reported and keeps -1, while 0 and 2 point at each other.
            if (o == '{' || c != '}')
                break;
        }
        if (found < 0) {
            FFaults.push_back({ token.Begin, 1, "The closing bracket closes nothing." });
            continue;
        }
        for (int k = static_cast<int>(open.size()) - 1; k > found; --k)
            FFaults.push_back({ At(open[static_cast<size_t>(k)]).Begin, 1, "The bracket is not closed." });
        const int partner = open[static_cast<size_t>(found)];
        // Drops the partner along with the unclosed brackets above it, so that none of them can be
        // paired or reported again.
        open.resize(static_cast<size_t>(found));
        FMatch[static_cast<size_t>(i)] = partner;
        FMatch[static_cast<size_t>(partner)] = i;
    }
    // Whatever is left was still open when the tokens ran out.
    for (const int k : open)
        FFaults.push_back({ At(k).Begin, 1, "The bracket is not closed." });
}

} // namespace kestrum
