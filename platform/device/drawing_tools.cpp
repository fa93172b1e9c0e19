/*
 * Does the arithmetic behind the drawing tools: mixing pen and destination colours bit by bit,
 * naming pen styles and modes, and converting font sizes between points and pixel heights. Both
 * font conversions go through one rounding helper, so they round alike.
 */
#include "platform/device/drawing_tools.h"

#include <algorithm>
#include <limits>

namespace {

// GDI-style scaling: rounds halves away from zero; saturates at the 32-bit bounds.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    // The product is taken in 64 bits, so it cannot overflow before the division. Division
    // truncates towards zero, hence half is added or subtracted by sign: -11 * 72 / 96 becomes
    // (-792 - 48) / 96 = -8. The denominator must be positive.
    const int64_t product = static_cast<int64_t>(value) * numerator;
    const int64_t half = denominator / 2;
    const int64_t result = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int32_t>(std::clamp<int64_t>(
        result, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

uint32_t MixPenMode(TPenMode mode, uint32_t pen, uint32_t dest)
{
    const uint32_t p = pen, d = dest;
    // A mode outside the enumeration matches no case and leaves the destination colour.
    uint32_t r = d;
    switch (mode) {
    case pmBlack:
        r = 0;
        break;
    case pmWhite:
        r = ~0u;
        break;
    case pmNop:
        r = d;
        break;
    case pmNot:
        r = ~d;
        break;
    case pmCopy:
        r = p;
        break;
    case pmNotCopy:
        r = ~p;
        break;
    case pmMergePenNot:
        r = p | ~d;
        break;
    case pmMaskPenNot:
        r = p & ~d;
        break;
    case pmMergeNotPen:
        r = ~p | d;
        break;
    case pmMaskNotPen:
        r = ~p & d;
        break;
    case pmMerge:
        r = p | d;
        break;
    case pmNotMerge:
        r = ~(p | d);
        break;
    case pmMask:
        r = p & d;
        break;
    case pmNotMask:
        r = ~(p & d);
        break;
    case pmXor:
        r = p ^ d;
        break;
    case pmNotXor:
        r = ~(p ^ d);
        break;
    }
    // Inverting modes also set the top byte: pmNot on 0 gives 0xFFFFFFFF, returned as 0xFFFFFF.
    return r & 0x00FFFFFFu;
}

const char* PenStyleName(TPenStyle style)
{
    // Indexed by the enum value, so the order must follow TPenStyle.
    static const char* const names[] = { "solid", "dash", "dot", "dashdot", "dashdotdot", "clear" };
    return style <= psClear ? names[style] : "?";
}

const char* PenModeName(TPenMode mode)
{
    static const char* const names[] = { "black", "white", "nop", "not", "copy", "notcopy", "mergepennot",
        "maskpennot", "mergenotpen", "masknotpen", "merge", "notmerge", "mask", "notmask", "xor", "notxor" };
    return mode <= pmNotXor ? names[mode] : "?";
}

int32_t TFont::Size() const
{
    // A height of -11 gives 8 points; a positive cell height gives a negative size.
    return -MulDiv(FHeight, 72, PixelsPerInch);
}

void TFont::SetSize(int32_t points)
{
    // A height that saturated at the lowest 32-bit value has no negative.
    FHeight = -std::max(MulDiv(points, PixelsPerInch, 72), -std::numeric_limits<int32_t>::max());
}
