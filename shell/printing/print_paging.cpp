#include "shell/printing/print_paging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int32_t SaturatedInt(double value)
{
    return static_cast<int32_t>(
        std::clamp(value, 1.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// The zoom for the diagram's size in device pixels (width, height) on the given pages: the
// ratio itself when it fits, else shrunk; in tile mode also enlarged to fill the pages.
ZoomFactor PrintZoom(
    TPrintSizeMode mode, ZoomFactor ratio, double width, double height, double pagesWidth, double pagesHeight)
{
    const bool fits = width <= pagesWidth && height <= pagesHeight;
    if (mode == smAsInDiagram || (mode == smFitToPage && fits)) {
        return ratio;
    }
    if (mode == smTile && fits) {
        const double enlarge = std::min(pagesWidth / width, pagesHeight / height);
        return { SaturatedInt(std::trunc(ratio.Numerator * enlarge)), ratio.Denominator };
    }
    const double shrink = std::max(width / pagesWidth, height / pagesHeight);
    return { ratio.Numerator, SaturatedInt(std::trunc(ratio.Denominator * shrink) + 1) };
}

} // namespace

std::optional<TPagePlan> PlanPages(int32_t right, int32_t bottom, ZoomFactor ratio, int32_t drawWidth,
    int32_t drawHeight, TPrintSizeMode mode, int tileColumns, int tileRows)
{
    // Printed from the origin: a diagram left of or above it has nothing on paper, and its
    // size would divide by zero below.
    if (right <= 0 || bottom <= 0 || drawWidth <= 0 || drawHeight <= 0 || ratio.Numerator <= 0
        || ratio.Denominator <= 0) {
        return std::nullopt;
    }
    const double r = ratio.Scale();
    const double width = right * r, height = bottom * r;
    TPagePlan plan;
    switch (mode) {
    case smAsInDiagram:
        plan.Columns = static_cast<int64_t>(width / drawWidth) + 1;
        plan.Rows = static_cast<int64_t>(height / drawHeight) + 1;
        break;
    case smFitToPage:
        break;
    case smTile:
        plan.Columns = std::clamp(tileColumns, 1, TileCountMax);
        plan.Rows = std::clamp(tileRows, 1, TileCountMax);
        break;
    }
    plan.Zoom = PrintZoom(mode, ratio, width, height, static_cast<double>(drawWidth) * plan.Columns,
        static_cast<double>(drawHeight) * plan.Rows);
    return plan;
}

TPageOrigin PageOrigin(
    int64_t column, int64_t row, int32_t drawLeft, int32_t drawTop, int32_t drawWidth, int32_t drawHeight)
{
    return { drawLeft - column * drawWidth, drawTop - row * drawHeight };
}

ZoomFactor FitPreviewZoom(
    int32_t pageWidth, int32_t pageHeight, int32_t areaWidth, int32_t areaHeight, int pagesShown)
{
    constexpr int32_t Gap = 10;
    const int pages = pagesShown == 2 ? 2 : 1;
    const double across = std::max(areaWidth - (pages + 1) * Gap, 1);
    const double down = std::max(areaHeight - 2 * Gap, 1);
    const double a = pages * static_cast<double>(pageWidth) / across;
    const double b = static_cast<double>(pageHeight) / down;
    ZoomFactor zoom;
    if (a > 1 || b > 1) {
        zoom.Denominator = SaturatedInt(std::trunc(std::max(a, b) * zoom.Denominator) + 1);
    }
    return zoom;
}
