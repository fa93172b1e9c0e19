#pragma once

#include <string>

class QImage;

// The image as a baseline JPEG with libjpeg's default settings (quality 75), colours as
// shown. Empty when libjpeg refuses the image (an empty one, for instance).
std::string EncodeJpeg(const QImage& image);
