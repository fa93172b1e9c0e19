#include "diagrams/views/generated/uml_general_edge_view.h"
#include "diagrams/views/generated/uml_general_node_view.h"
#include "diagrams/views/generated/uml_list_compartment_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_model.h"
#include "framework/views/label_view.h"

#include <algorithm>

namespace {

PLabelView* NewLabel()
{
    return static_cast<PLabelView*>(GlobalMetaModel()->CreateInstance("LabelView"));
}

// Left + 5 to Right - 5 at the given top, one text line high.
void PlaceLabel(PLabelView& label, const PNodeView& compartment, int32_t top)
{
    label.SetLeft(compartment.GetLeft() + 5);
    label.SetTop(top);
    label.SetRight(compartment.GetRight() - 5);
    label.SetHeight(label.GetMinHeight());
}

} // namespace

void PUMLNameCompartmentView::InitializeView()
{
    PNodeView::InitializeView();
    SetNameLabel(NewLabel());
    SetStereotypeLabel(NewLabel());
    SetPropertyLabel(NewLabel());
}

void PUMLNameCompartmentView::AfterLoad(PObjectReader& reader)
{
    PNodeView::AfterLoad(reader);
    // Files written before property labels existed lack one.
    if (!GetPropertyLabel())
        SetPropertyLabel(NewLabel());
}

void PUMLNameCompartmentView::SetWidth(int32_t w)
{
    PNodeView::SetWidth(w);
    for (PLabelView* label : { GetNameLabel(), GetStereotypeLabel(), GetPropertyLabel() })
        if (label)
            label->SetWidth(GetWidth());
}

void PUMLNameCompartmentView::Update()
{
    if (GetModel())
        PNodeView::Update();
}

void PUMLNameCompartmentView::ArrangeObject(PCanvas&)
{
    int32_t y = GetTop() + 4;
    int32_t height = 0, width = 0;
    if (PLabelView* stereotype = GetStereotypeLabel()) {
        stereotype->SetVisible(!stereotype->GetText().empty());
        if (stereotype->GetVisible()) {
            PlaceLabel(*stereotype, *this, y);
            y += stereotype->GetHeight();
            height = stereotype->GetMinHeight();
            width = stereotype->GetMinWidth();
        }
    }
    PLabelView* name = GetNameLabel();
    if (name) {
        PlaceLabel(*name, *this, y);
        height += name->GetMinHeight();
        width = std::max(width, name->GetMinWidth());
    }
    if (PLabelView* property = GetPropertyLabel()) {
        const auto* owner = dynamic_cast<const PUMLGeneralNodeView*>(GetParent());
        property->SetVisible(owner && owner->GetShowProperty() && !property->GetText().empty());
        if (property->GetVisible()) {
            PlaceLabel(*property, *this, y + (name ? name->GetHeight() : 0));
            height += property->GetMinHeight();
            width = std::max(width, property->GetMinWidth());
        }
    }
    SetMinHeight(height + 8);
    SetMinWidth(width + 10);
    SetHeight(GetMinHeight());
}

int PUMLListCompartmentView::GetItemCount() const
{
    return 0;
}

std::string PUMLListCompartmentView::GetItemText(int) const
{
    return {};
}

TFontStyles PUMLListCompartmentView::GetItemFontStyle(int) const
{
    return 0;
}

int32_t PUMLListCompartmentView::ItemHeight(PCanvas& canvas, int index)
{
    // The view's own font: hit tests and item rectangles come with whatever font the canvas
    // was last left with.
    const PFontRec saved = canvas.SaveFont();
    ApplyFont(canvas);
    canvas.GetFont().SetStyle(canvas.GetFont().Style() | GetItemFontStyle(index));
    const int32_t height = canvas.TextHeight("^_");
    canvas.RestoreFont(saved);
    return height;
}

void PUMLListCompartmentView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    ApplyPenAndBrush(canvas);
    ApplyFont(canvas);
    FItemTops.clear();
    int32_t top = GetTop() + 4, widest = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        FItemTops.push_back(top);
        const PFontRec saved = canvas.SaveFont();
        canvas.GetFont().SetStyle(canvas.GetFont().Style() | GetItemFontStyle(i));
        widest = std::max(widest, canvas.TextWidth(GetItemText(i)));
        canvas.RestoreFont(saved);
        top += ItemHeight(canvas, i);
    }
    SetMinWidth(widest + 10);
    SetMinHeight(top - GetTop() - 4 + 8);
    SetHeight(GetMinHeight());
}

TRect PUMLListCompartmentView::CalcItemRect(PCanvas& canvas, int index)
{
    // Items not arranged yet sit where the next arrange will put them.
    const int32_t top = index >= 0 && static_cast<size_t>(index) < FItemTops.size()
        ? FItemTops[static_cast<size_t>(index)]
        : GetTop() + 4;
    return { GetLeft() + 5, top, GetRight() - 5, top + ItemHeight(canvas, index) };
}

TRect PUMLListCompartmentView::GetItemRect(PCanvas& canvas, int index)
{
    return CalcItemRect(canvas, index);
}

int PUMLListCompartmentView::ItemIndexAt(PCanvas& canvas, TPoint point)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const TRect item = CalcItemRect(canvas, i);
        if (point.x >= item.Left && point.x < item.Right && point.y >= item.Top && point.y < item.Bottom)
            return i;
    }
    return -1;
}

void PUMLListCompartmentView::DrawItem(PCanvas& canvas, int index)
{
    const TRect item = CalcItemRect(canvas, index);
    const PFontRec saved = canvas.SaveFont();
    canvas.GetFont().SetStyle(canvas.GetFont().Style() | GetItemFontStyle(index));
    canvas.TextOut(item.Left, item.Top, GetItemText(index));
    canvas.RestoreFont(saved);
}

void PUMLListCompartmentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    ApplyFont(canvas);
    for (int i = 0; i < GetItemCount(); ++i)
        DrawItem(canvas, i);
}

bool PUMLListCompartmentView::IsPropertyShown() const
{
    if (const auto* node = dynamic_cast<const PUMLGeneralNodeView*>(GetParent()))
        return node->GetShowProperty();
    if (const auto* edge = dynamic_cast<const PUMLGeneralEdgeView*>(GetParent()))
        return edge->GetShowProperty();
    return false;
}
