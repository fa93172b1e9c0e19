#pragma once

#include "platform/device/drawing_tools.h"
#include "platform/device/rect.h"

#include <cstdint>
#include <span>
#include <string_view>

class TGraphic;

// A drawing surface with the semantics the diagram views are written for:
// - coordinates are device pixels;
// - a line leaves out its end pixel; Rectangle, Ellipse, RoundRect and FillRect
//   leave out the right and bottom edges of their rectangle;
// - shapes are outlined with the pen and filled with the brush; the pen mode
//   applies to both (FillRect, SetPixel, TextOut and StretchDraw draw plainly);
// - the gaps of a dashed or dotted pen are drawn in the brush colour when the brush
//   is solid, and left alone when it is clear; wider pens than 1 draw solid;
// - text is drawn with a transparent background, its top-left corner at (x, y);
// - text is measured at 100 % zoom and 96 DPI, whatever the device.
class TDeviceCanvas {
public:
    TDeviceCanvas() = default;
    TDeviceCanvas(const TDeviceCanvas&) = delete;
    TDeviceCanvas& operator=(const TDeviceCanvas&) = delete;
    virtual ~TDeviceCanvas() = default;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }
    const TPen& Pen() const { return FPen; }
    const TBrush& Brush() const { return FBrush; }
    const TFont& Font() const { return FFont; }
    TPoint PenPos() const { return FPenPos; }

    virtual void MoveTo(int32_t x, int32_t y) { FPenPos = { x, y }; }
    // Draws from the pen position and moves it to (x, y).
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void RoundRect(
        int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
        = 0;
    // Closed and filled; the outline joins the last point to the first.
    virtual void Polygon(std::span<const TPoint> points) = 0;
    virtual void Polyline(std::span<const TPoint> points) = 0;
    virtual void FillRect(const TRect& rect) = 0;
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    virtual void SetPixel(int32_t x, int32_t y, TColor color) = 0;
    virtual void StretchDraw(const TRect& rect, const TGraphic& graphic) = 0;

    virtual int32_t TextWidth(std::string_view text) = 0;
    virtual int32_t TextHeight(std::string_view text) = 0;

    // The pixels drawing can reach; callers that set pixels one by one stay inside it.
    virtual TRect ClipRect() const = 0;

protected:
    void SetPenPos(TPoint pos) { FPenPos = pos; }

private:
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
};
