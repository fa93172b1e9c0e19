/*
 * Places the sizing handles around a node's zoomed box, finds the one under a point and names its
 * cursor. The sizing mode selects a list of handle numbers, and the hit test walks that list,
 * computing each centre afresh from the box, so nothing is kept between calls.
 */
#include "diagrams/manipulators/node_handles.h"

#include "framework/drawing/plane_geometry.h"
#include "framework/views/node_view.h"

#include <span>

namespace {

constexpr int32_t HandleOffset = 3;
constexpr int32_t HandleTolerance = 3;

constexpr int WidthHandles[] = { 1, 6 };
constexpr int HeightHandles[] = { 3, 4 };
constexpr int CornerHandles[] = { 0, 5, 2, 7 };
// The first hit wins. With Top 10 and Bottom 12 the left handles lie at y 7, 11 and 15, so a press
// at y 9 is within reach of both 0 and 1 and takes corner 0.
constexpr int AllHandles[] = { 0, 5, 2, 7, 1, 6, 3, 4 };

std::span<const int> HandlesOf(uint8_t sizingMode)
{
    switch (sizingMode) {
    case PNodeView::szWidth:
        return WidthHandles;
    case PNodeView::szHeight:
        return HeightHandles;
    case PNodeView::szCorners:
        return CornerHandles;
    case PNodeView::szAll:
        return AllHandles;
    default:
        // szNone has no list, so the hit test loops over nothing and answers NoHandle.
        return {};
    }
}

} // namespace

TPoint NodeHandleCentre(const TRect& zoomedBox, int handle)
{
    // Widened to 64 bits first, so a box near the end of the integer range saturates instead of
    // wrapping. Left 10 and Right 50 give 7, 53 and a middle of 30.
    const int32_t left = Saturate(int64_t { zoomedBox.Left } - HandleOffset);
    const int32_t right = Saturate(int64_t { zoomedBox.Right } + HandleOffset);
    const int32_t top = Saturate(int64_t { zoomedBox.Top } - HandleOffset);
    const int32_t bottom = Saturate(int64_t { zoomedBox.Bottom } + HandleOffset);
    const int32_t middleX = static_cast<int32_t>((int64_t { zoomedBox.Left } + zoomedBox.Right) / 2);
    const int32_t middleY = static_cast<int32_t>((int64_t { zoomedBox.Top } + zoomedBox.Bottom) / 2);
    switch (handle) {
    case 0:
        return { left, top };
    case 1:
        return { left, middleY };
    case 2:
        return { left, bottom };
    case 3:
        return { middleX, top };
    case 4:
        return { middleX, bottom };
    case 5:
        return { right, top };
    case 6:
        return { right, middleY };
    // Handle 7, but also every number outside 0 to 7, so callers pass real handles only.
    default:
        return { right, bottom };
    }
}

int NodeHandleAt(const TRect& zoomedBox, uint8_t sizingMode, TPoint point)
{
    for (const int handle : HandlesOf(sizingMode))
        if (IsPointNear(NodeHandleCentre(zoomedBox, handle), point, HandleTolerance))
            return handle;
    return NoHandle;
}

TCursorKind NodeHandleCursor(int handle)
{
    switch (handle) {
    case 0:
    case 7:
        return TCursorKind::SizeNWSE;
    case 1:
    case 6:
        return TCursorKind::SizeWE;
    case 2:
    case 5:
        return TCursorKind::SizeNESW;
    case 3:
    case 4:
        return TCursorKind::SizeNS;
    default:
        return TCursorKind::Default;
    }
}
