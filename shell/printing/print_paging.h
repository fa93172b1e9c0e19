#pragma once

#include "framework/drawing/zoom.h"

#include <cstdint>
#include <optional>

enum TPrintSizeMode { smAsInDiagram = 0, smFitToPage = 1, smTile = 2 };

// How one diagram goes onto pages: columns across, rows down and the zoom it is drawn with.
struct TPagePlan {
    int64_t Columns = 1;
    int64_t Rows = 1;
    ZoomFactor Zoom;

    int64_t PageCount() const { return Columns * Rows; }
};

// Above this many pages a print or preview asks first; above the hard limit it is refused
// (the page origins would leave the canvas's coordinate range).
inline constexpr int64_t PageCountWarningLimit = 100;
inline constexpr int64_t PageCountHardLimit = 10000;
// Pages across and down in tile mode.
inline constexpr int TileCountMax = 5;

// The pages of a diagram whose views reach right and bottom (logical units, printed from the
// diagram's origin) on a drawing area of drawWidth by drawHeight device pixels, with ratio
// device pixels per logical unit. As in the diagram: as many pages as its size needs; fit:
// one page, shrunk when larger; tile: tileColumns by tileRows pages (clamped to 1 to 5),
// enlarged or shrunk to fill them. None when there is nothing to put on paper: the diagram
// reaches no positive coordinate, or the drawing area has no size.
std::optional<TPagePlan> PlanPages(int32_t right, int32_t bottom, ZoomFactor ratio, int32_t drawWidth,
    int32_t drawHeight, TPrintSizeMode mode, int tileColumns = 1, int tileRows = 1);

// The canvas origin of a page (0-based column and row) whose drawing area starts at
// (drawLeft, drawTop): each page shows the next part of the diagram.
struct TPageOrigin {
    int64_t X = 0;
    int64_t Y = 0;
};
TPageOrigin PageOrigin(
    int64_t column, int64_t row, int32_t drawLeft, int32_t drawTop, int32_t drawWidth, int32_t drawHeight);

// The zoom at which one or two pages of pageWidth by pageHeight fit an area with gaps of 10
// around and between them; it only shrinks, never enlarges. A tiny area counts as 1 pixel.
ZoomFactor FitPreviewZoom(
    int32_t pageWidth, int32_t pageHeight, int32_t areaWidth, int32_t areaHeight, int pagesShown);
