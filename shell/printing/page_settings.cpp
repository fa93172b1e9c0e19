/*
 * Turns millimetre margins, a printer's geometry and the header choice into whole printer pixels.
 * The geometry comes first; the ratio, then the margins beyond the unprintable edge, then the
 * drawing area are derived from it, and none of them follows a later change by itself. After
 * SetGeometry a caller therefore runs ComputePrinterRatio, one of the margin methods and
 * ComputeDrawArea, in that order. Margins or areas that cannot work are reported by
 * EPageSetupError.
 */
#include "shell/printing/page_settings.h"

#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"
#include "shell/printing/printing_exceptions.h"

#include <algorithm>

namespace {

// The canvas's reference: diagrams are drawn and measured at 96 dots per inch.
constexpr int32_t ScreenPixelsPerInch = 96;

bool IsHorizontal(TPageSide side)
{
    return side == sdLeft || side == sdRight;
}

} // namespace

PPageSettings::PPageSettings()
{
    ComputePrinterRatio();
    SetDefaultMargins();
    ComputeDrawArea();
}

void PPageSettings::SetGeometry(const TPrinterGeometry& geometry)
{
    FGeometry = ClampPrinterGeometry(geometry);
}

int32_t PPageSettings::GetOffset(TPageSide side) const
{
    switch (side) {
    case sdLeft:
        return FGeometry.OffsetLeft;
    case sdRight:
        return FGeometry.OffsetRight();
    case sdTop:
        return FGeometry.OffsetTop;
    case sdBottom:
        return FGeometry.OffsetBottom();
    }
    return 0;
}

int32_t PPageSettings::Resolution(TPageSide side) const
{
    return IsHorizontal(side) ? FGeometry.ResolutionX : FGeometry.ResolutionY;
}

int32_t PPageSettings::PhysicalExtent(TPageSide side) const
{
    return IsHorizontal(side) ? FGeometry.PhysicalWidth : FGeometry.PhysicalHeight;
}

void PPageSettings::SetOrientation(TPageOrientation orientation)
{
    FOrientation = orientation == poLandscape ? poLandscape : poPortrait;
}

void PPageSettings::SetBorderWidth(int32_t width)
{
    FBorderWidth = std::clamp(width, 1, 5);
}

void PPageSettings::SetHeaderFooterPlace(THeaderFooterPlace place)
{
    FHeaderFooterPlace = place == hfHeader || place == hfFooter ? place : hfNone;
}

void PPageSettings::ComputePrinterRatio()
{
    // Whole hundredths, the rest cut off: 600 dpi gives 60000 / 96 = 625, a ratio of 6.25, and 203
    // dpi gives 211, a ratio of 2.11. The floor of 1 keeps the ratio above zero.
    FPrinterToScreenRatio = ZoomFactor(std::max(FGeometry.ResolutionX * 100 / ScreenPixelsPerInch, 1), 100);
}

void PPageSettings::SetHeaderTextHeight(int32_t height)
{
    FHeaderTextHeight = std::clamp(height, 1, 1000);
}

int32_t PPageSettings::HeaderHeight() const
{
    return std::max(RoundHalfEven(FHeaderTextHeight * FPrinterToScreenRatio.Scale()), 1);
}

bool PPageSettings::HasHeaderFooter() const
{
    return FHeaderFooterPlace != hfNone
        && (FShowDiagramName || FShowProjectName || FShowDiagramKind || FShowDateTime || FShowPageNumber);
}

bool PPageSettings::HasBorders() const
{
    return std::any_of(FBorders.begin(), FBorders.end(), [](bool on) { return on; });
}

TMarginTexts PPageSettings::SetDefaultMargins()
{
    TMarginTexts texts;
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        // With the default geometry the printer's own margin is 102 px at 600 dpi, about 4.3 mm,
        // so 6 mm wins; that is 142 px, and 142 - 102 = 40 px go into FExtra.
        const double margin
            = std::max(MinimumMarginMillimetres, PixelsToMillimetres(GetOffset(side), Resolution(side)));
        texts[side] = FormatMillimetres(margin);
        FExtra[side] = ExtraMargin(MillimetresToPixels(margin, Resolution(side)), GetOffset(side));
    }
    return texts;
}

TMarginTexts PPageSettings::ReadMargins(const TMarginTexts& texts)
{
    TMarginTexts written;
    // Collected apart from FExtra, so that a throw on a later side leaves the earlier margins in
    // force. A side whose text is no number stays at 0 here.
    std::array<int32_t, 4> extra {};
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        double margin = 0;
        if (!TryReadMillimetres(texts[side], margin)) {
            written[side] = "0";
            continue;
        }
        const int32_t pixels = MillimetresToPixels(margin, Resolution(side));
        // The sign is tested on the millimetres because -0.01 mm already rounds to 0 pixels.
        if (margin < 0 || pixels > PhysicalExtent(side)) {
            throw EPageSetupError(MessageText(TMessageKey::ERR_MARGIN_OVERFLOW));
        }
        written[side] = FormatMillimetres(margin);
        extra[side] = ExtraMargin(pixels, GetOffset(side));
    }
    FExtra = extra;
    return written;
}

TMarginTexts PPageSettings::MarginTexts() const
{
    TMarginTexts texts;
    for (TPageSide side : { sdLeft, sdRight, sdTop, sdBottom }) {
        texts[side]
            = FormatMillimetres(PixelsToMillimetres(GetOffset(side) + FExtra[side], Resolution(side)));
    }
    return texts;
}

void PPageSettings::ComputeDrawArea()
{
    // In 64 bits: margins read from the sheet are each within it, but not their sum.
    const int64_t width = int64_t { FGeometry.PrintableWidth } - FExtra[sdLeft] - FExtra[sdRight];
    // With the default geometry, 40 px extra at both top and bottom and an 81 px header line (13 *
    // 6.25, rounded), 6811 - 80 - 81 leaves 6650.
    const int64_t height = int64_t { FGeometry.PrintableHeight } - FExtra[sdTop] - FExtra[sdBottom]
        - (HasHeaderFooter() ? HeaderHeight() : 0);
    if (width <= 0 || height <= 0) {
        throw EPageSetupError(MessageText(TMessageKey::ERR_INVALID_VALUE));
    }
    FDrawWidth = static_cast<int32_t>(width);
    FDrawHeight = static_cast<int32_t>(height);
}
