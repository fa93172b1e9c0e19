/*
 * Turns a colour into the number a metafile stores, looking system colours up in a fixed table and
 * masking the others to 24 bits.
 */
#include "platform/metafile/color_ref.h"

#include <iterator>

namespace {

// By system colour index: scroll bar, background, active caption ... info background.
constexpr uint32_t ClassicSystemColors[] = { 0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF,
    0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0,
    0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xE1FFFF };

} // namespace

uint32_t StandardColorRef(TColor color)
{
    if (IsSystemColor(color)) {
        const uint32_t index = static_cast<uint32_t>(color) & 0xFFu;
        // The table covers indices 0 to 24; a higher one gives 0, black.
        return index < std::size(ClassicSystemColors) ? ClassicSystemColors[index] : 0;
    }
    return static_cast<uint32_t>(color) & 0xFFFFFFu;
}
