/*
 * Translates device drawing calls into QPainter calls. Line and shape calls first put the current
 * pen, and for closed shapes the brush, on the painter, so they do not depend on state left by an
 * earlier call. Rectangle, Ellipse and RoundRect go through Shape, which moves the outline inward.
 * LineTo and Polyline also carry the pen position on to their last point, while FillRect and
 * SetPixel fill directly with a colour.
 */
#include "platform/qt/device/painter_canvas.h"

#include "platform/device/graphic.h"
#include "platform/qt/device/qt_colors.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

Qt::PenStyle ToQtPenStyle(TPenStyle style)
{
    switch (style) {
    case psSolid:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        break;
    }
    // Reached for psClear and for a value that matches no case, so an unknown style draws no line.
    return Qt::NoPen;
}

QPolygon ToPolygon(std::span<const TPoint> points)
{
    QPolygon polygon;
    for (const TPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter, TRect clip)
    : FPainter(painter)
    , FClip(clip)
{
}

void TPainterCanvas::ApplyPen()
{
    if (Pen().Style == psClear) {
        FPainter.setPen(Qt::NoPen);
        return;
    }
    // Wider pens draw solid, as on the raster device.
    QPen pen(ToQColor(Pen().Color), std::max(Pen().Width, 1),
        Pen().Width > 1 ? Qt::SolidLine : ToQtPenStyle(Pen().Style));
    // A flat cap ends the line exactly at its end points instead of half a pen width beyond them.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    FPainter.setPen(pen);
}

void TPainterCanvas::ApplyBrush()
{
    FPainter.setBrush(Brush().Style == bsSolid ? QBrush(ToQColor(Brush().Color)) : QBrush(Qt::NoBrush));
}

void TPainterCanvas::LineTo(int32_t x, int32_t y)
{
    ApplyPen();
    // Whole coordinates are pixel corners to QPainter; the added half moves both ends to the pixel
    // centres.
    FPainter.drawLine(QPointF(PenPos().x + 0.5, PenPos().y + 0.5), QPointF(x + 0.5, y + 0.5));
    SetPenPos({ x, y });
}

void TPainterCanvas::Shape(int kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rx, int32_t ry)
{
    const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    const double width = std::abs(x2 - x1), height = std::abs(y2 - y1);
    // A shape without width or height draws nothing, not even its outline.
    if (width <= 0 || height <= 0)
        return;
    ApplyPen();
    ApplyBrush();
    // A stroke lies half on each side of its path, so the path moves in by half the pen width. For
    // a box from 0 to 10 and pen width 1 it runs from 0.5 to 9.5, and the ink covers exactly 0 to
    // 10. The maximum with 0 below stops a wide pen from turning a small box inside out.
    const double inset = Pen().Style == psClear ? 0 : std::max(Pen().Width, 1) / 2.0;
    const QRectF box(
        left + inset, top + inset, std::max(width - 2 * inset, 0.0), std::max(height - 2 * inset, 0.0));
    if (kind == 0)
        FPainter.drawRect(box);
    else if (kind == 1)
        FPainter.drawEllipse(box);
    else
        FPainter.drawRoundedRect(box, rx / 2.0, ry / 2.0);
}

void TPainterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Shape(0, x1, y1, x2, y2);
}

void TPainterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Shape(1, x1, y1, x2, y2);
}

void TPainterCanvas::RoundRect(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    Shape(2, x1, y1, x2, y2, cornerWidth, cornerHeight);
}

void TPainterCanvas::Polygon(std::span<const TPoint> points)
{
    ApplyPen();
    ApplyBrush();
    FPainter.drawPolygon(ToPolygon(points));
}

void TPainterCanvas::Polyline(std::span<const TPoint> points)
{
    ApplyPen();
    FPainter.drawPolyline(ToPolygon(points));
    // An empty list leaves the pen position alone; back() needs at least one point.
    if (!points.empty())
        SetPenPos(points.back());
}

void TPainterCanvas::FillRect(const TRect& rect)
{
    // A QRect made from two corners includes both, hence the minus 1 on the exclusive right and
    // bottom: 0 to 10 becomes 0 to 9, ten pixels.
    if (Brush().Style == bsSolid)
        FPainter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
            ToQColor(Brush().Color));
}

void TPainterCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    if (text.empty() || Font().Height() == 0)
        return;
    const QFont font = ToQFont(Font());
    FPainter.setFont(font);
    FPainter.setPen(ToQColor(Font().Color()));
    // drawText places the base line at the given point, so the ascent is added to turn the top
    // edge into a base line.
    FPainter.drawText(QPointF(x, static_cast<double>(y) + QFontMetrics(font).ascent()),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TPainterCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    FPainter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void TPainterCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    if (graphic.Empty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    // The image wraps the graphic's pixels without copying them, at four bytes a pixel, so it must
    // not outlive the graphic; here it ends with the call.
    const QImage picture(reinterpret_cast<const uchar*>(graphic.Pixels().data()), graphic.Width(),
        graphic.Height(), graphic.Width() * 4, QImage::Format_ARGB32);
    FPainter.drawImage(QRectF(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), picture);
}

int32_t TPainterCanvas::TextWidth(std::string_view text)
{
    return FMetrics.TextWidth(Font(), text);
}

int32_t TPainterCanvas::TextHeight(std::string_view text)
{
    return FMetrics.TextHeight(Font(), text);
}
