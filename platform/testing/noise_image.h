#pragma once

#include <QImage>

#include <cstdint>

// A picture whose neighbouring pixels all differ, so that any stray mix shows.
inline QImage NoiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return image;
}
