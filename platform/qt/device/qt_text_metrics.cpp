#include "platform/qt/device/qt_text_metrics.h"

#include "platform/qt/device/qt_fonts.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this the glyph rasteriser would be asked for absurd amounts of memory by a
// font size read from a damaged file.
constexpr int MaxPixelSize = 8192;

// Pixel size of the em for a positive (cell) height: scaled by the font's own
// em-to-cell ratio.
int EmForCellHeight(QFont font, int cellHeight)
{
    constexpr int Reference = 100;
    font.setPixelSize(Reference);
    const int referenceCell = QFontMetrics(font).height();
    if (referenceCell <= 0)
        return cellHeight;
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(cellHeight) * Reference / referenceCell)));
}

} // namespace

QFont ToQFont(const TFont& font)
{
    RegisterWindowsMetricFonts();
    QFont qfont(QString::fromStdString(font.Name()));
    qfont.setBold(font.Style() & fsBold);
    qfont.setItalic(font.Style() & fsItalic);
    qfont.setUnderline(font.Style() & fsUnderline);
    qfont.setStrikeOut(font.Style() & fsStrikeOut);
    const int64_t height = font.Height();
    int64_t em = 1;
    if (height < 0)
        em = -height;
    else if (height > 0)
        em = EmForCellHeight(qfont, static_cast<int>(std::min<int64_t>(height, MaxPixelSize)));
    qfont.setPixelSize(static_cast<int>(std::clamp<int64_t>(em, 1, MaxPixelSize)));
    return qfont;
}

TQtTextMetrics::TQtTextMetrics() = default;
TQtTextMetrics::~TQtTextMetrics() = default;

const QFontMetrics& TQtTextMetrics::MetricsFor(const TFont& font) const
{
    if (!FCachedMetrics || FCachedFont != font) {
        FCachedMetrics = std::make_unique<QFontMetrics>(ToQFont(font));
        FCachedFont = font;
    }
    return *FCachedMetrics;
}

int32_t TQtTextMetrics::TextWidth(const TFont& font, std::string_view text) const
{
    if (font.Height() == 0 || text.empty())
        return 0;
    return MetricsFor(font).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int32_t TQtTextMetrics::TextHeight(const TFont& font, std::string_view) const
{
    if (font.Height() == 0)
        return 0;
    return MetricsFor(font).height();
}
