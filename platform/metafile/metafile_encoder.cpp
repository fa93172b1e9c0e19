/*
 * Turns a list of drawing records into calls on a format's virtual writers, and packs a picture
 * into a bitmap. For each record that needs them, EncodeRecords brings pen, brush, font and text
 * colour up to date before it issues the drawing call. The remembered state starts empty, so the
 * first use of a tool writes it, and a second EncodeRecords call on the same object carries on
 * from the state the first one left.
 */
#include "platform/metafile/metafile_encoder.h"

#include "platform/device/graphic.h"
#include "platform/metafile/byte_buffer.h"

#include <iterator>

void TMetafileEncoder::UsePen(const TPen& pen)
{
    const uint32_t mix = MixMode(pen.Mode);
    if (FMixMode != mix) {
        SetMixMode(mix);
        FMixMode = mix;
    }
    // The mode is the device's, not the pen object's.
    TPen object = pen;
    // With the mode levelled out, two pens that differ in mode alone compare equal and cause no
    // ChangePen; SetMixMode has already covered the difference.
    object.Mode = pmCopy;
    if (FPen != object) {
        ChangePen(object);
        FPen = object;
    }
}

void TMetafileEncoder::UseBrush(const TBrush& brush)
{
    if (FBrush != brush) {
        ChangeBrush(brush);
        FBrush = brush;
    }
}

void TMetafileEncoder::EncodeRecords(const TMetafile& metafile)
{
    for (const TMetafileRecord& record : metafile.Records()) {
        const std::vector<TPoint>& p = record.Points;
        // Each kind relies on its number of points: one for MoveTo, LineTo and SetPixel, two for
        // the boxes and FillRect, three for RoundRect.
        switch (record.Kind) {
        case TMetafileRecord::MoveTo:
            MoveTo(p[0]);
            break;
        case TMetafileRecord::LineTo:
            UsePen(record.Pen);
            LineTo(p[0]);
            break;
        case TMetafileRecord::Rectangle:
        case TMetafileRecord::Ellipse:
            UsePen(record.Pen);
            UseBrush(record.Brush);
            Box(record.Kind == TMetafileRecord::Rectangle ? 0 : 1, p[0], p[1]);
            break;
        case TMetafileRecord::RoundRect:
            UsePen(record.Pen);
            UseBrush(record.Brush);
            RoundRect(p[0], p[1], p[2]);
            break;
        case TMetafileRecord::Polygon:
        case TMetafileRecord::Polyline:
            UsePen(record.Pen);
            if (record.Kind == TMetafileRecord::Polygon)
                UseBrush(record.Brush);
            Poly(record.Kind == TMetafileRecord::Polygon, p);
            break;
        case TMetafileRecord::FillRect: {
            // A rectangle without outline covers one pixel less each way.
            TPen none = record.Pen;
            none.Style = psClear;
            none.Mode = pmCopy;
            UsePen(none);
            UseBrush(record.Brush);
            // Corners (10, 10) and (20, 20) are written as (10, 10) and (21, 21).
            Box(0, p[0], { p[1].x + 1, p[1].y + 1 });
            break;
        }
        case TMetafileRecord::TextOut:
            if (FFont != record.Font) {
                ChangeFont(record.Font);
                FFont = record.Font;
            }
            if (const uint32_t color = ColorRef(record.Font.Color()); FTextColor != color) {
                SetTextColor(color);
                FTextColor = color;
            }
            Text(record);
            break;
        case TMetafileRecord::SetPixel:
            Pixel(p[0], ColorRef(record.Color));
            break;
        case TMetafileRecord::StretchDraw:
            Picture(record);
            break;
        }
    }
}

uint32_t TMetafileEncoder::MixMode(TPenMode mode)
{
    // R2_ codes by pen mode, in the order of TPenMode.
    constexpr uint32_t codes[] = { 1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10 };
    // A mode outside the table gives 13, R2_COPYPEN; a negative one wraps to a huge size_t and
    // lands there too.
    return static_cast<size_t>(mode) < std::size(codes) ? codes[mode] : 13;
}

std::string PackedDib(const TGraphic& graphic)
{
    TByteBuffer out;
    out.U32(40);
    out.I32(graphic.Width());
    out.I32(graphic.Height());
    out.U16(1);
    out.U16(32);
    out.U32(0); // BI_RGB
    out.U32(static_cast<uint32_t>(graphic.Width()) * static_cast<uint32_t>(graphic.Height()) * 4);
    out.I32(3780); // 96 DPI in pixels per metre
    out.I32(3780);
    out.U32(0);
    out.U32(0);
    const auto& pixels = graphic.Pixels();
    // A positive height in the header means bottom-up rows, and 4-byte pixels need no row padding:
    // 3 by 2 pixels give 24 bytes.
    for (int32_t y = graphic.Height() - 1; y >= 0; --y)
        for (int32_t x = 0; x < graphic.Width(); ++x)
            out.U32(pixels[static_cast<size_t>(y) * static_cast<size_t>(graphic.Width())
                + static_cast<size_t>(x)]);
    return out.Bytes();
}
