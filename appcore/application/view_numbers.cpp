/*
 * Range checks that throw EViewNumberOutOfRange with the name, value and limits in the message,
 * and otherwise return having changed nothing. Single values go through one shared comparison, and
 * attribute text reaches it once parsed. A move is checked in two stages: first the deltas
 * themselves, then each view in the set together with the views inside it. The first failure ends
 * the check.
 */
#include "appcore/application/view_numbers.h"

#include "framework/core/ordered_set.h"
#include "framework/drawing/points.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "framework/views/view_limits.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/format.h"

namespace {

void CheckViewNumber(std::string_view name, int64_t value, int32_t low, int32_t high)
{
    if (value < low || value > high)
        throw EViewNumberOutOfRange(Format("%s %d is out of range (%d to %d)",
            { std::string(name), static_cast<long long>(value), static_cast<long long>(low),
                static_cast<long long>(high) }));
}

void CheckMovedCoordinate(std::string_view name, int32_t from, int32_t delta)
{
    // The sum is taken in 64 bits, since two 32-bit values could overflow before the comparison.
    const int64_t to = int64_t { from } + delta;
    // Only the limit the move heads for is tested. With a limit of 30000, 29990 moved by 20 gives
    // 30010 and throws, while 30500 moved by -100 gives 30400 and passes. A delta of zero passes
    // from anywhere.
    if ((delta > 0 && to > MaxViewCoordinate) || (delta < 0 && to < -MaxViewCoordinate))
        throw EViewNumberOutOfRange(Format("The move would take %s to %d, out of range (%d to %d)",
            { std::string(name), static_cast<long long>(to), static_cast<long long>(-MaxViewCoordinate),
                static_cast<long long>(MaxViewCoordinate) }));
}

void CheckMovedView(const PView& view, int32_t dx, int32_t dy, int depth)
{
    if (const auto* node = dynamic_cast<const PNodeView*>(&view)) {
        CheckMovedCoordinate("Left", node->GetLeft(), dx);
        CheckMovedCoordinate("Top", node->GetTop(), dy);
    } else if (const auto* edge = dynamic_cast<const PEdgeView*>(&view)) {
        for (const TPoint& point : edge->GetPoints().Items()) {
            CheckMovedCoordinate("X", point.x, dx);
            CheckMovedCoordinate("Y", point.y, dy);
        }
    }
    // Containment cannot loop, but a damaged file is no proof of that.
    if (depth >= 64)
        return;
    // A view at depth 64 has had its own numbers checked by now, but the views it contains are not
    // visited.
    for (int i = 0; i < view.GetContainedViewCount(); ++i)
        if (const PView* contained = view.GetContainedViewAt(i))
            CheckMovedView(*contained, dx, dy, depth + 1);
}

} // namespace

void CheckViewCoordinate(std::string_view name, int64_t value)
{
    CheckViewNumber(name, value, -MaxViewCoordinate, MaxViewCoordinate);
}

void CheckViewFontSize(int64_t size)
{
    CheckViewNumber("FontSize", size, MinViewFontSize, MaxViewFontSize);
}

void CheckViewAttributeText(const PView& view, std::string_view name, const std::string& text)
{
    // Left, Top, Width and Height count as coordinates on a node view only; FontSize is checked on
    // any view.
    const bool coordinate = dynamic_cast<const PNodeView*>(&view)
        && (name == "Left" || name == "Top" || name == "Width" || name == "Height");
    if (!coordinate && name != "FontSize")
        return;
    int64_t value = 0;
    if (!TryStrToInt64(text, value))
        return;
    if (coordinate)
        CheckViewCoordinate(name, value);
    else
        CheckViewFontSize(value);
}

void CheckViewMove(const POrderedSet& views, int32_t dx, int32_t dy)
{
    CheckViewNumber("DX", dx, -MaxViewMove, MaxViewMove);
    CheckViewNumber("DY", dy, -MaxViewMove, MaxViewMove);
    for (const PObject* object : views)
        if (const auto* view = dynamic_cast<const PView*>(object))
            CheckMovedView(*view, dx, dy, 0);
}
