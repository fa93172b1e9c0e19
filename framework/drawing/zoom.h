#pragma once

#include "platform/device/rect.h"

#include <cstdint>

// Conversions between logical coordinates (pixels at 100 %) and device scale,
// with snapping to a grid. None of them involves a canvas origin.

struct ZoomFactor {
    int32_t Numerator = 100;
    int32_t Denominator = 100;

    constexpr ZoomFactor() = default;
    constexpr ZoomFactor(int32_t numerator, int32_t denominator)
        : Numerator(numerator)
        , Denominator(denominator)
    {
    }
    double Scale() const { return static_cast<double>(Numerator) / Denominator; }
};

// Snapping steps along x and y; a step below 1 acts as 1 (no snapping).
struct GridFactor {
    int32_t Width = 1;
    int32_t Height = 1;

    constexpr GridFactor() = default;
    constexpr GridFactor(int32_t width, int32_t height)
        : Width(width)
        , Height(height)
    {
    }
};

inline constexpr GridFactor NoGrid { 1, 1 };
inline constexpr ZoomFactor DefaultZoom { 100, 100 };

// Snap toward zero, then scale with halves rounded to even. Results beyond 32 bits
// saturate, as does a zoom with a zero term.
void ZoomXY(const ZoomFactor& zoom, const GridFactor& grid, int32_t& x, int32_t& y);
void ZoomPoint(const ZoomFactor& zoom, const GridFactor& grid, TPoint& point);
void ZoomRect(const ZoomFactor& zoom, const GridFactor& grid, TRect& rect);

// Divide by the scale with halves rounded to even, then snap toward zero.
void UnzoomXY(const ZoomFactor& zoom, const GridFactor& grid, int32_t& x, int32_t& y);
void UnzoomPoint(const ZoomFactor& zoom, const GridFactor& grid, TPoint& point);
void UnzoomRect(const ZoomFactor& zoom, const GridFactor& grid, TRect& rect);
