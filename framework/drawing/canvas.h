#pragma once

#include "framework/drawing/zoom.h"
#include "platform/device/drawing_tools.h"
#include "platform/device/rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class PPoints;
class TDeviceCanvas;
class TGraphic;

struct PenBrushState {
    int32_t PenWidth = 1;
    TColor PenColor = clBlack;
    TPenMode PenMode = pmCopy;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;
};

struct PFontRec {
    std::string Name;
    int32_t Size = 0; // points
    TColor Color = clBlack;
    TFontStyles Style = 0;
};

// The drawing surface of the views: takes logical coordinates, zooms them, adds
// the origin (device pixels) and draws on a device canvas it does not own.
// Handles and selection bands are drawn in device pixels, so they keep their size.
class PCanvas {
public:
    explicit PCanvas(TDeviceCanvas* canvas)
        : Canvas(canvas)
    {
    }

    TDeviceCanvas* Canvas;
    ::ZoomFactor ZoomFactor = DefaultZoom;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    // Multiplies measured text extents and drawn font sizes (printing keeps the
    // screen's text proportions with it).
    double TextScale = 1.0;

    // The logical area a viewport shows, when the drawing is for one (an editor's repaint):
    // views that lie wholly outside it are not drawn. Settled: nothing changed since the
    // diagram was last drawn (a scroll), so those views need no arranging either. Without a
    // viewport everything is drawn.
    void SetViewport(const TRect& area, bool settled)
    {
        FViewport = area;
        FHasViewport = true;
        FSettled = settled;
    }
    void ClearViewport() { FHasViewport = false; }
    bool HasViewport() const { return FHasViewport; }
    bool IsViewportSettled() const { return FHasViewport && FSettled; }
    // Whether something drawn within the logical box can show in the viewport; always
    // without one.
    bool MayShow(const TRect& box) const;

    void SetZoomFactor(const ::ZoomFactor& zoom) { ZoomFactor = zoom; }

    TPen& GetPen();
    TBrush& GetBrush();
    TFont& GetFont();

    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight);
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);
    // Draws with the font size scaled by TextScale and the zoom; nothing when that
    // size comes to 0. The font is left as it was.
    void TextOut(int32_t x, int32_t y, std::string_view text);
    // Logical units: measured at 100 %, times TextScale, truncated.
    int32_t TextWidth(std::string_view text);
    int32_t TextHeight(std::string_view text);

    // Exclusive-or feedback: drawing the same figure twice restores the pixels.
    void DrawDottedRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawHighlightRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawDottedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawDottedPolyline(const PPoints& points);

    // A square of half size halfSize device pixels centred on (x, y).
    void DrawHandle(int32_t x, int32_t y, int32_t halfSize, bool enabled, TColor color);
    // One of the eight handles around the box (x1, y1)-(x2, y2): position 0 top left,
    // 1 left middle, 2 bottom left, 3 top middle, 4 bottom middle, 5 top right,
    // 6 right middle, 7 bottom right; other positions draw nothing.
    void DrawSelectionHandle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t size, int32_t position,
        bool enabled, TColor penColor);
    // A sparse grey dot band of `width` device pixels along one side of the box:
    // side 0 above, 1 below, 2 left, 3 right; other sides draw nothing. With
    // anchorToDevice the dot pattern is fixed to device pixels. Only pixels inside the
    // device's clip rectangle are visited.
    void DrawSelectionBand(
        int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t side, bool anchorToDevice);
    // A circled "M" centred on (x, y): a view that has lost its model.
    void DrawModelMissingMark(int32_t x, int32_t y);

    PenBrushState SavePenAndBrush() const;
    void RestorePenAndBrush(const PenBrushState& state);
    PFontRec SaveFont() const;
    void RestoreFont(const PFontRec& font);

private:
    TRect FViewport;
    bool FHasViewport = false;
    bool FSettled = false;

    // Zoomed device coordinates before and after adding the origin.
    TPoint Zoomed(int32_t x, int32_t y) const;
    TPoint ToDevice(int32_t x, int32_t y) const;
    void XorPenAndBrush(TPenStyle style, TColor penColor, TColor brushColor);
};
