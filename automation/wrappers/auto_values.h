#pragma once

#include "platform/mcom/mcom_types.h"

#include <cstdint>
#include <string>
#include <string_view>

class PElement;

// The conversions between the model's attribute texts and the values clients see, and the
// one road by which an attribute write reaches the application object.

VARIANT_BOOL TextToVariantBool(std::string_view text);
// The ordinal of the literal the attribute holds, given as the text read of it; -1 for a text
// that names none.
int32_t AttributeOrdinal(const PElement& element, std::string_view name, std::string_view text);
// "$" and the colour value as eight upper-case hexadecimal digits; the stored text may be a
// colour name or a number.
std::string ColourText(std::string_view stored);
// Bit 1 bold, 2 italic, 4 underline, 8 strike-out.
int32_t FontStyleBits(std::string_view stored);

// The literal's name for an ordinal of the attribute's enumeration; an ordinal outside it
// raises E_INVALIDARG rather than writing some other literal.
std::string OrdinalToLiteral(const PElement& element, std::string_view name, int32_t ordinal);

// Through ChangeViewAttribute for a view, ChangeModelAttribute otherwise.
void WriteAttributeText(PElement& element, const std::string& name, const std::string& text);
