/*
 * Looks up the literals of a tag definition, by checked position or by text.
 */
#include "framework/extensions/tag_definition.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PTagDefinition, PObject)

const std::string& PTagDefinition::GetLiteralAt(int index) const
{
    if (index < 0 || index >= GetLiteralCount())
        RaiseListIndexError(index);
    return FLiterals[static_cast<size_t>(index)];
}

// The first match wins: with "Low", "High", "low", the text "LOW" gives 0.
int PTagDefinition::IndexOfLiteral(std::string_view text) const
{
    for (size_t i = 0; i < FLiterals.size(); ++i)
        if (SameText(FLiterals[i], text))
            return static_cast<int>(i);
    return -1;
}
