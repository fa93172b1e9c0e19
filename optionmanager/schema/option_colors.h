#pragma once

#include <array>
#include <cstdint>
#include <string>

class TOptionValue;

// Colours of option items: 32-bit numbers laid out 00BBGGRR, written as "$" and eight
// upper-case hexadecimal digits.

constexpr int kStandardColorCount = 20;
// Stands for "no colour": what a value that is no colour converts to.
constexpr int32_t kNoOptionColor = 536870911;

struct TStandardColor {
    int32_t Color;
    std::string Name;
};

// The 20 standard colours in drop-down order, named by the server's message texts.
const std::array<TStandardColor, kStandardColorCount>& StandardColors();
// Takes the names from the server's message texts again (after a language file is read),
// so that a language file that renames a colour renames it for input too.
void ReloadStandardColorNames();

// A colour name (the first standard colour of that name, ASCII letters in any case), an
// integer text, or kNoOptionColor for anything else.
int32_t ValueToColor(const TOptionValue& value);
bool IsColorName(const std::string& text);
std::string ColorToText(int32_t color);
