/*
 * Places a view relative to the centre of its host node. Arranging first settles the size, then
 * finds the host, then hands the host's centre to PlaceAround.
 */
#include "framework/views/node_parasitic_view.h"

#include "framework/model/element_cast.h"

MORVANE_DEFINE_CLASS(PNodeParasiticView, PParasiticView)
MORVANE_DEFINE_CLASS(PNodeNodeView, PNodeParasiticView)

PNodeView* PNodeParasiticView::GetHost() const
{
    if (PNodeView* host = GetHostNode())
        return host;
    // The container may be a view of another kind, or absent; both give nil.
    return dynamic_cast<PNodeView*>(GetContainerView());
}

void PNodeParasiticView::ArrangeObject(PCanvas& canvas)
{
    // The size comes first because PlaceAround centres the view by its current width and height.
    PNodeView::ArrangeObject(canvas);
    const PNodeView* host = GetHost();
    if (!host)
        return;
    const TPoint centre { static_cast<int32_t>((int64_t { host->GetRight() } + host->GetLeft()) / 2),
        static_cast<int32_t>((int64_t { host->GetBottom() } + host->GetTop()) / 2) };
    // Anchor and direction are the same point, since a node, unlike a line, offers no direction to
    // measure from.
    PlaceAround(centre, centre);
}
