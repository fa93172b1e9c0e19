#pragma once

#include "platform/device/rect.h"

#include <cstdint>

// The figures of the diagram map: which part of the editor's paint box it shows, at which
// scale and size, where the viewport rectangle of the editor's visible area sits on it, and
// how a drag of that rectangle becomes a scroll of the editor. Paint-box pixels are the
// editor's zoomed diagram; map pixels are the map's own.

struct TDiagramMapPlan {
    // In paint-box pixels, from the origin.
    TRect Extent;
    // Map pixels per 100 paint-box pixels; at least 1.
    int32_t Scale = 100;
    int32_t Width = 0;
    int32_t Height = 0;
    // The editor's visible area on the map.
    TRect Viewport;
};

// From the origin to 100 pixels past the drawing or to the end of the visible area, whichever
// is further, but never past the paint box.
TRect MapExtent(
    const TRect& drawingBox, const TRect& visibleRect, int32_t paintBoxWidth, int32_t paintBoxHeight);
// 200 pixels on the longer side for extents up to 20,000 pixels, a hundredth of the longer side
// beyond; the shorter side in proportion, rounded. An empty side counts as one pixel.
TPoint MapSize(int32_t extentWidth, int32_t extentHeight);
// Map width * 100 div extent width, at least 1; an empty extent counts as one pixel wide.
int32_t MapScale(int32_t mapWidth, int32_t extentWidth);
// Each side * scale div 100.
TRect ScaleToMap(const TRect& rect, int32_t scale);
TDiagramMapPlan PlanDiagramMap(
    const TRect& drawingBox, const TRect& visibleRect, int32_t paintBoxWidth, int32_t paintBoxHeight);

// How far the viewport may reach on the map along one axis: the zoomed diagram size
// (zoom percent * size div 100) at the map's scale.
int32_t MapViewportLimit(int32_t zoomPercent, int32_t diagramSize, int32_t scale);
// The move (dx, dy) cut so that the viewport's left and top stay at 0 or more and its right and
// bottom within the limits.
TPoint ClampViewportMove(
    const TRect& viewport, int32_t dx, int32_t dy, int32_t limitRight, int32_t limitBottom);
// A move on the map in paint-box pixels: d * 100 div scale.
int32_t MapToEditorDistance(int32_t distance, int32_t scale);
