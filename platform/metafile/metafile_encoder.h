#pragma once

#include "platform/metafile/color_ref.h"
#include "platform/metafile/metafile.h"

#include <optional>
#include <span>
#include <string>

// What the enhanced and the Windows metafile writers share: walking the records and
// switching the pen, brush, font, text colour and mix mode only when a record draws with
// other ones. A format fills in how each of these is written.
class TMetafileEncoder {
public:
    explicit TMetafileEncoder(TColorResolver resolve)
        : FResolve(resolve)
    {
    }
    virtual ~TMetafileEncoder() = default;

    // The records between the format's header and end.
    void EncodeRecords(const TMetafile& metafile);

protected:
    uint32_t ColorRef(TColor color) const { return FResolve(color); }

    // The binary raster operation (R2_...) of a pen mode.
    static uint32_t MixMode(TPenMode mode);

    virtual void SetMixMode(uint32_t rop2) = 0;
    virtual void SetTextColor(uint32_t colorRef) = 0;
    virtual void ChangePen(const TPen& pen) = 0;
    virtual void ChangeBrush(const TBrush& brush) = 0;
    virtual void ChangeFont(const TFont& font) = 0;
    virtual void MoveTo(TPoint p) = 0;
    virtual void LineTo(TPoint p) = 0;
    // Shape: 0 rectangle, 1 ellipse; right and bottom edges outside.
    virtual void Box(int shape, TPoint a, TPoint b) = 0;
    virtual void RoundRect(TPoint a, TPoint b, TPoint corner) = 0;
    virtual void Poly(bool closed, std::span<const TPoint> points) = 0;
    virtual void Text(const TMetafileRecord& record) = 0;
    virtual void Pixel(TPoint p, uint32_t colorRef) = 0;
    virtual void Picture(const TMetafileRecord& record) = 0;

private:
    void UsePen(const TPen& pen);
    void UseBrush(const TBrush& brush);

    TColorResolver FResolve;
    std::optional<TPen> FPen;
    std::optional<TBrush> FBrush;
    std::optional<TFont> FFont;
    std::optional<uint32_t> FTextColor;
    std::optional<uint32_t> FMixMode;
};

// A device-independent bitmap of the picture: a 40-byte header then 32-bit BGRA rows,
// bottom row first.
std::string PackedDib(const TGraphic& graphic);
