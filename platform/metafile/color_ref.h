#pragma once

#include "platform/rtl/colors.h"

#include <cstdint>

// The 0x00BBGGRR value a metafile stores for a colour.
using TColorResolver = uint32_t (*)(TColor color);

// System colours by the classic Windows scheme (no GUI palette is asked); other colours
// by their low 24 bits.
uint32_t StandardColorRef(TColor color);
