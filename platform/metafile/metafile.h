#pragma once

#include "platform/device/device_canvas.h"
#include "platform/device/fixed_text_metrics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGraphic;

// One drawing call of a metafile with the pen, brush and font it drew with. Points are
// device pixels: two corners for the box shapes (and the corner size for RoundRect as a
// third point), the vertices of a polygon or polyline, the position of a text, a pixel
// or a move.
struct TMetafileRecord {
    enum TKind : uint8_t {
        MoveTo,
        LineTo,
        Rectangle,
        Ellipse,
        RoundRect,
        Polygon,
        Polyline,
        FillRect,
        TextOut,
        SetPixel,
        StretchDraw,
    };

    TKind Kind;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    std::vector<TPoint> Points;
    // TextOut: the text (UTF-8) and the advance of each character, as measured.
    std::string Text;
    std::vector<int32_t> Advances;
    // SetPixel.
    TColor Color = clBlack;
    // StretchDraw.
    std::shared_ptr<const TGraphic> Graphic;
};

// A recorded drawing: what the clipboard's picture and the metafile exports hold. Its frame
// is (0, 0) to (Width, Height), right and bottom edges outside; Enhanced says which file
// kind it is written as. Replayed onto any device with Play.
class TMetafile {
public:
    TMetafile(int32_t width, int32_t height, bool enhanced);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool Enhanced() const { return FEnhanced; }
    const std::vector<TMetafileRecord>& Records() const { return FRecords; }
    void Add(TMetafileRecord record) { FRecords.push_back(std::move(record)); }

    // Every call again on the device, with the recorded pen, brush and font.
    void Play(TDeviceCanvas& canvas) const;

private:
    int32_t FWidth;
    int32_t FHeight;
    bool FEnhanced;
    std::vector<TMetafileRecord> FRecords;
};

// A device that records into a metafile (not owned) instead of drawing. Text is measured
// with the given metrics (not owned), or with fixed metrics when none are given.
class TMetafileCanvas : public TDeviceCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile, const TTextMetrics* metrics = nullptr);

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
    void Record(TMetafileRecord::TKind kind, std::vector<TPoint> points);

    TMetafile& FMetafile;
    TFixedTextMetrics FFixedMetrics;
    const TTextMetrics* FMetrics;
};
