/*
 * Holds the layout arithmetic, label styling and sub-view creation that several views share. The
 * layout functions agree on one rule: a shown compartment takes its height plus a gap of 2, and a
 * hidden or nil one takes nothing. ShownStackHeight and GrowMinWidth work from minimum sizes, to
 * find how large a view must be, while BottomAbove and the two stacking functions work from
 * current positions and heights.
 */
#include "diagrams/views/view_parts.h"

#include "diagrams/views/generated/uml_general_node_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_template_parameter_compartment_view.h"
#include "framework/model/meta_model.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_generalizable_element.h"

#include <algorithm>
#include <iterator>

bool IsShown(const PNodeView* compartment)
{
    return compartment && compartment->GetVisible();
}

int32_t ShownStackHeight(PCompartments compartments)
{
    int32_t height = 0;
    // Minimum heights of 30 and 20 with a hidden compartment between them give 32 + 22 = 54.
    for (const PNodeView* compartment : compartments)
        if (IsShown(compartment))
            height += compartment->GetMinHeight() + 2;
    return height;
}

void GrowMinWidth(PNodeView& view, PCompartments compartments, int32_t width)
{
    for (const PNodeView* compartment : compartments)
        if (IsShown(compartment))
            width = std::max(width, compartment->GetMinWidth());
    view.SetMinWidth(width);
}

int32_t BottomAbove(const PNodeView& view, PCompartments compartments)
{
    int32_t bottom = view.GetBottom();
    for (const PNodeView* compartment : compartments)
        if (IsShown(compartment))
            bottom -= compartment->GetHeight() + 2;
    return bottom;
}

// Sets no bottom: StackFromBottom works out its tops from the heights the parts already have.
void Span(PNodeView& part, int32_t left, int32_t top, int32_t right)
{
    part.SetLeft(left);
    part.SetTop(top);
    part.SetRight(right);
}

void StackBelow(PNodeView& name, PCompartments compartments, int32_t left, int32_t right)
{
    const PNodeView* above = &name;
    for (PNodeView* compartment : compartments) {
        if (!compartment)
            continue;
        // Below a name ending at 40, a hidden compartment and the shown one after it both get the
        // top 42, because only a shown one moves the stack down.
        Span(*compartment, left, above->GetBottom() + 2, right);
        if (compartment->GetVisible())
            above = compartment;
    }
}

void StackFromBottom(PNodeView& view, PNodeView& name, PCompartments compartments)
{
    int32_t bottom = view.GetBottom();
    for (auto it = std::rbegin(compartments); it != std::rend(compartments); ++it)
        if (IsShown(*it)) {
            // In a view with its bottom at 200, compartments 30 and 40 high get the tops 126 and
            // 158, and a name 20 high then gets 104. Hidden ones are not moved at all, unlike in
            // StackBelow.
            bottom -= (*it)->GetHeight() + 2;
            Span(**it, view.GetLeft(), bottom, view.GetRight());
        }
    Span(name, view.GetLeft(), bottom - name.GetHeight() - 2, view.GetRight());
}

PLabelView* NameLabelOf(const PUMLGeneralNodeView& view)
{
    return view.GetNameCompartment() ? view.GetNameCompartment()->GetNameLabel() : nullptr;
}

void SetLabelStyle(PView* label, TFontStyle style, bool on)
{
    if (label)
        label->SetFontStyle(on ? label->GetFontStyle() | style : label->GetFontStyle() & ~style);
}

void ShowAbstractness(const PUMLGeneralNodeView& view)
{
    // A nil model, or one that is no generalizable element, casts to nil and so clears the
    // italics.
    const auto* element = dynamic_cast<const PUMLGeneralizableElement*>(view.GetModel());
    SetLabelStyle(NameLabelOf(view), fsItalic, element && element->GetIsAbstract());
}

void ShowTemplateParameters(PUMLTemplateParameterCompartmentView* compartment, const PModel* model)
{
    if (!compartment)
        return;
    const auto* element = dynamic_cast<const PUMLModelElement*>(model);
    const bool templated = element && element->GetTemplateParameterCount() > 0;
    compartment->SetVisible(templated);
    // The box is brought up to date only while it has parameters to show; a nil model counts as
    // having none.
    if (templated)
        compartment->Update();
}

std::string StereotypeText(const std::string& name)
{
    return name.empty() ? std::string() : "<<" + name + ">>";
}

PView* NewSubView(const char* metaClass, PModel* model)
{
    // The cast is unchecked, so metaClass must name a kind of view; the template form relies on T
    // matching it in the same way. The global meta-model must exist by now.
    auto* view = static_cast<PView*>(GlobalMetaModel()->CreateInstance(metaClass));
    view->SetModel(model);
    return view;
}

PEdgeLabelView* NewEdgeLabel(PEdgeView& host, const PEdgeLabelPlacement& placement, PModel* model)
{
    auto* label = NewSubView<PEdgeLabelView>("EdgeLabelView", model);
    label->SetEdgePosition(placement.Position);
    label->SetDistance(placement.Distance);
    label->SetAlpha(placement.Alpha);
    label->SetHostEdge(&host);
    return label;
}
