#pragma once

#include <cstdint>
#include <string_view>

class TFont;

// Measures text for layout. Results are pixels at 100 % zoom and 96 DPI whatever
// device the text is later drawn on, so stored geometry never depends on a screen.
class TTextMetrics {
public:
    virtual ~TTextMetrics() = default;
    // The advance of the text.
    virtual int32_t TextWidth(const TFont& font, std::string_view text) const = 0;
    // The font's cell height (ascent + descent).
    virtual int32_t TextHeight(const TFont& font, std::string_view text) const = 0;
};
