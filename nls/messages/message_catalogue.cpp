/*
 * Keeps the built-in and current texts in parallel vectors indexed like the definitions, so one
 * position serves all three.
 */
#include "nls/messages/message_catalogue.h"

#include <utility>

TMessageTexts::TMessageTexts(std::span<const TMessageDefinition> definitions)
    : FDefinitions(definitions)
{
    FDefaults.reserve(definitions.size());
    for (const TMessageDefinition& definition : definitions)
        FDefaults.emplace_back(definition.Default);
    FTexts = FDefaults;
}

void TMessageTexts::SetText(int index, std::string text)
{
    FTexts[Slot(index)] = std::move(text);
}

std::string TMessageTexts::FormatText(int index, std::initializer_list<FormatArg> args) const
{
    // The built-in text goes along as the fallback for unsuitable placeholders.
    return FormatChecked(GetText(index), GetDefault(index), args);
}

// Compares one by one from the start, so the first of two equal names wins.
int TMessageTexts::IndexOf(std::string_view keyName) const
{
    for (size_t i = 0; i < FDefinitions.size(); ++i) {
        if (keyName == FDefinitions[i].Key)
            return static_cast<int>(i);
    }
    return -1;
}

void TMessageTexts::Reset()
{
    FTexts = FDefaults;
}
