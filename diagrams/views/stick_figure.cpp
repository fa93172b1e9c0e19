#include "diagrams/views/stick_figure.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"

namespace {

// p percent of v, truncated; wide enough for any coordinate a file may hold.
int64_t Percent(int64_t v, int64_t p)
{
    return v * p / 100;
}

} // namespace

void DrawStickFigure(PCanvas& canvas, const TRect& rect)
{
    int64_t a = rect.Left, c = rect.Right;
    const int64_t b = rect.Top, d = rect.Bottom, h = d - b;
    // The proportions divide by the height: a squeezed view has no figure.
    if (h <= 0 || c < a)
        return;
    if ((c - a) * 100 / h >= 48) {
        const int64_t narrow = Percent(h, 48);
        a += (c - a - narrow) / 2;
        c = a + narrow;
    }
    const int64_t w = c - a, middle = a + w / 2;
    const auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        canvas.MoveTo(Saturate(x1), Saturate(y1));
        canvas.LineTo(Saturate(x2), Saturate(y2));
    };
    canvas.Ellipse(Saturate(a + Percent(w, 16)), Saturate(b + 1), Saturate(c - Percent(w, 16)),
        Saturate(b + Percent(h, 34)));
    line(middle, b + Percent(h, 34), middle, b + Percent(h, 66));
    line(a + Percent(w, 14), b + Percent(h, 46), c - Percent(w, 14), b + Percent(h, 46));
    line(middle, b + Percent(h, 66), a, d - 1);
    line(middle, b + Percent(h, 66), c, d - 1);
}
