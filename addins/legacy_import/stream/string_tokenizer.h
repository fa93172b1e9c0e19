#pragma once

#include <cstddef>
#include <string>

namespace nuvrek {

// The tokens of a legacy object stream's text (UTF-8, lines ended by CR LF): quoted strings,
// numbers (with a sign directly before their first digit), identifiers and single characters.
// At the end of the text every call yields an empty token.
class PStringTokenizer {
public:
    explicit PStringTokenizer(std::string text);

    std::string NextToken();
    // Counts the line breaks met between tokens, from 1.
    int GetLineNumber() const { return FLineNumber; }

private:
    // The character at the cursor, then the cursor moves on; 0 at the end of the text.
    char NextChar();
    void BackChar();
    bool AtEnd() const { return FCursor >= FText.size(); }
    char Peek() const { return AtEnd() ? '\0' : FText[FCursor]; }
    void ReadNumber(std::string& token);

    std::string FText;
    std::size_t FCursor = 0;
    int FLineNumber = 1;
};

// A quoted string's value: blanks and control characters trimmed at both ends, the first and
// last characters dropped, and each doubled double quote made single.
std::string UnquoteString(std::string_view text);

} // namespace nuvrek
