/*
 * Rounds coordinates to grid lines, for plain snapping and for drags, and spaces the drawn dots.
 */
#include "diagrams/editing/grid_rule.h"

#include "framework/drawing/plane_geometry.h"

#include <algorithm>

int32_t SnapToGrid(int32_t v, int32_t step)
{
    if (step < 2)
        return v;
    return v - v % step;
}

int32_t ApplyGridRule(int32_t origin, int32_t current, int32_t& delta, int32_t step)
{
    // With origin and current 12 and step 5, a delta of 2 stays within 12 to 15 and returns 12; a
    // delta of 4 reaches 16, lands on 15 and becomes 3.
    const int64_t target = int64_t { current } + delta;
    const int64_t upper = int64_t { SnapToGrid(origin, step) } + std::max(step, 1);
    int32_t result;
    if (target >= origin && target <= upper)
        result = origin;
    else
        result = SnapToGrid(Saturate(target), step);
    delta = Saturate(int64_t { result } - current);
    return result;
}

int32_t GridDotMultiplier(int32_t step, int32_t zoomPercent)
{
    const double spacing = std::max(step, 1) * (std::max(zoomPercent, 1) / 100.0);
    return SaturatedRound(std::clamp(10.0 / spacing, 1.0, 40.0));
}
