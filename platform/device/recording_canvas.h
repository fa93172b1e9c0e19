#pragma once

#include "platform/device/device_canvas.h"
#include "platform/device/fixed_text_metrics.h"

#include <optional>
#include <string>
#include <vector>

// Draws nothing; logs every call as one line of stable text, for golden tests.
// The pen, brush and font are logged when they differ from the last logged ones,
// just before a call that uses them, so the log shows what each call draws with.
class TRecordingCanvas : public TDeviceCanvas {
public:
    // Measures with `metrics` (not owned) or, when null, with fixed metrics.
    explicit TRecordingCanvas(
        const TTextMetrics* metrics = nullptr, TRect clip = { -10000, -10000, 10000, 10000 });

    const std::vector<std::string>& Lines() const { return FLines; }
    // The lines joined, each ended by "\n".
    std::string Text() const;
    void Clear();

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
    TRect ClipRect() const override { return FClip; }

private:
    void LogPen();
    void LogLinePen();
    void LogBrush();
    void LogFont();
    void Log(std::string line);

    TFixedTextMetrics FFixedMetrics;
    const TTextMetrics* FMetrics;
    TRect FClip;
    std::vector<std::string> FLines;
    std::optional<TPen> FLoggedPen;
    std::optional<TBrush> FLoggedBrush;
    std::optional<TFont> FLoggedFont;
};
