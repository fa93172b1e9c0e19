/*
 * Hands out an edge view's points object, creating it in the caller's pointer when that is still
 * empty.
 */
#include "automation/wrappers/view_specials.h"

#include "automation/wrappers/points_auto.h"
#include "framework/views/edge_view.h"

HRESULT TEdgeViewMembers::Points(
    PAutoWrapper& self, ComPtr<MORVANE::IPoints>& points, MORVANE::IPoints** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return self.Guard([&] {
        if (!points) {
            auto* edge = dynamic_cast<PEdgeView*>(&self.Element());
            if (!edge)
                throw Exception("The object is no edge view");
            points = ComPtr<MORVANE::IPoints>(new PPointsAuto(*edge));
        }
        *result = points.Get();
        // The client's own reference, separate from the one points keeps.
        points->AddRef();
    });
}
