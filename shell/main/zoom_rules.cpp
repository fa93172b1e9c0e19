/*
 * Works out zoom percentages in integer arithmetic from sizes and the current zoom, keeping no
 * state.
 */
#include "shell/main/zoom_rules.h"

#include <algorithm>
#include <cstdint>

int ZoomPercentOf(int a, int b)
{
    if (b == 0) {
        return 100;
    }
    // Doubling keeps the half and 64 bits prevent overflow: 1 of 8 gives 25, then 26 / 2 = 13.
    const int64_t scaled = static_cast<int64_t>(a) * 200 / b;
    // Rounded half away from zero on the doubled value.
    return static_cast<int>(scaled >= 0 ? (scaled + 1) / 2 : (scaled - 1) / 2);
}

int ZoomPercentFor(int kind, int current, int percent)
{
    switch (kind) {
    case zkZoomIn:
        return std::min(kMaxZoomPercent, current + 5);
    case zkZoomOut:
        return std::max(kMinZoomPercent, current - 5);
    case zkPercent:
        return std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
    default:
        return 100;
    }
}

int FitInWindowPercent(int extentWidth, int extentHeight, int clientWidth, int clientHeight)
{
    const int overWidth = extentWidth - clientWidth;
    const int overHeight = extentHeight - clientHeight;
    if (overWidth <= 0 && overHeight <= 0) {
        return 100;
    }
    // An extent of 1000 x 800 in a client area of 500 x 600 overflows by 500 and 200, so the width
    // decides: 50 percent.
    const bool byHeight = overWidth <= 0 || (overHeight > 0 && overHeight >= overWidth);
    const int percent
        = byHeight ? ZoomPercentOf(clientHeight, extentHeight) : ZoomPercentOf(clientWidth, extentWidth);
    return std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
}
