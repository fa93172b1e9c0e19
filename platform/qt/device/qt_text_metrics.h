#pragma once

#include "platform/device/drawing_tools.h"
#include "platform/device/text_metrics.h"

#include <QFont>

#include <memory>
#include <vector>

class QFontMetrics;

// The Qt font for a device font, sized in pixels so that no screen resolution
// enters: a font of N points is N * 96 / 72 pixels high on every device.
// A font of height 0 gives a font of pixel size 1; callers draw nothing then.
// Pixel sizes are capped at 8192.
QFont ToQFont(const TFont& font);

// Measures with Qt's font metrics at 96 DPI and 100 % zoom. Layout measures the same few
// fonts and texts over and over (every arrange of every view), so the metrics of each font
// and the widths of its texts are kept; the colour plays no part.
class TQtTextMetrics : public TTextMetrics {
public:
    TQtTextMetrics();
    ~TQtTextMetrics() override;

    int32_t TextWidth(const TFont& font, std::string_view text) const override;
    int32_t TextHeight(const TFont& font, std::string_view text) const override;
    // The font's ascent: where text drawn at a top edge has its base line.
    int32_t Ascent(const TFont& font) const;
    // The Qt font of the device font (ToQFont), kept with its metrics.
    const QFont& QtFont(const TFont& font) const;

private:
    struct TMeasuredFont;

    TMeasuredFont& Measured(const TFont& font) const;

    mutable std::vector<std::unique_ptr<TMeasuredFont>> FFonts;
    mutable TMeasuredFont* FLast = nullptr;
};
