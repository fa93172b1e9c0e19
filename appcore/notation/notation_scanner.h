#pragma once

#include <cstddef>
#include <string_view>

// A cursor over one line of notation text, at the level of characters, for the notation
// grammars. Offsets are bytes of the UTF-8 text; every byte from 0x80 up is a word
// character, so words in any script (Hangul included) are words.
class PNotationScanner {
public:
    explicit PNotationScanner(std::string_view text)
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

    // Blanks are the bytes up to and including the space, control characters among them.
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
    // Letters, digits, "_", "$", "." and every byte of a character beyond ASCII.
    static bool IsNameChar(char c);
    // A bound of a multiplicity is a word without dots, so that "1..n" splits at "..".
    static bool IsBoundChar(char c) { return c != '.' && IsNameChar(c); }
    // Bytes of the character starting at the cursor (1 for a stray byte, 0 at the end).
    size_t CharLength() const;

    void SkipBlanks();
    // One word at the cursor: name characters, with "::" joining two of them ("pkg::A").
    // False, and nothing consumed, when no name character is at the cursor.
    bool ScanWord();
    // End of the text without trailing blanks, from `begin`.
    size_t TrimmedEnd(size_t begin, size_t end) const;

    // Text up to one of the `stops` standing outside brackets and quotes, or up to the
    // end. Brackets ( [ { must pair up, quotes ' and " close. The cursor stops on the stop
    // character, on a closing bracket that does not pair up, or at the end.
    enum class BalancedEnd {
        Stop, // on one of the stops
        End, // at the end with everything paired up
        Unclosed, // at the end inside brackets or quotes
        Mismatch, // on a closing bracket that closes nothing open
    };
    BalancedEnd ScanBalanced(std::string_view stops);

private:
    std::string_view FText;
    size_t FPos = 0;
};
