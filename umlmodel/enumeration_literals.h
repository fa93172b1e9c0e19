#pragma once

#include <span>
#include <string>
#include <string_view>

// Text conversions of the model's enumerations, over their literal names in ordinal order.

// The literal's name; the name of literal `fallback` for an ordinal without a literal.
std::string LiteralName(std::span<const std::string_view> literals, int ordinal, int fallback = 0);
// The ordinal of the literal named exactly so (case-sensitive); `fallback` for any other text.
int LiteralOrdinal(std::span<const std::string_view> literals, std::string_view text, int fallback = 0);
