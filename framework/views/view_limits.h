#pragma once

#include <algorithm>
#include <cstdint>

// What a view's numbers may be.
//
// Given by a script or by the user: positions and sizes within the largest drawing area the
// editor offers (the options DIAGRAM_WIDTH and DIAGRAM_HEIGHT go up to 30000), of either sign,
// since imports and layouts place views left of or above the origin and an import may give a
// size that the view's minimum then replaces; a move at most across that range; font sizes from
// 1 point to 1000, far past what the font lists offer and within what text is measured at.
inline constexpr int32_t MaxViewCoordinate = 30000;
inline constexpr int32_t MaxViewMove = 2 * MaxViewCoordinate;
inline constexpr int32_t MinViewFontSize = 1;
inline constexpr int32_t MaxViewFontSize = 1000;

// What a view holds whatever its source (a file, a paste, a layout of a large diagram, which
// may place views past the drawing area): no drawing arithmetic overflows within these, and a
// number beyond them (a damaged file) is held to them.
inline constexpr int32_t MaxStoredViewCoordinate = 1000000;

inline int32_t StoredViewCoordinate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, -MaxStoredViewCoordinate, MaxStoredViewCoordinate));
}

inline int32_t StoredViewFontSize(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -MaxViewFontSize, MaxViewFontSize));
}
