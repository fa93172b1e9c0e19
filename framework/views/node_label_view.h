#pragma once

#include "framework/views/node_parasitic_view.h"
#include "framework/views/text_label.h"

// A text label on a node: dragged freely, never resized; its size follows the text.
class PNodeLabelView : public PTextLabel<PNodeParasiticView> {
    MORVANE_DECLARE_CLASS(PNodeLabelView)
};
