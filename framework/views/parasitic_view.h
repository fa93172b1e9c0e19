#pragma once

#include "framework/views/node_view.h"

// A view that hangs at a polar offset from an anchor on a host view: Alpha radians,
// counter-clockwise on the screen, and Distance logical units. It follows its host on
// every arrange; dragging it changes only the offset.
class PParasiticView : public PNodeView {
    MORVANE_DECLARE_CLASS(PParasiticView)
public:
    double GetAlpha() const { return FAlpha; }
    void SetAlpha(double value) { FAlpha = value; }
    double GetDistance() const { return FDistance; }
    void SetDistance(double value) { FDistance = value; }

    MORVANE_DECLARE_REFLECTION

protected:
    // Centres the view on the anchor moved by the offset, measured from direction a -> b.
    void PlaceAround(TPoint anchor, TPoint direction);

private:
    double FAlpha = 0;
    double FDistance = 0;
};
