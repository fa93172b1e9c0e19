#pragma once

#include "platform/device/device_canvas.h"
#include "platform/qt/device/qt_text_metrics.h"

#include <cstdint>

class QImage;

// Draws on a 32-bit QImage pixel by pixel, so every pen mode (exclusive-or and
// not-exclusive-or feedback included) mixes exactly with what is there. Shapes are
// outlined inside their rectangle; Ellipse and RoundRect outlines are solid
// whatever the pen style. Text and pictures are drawn with QPainter.
class TRasterCanvas : public TDeviceCanvas {
public:
    // The image is not owned; an image of another format is first converted to RGB32.
    explicit TRasterCanvas(QImage& image);

    QImage& Image() { return FImage; }

    void MoveTo(int32_t x, int32_t y) override;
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
    TRect ClipRect() const override;

private:
    class TCoverage;

    void DrawLines(std::span<const TPoint> points, bool closed, TCoverage& coverage);
    void DrawRoundShape(
        int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight);
    void Composite(const TCoverage& coverage);
    int32_t PenWidth() const;

    QImage& FImage;
    TQtTextMetrics FMetrics;
    // Dash patterns run on from one LineTo to the next until MoveTo.
    int64_t FPatternPhase = 0;
};
