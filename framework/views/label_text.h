#pragma once

#include <cstdint>
#include <string>

class PCanvas;
class PNodeView;

// The text of a label view and where it sits in the view's box. Horizontal alignment:
// 0 left, 1 centre, 2 right, applied only when the text fits the width; vertical: 0 top,
// 1 middle, 2 bottom.
struct PLabelText {
    std::string Text;
    uint8_t HorizontalAlignment = 0;
    uint8_t VerticalAlignment = 0;

    // In the view's font, pen and brush.
    void Draw(PCanvas& canvas, const PNodeView& view) const;
    // Sets the view's font on the canvas; the width of the text and the height of "^_".
    void Measure(PCanvas& canvas, const PNodeView& view, int32_t& width, int32_t& height) const;
};
