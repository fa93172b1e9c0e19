/*
 * Builds the frame that describes one page and paints the decorations it asks for. The printer and
 * preview builders share the decorations but fill in the lengths in their own pixels; the mask,
 * text and border functions then read the frame alone, so they work for both. They have to run in
 * that order after the diagram is drawn, because the mask's white bands would cover the text and
 * parts of the border lines.
 */
#include "shell/printing/page_frame.h"

#include "platform/device/device_canvas.h"
#include "platform/rtl/conversions.h"

#include <algorithm>

namespace {

constexpr int32_t TextFontPoints = 8;

// The sides, place and width of the settings' decorations; lengths are the caller's.
TPageFrame DecorationsOf(const PPageSettings& settings, double scale, TColor borderColor)
{
    TPageFrame frame;
    frame.TextPlace = settings.HasHeaderFooter() ? settings.GetHeaderFooterPlace() : hfNone;
    TFont font;
    font.SetSize(TextFontPoints);
    // Font heights are negative here, so min keeps at least one pixel: a height of -11 at scale
    // 6.25 gives -68.75, rounded to -69, while a product that rounds to 0 becomes -1.
    frame.TextFontHeight = std::min(RoundHalfEven(font.Height() * scale), -1);
    frame.LeftBorder = settings.GetBorder(sdLeft);
    frame.TopBorder = settings.GetBorder(sdTop);
    frame.RightBorder = settings.GetBorder(sdRight);
    frame.BottomBorder = settings.GetBorder(sdBottom);
    frame.BorderWidth = settings.GetBorderWidth();
    frame.BorderColor = borderColor;
    return frame;
}

} // namespace

TPageFrame PrinterPageFrame(const PPageSettings& settings)
{
    TPageFrame frame = DecorationsOf(settings, settings.GetPrinterToScreenRatio().Scale(), clBlack);
    const TPrinterGeometry& geometry = settings.GetGeometry();
    frame.Width = geometry.PrintableWidth;
    frame.Height = geometry.PrintableHeight;
    // The canvas starts at the printable area, so the margins hold just what the settings ask for
    // beyond the unprintable border.
    frame.LeftMargin = settings.GetExtraLeft();
    frame.TopMargin = settings.GetExtraTop();
    frame.RightMargin = settings.GetExtraRight();
    frame.BottomMargin = settings.GetExtraBottom();
    frame.TextLineHeight = settings.HeaderHeight();
    return frame;
}

TPageFrame PreviewPageFrame(const PPageSettings& settings)
{
    TPageFrame frame = DecorationsOf(settings, 1.0, clSilver);
    const ZoomFactor ratio = settings.GetPrinterToScreenRatio();
    // Screen pixels per printer pixel.
    const double s = static_cast<double>(ratio.Denominator) / ratio.Numerator;
    const auto scaled
        = [s](int64_t printerPixels) { return RoundHalfEven(static_cast<double>(printerPixels) * s); };
    const TPrinterGeometry& geometry = settings.GetGeometry();
    frame.Width = scaled(geometry.PhysicalWidth);
    frame.Height = scaled(geometry.PhysicalHeight);
    // The sheet includes the unprintable border, so its offset joins the extra margin before the
    // one rounding: 50 + 100 printer pixels at 600 dpi become 150 * 0.16 = 24. The 64-bit sum
    // cannot overflow.
    frame.LeftMargin = scaled(int64_t { settings.GetExtraLeft() } + settings.GetOffset(sdLeft));
    frame.RightMargin = scaled(int64_t { settings.GetExtraRight() } + settings.GetOffset(sdRight));
    frame.TopMargin = scaled(int64_t { settings.GetExtraTop() } + settings.GetOffset(sdTop));
    frame.BottomMargin = scaled(int64_t { settings.GetExtraBottom() } + settings.GetOffset(sdBottom));
    frame.TextLineHeight = scaled(settings.HeaderHeight());
    return frame;
}

void MaskPageMargins(TDeviceCanvas& canvas, const TPageFrame& frame)
{
    const TBrush saved = canvas.Brush();
    canvas.Brush() = TBrush { clWhite, bsSolid };
    const int32_t w = frame.Width, h = frame.Height;
    // These edges must match DrawTop and DrawHeight: a top margin of 40 and a header line of 20
    // put the band's edge at 60, where the drawing area starts.
    const int32_t top = frame.TopMargin + (frame.TextPlace == hfHeader ? frame.TextLineHeight : 0);
    const int32_t bottom = frame.BottomMargin + (frame.TextPlace == hfFooter ? frame.TextLineHeight : 0);
    canvas.FillRect({ -1, -1, frame.LeftMargin, h + 1 });
    canvas.FillRect({ -1, -1, w + 2, top });
    canvas.FillRect({ w - frame.RightMargin, -1, w + 2, h + 1 });
    canvas.FillRect({ -1, h - bottom, w + 2, h + 1 });
    canvas.Brush() = saved;
}

void DrawPageText(TDeviceCanvas& canvas, const TPageFrame& frame, std::string_view text)
{
    if (frame.TextPlace == hfNone || text.empty()) {
        return;
    }
    const TFont saved = canvas.Font();
    TFont& font = canvas.Font();
    font.SetName("Verdana");
    font.SetHeight(frame.TextFontHeight);
    font.SetStyle(0);
    font.SetColor(clBlack);
    // A footer leaves no header room, so the drawing area starts at TopMargin and the text begins
    // at its lower edge.
    const int32_t y = frame.TextPlace == hfHeader ? frame.TopMargin : frame.TopMargin + frame.DrawHeight();
    canvas.TextOut(frame.LeftMargin, y, text);
    canvas.Font() = saved;
}

void DrawPageBorders(TDeviceCanvas& canvas, const TPageFrame& frame)
{
    if (!(frame.LeftBorder || frame.TopBorder || frame.RightBorder || frame.BottomBorder)) {
        return;
    }
    const TPen saved = canvas.Pen();
    // The width is not scaled to the device; a setting outside 1 to 5 is held to that range.
    canvas.Pen() = TPen { std::clamp(frame.BorderWidth, 1, 5), frame.BorderColor, psSolid, pmCopy };
    const int32_t left = frame.DrawLeft(), right = left + frame.DrawWidth();
    const int32_t top = frame.DrawTop(), bottom = top + frame.DrawHeight();
    const auto line = [&canvas](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    if (frame.LeftBorder) {
        line(left, top, left, bottom);
    }
    if (frame.TopBorder) {
        line(left, top, right, top);
    }
    if (frame.RightBorder) {
        line(right, top, right, bottom);
    }
    if (frame.BottomBorder) {
        line(left, bottom, right, bottom);
    }
    canvas.Pen() = saved;
}
