/*
 * Shows a label text as a fixed, unselectable node view. Arranging measures the text and turns the
 * result into minimum sizes, with the height set to its minimum each time; drawing then hands the
 * canvas to the same label.
 */
#include "framework/label_view.h"

MORVANE_DEFINE_CLASS(PLabelView, PNodeView)

PLabelView::PLabelView()
{
    SetEnabled(true);
    SetSelectable(false);
    SetMovable(mvFixed);
    SetSizable(szNone);
}

void PLabelView::DrawObject(PCanvas& canvas) { FLabel.Draw(canvas, *this); }

void PLabelView::ArrangeObject(PCanvas& canvas)
{
    // The automatic size of node views does not apply: the width only grows.
    int32_t width = 0, height = 0;
    FLabel.Measure(canvas, *this, width, height);
    SetMinWidth(width);
    SetMinHeight(height);
    SetHeight(GetMinHeight());
}

std::string PLabelView::MOF_GetAttribute(std::string_view name) const
{
    // Other names, Tag among them, go on to the parent class.
    if (name == "Text")
        return FLabel.Text;
    return PNodeView::MOF_GetAttribute(name);
}

void PLabelView::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Text")
        SetText(value);
    else
        PNodeView::MOF_SetAttribute(name, value);
}
