/*
 * Splits C# text into tokens, comment groups and faults, then pairs the brackets. The constructor
 * runs Scan and then Pair, which needs the finished token list; afterwards the object answers
 * lookups by token index. Tokens hold offsets into the text, with literals kept whole so that
 * brackets inside them are not seen by Pair. Preprocessor lines yield no tokens, and of a
 * conditional section at most one branch is read. Errors are recorded as faults and scanning goes
 * on, so a broken text still gives a token list.
 */
#include "addins/csharp/reverse/parser/cs_lexer.h"

#include "addins/kit/parse/parse_poll.h"

#include "platform/parsetree/text_scanner.h"

#include <map>
#include <string>
#include <string_view>

namespace dellaq {

namespace {

// True for empty text too, so comments that touch each other count as neighbours.
bool IsBlankOnly(std::string_view text)
{
    for (const char c : text)
        if (!TextScanner::IsBlank(c))
            return false;
    return true;
}

// Answers the position of the line break itself, or the text size on the last line. Scan relies on
// this: it moves to that position and then still reads the break, which marks a new line.
size_t LineEnd(std::string_view text, size_t pos)
{
    const size_t end = text.find('\n', pos);
    return end == std::string_view::npos ? text.size() : end;
}

// The directive word of a preprocessor line starting at `pos` (on the "#").
std::string_view DirectiveWord(std::string_view text, size_t pos)
{
    // Blanks may stand between "#" and the word, so "#  endif" gives "endif". A lone "#" gives an
    // empty word.
    size_t p = pos + 1;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    size_t e = p;
    while (e < text.size() && TextScanner::IsIdentifierChar(text[e]))
        ++e;
    return text.substr(p, e - p);
}

} // namespace

TCsTokens::TCsTokens(std::string_view text, kit::TParsePoll* poll)
    : FText(text)
{
    // Stands in when the caller passes no poll, so that Scan and Pair need no null checks.
    kit::TParsePoll none;
    Scan(poll ? *poll : none);
    Pair(poll ? *poll : none);
}

// An index out of range gives empty text, which lets the parser look ahead past either end without
// checking first.
std::string_view TCsTokens::TextOf(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const TCsToken& token = At(index);
    return FText.substr(token.Begin, token.End - token.Begin);
}

uint32_t TCsTokens::BeginOf(int index) const
{
    if (index < 0)
        return 0;
    // Past the last token the answer is the text size, so a node can be closed at the end of the
    // text.
    if (index >= GetCount())
        return static_cast<uint32_t>(FText.size());
    return At(index).Begin;
}

uint32_t TCsTokens::EndBefore(int index) const
{
    if (index <= 0)
        return 0;
    // Pulled back to the token count: with 3 tokens, index 9 gives the end of token 2.
    if (index > GetCount())
        index = GetCount();
    return At(index - 1).End;
}

// Matches only punctuation of one character, so '=' does not match the token "=>"; the overload
// taking text is for those.
bool TCsTokens::Is(int index, char punct) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const TCsToken& token = At(index);
    return token.Kind == TCsTokenKind::Punct && token.End - token.Begin == 1 && FText[token.Begin] == punct;
}

// Compares the spelling whatever the token's kind. An identifier written @class keeps its "@" and
// so does not match "class".
bool TCsTokens::Is(int index, std::string_view text) const
{
    return index >= 0 && index < GetCount() && TextOf(index) == text;
}

// Only records the problem; the callers carry on from a position of their own choosing.
void TCsTokens::Fault(size_t pos, size_t length, const char* description)
{
    FFaults.push_back({ static_cast<uint32_t>(pos), static_cast<uint32_t>(length), description });
}

// `pos` is on the opening quote; the answer is the position after the closing one. The character
// before the quote tells whether the string is verbatim.
size_t TCsTokens::ScanString(size_t pos)
{
    const bool verbatim = pos > 0 && FText[pos - 1] == '@';
    size_t p = pos + 1;
    while (p < FText.size()) {
        const char c = FText[p];
        if (verbatim) {
            if (c == '"') {
                // A doubled quote is an escaped one: @"a""b" is a single literal.
                if (p + 1 < FText.size() && FText[p + 1] == '"') {
                    p += 2;
                    continue;
                }
                return p + 1;
            }
        } else if (c == '\\') {
            // The escaped character is skipped with its backslash, so \" does not end the string.
            p += 2;
            continue;
        } else if (c == '"') {
            return p + 1;
        } else if (c == '\n') {
            // A plain string cannot cross a line. Stopping on the break limits the damage of a
            // missing quote to this line.
            break;
        }
        ++p;
    }
    Fault(FLiteralBegin, 1, "String literal not closed");
    // An escape at the very end moves p beyond the text. Scan takes a substr from the returned
    // position, which would throw if it were larger than the size.
    return p < FText.size() ? p : FText.size();
}

size_t TCsTokens::ScanRaw(size_t pos)
{
    // The opening run sets the length of the closing one: a literal opened by four quotes may hold
    // three in a row.
    size_t quotes = 0;
    while (pos + quotes < FText.size() && FText[pos + quotes] == '"')
        ++quotes;
    const std::string_view closing = FText.substr(pos, quotes);
    const size_t end = FText.find(closing, pos + quotes);
    if (end == std::string_view::npos) {
        Fault(FLiteralBegin, quotes, "Raw string literal not closed");
        return FText.size();
    }
    size_t p = end + quotes;
    // Further quotes right after the closing run are taken in, so that none is left to open a new
    // string.
    while (p < FText.size() && FText[p] == '"')
        ++p;
    return p;
}

// Interpolated strings hold expressions in braces, and those may hold strings again; the
// nesting is kept on a stack of its own, so no input recurses.
size_t TCsTokens::ScanInterpolated(size_t pos, bool verbatim)
{
    // A frame is either a string or an expression hole; the two alternate on the stack, and the
    // top one decides how the next character is read.
    struct TFrame {
        bool InString;
        bool Verbatim;
        bool Interpolated;
        int Depth; // braces open inside an expression hole
    };
    std::vector<TFrame> stack;
    stack.push_back({ true, verbatim, true, 0 });
    size_t p = pos + 1;
    while (p < FText.size() && !stack.empty()) {
        TFrame& top = stack.back();
        const char c = FText[p];
        if (top.InString) {
            if (c == '"') {
                // Must come before the pop, or the first of two doubled quotes would end a
                // verbatim string.
                if (top.Verbatim && p + 1 < FText.size() && FText[p + 1] == '"') {
                    p += 2;
                    continue;
                }
                // Returns to the hole around this string or, for the outermost one, empties the
                // stack and ends the loop.
                stack.pop_back();
                ++p;
                continue;
            }
            if (!top.Verbatim && c == '\\') {
                p += 2;
                continue;
            }
            if (!top.Verbatim && c == '\n')
                break;
            if (top.Interpolated && c == '{') {
                // "{{" is a literal brace and opens no hole.
                if (p + 1 < FText.size() && FText[p + 1] == '{') {
                    p += 2;
                    continue;
                }
                // The push may move the frames in memory, so `top` must not be used after it.
                stack.push_back({ false, false, false, 0 });
            }
            ++p;
            continue;
        }
        // Inside an expression hole.
        if (c == '{') {
            ++top.Depth;
        } else if (c == '}') {
            // Only a "}" with no inner brace open ends the hole. In $"{new{A=1}.A}" the inner pair
            // takes Depth to 1 and back to 0, and the last "}" pops the hole.
            if (top.Depth == 0)
                stack.pop_back();
            else
                --top.Depth;
        } else if (c == '\'') {
            // Character literals are passed as a whole, since '}' or '"' would otherwise be taken
            // for structure.
            TextScanner scan(FText);
            scan.MoveTo(p);
            scan.ScanQuoted('\'');
            p = scan.Pos();
            continue;
        } else if (c == '"' || ((c == '@' || c == '$') && p + 1 < FText.size())) {
            size_t q = p;
            bool isVerbatim = false;
            bool isInterpolated = false;
            // Collects the prefix in either order, $@ or @$. If no quote follows, as in @name, the
            // character is passed over like any other.
            while (q < FText.size() && (FText[q] == '@' || FText[q] == '$')) {
                isVerbatim = isVerbatim || FText[q] == '@';
                isInterpolated = isInterpolated || FText[q] == '$';
                ++q;
            }
            if (q < FText.size() && FText[q] == '"') {
                stack.push_back({ true, isVerbatim, isInterpolated, 0 });
                p = q + 1;
                continue;
            }
        } else if (c == '\n' && stack.size() >= 2 && !stack[stack.size() - 2].Verbatim) {
            // The frame below the hole is the string that contains it; unless that is verbatim, a
            // line break ends the literal.
            break;
        }
        ++p;
    }
    if (!stack.empty()) {
        Fault(FLiteralBegin, 1, "Interpolated string not closed");
        return p < FText.size() ? p : FText.size();
    }
    return p;
}

void TCsTokens::Scan(kit::TParsePoll& poll)
{
    TextScanner scan(FText);
    bool lineStart = true;
    // Where the last token, directive or comment group ended: a comment directly after a
    // comment group joins it only when nothing else came between.
    size_t lastItemEnd = 0;
    bool lastWasComment = false;
    // The conditional sections open around the cursor.
    int conditionals = 0;

    // Each token goes through here, which keeps the state in step: a "#" later on the line is no
    // longer a directive, and a following comment starts a new group. Comments leave lineStart
    // alone.
    auto addToken = [&](size_t begin, size_t end, TCsTokenKind kind) {
        poll.Step();
        FTokens.push_back({ static_cast<uint32_t>(begin), static_cast<uint32_t>(end), kind });
        lastItemEnd = end;
        lastWasComment = false;
        lineStart = false;
    };

    // Symbols the file itself defines or undefines; a condition on one of them alone ("X",
    // "!X") is decided, any other keeps the first branch.
    std::map<std::string, bool, std::less<>> symbols;
    auto decide = [&](size_t directive) -> int { // 1 true, 0 false, -1 unknown
        const size_t eol = LineEnd(FText, directive);
        std::string_view condition = FText.substr(directive, eol - directive);
        // Drops the "#if" or "#elif" up to the first blank; a trailing // comment and outer blanks
        // go next, leaving "X" or "!X".
        condition.remove_prefix(condition.find_first_of(" \t") == std::string_view::npos
                ? condition.size()
                : condition.find_first_of(" \t"));
        const size_t comment = condition.find("//");
        if (comment != std::string_view::npos)
            condition = condition.substr(0, comment);
        while (!condition.empty() && TextScanner::IsBlank(condition.front()))
            condition.remove_prefix(1);
        while (!condition.empty() && TextScanner::IsBlank(condition.back()))
            condition.remove_suffix(1);
        bool negate = false;
        if (condition.starts_with("!")) {
            negate = true;
            condition.remove_prefix(1);
        }
        // Keys are bare names, so a compound condition such as "A && B" is not found and stays
        // unknown.
        const auto found = symbols.find(condition);
        if (found == symbols.end())
            return -1;
        // After "#undef X", "!X" finds false, which differs from negate, and so answers 1.
        return found->second != negate ? 1 : 0;
    };

    // From the line after a directive to the "#elif", "#else" (unless `toEndif`) or "#endif"
    // that continues its section: nothing there is read. Answers the directive's position.
    auto skipBranch = [&](size_t from, bool toEndif, std::string_view& word) {
        // Counts the "#if" lines met on the way, so that the "#else" and "#endif" of inner
        // sections are not taken for those of the skipped one.
        int depth = 0;
        size_t p = from;
        while (p < FText.size()) {
            size_t q = p;
            while (q < FText.size() && (FText[q] == ' ' || FText[q] == '\t' || FText[q] == '\r'))
                ++q;
            if (q < FText.size() && FText[q] == '#') {
                word = DirectiveWord(FText, q);
                if (word == "if") {
                    ++depth;
                } else if (word == "endif") {
                    if (depth == 0)
                        return q;
                    --depth;
                } else if ((word == "elif" || word == "else") && depth == 0 && !toEndif) {
                    return q;
                }
            }
            const size_t end = LineEnd(FText, p);
            p = end < FText.size() ? end + 1 : end;
        }
        // No directive continues the section: the empty word tells the caller that the text ran
        // out.
        word = {};
        return FText.size();
    };

    // A UTF-8 byte order mark is no part of the text.
    if (FText.starts_with("\xEF\xBB\xBF"))
        scan.MoveTo(3);
    // The order of the tests matters: comments and literals are recognized by their first
    // characters before the single-character fallback at the end can split them.
    while (!scan.AtEnd()) {
        const size_t begin = scan.Pos();
        const char c = scan.Peek();
        // Tested ahead of the other blanks because it also allows a directive again.
        if (c == '\n') {
            lineStart = true;
            scan.Advance();
            continue;
        }
        if (TextScanner::IsBlank(c)) {
            scan.Advance();
            continue;
        }
        if (c == '#' && lineStart) {
            const std::string_view word = DirectiveWord(FText, begin);
            size_t end = LineEnd(FText, begin);
            if (word == "define" || word == "undef") {
                std::string_view name = FText.substr(begin, end - begin);
                name.remove_prefix(name.find(word) + word.size());
                while (!name.empty() && TextScanner::IsBlank(name.front()))
                    name.remove_prefix(1);
                size_t length = 0;
                while (length < name.size() && TextScanner::IsIdentifierChar(name[length]))
                    ++length;
                // "#undef" stores false rather than removing the name, because a missing name
                // means unknown, not off.
                symbols[std::string(name.substr(0, length))] = word == "define";
            } else if (word == "if") {
                if (++conditionals > kMaxConditionalDepth) {
                    Fault(begin, end - begin, "Conditional sections nested too deeply");
                    --conditionals;
                }
                // A branch known to be off is passed over up to the one that is taken.
                size_t directive = begin;
                // With A undefined by the file, "#if A" is skipped to its "#elif B"; B is unknown,
                // so that branch is read. An "#else" is read without a test, and an "#endif"
                // closes the section with nothing read.
                while (decide(directive) == 0) {
                    std::string_view next;
                    directive = skipBranch(end, false, next);
                    end = LineEnd(FText, directive);
                    if (next == "endif") {
                        --conditionals;
                        break;
                    }
                    if (next != "elif")
                        break;
                }
            } else if (word == "elif" || word == "else") {
                // Coming upon "#elif" or "#else" here means that an earlier branch was read, so
                // the rest is skipped through "#endif" and the section is closed. The loop above
                // moves past the lines it chooses, so they do not arrive here.
                if (conditionals > 0) {
                    std::string_view next;
                    end = LineEnd(FText, skipBranch(end, true, next));
                    --conditionals;
                }
            } else if (word == "endif") {
                if (conditionals > 0)
                    --conditionals;
            }
            scan.MoveTo(end);
            lastItemEnd = end;
            // A directive between two comments keeps them in separate groups.
            lastWasComment = false;
            continue;
        }
        if (c == '/' && (scan.Peek(1) == '/' || scan.Peek(1) == '*')) {
            scan.ScanComment();
            if (scan.Unclosed())
                Fault(begin, 2, "Comment not closed");
            const size_t end = scan.Pos();
            // Extends the last group instead of adding one when only blanks lie between.
            if (lastWasComment && !FComments.empty()
                && IsBlankOnly(FText.substr(FComments.back().End, begin - FComments.back().End)))
                FComments.back().End = static_cast<uint32_t>(end);
            else
                FComments.push_back({ static_cast<uint32_t>(begin), static_cast<uint32_t>(end) });
            lastItemEnd = end;
            lastWasComment = true;
            continue;
        }
        // Literals, with their prefixes: @"", $"", $@"", @$"", $$"""...""", """...""".
        if (c == '"'
            || ((c == '@' || c == '$')
                && (scan.Peek(1) == '"' || scan.Peek(1) == '$' || scan.Peek(1) == '@'))) {
            size_t q = begin;
            bool verbatim = false;
            bool interpolated = false;
            while (q < FText.size() && (FText[q] == '@' || FText[q] == '$')) {
                verbatim = verbatim || FText[q] == '@';
                interpolated = interpolated || FText[q] == '$';
                ++q;
            }
            if (q < FText.size() && FText[q] == '"') {
                // Set before the scan functions run, because they report an unclosed literal at
                // this position, prefix included.
                FLiteralBegin = begin;
                size_t end;
                // Raw strings are tested first, so one with a "$" prefix is also taken up to its
                // closing quotes without looking into its holes.
                if (FText.substr(q).starts_with("\"\"\""))
                    end = ScanRaw(q);
                else if (interpolated)
                    end = ScanInterpolated(q, verbatim);
                else
                    end = ScanString(q);
                // The UTF-8 suffix belongs to the literal; left out, it would become an identifier
                // token.
                if (FText.substr(end).starts_with("u8") || FText.substr(end).starts_with("U8"))
                    end += 2;
                scan.MoveTo(end);
                addToken(begin, end, TCsTokenKind::Literal);
                continue;
            }
        }
        if (c == '\'') {
            if (!scan.ScanQuoted('\''))
                Fault(begin, 1, "Character literal not closed");
            addToken(begin, scan.Pos(), TCsTokenKind::Literal);
            continue;
        }
        // The "@" stays in the token, which is how an escaped keyword remains a plain name to the
        // parser.
        if (c == '@' && TextScanner::IsIdentifierStart(scan.Peek(1))) {
            scan.Advance();
            scan.ScanIdentifier();
            addToken(begin, scan.Pos(), TCsTokenKind::Identifier);
            continue;
        }
        if (scan.ScanIdentifier()) {
            addToken(begin, scan.Pos(), TCsTokenKind::Identifier);
            continue;
        }
        if (scan.ScanNumber()) {
            addToken(begin, scan.Pos(), TCsTokenKind::Number);
            continue;
        }
        // Only these two pairs become one token. Others are split, so the ">>" in List<List<int>>
        // gives two ">" tokens, each able to close its own list.
        if ((c == '=' && scan.Peek(1) == '>') || (c == ':' && scan.Peek(1) == ':')) {
            scan.Advance(2);
            addToken(begin, scan.Pos(), TCsTokenKind::Punct);
            continue;
        }
        scan.Advance();
        // Any other character becomes punctuation, so each pass moves forward and the loop ends.
        addToken(begin, scan.Pos(), TCsTokenKind::Punct);
    }
    (void)lastItemEnd;
}

void TCsTokens::Pair(kit::TParsePoll& poll)
{
    std::vector<int> open;
    for (int k = 0; k < GetCount(); ++k) {
        poll.Step();
        // One entry per token keeps FMatch parallel to FTokens; -1 stays for tokens without a
        // partner.
        FMatch.push_back(-1);
        const TCsToken& token = At(k);
        if (token.Kind != TCsTokenKind::Punct || token.End - token.Begin != 1)
            continue;
        const char c = FText[token.Begin];
        if (c == '(' || c == '[' || c == '{') {
            open.push_back(k);
            continue;
        }
        if (c != ')' && c != ']' && c != '}')
            continue;
        const char want = c == ')' ? '(' : c == ']' ? '[' : '{';
        if (open.empty() || FText[At(open.back()).Begin] != want) {
            Fault(token.Begin, 1,
                open.empty() ? "Closing bracket without an opening one" : "Brackets do not pair");
            // The opening bracket stays on the stack: in "( ] )" the "]" is a fault, and the ")"
            // still pairs with the "(".
            continue;
        }
        // Recorded both ways, so a match can be looked up from either bracket.
        FMatch[static_cast<size_t>(k)] = open.back();
        FMatch[static_cast<size_t>(open.back())] = k;
        open.pop_back();
    }
    // Whatever is still open has no partner and keeps its -1.
    for (const int k : open)
        Fault(At(k).Begin, 1, "Bracket not closed");
}

} // namespace dellaq
