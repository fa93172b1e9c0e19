/*
 * Centres a view on a point at a polar offset from an anchor; derived views choose the anchor and
 * call it when they arrange.
 */
#include "framework/views/parasitic_view.h"

#include "framework/drawing/plane_geometry.h"
#include "platform/rtl/conversions.h"

MORVANE_DEFINE_CLASS(PParasiticView, PNodeView)

void PParasiticView::PlaceAround(TPoint anchor, TPoint direction)
{
    const TPoint offset = PolarOffset(anchor, direction, FAlpha, FDistance);
    // Half the size is taken off to centre: anchor 100, offset 20 and width 50 give left 95.
    // SetLeft and SetTop are virtual, so overrides follow.
    SetLeft(Saturate(int64_t { anchor.x } + offset.x - GetWidth() / 2));
    SetTop(Saturate(int64_t { anchor.y } + offset.y - GetHeight() / 2));
}
