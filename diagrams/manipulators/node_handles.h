#pragma once

#include "diagrams/editing/mouse_input.h"
#include "platform/device/rect.h"

#include <cstdint>

// The eight sizing handles around a node's zoomed box (paint-box pixels): 0 top-left, 1 left
// middle, 2 bottom-left, 3 top middle, 4 bottom middle, 5 top-right, 6 right middle,
// 7 bottom-right; their centres lie 3 pixels outside the box.
inline constexpr int BodyHandle = 8;
inline constexpr int NoHandle = -1;

TPoint NodeHandleCentre(const TRect& zoomedBox, int handle);
// The handle the sizing mode offers under the point, within 3 pixels; corners first (0, 5,
// 2, 7), then left and right (1, 6), then top and bottom (3, 4). Grabbing and the hover cursor
// both ask this, so they never disagree where handles overlap. NoHandle when none.
int NodeHandleAt(const TRect& zoomedBox, uint8_t sizingMode, TPoint point);
// 0 and 7 north-west/south-east, 1 and 6 west/east, 2 and 5 north-east/south-west, 3 and 4
// north/south; the default cursor for anything else.
TCursorKind NodeHandleCursor(int handle);
