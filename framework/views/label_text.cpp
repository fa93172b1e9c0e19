/*
 * Measures and draws the text of a label inside a node view's box. Both methods put the view's
 * font on the canvas before asking for text sizes, because the sizes depend on it. Draw works out
 * the position in 64 bits and saturates it at the end.
 */
#include "framework/views/label_text.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/node_view.h"

void PLabelText::Measure(PCanvas& canvas, const PNodeView& view, int32_t& width, int32_t& height) const
{
    view.ApplyFont(canvas);
    width = canvas.TextWidth(Text);
    // A fixed sample instead of Text, so an empty label keeps the same height as a filled one.
    height = canvas.TextHeight("^_");
}

void PLabelText::Draw(PCanvas& canvas, const PNodeView& view) const
{
    view.ApplyFont(canvas);
    view.ApplyPenAndBrush(canvas);
    const int32_t tw = canvas.TextWidth(Text), th = canvas.TextHeight("^_");
    int64_t x = view.GetLeft();
    // Text wider than the box starts at the left edge whatever the alignment, so its beginning
    // stays in place. Centred, a text of 60 in a width of 100 starts 20 from the left.
    if (view.GetWidth() >= tw) {
        if (HorizontalAlignment == 1)
            x += (int64_t { view.GetWidth() } - tw) / 2;
        else if (HorizontalAlignment == 2)
            x = int64_t { view.GetRight() } - tw;
    }
    int64_t y = view.GetTop();
    // No fit test here: a text of height 16 centred in a box of height 10 starts 3 above the top.
    if (VerticalAlignment == 1)
        y += (int64_t { view.GetHeight() } - th) / 2;
    else if (VerticalAlignment == 2)
        y = int64_t { view.GetBottom() } - th;
    canvas.TextOut(Saturate(x), Saturate(y), Text);
}
