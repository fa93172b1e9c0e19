#pragma once

#include <cstdint>
#include <string_view>

namespace nuvrek {

class PDiagram;
class PObjectPool;
class PView;

struct TLegacyPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TLegacyPoint&) const = default;
};

// Rewrites what early versions drew in a way later ones no longer know, right after the file
// was read: use-case communicate and extends lines (before the third version), start states and
// history indicators (statecharts and activities before the fifth), and interfaces attached to
// a component or node without a line (before the fifth). The new objects are made in `pool`.
void RepairLegacyDiagram(PDiagram& diagram, std::string_view signature, PObjectPool& pool);

// The point on the border of a view's rectangle that faces `towards`; the rectangle's centre
// when no border point does. A view without a rectangle counts as an empty, inside-out one.
TLegacyPoint BorderPoint(const PView* view, TLegacyPoint towards);
// The centre of a view's rectangle, rounding towards zero.
TLegacyPoint CentreOf(const PView* view);

} // namespace nuvrek
