/*
 * Pairs a fixed list of colour numbers with names from the message texts, and turns option values
 * into colour numbers and numbers into text. Listing, lookup and reloading share one table, built
 * on first use. A name is tried before a number when a value is converted.
 */
#include "optionmanager/schema/option_colors.h"

#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_value.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"

namespace {

// The order must follow the messages that start at TXT_COLOR_BLACK, since NamedColors pairs by
// position: kColors[3], clOlive, gets the text three after the first.
constexpr std::array<int32_t, kStandardColorCount> kColors
    = { clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
          clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray };

std::array<TStandardColor, kStandardColorCount> NamedColors()
{
    std::array<TStandardColor, kStandardColorCount> table;
    const int first = static_cast<int>(TGavrumMessage::TXT_COLOR_BLACK);
    for (int i = 0; i < kStandardColorCount; ++i)
        table[i] = { kColors[i], GavrumText(static_cast<TGavrumMessage>(first + i)) };
    return table;
}

std::array<TStandardColor, kStandardColorCount>& Table()
{
    static std::array<TStandardColor, kStandardColorCount> table = NamedColors();
    return table;
}

const TStandardColor* FindColorName(const std::string& text)
{
    // A language file that blanks a name must not make the empty text a colour.
    if (text.empty())
        return nullptr;
    for (const TStandardColor& entry : Table())
        if (SameText(entry.Name, text))
            return &entry;
    return nullptr;
}

} // namespace

const std::array<TStandardColor, kStandardColorCount>& StandardColors()
{
    return Table();
}

void ReloadStandardColorNames()
{
    // Overwrites the shared array in place, so a reference from StandardColors stays valid and
    // shows the new names.
    Table() = NamedColors();
}

bool IsColorName(const std::string& text)
{
    return FindColorName(text) != nullptr;
}

int32_t ValueToColor(const TOptionValue& value)
{
    if (!value.IsText())
        return kNoOptionColor;
    if (const TStandardColor* entry = FindColorName(value.AsText()))
        return entry->Color;
    int32_t color;
    return ParseOptionInteger(value.AsText(), color) ? color : kNoOptionColor;
}

std::string ColorToText(int32_t color)
{
    // The unsigned cast keeps the bit pattern of a negative number: -2147483643 gives "$80000005".
    return "$" + IntToHex(static_cast<uint32_t>(color), 8);
}
