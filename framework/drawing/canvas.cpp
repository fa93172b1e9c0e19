/*
 * Draws on a device canvas in unzoomed coordinates: each point is zoomed first and then shifted by
 * the origin, with sums made in 64 bits and saturated. Shapes and text go through that mapping,
 * while selection handles and bands zoom only their reference points and keep their thickness in
 * device pixels. Helpers that change the pen and brush save them first and put them back at the
 * end, because these belong to the shared device canvas.
 */
#include "framework/drawing/canvas.h"

#include "framework/drawing/plane_geometry.h"
#include "framework/drawing/points.h"
#include "platform/device/device_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr TColor DisabledHandleColor = 0xD0D0D0;
constexpr TColor BandColor = clGray;

} // namespace

TPen& PCanvas::GetPen()
{
    return Canvas->Pen();
}
TBrush& PCanvas::GetBrush()
{
    return Canvas->Brush();
}
TFont& PCanvas::GetFont()
{
    return Canvas->Font();
}

// Zooms without adding the origin, for lengths and for points whose origin is added later. The
// parameters are copies that ZoomXY changes in place.
TPoint PCanvas::Zoomed(int32_t x, int32_t y) const
{
    ZoomXY(ZoomFactor, NoGrid, x, y);
    return { x, y };
}

TPoint PCanvas::ToDevice(int32_t x, int32_t y) const
{
    const TPoint p = Zoomed(x, y);
    // The origin is added after zooming, so it counts in device pixels. At 2,000,000,000 with an
    // origin of 500,000,000 a 32-bit sum would overflow; the 64-bit one is narrowed by Saturate.
    return { Saturate(static_cast<int64_t>(p.x) + OriginX), Saturate(static_cast<int64_t>(p.y) + OriginY) };
}

void PCanvas::MoveTo(int32_t x, int32_t y)
{
    const TPoint p = ToDevice(x, y);
    Canvas->MoveTo(p.x, p.y);
}

void PCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint p = ToDevice(x, y);
    Canvas->LineTo(p.x, p.y);
}

void PCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const TPoint a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    Canvas->Rectangle(a.x, a.y, b.x, b.y);
}

void PCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const TPoint a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    Canvas->Ellipse(a.x, a.y, b.x, b.y);
}

void PCanvas::RoundRect(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    const TPoint a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    // The corner is a size, not a place: adding the origin would change the rounding as the
    // drawing scrolls.
    const TPoint corner = Zoomed(cornerWidth, cornerHeight);
    Canvas->RoundRect(a.x, a.y, b.x, b.y, corner.x, corner.y);
}

void PCanvas::Polygon(std::span<const TPoint> points)
{
    std::vector<TPoint> device(points.size());
    std::transform(
        points.begin(), points.end(), device.begin(), [this](TPoint p) { return ToDevice(p.x, p.y); });
    Canvas->Polygon(device);
}

void PCanvas::Polyline(std::span<const TPoint> points)
{
    std::vector<TPoint> device(points.size());
    std::transform(
        points.begin(), points.end(), device.begin(), [this](TPoint p) { return ToDevice(p.x, p.y); });
    Canvas->Polyline(device);
}

void PCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    // Mapping both corners, not a corner and a size, makes rectangles that share an edge share it
    // on the device too.
    const TPoint a = ToDevice(rect.Left, rect.Top), b = ToDevice(rect.Right, rect.Bottom);
    Canvas->StretchDraw({ a.x, a.y, b.x, b.y }, graphic);
}

void PCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    const TPoint p = ToDevice(x, y);
    TFont& font = Canvas->Font();
    // The height, not the size, is put back: sizes do not map back to every height.
    const int32_t height = font.Height();
    // The size is scaled on the device's own font, so it must be put back afterwards. Size 10 with
    // text scale 1 and zoom 1/2 gives 5; size 1 gives 0, and such text is left out.
    font.SetSize(SaturatedTrunc(font.Size() * TextScale * ZoomFactor.Numerator / ZoomFactor.Denominator));
    if (font.Size() > 0)
        Canvas->TextOut(p.x, p.y, text);
    font.SetHeight(height);
}

int32_t PCanvas::TextWidth(std::string_view text)
{
    // Measured with the unzoomed font, so the result is in the same units as the coordinates
    // callers pass in.
    return SaturatedTrunc(Canvas->TextWidth(text) * TextScale);
}

int32_t PCanvas::TextHeight(std::string_view text)
{
    return SaturatedTrunc(Canvas->TextHeight(text) * TextScale);
}

// In not-xor mode white leaves a pixel as it is and black inverts it, so drawing the same figure
// twice restores the picture. Pen width and brush style are left alone, and the caller must have
// saved the state.
void PCanvas::XorPenAndBrush(TPenStyle style, TColor penColor, TColor brushColor)
{
    TPen& pen = Canvas->Pen();
    pen.Mode = pmNotXor;
    pen.Style = style;
    pen.Color = penColor;
    Canvas->Brush().Color = brushColor;
}

void PCanvas::DrawDottedRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PenBrushState saved = SavePenAndBrush();
    XorPenAndBrush(psDot, clBlack, clWhite);
    Rectangle(x1, y1, x2, y2);
    RestorePenAndBrush(saved);
}

void PCanvas::DrawHighlightRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PenBrushState saved = SavePenAndBrush();
    XorPenAndBrush(psDash, clBlack, clWhite);
    Canvas->Pen().Width = 1;
    // The margin is added before zooming and so grows with it: a box from 10 to 20 is drawn from 8
    // to 23, which at double zoom leaves 4 pixels before it and 6 after.
    Rectangle(Saturate(int64_t { x1 } - 2), Saturate(int64_t { y1 } - 2), Saturate(int64_t { x2 } + 3),
        Saturate(int64_t { y2 } + 3));
    RestorePenAndBrush(saved);
}

void PCanvas::DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const PenBrushState saved = SavePenAndBrush();
    // The white dots leave the pixels alone; the gaps, drawn in the brush colour,
    // invert them, which needs a solid brush.
    XorPenAndBrush(psDot, clWhite, clBlack);
    Canvas->Brush().Style = bsSolid;
    MoveTo(x1, y1);
    LineTo(x2, y2);
    RestorePenAndBrush(saved);
}

void PCanvas::DrawDottedPolyline(const PPoints& points)
{
    const PenBrushState saved = SavePenAndBrush();
    XorPenAndBrush(psDot, clWhite, clBlack);
    Canvas->Brush().Style = bsSolid;
    points.Draw(*this);
    RestorePenAndBrush(saved);
}

void PCanvas::DrawHandle(int32_t x, int32_t y, int32_t halfSize, bool /*enabled*/, TColor color)
{
    const PenBrushState saved = SavePenAndBrush();
    Canvas->Pen().Color = color;
    Canvas->Brush().Color = color;
    const TPoint p = ToDevice(x, y);
    // Only the centre is zoomed; halfSize is applied in device pixels, so the handle looks equally
    // large at every zoom.
    Canvas->Rectangle(Saturate(int64_t { p.x } - halfSize), Saturate(int64_t { p.y } - halfSize),
        Saturate(int64_t { p.x } + halfSize), Saturate(int64_t { p.y } + halfSize));
    RestorePenAndBrush(saved);
}

void PCanvas::DrawSelectionHandle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t size,
    int32_t position, bool enabled, TColor penColor)
{
    // Handles lie outside the box, numbered column by column from the top: 0 to 2 on the left, 3
    // and 4 in the middle, 5 to 7 on the right. For a zoomed box 100,50 to 200,90 and size 6,
    // position 3 gives mx 150 and hs 3, hence a square from 147,44 to 153,50 before the origin is
    // added.
    const TPoint a = Zoomed(x1, y1), b = Zoomed(x2, y2);
    const int64_t mx = (int64_t { a.x } + b.x) / 2, my = (int64_t { a.y } + b.y) / 2, hs = size / 2;
    int64_t px = 0, py = 0;
    switch (position) {
    case 0:
        px = int64_t { a.x } - size, py = int64_t { a.y } - size;
        break;
    case 1:
        px = int64_t { a.x } - size, py = my - hs;
        break;
    case 2:
        px = int64_t { a.x } - size, py = b.y;
        break;
    case 3:
        px = mx - hs, py = int64_t { a.y } - size;
        break;
    case 4:
        px = mx - hs, py = b.y;
        break;
    case 5:
        px = b.x, py = int64_t { a.y } - size;
        break;
    case 6:
        px = b.x, py = my - hs;
        break;
    case 7:
        px = b.x, py = b.y;
        break;
    default:
        return; // no such handle: nothing to draw anywhere
    }
    const PenBrushState saved = SavePenAndBrush();
    Canvas->Pen().Color = penColor;
    Canvas->Pen().Style = psSolid;
    Canvas->Brush().Color = enabled ? clWhite : DisabledHandleColor;
    // The origin comes in only now, so the rounding of the midpoints does not depend on the scroll
    // position.
    px += OriginX;
    py += OriginY;
    Canvas->Rectangle(Saturate(px), Saturate(py), Saturate(px + size), Saturate(py + size));
    RestorePenAndBrush(saved);
}

void PCanvas::DrawSelectionBand(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t side, bool anchorToDevice)
{
    const TPoint a = Zoomed(x1, y1), b = Zoomed(x2, y2);
    int64_t dx1 = a.x, dx2 = b.x;
    const int64_t dy1 = a.y, dy2 = b.y, ox = OriginX, oy = OriginY, w = width;
    if (anchorToDevice) {
        // Moves the vertical edges inward by at most one pixel to even device columns, to suit the
        // pattern below. With origin 0 and width 4, a left edge at 11 becomes 12, so the left band
        // starts at 8; a right edge at 21 becomes 20.
        if ((dx1 + ox - w) % 2 == 1)
            ++dx1;
        if ((dx2 + ox) % 2 == 1)
            --dx2;
    }
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    // Sides 0 and 1 are the bands above and below the box; 2 and 3, left and right of it, also
    // reach past the top and bottom by the width and so cover the corners.
    switch (side) {
    case 0:
        left = dx1 + ox, top = dy1 + oy - w, right = dx2 + ox, bottom = dy1 + oy;
        break;
    case 1:
        left = dx1 + ox, top = dy2 + oy, right = dx2 + ox, bottom = dy2 + oy + w;
        break;
    case 2:
        left = dx1 + ox - w, top = dy1 + oy - w, right = dx1 + ox, bottom = dy2 + oy + w;
        break;
    case 3:
        left = dx2 + ox, top = dy1 + oy - w, right = dx2 + ox + w, bottom = dy2 + oy + w;
        break;
    default:
        return;
    }
    // Only the pixels the device can show are visited: a huge box must not stall drawing.
    const TRect clip = Canvas->ClipRect();
    // Band ends are inclusive, so a width of 4 spans 5 pixels; the clip's right and bottom are
    // exclusive, hence the minus 1. A band wholly outside the clip gives an empty range and draws
    // nothing.
    const int64_t iFrom = std::max<int64_t>(left, clip.Left),
                  iTo = std::min<int64_t>(right, int64_t { clip.Right } - 1);
    const int64_t jFrom = std::max<int64_t>(top, clip.Top),
                  jTo = std::min<int64_t>(bottom, int64_t { clip.Bottom } - 1);
    for (int64_t j = jFrom; j <= jTo; ++j)
        for (int64_t i = iFrom; i <= iTo; ++i) {
            // Even rows get pixels 0, 4, 8 and odd rows 2, 6, 10, a staggered dot pattern.
            // Anchored to the device, bands share one grid; otherwise it starts at the band's own
            // corner, counted from left and top rather than the clipped start, so clipping does
            // not shift it.
            const int64_t ai = anchorToDevice ? i % 4 : (i - left) % 4;
            const int64_t bj = anchorToDevice ? j % 2 : (j - top) % 2;
            if ((ai == 0 && bj == 0) || (ai == 2 && bj == 1))
                Canvas->SetPixel(static_cast<int32_t>(i), static_cast<int32_t>(j), BandColor);
        }
}

void PCanvas::DrawModelMissingMark(int32_t x, int32_t y)
{
    // A full copy, since Canvas->Font() gives access to the live font that is changed below.
    const TFont fontCopy = Canvas->Font();
    const PenBrushState saved = SavePenAndBrush();
    TPen& pen = Canvas->Pen();
    pen.Color = clBlack;
    pen.Width = 1;
    pen.Style = psSolid;
    Canvas->Brush().Color = clWhite;
    Canvas->Brush().Style = bsSolid;
    Canvas->Font().SetSize(10);
    Canvas->Font().SetStyle(0);
    const int32_t w = TextWidth("M"), h = TextHeight("M");
    // Half the diagonal of a square as wide as the letter's larger side, so the circle goes round
    // the letter: for 8 by 14 it is 9.9, rounded to 10. It is computed before zooming, so circle
    // and letter grow together.
    const int64_t r = SaturatedRound(std::sqrt(2.0) * std::max(w, h) / 2);
    Ellipse(Saturate(x - r), Saturate(y - r), Saturate(x + r), Saturate(y + r));
    TextOut(Saturate(x - int64_t { w / 2 }), Saturate(y - int64_t { h / 2 }), "M");
    RestorePenAndBrush(saved);
    Canvas->Font() = fontCopy;
}

// Copies the six values that RestorePenAndBrush writes back; the font is not among them and needs
// its own saving.
PenBrushState PCanvas::SavePenAndBrush() const
{
    const TPen& pen = Canvas->Pen();
    const TBrush& brush = Canvas->Brush();
    return { pen.Width, pen.Color, pen.Mode, pen.Style, brush.Color, brush.Style };
}

void PCanvas::RestorePenAndBrush(const PenBrushState& state)
{
    TPen& pen = Canvas->Pen();
    pen.Width = state.PenWidth;
    pen.Color = state.PenColor;
    pen.Mode = state.PenMode;
    pen.Style = state.PenStyle;
    Canvas->Brush().Color = state.BrushColor;
    Canvas->Brush().Style = state.BrushStyle;
}

PFontRec PCanvas::SaveFont() const
{
    const TFont& font = Canvas->Font();
    return { font.Name(), font.Size(), font.Color(), font.Style() };
}

void PCanvas::RestoreFont(const PFontRec& font)
{
    TFont& target = Canvas->Font();
    target.SetName(font.Name);
    target.SetSize(font.Size);
    target.SetColor(font.Color);
    target.SetStyle(font.Style);
}

// Tells whether a view with this box could touch the viewport; without a viewport everything may
// show. The box must have left <= right and top <= bottom.
bool PCanvas::MayShow(const TRect& box) const
{
    if (!FHasViewport)
        return true;
    // A view draws a little beyond its box: arrow heads at a line's ends, pen widths, text
    // that runs over.
    constexpr int64_t Margin = 32;
    // Touching the widened edge counts as visible: with the viewport starting at 0, a box ending
    // at -32 passes and one ending at -33 does not. The 64-bit sums keep extreme boxes from
    // wrapping round.
    return int64_t { box.Left } - Margin <= FViewport.Right
        && int64_t { box.Right } + Margin >= FViewport.Left
        && int64_t { box.Top } - Margin <= FViewport.Bottom
        && int64_t { box.Bottom } + Margin >= FViewport.Top;
}
