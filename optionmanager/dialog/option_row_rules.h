#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the rows of the options dialog accept and show, apart from their widgets.
//
// Numbers: INTEGER rows take digits and a minus sign, REAL rows digits, a minus sign and
// either decimal separator ("." or ","), whatever the locale; what is typed is parsed by the
// option items' own rules when the edit is finished.

bool AcceptsIntegerKey(char32_t c);
bool AcceptsRealKey(char32_t c);
// False for text that is no integer of 32 bits.
bool ParseIntegerRowText(const std::string& text, int32_t& value);
// False for text that is no finite real.
bool ParseRealRowText(const std::string& text, double& value);

// A TEXT row shows its value, or the placeholder when the value has more than one line.
bool IsMultilineText(const std::string& value);

// One entry of a COLOR row's drop-down: the value it sets and the text it shows.
struct TColorRowEntry {
    std::string Value;
    std::string Caption;
    int32_t Color;
};
// The value of the entry that opens the colour dialog instead of being a colour.
extern const char* const kCustomColorValue;
// The 20 standard colours, then `extra` colours (each "$" text once, in order, unless a
// standard colour has that number), then the custom entry captioned `customCaption`.
std::vector<TColorRowEntry> ColorRowEntries(
    const std::vector<std::string>& extra, const std::string& customCaption);
