/*
 * Makes the free label fixed and unselectable, and sizes it from its measured text on arrange.
 */
#include "framework/views/label_view.h"

MORVANE_DEFINE_CLASS(PLabelView, PNodeView)

PLabelView::PLabelView()
{
    SetSelectable(false);
    SetMovable(mvFixed);
}

void PLabelView::ArrangeObject(PCanvas& canvas)
{
    int32_t width = 0, height = 0;
    GetLabelText().Measure(canvas, *this, width, height);
    SetMinWidth(width);
    SetMinHeight(height);
    // Height is set outright, while width changes only through the minimum, so a wider label keeps
    // its width.
    SetHeight(GetMinHeight());
}
