#include "platform/device/graphic.h"

#include <cstddef>

TGraphic::TGraphic(int32_t width, int32_t height, std::vector<uint32_t> pixels)
{
    // A buffer that does not match its size would be read past its end.
    if (width > 0 && height > 0
        && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        FWidth = width;
        FHeight = height;
        FPixels = std::move(pixels);
    }
}
