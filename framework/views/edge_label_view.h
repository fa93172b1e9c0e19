#pragma once

#include "framework/views/edge_parasitic_view.h"
#include "framework/views/text_label.h"

// A text label on an edge: dragged freely, never resized; its size follows the text.
class PEdgeLabelView : public PTextLabel<PEdgeParasiticView> {
    MORVANE_DECLARE_CLASS(PEdgeLabelView)
};
