/*
 * Turns device fonts into Qt fonts and measures text with them, caching the results. Measured
 * finds or creates the cache entry of a font, and the public methods read from that entry.
 * TextWidth also keeps each width it computes. The cache changes inside const methods without a
 * lock, so one object must not be used from several threads at once.
 */
#include "platform/qt/device/qt_text_metrics.h"

#include "platform/qt/device/qt_fonts.h"
#include "platform/rtl/string_hash.h"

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
    // Measures the font at 100 pixels and scales in proportion. If the reference cell is 120 high,
    // a cell height of 16 gives 16 * 100 / 120 = 13.3, so an em of 13.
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
    // A negative height is the em size itself, a positive one is a cell height to be converted.
    // The 64-bit copy lets even the lowest 32-bit value be negated without overflow.
    const int64_t height = font.Height();
    int64_t em = 1;
    if (height < 0)
        em = -height;
    else if (height > 0)
        em = EmForCellHeight(qfont, static_cast<int>(std::min<int64_t>(height, MaxPixelSize)));
    qfont.setPixelSize(static_cast<int>(std::clamp<int64_t>(em, 1, MaxPixelSize)));
    return qfont;
}

namespace {

// Kept fonts and texts per font: beyond these the oldest font goes, or the texts are
// measured afresh.
constexpr size_t KeptFonts = 32;
constexpr size_t KeptWidths = 65536;

// Compares what affects measuring; the name comes last because it is the costliest test.
bool SameShape(const TFont& a, const TFont& b)
{
    return a.Height() == b.Height() && a.Style() == b.Style() && a.Name() == b.Name();
}

} // namespace

struct TQtTextMetrics::TMeasuredFont {
    explicit TMeasuredFont(const TFont& font)
        : Font(font)
        , QtFont(ToQFont(font))
        , Metrics(QtFont)
        , Height(Metrics.height())
        , Ascent(Metrics.ascent())
    {
    }

    // The order of these fields matters: members are initialised in it, and Metrics needs QtFont,
    // while Height and Ascent need Metrics.
    TFont Font;
    QFont QtFont;
    QFontMetrics Metrics;
    int32_t Height;
    int32_t Ascent;
    StringMap<int32_t> Widths;
};

// Defined here, where TMeasuredFont is complete, because destroying the unique_ptr elements
// requires the full type.
TQtTextMetrics::TQtTextMetrics() = default;
TQtTextMetrics::~TQtTextMetrics() = default;

TQtTextMetrics::TMeasuredFont& TQtTextMetrics::Measured(const TFont& font) const
{
    // Shortcut for repeated calls with the same font, which skips the search.
    if (FLast && SameShape(FLast->Font, font))
        return *FLast;
    auto found = std::ranges::find_if(FFonts, [&](const auto& kept) { return SameShape(kept->Font, font); });
    if (found == FFonts.end()) {
        // Entries stand in order of creation, not of last use, so a font in steady use can go too.
        // FLast may point at the erased entry for a moment, but it is set again before anyone
        // reads it. References handed out by QtFont end with their entry.
        if (FFonts.size() >= KeptFonts)
            FFonts.erase(FFonts.begin());
        FFonts.push_back(std::make_unique<TMeasuredFont>(font));
        found = FFonts.end() - 1;
    }
    FLast = found->get();
    return *FLast;
}

int32_t TQtTextMetrics::TextWidth(const TFont& font, std::string_view text) const
{
    if (font.Height() == 0 || text.empty())
        return 0;
    TMeasuredFont& measured = Measured(font);
    if (const auto kept = measured.Widths.find(text); kept != measured.Widths.end())
        return kept->second;
    if (measured.Widths.size() >= KeptWidths)
        measured.Widths.clear();
    const int32_t width = measured.Metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    measured.Widths.emplace(text, width);
    return width;
}

int32_t TQtTextMetrics::TextHeight(const TFont& font, std::string_view) const
{
    return font.Height() == 0 ? 0 : Measured(font).Height;
}

int32_t TQtTextMetrics::Ascent(const TFont& font) const
{
    return Measured(font).Ascent;
}

const QFont& TQtTextMetrics::QtFont(const TFont& font) const
{
    return Measured(font).QtFont;
}
