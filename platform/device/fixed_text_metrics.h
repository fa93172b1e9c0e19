#pragma once

#include "platform/device/text_metrics.h"

// Every character (code point) has the same advance and every text the same
// height, whatever the font: exact numbers for layout tests.
class TFixedTextMetrics : public TTextMetrics {
public:
    explicit TFixedTextMetrics(int32_t charWidth = 6, int32_t cellHeight = 13)
        : FCharWidth(charWidth)
        , FCellHeight(cellHeight)
    {
    }

    int32_t TextWidth(const TFont& font, std::string_view text) const override;
    int32_t TextHeight(const TFont& font, std::string_view text) const override;

private:
    int32_t FCharWidth;
    int32_t FCellHeight;
};
