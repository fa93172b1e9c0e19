#include "diagrams/views/message_arrow.h"

#include "framework/drawing/points.h"

#include <cmath>
#include <cstdint>
#include <numbers>

bool GetMessageSegment(const PPoints& route, TPoint& p, TPoint& q)
{
    const int32_t n = route.Count();
    if (n < 2)
        return false;
    const int32_t k = n / 2;
    p = route.Point(n % 2 == 1 ? k : k - 1);
    q = route.Point(n % 2 == 1 ? k + 1 : k);
    return true;
}

double DirectionAngle(TPoint p, TPoint q)
{
    const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y;
    const double theta = std::atan(std::fabs(dy) / (std::fabs(dx) + 1e-10));
    constexpr double Pi = std::numbers::pi;
    if (dx > 0)
        return dy > 0 ? Pi - theta : Pi + theta;
    return dy >= 0 ? theta : 2 * Pi - theta;
}

PMessagePlacement ColMessagePlacementAt(const PPoints& route, TPoint centre)
{
    TPoint p, q;
    if (!GetMessageSegment(route, p, q))
        return {};
    // From the exact midpoint the arrow is placed from: a rounded one would move a dropped
    // message by up to half a unit more than its own truncation does.
    const double mx = (static_cast<double>(p.x) + q.x) / 2, my = (static_cast<double>(p.y) + q.y) / 2;
    const double dx = centre.x - mx, dy = centre.y - my;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0)
        return {};
    // The direction of the centre seen from the midpoint, y up, less the segment's.
    double toCentre = std::atan2(-dy, dx);
    if (toCentre < 0)
        toCentre += 2 * std::numbers::pi;
    return { toCentre - DirectionAngle(p, q), distance };
}
