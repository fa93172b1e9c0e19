#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers with the run-time library's rules: case folding is ASCII only,
// blanks are characters up to and including the space.

std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Ordinal comparisons: negative, zero or positive.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);

// Replaces every occurrence (case-sensitive).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Characters of UTF-8 text: bytes that do not continue a sequence.
size_t Utf8Length(std::string_view text);
// The first `count` characters, never cutting a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t count);

// Every separator splits, so "a,,b" gives three parts; an empty text gives none.
std::vector<std::string> SplitString(std::string_view text, char separator);
// The lines of a text: "\r\n", a lone "\r" or "\n" ends a line; a break at the very end
// adds no empty line, and an empty text has none.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by "\r\n".
std::string JoinLines(const std::vector<std::string>& lines);
