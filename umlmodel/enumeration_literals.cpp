/*
 * Turns ordinals into names and back through the caller's table, answering unknown input with the
 * fallback.
 */
#include "umlmodel/enumeration_literals.h"

std::string LiteralName(std::span<const std::string_view> literals, int ordinal, int fallback)
{
    if (ordinal < 0 || static_cast<size_t>(ordinal) >= literals.size())
        ordinal = fallback;
    // The fallback is not range-checked, so it must itself index a literal.
    return std::string(literals[static_cast<size_t>(ordinal)]);
}

int LiteralOrdinal(std::span<const std::string_view> literals, std::string_view text, int fallback)
{
    for (size_t i = 0; i < literals.size(); ++i)
        if (literals[i] == text)
            return static_cast<int>(i);
    return fallback;
}
