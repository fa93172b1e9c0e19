#pragma once

#include <string>
#include <string_view>

// The inspector's texts of UML enumerations: upper-case words in the grid, the meta-model's
// literals in the model. A key that names no enumeration row is not converted; within an
// enumeration, a text outside the table maps to its first value, both ways.

// Whether the key's values are converted (Visibility, Aggregation, ... and their End1. and
// End2. forms).
bool IsEnumerationKey(std::string_view key);
// "vkPrivate" -> "PRIVATE" for "Visibility".
std::string LiteralToDisplayText(std::string_view key, std::string_view literal);
// "PRIVATE" -> "vkPrivate" for "Visibility".
std::string DisplayTextToLiteral(std::string_view key, std::string_view text);
// "CALL", "SEND", "CREATE", "DESTROY", "RETURN" for the action meta classes; empty for any
// other.
std::string ActionKindText(std::string_view actionMetaClassName);
