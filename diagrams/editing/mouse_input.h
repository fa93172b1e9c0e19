#pragma once

#include <cstdint>

// What the diagram editor reports of the mouse, without a widget toolkit: the button of a
// press or release and the keys and buttons held with it.

enum class TMouseButton : uint8_t { Left, Right, Middle };

// A set of the flags below.
using TShiftState = uint8_t;
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;
inline constexpr TShiftState ssLeft = 1u << 3;
inline constexpr TShiftState ssRight = 1u << 4;
inline constexpr TShiftState ssMiddle = 1u << 5;
// The press is the second of a double click.
inline constexpr TShiftState ssDouble = 1u << 6;

inline bool HasShift(TShiftState state, TShiftState flags)
{
    return (state & flags) == flags;
}

// The platform's standard cursors the editor shows.
enum class TCursorKind : uint8_t {
    Default,
    SizeAll,
    // Sizing toward north-west and south-east, north-east and south-west, west and east,
    // north and south.
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    HandPoint,
};
