#pragma once

#include <cstddef>
#include <string_view>

// A cursor over a text at the level of characters, with the pieces every hand-written
// parser needs: blanks, identifiers, numbers, quoted literals, comments and skipping over a
// bracketed stretch. Offsets are bytes of the UTF-8 text; the cursor never leaves [0, End()].
// Nothing here recurses, so deeply nested input cannot exhaust the stack.
class TextScanner {
public:
    explicit TextScanner(std::string_view text)
        : FText(text)
    {
    }

    std::string_view Text() const { return FText; }
    size_t Pos() const { return FPos; }
    size_t End() const { return FText.size(); }
    bool AtEnd() const { return FPos >= FText.size(); }
    // The byte at the cursor (or `ahead` bytes on); 0 past the end.
    char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
    bool Looking(std::string_view token) const { return FText.substr(FPos).starts_with(token); }
    void Advance(size_t count = 1) { FPos = FPos + count < FText.size() ? FPos + count : FText.size(); }
    void MoveTo(size_t pos) { FPos = pos < FText.size() ? pos : FText.size(); }
    // Consumes `token` when the text continues with it.
    bool Accept(std::string_view token);

    // Blanks are the bytes up to and including the space, control characters among them.
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // Letters, "_" and every byte of a character beyond ASCII; `dollar` admits "$" too
    // (Java and the notation texts allow it in names).
    static bool IsIdentifierStart(char c, bool dollar = false);
    static bool IsIdentifierChar(char c, bool dollar = false)
    {
        return IsIdentifierStart(c, dollar) || IsDigit(c);
    }
    // Bytes of the character starting at the cursor (1 for a stray byte, 0 at the end).
    size_t CharLength() const;

    void SkipBlanks();
    // The end of the text without trailing blanks, from `begin`.
    size_t TrimmedEnd(size_t begin, size_t end) const;

    // --- tokens of the C family (C++, C#, Java) ---------------------------------------
    // Each consumes its token and answers true, or consumes nothing and answers false.

    // An identifier: a start character, then identifier characters.
    bool ScanIdentifier(bool dollar = false);
    // A number as the preprocessor sees it: a digit (or "." and a digit), then digits,
    // letters, "_", ".", the digit separator "'" between digits, and a sign after an
    // exponent letter (e, E, p, P). "0x1F", "1.5e-3f", "1'000", "10_000L" are one number each.
    bool ScanNumber();
    // A literal between `quote`s with backslash escapes. A literal that reaches a line break
    // or the end unclosed is consumed up to there and answers false: Unclosed() says so.
    bool ScanQuoted(char quote);
    // C#'s @"..." (a doubled quote stands for one) and C++'s R"delim(...)delim", with or
    // without an encoding prefix (u8, u, U, L) in C++. Unclosed ones run to the end.
    bool ScanVerbatimString();
    bool ScanRawString();
    // "//" to the end of the line (the line break not consumed) and "/* ... */" (an unclosed
    // one runs to the end and sets Unclosed()).
    bool ScanComment();
    // Blanks and comments, as many as follow each other.
    void SkipBlanksAndComments();
    // True after a literal or comment that ran to its line's end or the text's end.
    bool Unclosed() const { return FUnclosed; }

    // --- balanced stretches ------------------------------------------------------------
    enum class BalancedEnd {
        Stop, // on one of the stops
        End, // at the end with everything paired up
        Unclosed, // at the end inside brackets, quotes or a comment
        Mismatch, // on a closing bracket that closes nothing open
    };
    // Which quotes and comments a balanced scan steps over as a whole.
    enum class Syntax {
        Plain, // quotes ' and " with backslash escapes; no comments
        Code, // literals and comments of the C family as whole tokens (see SkipToken)
    };
    // Moves up to one of the `stops` standing outside brackets, quotes (and, for Code,
    // comments), or to the end. Brackets ( [ { pair up; the cursor stops on the stop
    // character, on a closing bracket that closes nothing open, or at the end.
    BalancedEnd ScanBalanced(std::string_view stops, Syntax syntax = Syntax::Plain);
    // At an opening bracket: moves just past its partner (bodies are skipped so). False, with
    // the cursor unmoved, when no bracket is at the cursor; false, with the cursor on the
    // closing bracket of another kind or at the end, when the partner is missing.
    bool SkipBracketed(Syntax syntax = Syntax::Code);

private:
    // Steps over a comment, literal, identifier or number starting at the cursor, so that
    // brackets and quotes inside it do not count; false when none starts there.
    bool SkipToken();

    std::string_view FText;
    size_t FPos = 0;
    bool FUnclosed = false;
};
