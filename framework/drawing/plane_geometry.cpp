/*
 * Answers hit tests and computes border points, elbows and polar offsets on 32-bit coordinates.
 * Differences and products are formed in 64-bit integers or doubles, and results that may leave
 * the 32-bit range come back through the saturating conversions. The larger tests build on smaller
 * ones: collinearity is three segment hit tests, and a border crossing on a horizontal or vertical
 * line falls back on the rectilinear border point.
 */
#include "framework/drawing/plane_geometry.h"

#include "platform/rtl/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double Int32Min = std::numeric_limits<int32_t>::min();
constexpr double Int32Max = std::numeric_limits<int32_t>::max();

// nearest(value) when it lands within [lo, hi]; large slopes give values far beyond
// 32 bits, which must not be converted.
bool NearestWithin(double value, int64_t lo, int64_t hi, int64_t& out)
{
    // The limits are widened by one because rounding can bring a value back onto a bound, and the
    // test is negated so that NaN fails it. With hi = 10, 10.6 passes here, rounds to 11 and is
    // turned down below.
    if (!(value >= static_cast<double>(lo) - 1.0 && value <= static_cast<double>(hi) + 1.0))
        return false;
    out = RoundHalfEven64(value);
    return out >= lo && out <= hi;
}

bool Between(int64_t v, int64_t a, int64_t b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// Direction of the vector (dx, dy) in the arctangent-plus-constant form the stored
// angles were computed with.
double StoredAngle(double dx, double dy)
{
    // Coordinate differences are whole numbers, so the small constant keeps the divisor off zero;
    // a vertical vector then gives about plus or minus pi / 2.
    const double divisor = dx + 0.00001;
    double a = std::atan(dy / divisor);
    if (divisor < 0)
        a += 3.141592;
    return a;
}

struct Interval {
    double Lo, Hi;
};

Interval Project(const double (*corners)[2], int count, double ax, double ay)
{
    Interval r { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (int i = 0; i < count; ++i) {
        const double v = corners[i][0] * ax + corners[i][1] * ay;
        r.Lo = std::min(r.Lo, v);
        r.Hi = std::max(r.Hi, v);
    }
    return r;
}

bool OverlapWithArea(Interval a, Interval b)
{
    // Strict, so intervals that only touch, such as 0..5 and 5..9, share nothing.
    return std::max(a.Lo, b.Lo) < std::min(a.Hi, b.Hi);
}

// NaN gives 0 and values beyond 32 bits the nearer bound, so that no conversion overflows.
double ClampToInt32(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, Int32Min, Int32Max);
}

} // namespace

int32_t SaturatedRound(double value)
{
    return static_cast<int32_t>(RoundHalfEven64(ClampToInt32(value)));
}

int32_t SaturatedTrunc(double value)
{
    return static_cast<int32_t>(ClampToInt32(value));
}

int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void NormalizeRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

TRect CombineRects(const TRect& a, const TRect& b)
{
    return { std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom) };
}

// Halves are cut toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
TPoint RectCenter(const TRect& r)
{
    // Summed in 64 bits: two large coordinates must not overflow.
    return { static_cast<int32_t>((static_cast<int64_t>(r.Left) + r.Right) / 2),
        static_cast<int32_t>((static_cast<int64_t>(r.Top) + r.Bottom) / 2) };
}

bool IsPointInRect(const TRect& r, TPoint p)
{
    return r.Left <= p.x && p.x <= r.Right && r.Top <= p.y && p.y <= r.Bottom;
}

bool IsPointNear(TPoint centre, TPoint p, int32_t halfSize)
{
    const int64_t cx = centre.x, cy = centre.y, r = halfSize;
    return cx - r <= p.x && p.x < cx + r && cy - r <= p.y && p.y < cy + r;
}

bool IsPointNearSegment(const TRect& segment, TPoint p)
{
    const int64_t x1 = segment.Left, y1 = segment.Top, x2 = segment.Right, y2 = segment.Bottom;
    const int64_t tol = HitTolerance;
    if (!(std::min(x1, x2) - tol <= p.x && p.x <= std::max(x1, x2) + tol && std::min(y1, y2) - tol <= p.y
            && p.y <= std::max(y1, y2) + tol))
        return false;
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    // The small term keeps the length above zero when both ends coincide; d and t then come out as
    // 0 and the box test above decides alone.
    const double len = std::sqrt(dx * dx + dy * dy + 0.000001);
    const double ux = dx / len, uy = dy / len;
    const double px = static_cast<double>(p.x - x1), py = static_cast<double>(p.y - y1);
    // d is the signed distance from the line, t the position along it. For (0,0)-(10,0) and P =
    // (13,4), d is -4 and t is 13, so P still counts as near.
    const double d = uy * px - ux * py;
    const double t = ux * px + uy * py;
    return -tol <= d && d <= tol && -tol <= t && t <= len + tol;
}

bool AreCollinear(TPoint a, TPoint b, TPoint c)
{
    // The segment test stops just past the ends, so each point has to be tried as the middle one.
    return IsPointNearSegment({ a.x, a.y, c.x, c.y }, b) || IsPointNearSegment({ a.x, a.y, b.x, b.y }, c)
        || IsPointNearSegment({ b.x, b.y, c.x, c.y }, a);
}

TRect SegmentToRect(TPoint e1, TPoint e2)
{
    const auto less1 = [](int32_t v) { return Saturate(static_cast<int64_t>(v) - 1); };
    const auto more1 = [](int32_t v) { return Saturate(static_cast<int64_t>(v) + 1); };
    // Coinciding ends land here and give a rectangle of no height, which SegmentIntersectsRect
    // finds to meet nothing.
    if (e1.x == e2.x)
        return { less1(e1.x), std::min(e1.y, e2.y), more1(e1.x), std::max(e1.y, e2.y) };
    if (e1.y == e2.y)
        return { std::min(e1.x, e2.x), less1(e1.y), std::max(e1.x, e2.x), more1(e1.y) };
    return { std::min(e1.x, e2.x), std::min(e1.y, e2.y), std::max(e1.x, e2.x), std::max(e1.y, e2.y) };
}

bool SegmentIntersectsRect(const TRect& r, TPoint e1, TPoint e2)
{
    int32_t l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
    NormalizeRect(l, t, rt, b);
    if (e1.x == e2.x || e1.y == e2.y) {
        // Both are pixel areas with right and bottom edges excluded.
        const TRect thin = SegmentToRect(e1, e2);
        return std::max(l, thin.Left) < std::min(rt, thin.Right)
            && std::max(t, thin.Top) < std::min(b, thin.Bottom);
    }
    // Two convex figures share an area exactly when their projections overlap with
    // some length on every edge normal of both (separating axes).
    const double dx = static_cast<double>(e2.x) - e1.x, dy = static_cast<double>(e2.y) - e1.y;
    // Neither dx nor dy is 0 here, since such segments returned above, so the division by the
    // length is defined.
    const double len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len, ny = dx / len;
    const double band[4][2] = { { e1.x + nx, e1.y + ny }, { e1.x - nx, e1.y - ny }, { e2.x + nx, e2.y + ny },
        { e2.x - nx, e2.y - ny } };
    const double box[4][2] = { { double(l), double(t) }, { double(rt), double(t) }, { double(l), double(b) },
        { double(rt), double(b) } };
    const double axes[4][2] = { { 1, 0 }, { 0, 1 }, { dx, dy }, { -dy, dx } };
    for (const auto& axis : axes)
        if (!OverlapWithArea(Project(band, 4, axis[0], axis[1]), Project(box, 4, axis[0], axis[1])))
            return false;
    return true;
}

// The order of the cases matters. Columns strictly inside R come first, so a P inside R goes to
// the bottom edge: (4,3) in (0,0)-(10,10) gives (4,10). The last two cases see only points on an
// edge's extension and give a corner: (0,-5) gives (0,0). On false, border is left untouched.
bool TryGetRectilinearBorderPoint(const TRect& r, TPoint p, TPoint& border)
{
    if (r.Left < p.x && p.x < r.Right)
        border = { p.x, p.y <= r.Top ? r.Top : r.Bottom };
    else if (r.Top < p.y && p.y < r.Bottom)
        border = { p.x <= r.Left ? r.Left : r.Right, p.y };
    else if (p.x == r.Left || p.x == r.Right)
        border = { p.x, p.y <= r.Top ? r.Top : r.Bottom };
    else if (p.y == r.Top || p.y == r.Bottom)
        border = { p.x <= r.Left ? r.Left : r.Right, p.y };
    else
        return false;
    return true;
}

TPoint GetRectilinearBorderPoint(const TRect& r, TPoint p)
{
    TPoint border;
    return TryGetRectilinearBorderPoint(r, p, border) ? border : NoBorderPoint;
}

TPoint GetBorderCrossing(const TRect& r, TPoint p)
{
    const TPoint c = RectCenter(r);
    // A shared column would make the slope divide by zero, and a shared row would make it 0, by
    // which the top and bottom tests divide.
    if (c.x == p.x || c.y == p.y) {
        // Never hand out the empty answer as if it were a place on the border.
        TPoint border;
        return TryGetRectilinearBorderPoint(r, p, border) ? border : c;
    }
    const double m = (static_cast<double>(p.y) - c.y) / (static_cast<double>(p.x) - c.x);
    const int64_t lo = std::min(r.Left, r.Right), hi = std::max(r.Left, r.Right);
    const int64_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    // The endless line also meets the border on the far side of the centre; the Between tests keep
    // only the crossing toward P.
    const auto accept = [&](int64_t x, int64_t y) {
        return IsPointInRect(r, { static_cast<int32_t>(x), static_cast<int32_t>(y) }) && Between(x, c.x, p.x)
            && Between(y, c.y, p.y);
    };
    int64_t v = 0;
    if (NearestWithin((static_cast<double>(r.Left) - c.x) * m + c.y, top, bottom, v) && accept(r.Left, v))
        return { r.Left, static_cast<int32_t>(v) };
    // For (0,0)-(20,10) and P = (40,15) the centre is (10,5) and m is 1/3. The left edge gives
    // (0,2), which lies away from P; this one gives y = 8.33, hence (20,8).
    if (NearestWithin((static_cast<double>(r.Right) - c.x) * m + c.y, top, bottom, v) && accept(r.Right, v))
        return { r.Right, static_cast<int32_t>(v) };
    if (NearestWithin((static_cast<double>(r.Top) - c.y) / m + c.x, lo, hi, v) && accept(v, r.Top))
        return { static_cast<int32_t>(v), r.Top };
    if (NearestWithin((static_cast<double>(r.Bottom) - c.y) / m + c.x, lo, hi, v) && accept(v, r.Bottom))
        return { static_cast<int32_t>(v), r.Bottom };
    return c;
}

// From (0,0) to (10,8) the elbow is (0,8). On a horizontal or vertical segment it coincides with
// one of the ends.
TPoint RectilinearCorner(TPoint a, TPoint b)
{
    return a.y >= b.y ? TPoint { b.x, a.y } : TPoint { a.x, b.y };
}

TPoint PolarOffset(TPoint a, TPoint b, double alpha, double r)
{
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    double theta = std::atan(std::fabs(dy) / (std::fabs(dx) + 0.000001));
    // dx and dy run from B to A, so dx > 0 means that B lies to the left. The branches turn the
    // first-quadrant angle into the quadrant of A->B, counted counter-clockwise.
    if (dx > 0)
        theta = dy > 0 ? std::numbers::pi - theta : theta + std::numbers::pi;
    else if (dy < 0)
        theta = 2 * std::numbers::pi - theta;
    // The sine is negated because y grows downward. With A = (0,0), B = (10,0), alpha = pi / 2 and
    // r = 5 the offset is (0,-5), above the segment.
    return { SaturatedTrunc(r * std::cos(theta + alpha)), SaturatedTrunc(-(r * std::sin(theta + alpha))) };
}

void GetAngleAndDistance(const TRect& segment, TPoint p, double& angle, double& distance)
{
    const double x1 = segment.Left, y1 = segment.Top;
    const double a1 = StoredAngle(segment.Right - x1, segment.Bottom - y1);
    const double a2 = StoredAngle(p.x - x1, p.y - y1);
    // Both angles are taken with y downward, so this order of subtraction makes counter-clockwise
    // positive: for (0,0)-(10,0) and P = (0,-5) the angle is about pi / 2. It is not folded into a
    // single turn.
    angle = a1 - a2;
    distance = std::sqrt((x1 - p.x) * (x1 - p.x) + (y1 - p.y) * (y1 - p.y));
}

double PointDistance(TPoint a, TPoint b)
{
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double DistanceToAxisSegment(TPoint a, TPoint b, TPoint p)
{
    if (a.y == b.y) {
        const TPoint lo = a.x <= b.x ? a : b, hi = a.x <= b.x ? b : a;
        if (p.x > hi.x)
            return PointDistance(p, hi);
        if (p.x < lo.x)
            return PointDistance(p, lo);
        return std::fabs(static_cast<double>(p.y) - a.y);
    }
    const TPoint lo = a.y <= b.y ? a : b, hi = a.y <= b.y ? b : a;
    if (p.y > hi.y)
        return PointDistance(p, hi);
    if (p.y < lo.y)
        return PointDistance(p, lo);
    return std::fabs(static_cast<double>(p.x) - lo.x);
}
