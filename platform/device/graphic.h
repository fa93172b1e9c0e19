#pragma once

#include <cstdint>
#include <vector>

// A picture a device can stretch into a rectangle: 32-bit pixels 0xAARRGGBB,
// row by row from the top.
class TGraphic {
public:
    TGraphic() = default;
    TGraphic(int32_t width, int32_t height, std::vector<uint32_t> pixels);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    const std::vector<uint32_t>& Pixels() const { return FPixels; }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint32_t> FPixels;
};
