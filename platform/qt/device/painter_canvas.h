#pragma once

#include "platform/device/device_canvas.h"
#include "platform/qt/device/qt_text_metrics.h"

#include <cstdint>

class QPainter;

// Draws with a QPainter on any paint device (an SVG generator, a printer): shapes fill
// their rectangle without the right and bottom edges and are outlined inside it, text sits
// with its top-left corner at the point on a transparent background. Vector devices cannot
// mix with what is there, so every pen mode draws as copy; feedback is never drawn on them.
class TPainterCanvas : public TDeviceCanvas {
public:
    // The painter is not owned and must be active; clip is the device's drawable area.
    TPainterCanvas(QPainter& painter, TRect clip);

    void LineTo(int32_t x, int32_t y) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void RoundRect(
        int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight) override;
    void Polygon(std::span<const TPoint> points) override;
    void Polyline(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void SetPixel(int32_t x, int32_t y, TColor color) override;
    void StretchDraw(const TRect& rect, const TGraphic& graphic) override;
    int32_t TextWidth(std::string_view text) override;
    int32_t TextHeight(std::string_view text) override;
    TRect ClipRect() const override { return FClip; }

private:
    // The device's pen and brush, set on the painter.
    void ApplyPen();
    void ApplyBrush();
    // The rectangle's outline runs through the centres of its edge pixels.
    void Shape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx = 0, int32_t ry = 0);

    QPainter& FPainter;
    TRect FClip;
    TQtTextMetrics FMetrics;
};
