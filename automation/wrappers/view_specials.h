/*
 * Adds the Points property to edge view wrappers: the template stores the pointer, and the
 * function outside it does the work.
 */
#pragma once

#include "automation/generated/sdk/edge_view.h"
#include "automation/generated/sdk/points.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"
#include "platform/mcom/com_ptr.h"

// IEdgeView's Points: the one points object of the edge, made on the first read.
struct TEdgeViewMembers {
    static HRESULT Points(PAutoWrapper& self, ComPtr<MORVANE::IPoints>& points, MORVANE::IPoints** result);
};

template <class Base> class PEdgeViewSpecials : public Base {
public:
    using Base::Base;

    HRESULT get_Points(MORVANE::IPoints** Value) override
    {
        return TEdgeViewMembers::Points(*this, FPoints, Value);
    }

private:
    // Empty until a read succeeds, so a failed one can be retried; afterwards it holds a reference
    // for the wrapper's lifetime.
    ComPtr<MORVANE::IPoints> FPoints;
};

template <class Base> struct PSpecialsOf<MORVANE::IEdgeView, Base> {
    using Type = PEdgeViewSpecials<Base>;
};
