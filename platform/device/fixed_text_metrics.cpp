/*
 * Measures text without consulting the font: a fixed width per code point and a fixed height.
 */
#include "platform/device/fixed_text_metrics.h"

int32_t TFixedTextMetrics::TextWidth(const TFont&, std::string_view text) const
{
    int32_t codePoints = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a three-byte character counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++codePoints;
    return codePoints * FCharWidth;
}

int32_t TFixedTextMetrics::TextHeight(const TFont&, std::string_view) const
{
    return FCellHeight;
}
