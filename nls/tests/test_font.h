#pragma once

#include "platform/device/drawing_tools.h"

#include <string>

// A device font with the given face, size in points, style and colour.
inline TFont TestFont(const std::string& name, int size, TFontStyles style = 0, TColor color = clBlack)
{
    TFont font;
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}
