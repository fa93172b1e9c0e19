/*
 * Records drawing calls and repeats them later. TMetafileCanvas stands in for a device: a drawing
 * call becomes a TMetafileRecord with copies of the current pen, brush and font, appended to the
 * metafile the canvas was given. TMetafile::Play walks the records in order and makes the same
 * calls on another canvas. How many points a record holds depends on its kind, and Play indexes
 * them without a check, so both sides must agree.
 */
#include "platform/metafile/metafile.h"

#include "platform/device/graphic.h"

TMetafile::TMetafile(int32_t width, int32_t height, bool enhanced)
    : FWidth(width)
    , FHeight(height)
    , FEnhanced(enhanced)
{
}

// Every record sets all three tools first, so it does not depend on the one before; the canvas is
// left with the tools of the last record.
void TMetafile::Play(TDeviceCanvas& canvas) const
{
    for (const TMetafileRecord& record : FRecords) {
        canvas.Pen() = record.Pen;
        canvas.Brush() = record.Brush;
        canvas.Font() = record.Font;
        const std::vector<TPoint>& p = record.Points;
        switch (record.Kind) {
        case TMetafileRecord::MoveTo:
            canvas.MoveTo(p[0].x, p[0].y);
            break;
        case TMetafileRecord::LineTo:
            canvas.LineTo(p[0].x, p[0].y);
            break;
        case TMetafileRecord::Rectangle:
            canvas.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        case TMetafileRecord::Ellipse:
            canvas.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        case TMetafileRecord::RoundRect:
            canvas.RoundRect(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case TMetafileRecord::Polygon:
            canvas.Polygon(p);
            break;
        case TMetafileRecord::Polyline:
            canvas.Polyline(p);
            break;
        case TMetafileRecord::FillRect:
            canvas.FillRect({ p[0].x, p[0].y, p[1].x, p[1].y });
            break;
        case TMetafileRecord::TextOut:
            canvas.TextOut(p[0].x, p[0].y, record.Text);
            break;
        case TMetafileRecord::SetPixel:
            canvas.SetPixel(p[0].x, p[0].y, record.Color);
            break;
        case TMetafileRecord::StretchDraw:
            canvas.StretchDraw({ p[0].x, p[0].y, p[1].x, p[1].y }, *record.Graphic);
            break;
        }
    }
}

// Without metrics the canvas uses its own fixed ones; metrics passed in must outlive it, as only
// the pointer is kept.
TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, const TTextMetrics* metrics)
    : FMetafile(metafile)
    , FMetrics(metrics ? metrics : &FFixedMetrics)
{
}

void TMetafileCanvas::Record(TMetafileRecord::TKind kind, std::vector<TPoint> points)
{
    TMetafileRecord record { kind, Pen(), Brush(), Font(), std::move(points) };
    FMetafile.Add(std::move(record));
}

void TMetafileCanvas::MoveTo(int32_t x, int32_t y)
{
    // The base class gets the move too, so that the canvas's own pen position follows the
    // recording.
    TDeviceCanvas::MoveTo(x, y);
    Record(TMetafileRecord::MoveTo, { { x, y } });
}

void TMetafileCanvas::LineTo(int32_t x, int32_t y)
{
    // Moves the pen position to the end of the line, as drawing it would.
    SetPenPos({ x, y });
    Record(TMetafileRecord::LineTo, { { x, y } });
}

void TMetafileCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Record(TMetafileRecord::Rectangle, { { x1, y1 }, { x2, y2 } });
}

void TMetafileCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Record(TMetafileRecord::Ellipse, { { x1, y1 }, { x2, y2 } });
}

void TMetafileCanvas::RoundRect(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    Record(TMetafileRecord::RoundRect, { { x1, y1 }, { x2, y2 }, { cornerWidth, cornerHeight } });
}

void TMetafileCanvas::Polygon(std::span<const TPoint> points)
{
    // An empty shape is dropped: a writer that starts its bounds from the first point needs at
    // least one.
    if (!points.empty())
        Record(TMetafileRecord::Polygon, { points.begin(), points.end() });
}

void TMetafileCanvas::Polyline(std::span<const TPoint> points)
{
    if (!points.empty())
        Record(TMetafileRecord::Polyline, { points.begin(), points.end() });
}

void TMetafileCanvas::FillRect(const TRect& rect)
{
    Record(TMetafileRecord::FillRect, { { rect.Left, rect.Top }, { rect.Right, rect.Bottom } });
}

void TMetafileCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    TMetafileRecord record { TMetafileRecord::TextOut, Pen(), Brush(), Font(), { { x, y } },
        std::string(text) };
    // One advance per character, so that a reader places the text as it was measured.
    for (size_t i = 0; i < text.size();) {
        // A UTF-8 character runs on while the next bytes have the form 10xxxxxx: "é", stored as C3
        // A9, is measured once as a pair and gives one advance.
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        record.Advances.push_back(FMetrics->TextWidth(Font(), text.substr(i, next - i)));
        i = next;
    }
    FMetafile.Add(std::move(record));
}

void TMetafileCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    TMetafileRecord record { TMetafileRecord::SetPixel, Pen(), Brush(), Font(), { { x, y } } };
    record.Color = color;
    FMetafile.Add(std::move(record));
}

void TMetafileCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    if (graphic.Empty())
        return;
    TMetafileRecord record { TMetafileRecord::StretchDraw, Pen(), Brush(), Font(),
        { { rect.Left, rect.Top }, { rect.Right, rect.Bottom } } };
    // The picture is copied, so the caller may change or destroy the original; copies of the
    // record share this one, which is const.
    record.Graphic = std::make_shared<const TGraphic>(graphic);
    FMetafile.Add(std::move(record));
}

int32_t TMetafileCanvas::TextWidth(std::string_view text)
{
    // Uses the metrics that TextOut measures its advances with.
    return FMetrics->TextWidth(Font(), text);
}

int32_t TMetafileCanvas::TextHeight(std::string_view text)
{
    return FMetrics->TextHeight(Font(), text);
}

TRect TMetafileCanvas::ClipRect() const
{
    // The whole frame; calls that draw outside it are still recorded.
    return { 0, 0, FMetafile.Width(), FMetafile.Height() };
}
