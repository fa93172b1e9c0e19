#pragma once

#include "platform/device/drawing_tools.h"
#include "platform/device/text_metrics.h"

#include <QFont>

#include <memory>
#include <optional>

class QFontMetrics;

// The Qt font for a device font, sized in pixels so that no screen resolution
// enters: a font of N points is N * 96 / 72 pixels high on every device.
// A font of height 0 gives a font of pixel size 1; callers draw nothing then.
// Pixel sizes are capped at 8192.
QFont ToQFont(const TFont& font);

// Measures with Qt's font metrics at 96 DPI and 100 % zoom.
class TQtTextMetrics : public TTextMetrics {
public:
    TQtTextMetrics();
    ~TQtTextMetrics() override;

    int32_t TextWidth(const TFont& font, std::string_view text) const override;
    int32_t TextHeight(const TFont& font, std::string_view text) const override;

private:
    const QFontMetrics& MetricsFor(const TFont& font) const;

    // Layout measures the same font many times in a row.
    mutable std::optional<TFont> FCachedFont;
    mutable std::unique_ptr<QFontMetrics> FCachedMetrics;
};
