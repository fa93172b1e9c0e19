/*
 * Places a view around a point on the route of its host edge. Arranging settles the view as a node
 * first, then turns the host's route and the stored position into an anchor and a direction point,
 * from which PlaceAround sets the place. The position also converts to and from text.
 */
#include "framework/views/edge_parasitic_view.h"

#include "framework/model/element_cast.h"
#include "framework/views/edge_view.h"

#include <algorithm>

MORVANE_DEFINE_CLASS(PEdgeParasiticView, PParasiticView)
MORVANE_DEFINE_CLASS(PEdgeNodeView, PEdgeParasiticView)

std::string EdgePositionKindToStr(EdgePositionKind kind)
{
    switch (kind) {
    case epHead:
        return "epHead";
    case epMiddle:
        return "epMiddle";
    case epTail:
        return "epTail";
    }
    return {};
}

EdgePositionKind StrToEdgePositionKind(std::string_view text)
{
    if (text == "epMiddle")
        return epMiddle;
    if (text == "epTail")
        return epTail;
    return epHead;
}

PEdgeView* PEdgeParasiticView::GetHostEdge() const
{
    return static_cast<PEdgeView*>(FHostEdge.Get());
}

void PEdgeParasiticView::SetHostEdge(PEdgeView* edge)
{
    FHostEdge.Set(edge);
}

PEdgeView* PEdgeParasiticView::GetHost() const
{
    if (PEdgeView* host = GetHostEdge())
        return host;
    return dynamic_cast<PEdgeView*>(GetContainerView());
}

bool GetEdgeAnchorLine(const PPoints& points, EdgePositionKind position, TPoint& anchor, TPoint& direction)
{
    const int32_t n = points.Count();
    if (n == 0)
        return false;
    // Only points the route has are read.
    const auto point = [&](int32_t index) { return points.Point(std::clamp(index, 0, n - 1)); };
    switch (position) {
    case epTail:
        anchor = point(0);
        direction = point(1);
        break;
    case epMiddle: {
        // The index of the middle point, or of the first of two: 5 points give 2 with direction
        // point 3; 4 points give 1, and the anchor then moves halfway to point 2.
        const int32_t m = n / 2 - (n % 2 == 0 ? 1 : 0);
        anchor = point(m);
        direction = point(m + 1);
        // The sums are formed in 64 bits, since two large coordinates can overflow 32.
        if (n % 2 == 0)
            anchor = { static_cast<int32_t>((int64_t { anchor.x } + direction.x) / 2),
                static_cast<int32_t>((int64_t { anchor.y } + direction.y) / 2) };
        break;
    }
    default:
        anchor = point(n - 1);
        direction = point(n - 2);
        break;
    }
    return true;
}

void PEdgeParasiticView::ArrangeObject(PCanvas& canvas)
{
    // Names PNodeView rather than the direct base, so an override in PParasiticView would not run
    // here.
    PNodeView::ArrangeObject(canvas);
    const PEdgeView* host = GetHost();
    TPoint anchor, direction;
    if (host && GetEdgeAnchorLine(host->GetPoints(), FEdgePosition, anchor, direction))
        PlaceAround(anchor, direction);
}
