#pragma once

#include "platform/parsetree/text_scanner.h"

#include <cstddef>
#include <string_view>

// The cursor of the notation grammars: the shared scanner plus the words of notation texts.
// Every byte from 0x80 up is a word character, so words in any script (Hangul included) are
// words.
class PNotationScanner : public TextScanner {
public:
    using TextScanner::TextScanner;

    // Identifier characters ("$" included) and ".", so that "pkg.A" is one name.
    static bool IsNameChar(char c) { return IsIdentifierChar(c, true) || c == '.'; }
    // A bound of a multiplicity is a word without dots, so that "1..n" splits at "..".
    static bool IsBoundChar(char c) { return c != '.' && IsNameChar(c); }

    // One word at the cursor: name characters, with "::" joining two of them ("pkg::A").
    // False, and nothing consumed, when no name character is at the cursor.
    bool ScanWord();
};
