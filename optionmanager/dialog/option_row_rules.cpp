/*
 * Decides what number, text and colour rows accept and list, without touching a widget. The key
 * filters judge one character at a time, so a text such as "1-2" passes them and is refused only
 * by the parse functions once the edit is finished.
 */
#include "optionmanager/dialog/option_row_rules.h"

#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_value.h"
#include "optionmanager/schema/option_value_checks.h"

#include <algorithm>

const char* const kCustomColorValue = "Custom";

bool AcceptsIntegerKey(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'-';
}

bool AcceptsRealKey(char32_t c)
{
    return AcceptsIntegerKey(c) || c == U'.' || c == U',';
}

bool ParseIntegerRowText(const std::string& text, int32_t& value)
{
    return ParseOptionInteger(text, value);
}

bool ParseRealRowText(const std::string& text, double& value)
{
    const TOptionValue typed = TOptionValue::Text(text);
    // Checked before converting, so `value` keeps its old content when the text is refused.
    if (!IsRealValue(typed))
        return false;
    value = OptionValueToReal(typed);
    return true;
}

bool IsMultilineText(const std::string& value)
{
    return value.find_first_of("\r\n") != std::string::npos;
}

std::vector<TColorRowEntry> ColorRowEntries(
    const std::vector<std::string>& extra, const std::string& customCaption)
{
    std::vector<TColorRowEntry> entries;
    for (const TStandardColor& standard : StandardColors())
        entries.push_back({ ColorToText(standard.Color), standard.Name, standard.Color });
    for (const std::string& text : extra) {
        const int32_t color = ValueToColor(TOptionValue::Text(text));
        // Going through the number gives every spelling of a colour one text, so a repeat is found
        // whether it matches a standard colour or an earlier extra.
        const std::string value = ColorToText(color);
        bool listed = std::any_of(
            entries.begin(), entries.end(), [&](const TColorRowEntry& e) { return e.Value == value; });
        if (color != kNoOptionColor && !listed)
            entries.push_back({ value, value, color });
    }
    entries.push_back({ kCustomColorValue, customCaption, kNoOptionColor });
    return entries;
}
