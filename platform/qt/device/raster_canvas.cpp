/*
 * Draws device primitives pixel by pixel into a 32-bit QImage. Lines and outlined shapes first
 * mark a TCoverage, limited to the image, with brush and pen pixels; Composite then mixes those
 * colours into the image by the pen mode. Thin lines are walked directly, while wide lines,
 * polygon fills and round shapes are painted by Qt into a mask that is copied into the coverage.
 * FPatternPhase carries the dash pattern from one segment to the next. FillRect, SetPixel, TextOut
 * and StretchDraw write to the image without coverage or pen mode.
 */
#include "platform/qt/device/raster_canvas.h"

#include "platform/device/graphic.h"
#include "platform/qt/device/qt_colors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The order of the values counts: Mark keeps the larger one, so pen wins over brush whichever is
// marked first.
constexpr uint8_t Untouched = 0, BrushPixel = 1, PenPixel = 2;

// WalkSegment doubles a product of two lengths of up to 32 bits each, which can approach 2^65 and
// overflow 64 bits.
__extension__ typedef __int128 Int128;

// Inverted rectangles count as empty too, which Intersect relies on.
bool IsEmpty(const TRect& r)
{
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// Rectangles that do not meet give an inverted result, to be caught by IsEmpty or by loops that
// never start.
TRect Intersect(const TRect& a, const TRect& b)
{
    return { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The sums are made in 64 bits and then clamped, so edges near the 32-bit limits do not wrap. A
// negative amount shrinks the rectangle, possibly until it is inverted.
TRect Grow(const TRect& r, int64_t by)
{
    return { Clamp32(r.Left - by), Clamp32(r.Top - by), Clamp32(r.Right + by), Clamp32(r.Bottom + by) };
}

TRect Normalized(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return { std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2) };
}

// Pixels covered by the points, right and bottom included.
TRect BoundsOf(std::span<const TPoint> points)
{
    // Starts inverted so that the first point replaces all four edges; without points it stays
    // inverted, hence empty. The single point (3, 5) gives 3, 5, 4, 6.
    TRect r { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
    for (const TPoint& p : points)
        r = { std::min(r.Left, p.x), std::min(r.Top, p.y), std::max(r.Right, p.x), std::max(r.Bottom, p.y) };
    return { r.Left, r.Top, Clamp32(int64_t { r.Right } + 1), Clamp32(int64_t { r.Bottom } + 1) };
}

// On and off runs of the styled pens, in pixels.
std::span<const int> PatternOf(TPenStyle style)
{
    static constexpr int Dash[] = { 6, 2 };
    static constexpr int Dot[] = { 1, 1 };
    static constexpr int DashDot[] = { 6, 2, 1, 2 };
    static constexpr int DashDotDot[] = { 6, 2, 1, 2, 1, 2 };
    switch (style) {
    case psDash:
        return Dash;
    case psDot:
        return Dot;
    case psDashDot:
        return DashDot;
    case psDashDotDot:
        return DashDotDot;
    default:
        return {};
    }
}

bool PatternOn(std::span<const int> pattern, int64_t index)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (const int run : pattern)
        period += run;
    // The remainder takes the sign of the index, so a negative one is moved up into the period.
    // With the dash runs 6 and 2 the period is 8: index 14 gives 6, which lies past the first run
    // and within the second, so the pixel is off. Runs at even positions are on.
    int64_t i = index % period;
    if (i < 0)
        i += period;
    for (size_t run = 0; run < pattern.size(); ++run) {
        if (i < pattern[run])
            return run % 2 == 0;
        i -= pattern[run];
    }
    return true;
}

// Visits the pixels of the segment a-b without b, each with its index along the
// segment, skipping those outside clip without stepping through them.
template <class Visit> void WalkSegment(TPoint a, TPoint b, const TRect& clip, Visit visit)
{
    const int64_t dx = int64_t { b.x } - a.x, dy = int64_t { b.y } - a.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t n = std::max(adx, ady);
    if (n == 0)
        return;
    // The walk takes one pixel per step along the longer axis, so the line has no gaps; the other
    // axis follows by rounding.
    const bool xMajor = adx >= ady;
    const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorStart = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    const int64_t minorDelta = xMajor ? ady : adx;
    const int64_t majorLo = xMajor ? clip.Left : clip.Top,
                  majorHi = int64_t { xMajor ? clip.Right : clip.Bottom } - 1;
    const int64_t minorLo = xMajor ? clip.Top : clip.Left,
                  minorHi = int64_t { xMajor ? clip.Bottom : clip.Right } - 1;
    // Solves the clip edges along the major axis for the step number k. Going right from x = -100
    // with a clip of 0 to 50, k runs from 100 to 149, and the hundred steps before that are never
    // taken.
    int64_t kFrom = majorStep > 0 ? majorLo - majorStart : majorStart - majorHi;
    int64_t kTo = majorStep > 0 ? majorHi - majorStart : majorStart - majorLo;
    kFrom = std::max<int64_t>(kFrom, 0);
    // Stopping at n - 1 leaves out the end point, which the next segment of a chain draws as its
    // own first pixel.
    kTo = std::min<int64_t>(kTo, n - 1);
    for (int64_t k = kFrom; k <= kTo; ++k) {
        // Nearest minor coordinate, computed afresh so that clipping changes nothing.
        const int64_t offset = static_cast<int64_t>((Int128 { 2 } * k * minorDelta + n) / (Int128 { 2 } * n));
        // Halves round away from the start: from (0, 0) to (4, 2) the steps 0 to 3 have the
        // offsets 0, 1, 1 and 2.
        const int64_t minor = minorStart + minorStep * offset;
        if (minor < minorLo || minor > minorHi)
            continue;
        const int64_t major = majorStart + majorStep * k;
        visit(static_cast<int32_t>(xMajor ? major : minor), static_cast<int32_t>(xMajor ? minor : major), k);
    }
}

// An opaque mask of what `paint` covers over `area`, painted without antialiasing.
template <class Paint> QImage PaintMask(const TRect& area, Paint paint)
{
    // The area must not be empty, since a painter cannot work on an image without pixels; callers
    // check this first.
    QImage mask(area.Right - area.Left, area.Bottom - area.Top, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is made transparent before painting.
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Lets the paint function use canvas coordinates although the mask starts at 0, 0.
    painter.translate(-area.Left, -area.Top);
    paint(painter);
    return mask;
}

// Takes coordinates relative to the mask, not to the canvas, and does not check them.
bool MaskAt(const QImage& mask, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x]) != 0;
}

QPen WidePen(int32_t width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

// What one primitive does to each pixel of an area: nothing, brush or pen. Each
// pixel is mixed once, so a primitive never cancels itself out in exclusive-or mode.
class TRasterCanvas::TCoverage {
public:
    // For an empty area no cells are made, and Empty, Contains and the marking methods then treat
    // the object as covering nothing.
    explicit TCoverage(const TRect& area)
        : FArea(area)
    {
        if (!IsEmpty(area))
            FCells.assign(
                static_cast<size_t>(Width()) * static_cast<size_t>(area.Bottom - area.Top), Untouched);
    }

    const TRect& Area() const { return FArea; }
    bool Empty() const { return FCells.empty(); }
    int32_t Width() const { return FArea.Right - FArea.Left; }

    bool Contains(int64_t x, int64_t y) const
    {
        return !Empty() && x >= FArea.Left && x < FArea.Right && y >= FArea.Top && y < FArea.Bottom;
    }
    void Mark(int64_t x, int64_t y, uint8_t kind)
    {
        // Points outside the area are dropped, so callers may mark without clipping first. A cell
        // is only ever raised, never lowered.
        if (Contains(x, y)) {
            uint8_t& cell = Cell(x, y);
            cell = std::max(cell, kind);
        }
    }
    void MarkRect(const TRect& r, uint8_t kind)
    {
        const TRect part = Intersect(r, FArea);
        for (int32_t y = part.Top; y < part.Bottom; ++y)
            for (int32_t x = part.Left; x < part.Right; ++x)
                Mark(x, y, kind);
    }
    void MarkMask(const QImage& mask, const TRect& maskArea, uint8_t kind)
    {
        // The mask's first pixel stands for the top-left corner of maskArea; only the part common
        // to both areas is read.
        const TRect part = Intersect(maskArea, FArea);
        for (int32_t y = part.Top; y < part.Bottom; ++y)
            for (int32_t x = part.Left; x < part.Right; ++x)
                if (MaskAt(mask, x - maskArea.Left, y - maskArea.Top))
                    Mark(x, y, kind);
    }
    uint8_t At(int32_t x, int32_t y) const
    {
        // No range check here: the coordinates must lie within the area, as they do in Composite.
        return FCells[static_cast<size_t>(y - FArea.Top) * Width() + (x - FArea.Left)];
    }

private:
    uint8_t& Cell(int64_t x, int64_t y)
    {
        return FCells[static_cast<size_t>(y - FArea.Top) * Width() + static_cast<size_t>(x - FArea.Left)];
    }

    TRect FArea;
    std::vector<uint8_t> FCells;
};

TRasterCanvas::TRasterCanvas(QImage& image)
    : FImage(image)
{
    // The drawing code reads and writes rows as 32-bit pixels, so an image in another format is
    // converted first.
    const QImage::Format format = FImage.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        FImage.convertTo(QImage::Format_RGB32);
}

TRect TRasterCanvas::ClipRect() const
{
    return { 0, 0, FImage.width(), FImage.height() };
}

int32_t TRasterCanvas::PenWidth() const
{
    // Widths of zero or less count as one pixel.
    return std::max(1, Pen().Width);
}

void TRasterCanvas::Composite(const TCoverage& coverage)
{
    // Does no clipping of its own: the coverage area must lie within the image, which callers
    // ensure by intersecting with ClipRect.
    if (coverage.Empty() || Pen().Mode == pmNop)
        return;
    // Only the 24 colour bits take part in the mixing; alpha is set to opaque afterwards, because
    // a mode such as exclusive-or would otherwise disturb it.
    const uint32_t pen = ResolveColor(Pen().Color) & 0xFFFFFFu;
    const uint32_t brush = ResolveColor(Brush().Color) & 0xFFFFFFu;
    const TRect& area = coverage.Area();
    const TPenMode mode = Pen().Mode;
    for (int32_t y = area.Top; y < area.Bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(FImage.scanLine(y));
        for (int32_t x = area.Left; x < area.Right; ++x) {
            // Brush pixels are mixed by the pen mode as well, not just copied.
            const uint8_t kind = coverage.At(x, y);
            if (kind != Untouched)
                row[x] = 0xFF000000u | MixPenMode(mode, kind == PenPixel ? pen : brush, row[x] & 0xFFFFFFu);
        }
    }
}

// Only marks pen pixels, and brush pixels in dash gaps; the caller must call Composite afterwards
// and decides whether the pattern starts anew.
void TRasterCanvas::DrawLines(std::span<const TPoint> points, bool closed, TCoverage& coverage)
{
    if (Pen().Style == psClear || points.empty())
        return;
    // A closed line has one more segment, from the last point back to the first: four points make
    // four segments, or three when open.
    const size_t segments = closed ? points.size() : points.size() - 1;
    if (PenWidth() > 1) {
        // Nothing of the line is on the image, and a mask of no pixels cannot be painted.
        if (coverage.Empty())
            return;
        // Wide pens are solid, with round ends and joins, centred on the pixels.
        QPolygonF polygon;
        // Shifts the points to pixel centres so that the wide stroke lies evenly around them.
        for (const TPoint& p : points)
            polygon << QPointF(p.x + 0.5, p.y + 0.5);
        const QImage mask = PaintMask(coverage.Area(), [&](QPainter& painter) {
            painter.setPen(WidePen(PenWidth()));
            painter.setBrush(Qt::NoBrush);
            if (closed)
                painter.drawPolygon(polygon);
            else
                painter.drawPolyline(polygon);
        });
        coverage.MarkMask(mask, coverage.Area(), PenPixel);
        return;
    }
    const std::span<const int> pattern = PatternOf(Pen().Style);
    // With a solid brush the gaps of a dashed line take the brush colour; otherwise what is there
    // shows through.
    const uint8_t gap = Brush().Style == bsSolid ? BrushPixel : Untouched;
    for (size_t i = 0; i < segments; ++i) {
        // The remainder leads from the last point back to the first in a closed line.
        const TPoint a = points[i], b = points[(i + 1) % points.size()];
        WalkSegment(a, b, coverage.Area(), [&](int32_t x, int32_t y, int64_t k) {
            coverage.Mark(x, y, PatternOn(pattern, FPatternPhase + k) ? PenPixel : gap);
        });
        // Adds the full length of the segment even when part of it was clipped, so the pattern
        // does not depend on what is visible. After a segment of 10 steps a dash pattern goes on
        // at 10 % 8 = 2, within its first run.
        FPatternPhase += std::max(std::abs(int64_t { b.x } - a.x), std::abs(int64_t { b.y } - a.y));
    }
}

void TRasterCanvas::MoveTo(int32_t x, int32_t y)
{
    // A new start restarts the pattern, while successive LineTo calls continue it.
    TDeviceCanvas::MoveTo(x, y);
    FPatternPhase = 0;
}

void TRasterCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint line[] = { PenPos(), { x, y } };
    // The array above has already taken the old position, so the pen can move now, and it moves
    // even when nothing of the line is visible.
    SetPenPos({ x, y });
    // Growing by the pen width leaves room for the round ends of a wide pen, which reach beyond
    // the points.
    TCoverage coverage(Intersect(Grow(BoundsOf(line), PenWidth()), ClipRect()));
    DrawLines(line, false, coverage);
    Composite(coverage);
}

void TRasterCanvas::Polyline(std::span<const TPoint> points)
{
    // Fewer than two points make no segment, so nothing is drawn and the pattern phase stays as it
    // was.
    if (points.size() < 2)
        return;
    FPatternPhase = 0;
    TCoverage coverage(Intersect(Grow(BoundsOf(points), PenWidth()), ClipRect()));
    DrawLines(points, false, coverage);
    Composite(coverage);
}

void TRasterCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return;
    FPatternPhase = 0;
    TCoverage coverage(Intersect(Grow(BoundsOf(points), PenWidth()), ClipRect()));
    // The fill below paints a mask of this area, which must have pixels.
    if (coverage.Empty())
        return;
    DrawLines(points, true, coverage);
    // Two points enclose nothing and get only their line. The fill may follow the outline because
    // marking brush never replaces pen.
    if (Brush().Style == bsSolid && points.size() > 2) {
        QPolygonF polygon;
        for (const TPoint& p : points)
            polygon << QPointF(p.x, p.y);
        // With the odd-even rule, parts that the outline encloses twice stay unfilled.
        const QImage fill = PaintMask(coverage.Area(), [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(polygon, Qt::OddEvenFill);
        });
        coverage.MarkMask(fill, coverage.Area(), BrushPixel);
    }
    Composite(coverage);
}

void TRasterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const TRect box = Normalized(x1, y1, x2, y2);
    if (IsEmpty(box))
        return;
    const bool brush = Brush().Style == bsSolid;
    // Without a pen the brush covers the whole box, up to but not including its right and bottom
    // edges.
    if (Pen().Style == psClear) {
        TCoverage coverage(Intersect(box, ClipRect()));
        if (brush)
            coverage.MarkRect(box, BrushPixel);
        Composite(coverage);
        return;
    }
    const int64_t w = PenWidth();
    if (w == 1 && Pen().Style != psSolid) {
        // The outline walks round the box so that the dash pattern runs on.
        TCoverage coverage(Intersect(box, ClipRect()));
        // The right and bottom edges are exclusive, so the last pixels lie one before them; the
        // walk goes clockwise from the top left.
        const TPoint corners[] = { { box.Left, box.Top }, { box.Right - 1, box.Top },
            { box.Right - 1, box.Bottom - 1 }, { box.Left, box.Bottom - 1 } };
        FPatternPhase = 0;
        DrawLines(corners, true, coverage);
        // In such a box the walk would run forth and back over the same pixels, with dashes
        // filling each other's gaps.
        if (int64_t { box.Right } - box.Left == 1 || int64_t { box.Bottom } - box.Top == 1)
            coverage.MarkRect(box, PenPixel); // a one-pixel-thin box has no closed walk
        else if (brush)
            coverage.MarkRect(Grow(box, -1), BrushPixel);
        Composite(coverage);
        return;
    }
    // The pen straddles the box's edge pixels: w / 2 outside, the rest inside.
    const TRect outer = Grow(box, w / 2);
    // Together with w / 2 outside this always makes a ring of w pixels. For a left edge at 10,
    // width 3 gives outer 9 and inner 12, so pixels 9 to 11; width 2 gives outer 9 and inner 11,
    // so pixels 9 and 10.
    const int64_t in = 1 + (w - 1) / 2;
    const TRect inner { Clamp32(box.Left + in), Clamp32(box.Top + in), Clamp32(box.Right - in),
        Clamp32(box.Bottom - in) };
    TCoverage coverage(Intersect(outer, ClipRect()));
    // When the pen leaves no interior, the brush is skipped and the loop below marks every row in
    // full with pen.
    if (brush && !IsEmpty(inner))
        coverage.MarkRect(inner, BrushPixel);
    // The ring between the outer and the inner box: whole rows above and below the inner
    // box, the two sides beside it.
    const TRect area = coverage.Area();
    for (int32_t y = area.Top; !coverage.Empty() && y < area.Bottom; ++y) {
        // False for every row when the inner box is empty, so its inverted edges are never used as
        // limits.
        const bool beside = y >= inner.Top && y < inner.Bottom && !IsEmpty(inner);
        coverage.MarkRect({ area.Left, y, beside ? inner.Left : area.Right, y + 1 }, PenPixel);
        if (beside)
            coverage.MarkRect({ inner.Right, y, area.Right, y + 1 }, PenPixel);
    }
    Composite(coverage);
}

void TRasterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const TRect box = Normalized(x1, y1, x2, y2);
    // Corners as large as the box itself turn the rounded rectangle into an ellipse: a box of 20
    // by 10 gets the radii 10 and 5, and the arcs meet.
    DrawRoundShape(box.Left, box.Top, box.Right, box.Bottom, Clamp32(int64_t { box.Right } - box.Left),
        Clamp32(int64_t { box.Bottom } - box.Top));
}

void TRasterCanvas::RoundRect(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    DrawRoundShape(x1, y1, x2, y2, cornerWidth, cornerHeight);
}

void TRasterCanvas::DrawRoundShape(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    const TRect box = Normalized(x1, y1, x2, y2);
    TCoverage coverage(Intersect(box, ClipRect()));
    // Returning here also guarantees that the mask area has pixels.
    if (coverage.Empty())
        return;
    // With w = 0 every pixel inside the shape lies deeper than the pen and goes to the brush.
    const int64_t w = Pen().Style == psClear ? 0 : PenWidth();
    // The outline lies inside the shape: a pixel is pen when it lies within w steps
    // of the outside. The mask reaches w beyond the drawn part to see that outside.
    const TRect maskArea = Intersect(Grow(coverage.Area(), w), box);
    const double width = static_cast<double>(box.Right) - box.Left,
                 height = static_cast<double>(box.Bottom) - box.Top;
    // The sign of a corner size is ignored and its size is limited to the box: a corner of 30 in a
    // box 20 wide gives a radius of 10.
    const double rx = std::min(std::abs(static_cast<double>(cornerWidth)), width) / 2;
    const double ry = std::min(std::abs(static_cast<double>(cornerHeight)), height) / 2;
    const QImage mask = PaintMask(maskArea, [&](QPainter& painter) {
        QPainterPath path;
        path.addRoundedRect(QRectF(box.Left, box.Top, width, height), rx, ry);
        painter.fillPath(path, Qt::black);
    });
    const int32_t mw = maskArea.Right - maskArea.Left, mh = maskArea.Bottom - maskArea.Top;
    // City-block distance to the outside, capped at w + 1.
    std::vector<int32_t> dist(static_cast<size_t>(mw) * static_cast<size_t>(mh));
    const auto at = [&](int32_t x, int32_t y) -> int32_t& { return dist[static_cast<size_t>(y) * mw + x]; };
    // Beyond w + 1 the exact distance does not matter, since it only has to tell pen from
    // interior. The second limit keeps the later + 1 within 32 bits.
    const int32_t far = static_cast<int32_t>(std::min<int64_t>(w + 1, INT32_MAX - 1));
    // The first pass carries distances from the left and from above, the second from the right and
    // from below; both are needed, in opposite directions. In a row of five inside pixels with w =
    // 1, looking only sideways, the first gives 1, 2, 2, 2, 2 and the second 1, 2, 2, 2, 1: pen at
    // both ends, brush between.
    for (int32_t y = 0; y < mh; ++y)
        for (int32_t x = 0; x < mw; ++x)
            at(x, y) = !MaskAt(mask, x, y)
                ? 0
                : std::min({ far, x > 0 ? at(x - 1, y) + 1 : 1, y > 0 ? at(x, y - 1) + 1 : 1 });
    // Beyond the mask counts as outside. Where the mask was cut by the image and not by the box,
    // it still reaches w pixels past the drawn part, so this false outside is at least w + 1 steps
    // away and makes no pen pixels.
    for (int32_t y = mh - 1; y >= 0; --y)
        for (int32_t x = mw - 1; x >= 0; --x)
            at(x, y) = std::min(
                { at(x, y), x + 1 < mw ? at(x + 1, y) + 1 : 1, y + 1 < mh ? at(x, y + 1) + 1 : 1 });
    const bool brush = Brush().Style == bsSolid;
    const TRect area = coverage.Area();
    for (int32_t y = area.Top; y < area.Bottom; ++y)
        for (int32_t x = area.Left; x < area.Right; ++x) {
            // Zero is outside and stays untouched, 1 to w is pen, and more is interior.
            const int64_t d = at(x - maskArea.Left, y - maskArea.Top);
            if (d > 0 && d <= w)
                coverage.Mark(x, y, PenPixel);
            else if (d > w && brush)
                coverage.Mark(x, y, BrushPixel);
        }
    Composite(coverage);
}

void TRasterCanvas::FillRect(const TRect& rect)
{
    if (Brush().Style != bsSolid)
        return;
    const TRect part = Intersect(Normalized(rect.Left, rect.Top, rect.Right, rect.Bottom), ClipRect());
    // Replaces the pixels with the opaque brush colour whatever the pen mode; the corners may come
    // in any order.
    const QRgb color = ResolveColor(Brush().Color) | 0xFF000000u;
    for (int32_t y = part.Top; y < part.Bottom; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(FImage.scanLine(y)) + part.Left, part.Right - part.Left, color);
}

void TRasterCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    // Pixels outside the image are ignored, as scanLine must not be asked for a row that does not
    // exist.
    if (x >= 0 && y >= 0 && x < FImage.width() && y < FImage.height())
        reinterpret_cast<QRgb*>(FImage.scanLine(y))[x] = ResolveColor(color) | 0xFF000000u;
}

void TRasterCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    if (text.empty() || Font().Height() == 0)
        return;
    // Text wholly outside the image is passed over without a painter: an editor draws every
    // view of a large diagram into its viewport. A line's height of slack on every side
    // covers overhanging glyphs.
    const int64_t height = FMetrics.TextHeight(Font(), text);
    const TRect clip = ClipRect();
    // The factor 2 below covers the line itself plus one height of slack. With a height of 16 and
    // the clip top at 0, text at y = -40 ends at -8 and is skipped, while text at y = -30 reaches
    // 2 and is drawn.
    if (y - height > clip.Bottom || y + 2 * height < clip.Top || x - height > clip.Right
        || x + int64_t { FMetrics.TextWidth(Font(), text) } + height < clip.Left)
        return;
    QPainter painter(&FImage);
    painter.setFont(FMetrics.QtFont(Font()));
    painter.setPen(ToQColor(Font().Color()));
    // The point given to drawText is on the base line, so the kept ascent is added to the top
    // edge.
    painter.drawText(QPointF(x, static_cast<double>(y) + FMetrics.Ascent(Font())),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TRasterCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    // Swapped edges are put in order, so such a rectangle shows the picture upright, not mirrored.
    const TRect box = Normalized(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (graphic.Empty() || IsEmpty(box))
        return;
    // Wraps the graphic's own memory without a copy, so the graphic must stay unchanged until
    // drawImage is done. Rows follow each other without padding, at four bytes a pixel.
    const QImage picture(reinterpret_cast<const uchar*>(graphic.Pixels().data()), graphic.Width(),
        graphic.Height(), graphic.Width() * 4, QImage::Format_ARGB32);
    QPainter painter(&FImage);
    painter.drawImage(QRectF(box.Left, box.Top, static_cast<double>(box.Right) - box.Left,
                          static_cast<double>(box.Bottom) - box.Top),
        picture);
}

int32_t TRasterCanvas::TextWidth(std::string_view text)
{
    // Uses the same metrics object as TextOut, so measured and drawn text agree and share the kept
    // widths.
    return FMetrics.TextWidth(Font(), text);
}

int32_t TRasterCanvas::TextHeight(std::string_view text)
{
    return FMetrics.TextHeight(Font(), text);
}
