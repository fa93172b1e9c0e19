#pragma once

#include "framework/views/node_view.h"
#include "framework/views/text_label.h"

// A free text label: neither selectable, movable nor resizable by the user. Its width
// grows to the text; its height is the text height.
class PLabelView : public PTextLabel<PNodeView> {
    MORVANE_DECLARE_CLASS(PLabelView)
public:
    PLabelView();

    // The automatic size of node views does not apply.
    void ArrangeObject(PCanvas& canvas) override;
};
