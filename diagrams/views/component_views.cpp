/*
 * Draws and lays out component and node boxes and keeps their name labels up to date. The two
 * custom views hold the shape and the arrangement, and the component, node and instance views
 * built on them add the label style and the text. Arranging sets minimum sizes from the name
 * compartment and places it clear of the tabs or the slanted faces. On an update the base class
 * goes first, then the label is adjusted, and a classifier view passes the change on to its
 * instances.
 */
#include "diagrams/views/generated/uml_component_instance_view.h"
#include "diagrams/views/generated/uml_component_view.h"
#include "diagrams/views/generated/uml_custom_component_view.h"
#include "diagrams/views/generated/uml_custom_node_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_node_instance_view.h"
#include "diagrams/views/generated/uml_node_view.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_component_instance.h"
#include "umlmodel/generated/uml_node_instance.h"

#include <algorithm>

namespace {

// The instances' names end in ":" and this name, so they follow it.
template <class Instance> void RefreshInstances(const PView& view)
{
    // A model that is no classifier, or none at all, is passed over, and so are instances of a
    // kind other than the one asked for.
    if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(view.GetModel()))
        for (int i = 0; i < classifier->GetInstanceCount(); ++i)
            if (auto* instance = dynamic_cast<Instance*>(classifier->GetInstanceAt(i)))
                instance->UpdateViews();
}

// "name:Classifier" when the instance has a classifier.
void ShowClassifierName(const PUMLGeneralNodeView& view)
{
    const auto* instance = dynamic_cast<const PUMLInstance*>(view.GetModel());
    PLabelView* label = NameLabelOf(view);
    // This adds to the text already in the label, so it must run once, after the base Update. A
    // second run on "a:B" would give "a:B:B".
    if (instance && instance->GetClassifier() && label)
        label->SetText(label->GetText() + ":" + instance->GetClassifier()->GetName());
}

} // namespace

void PUMLCustomComponentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    // The body starts 10 right of the view's left edge, so the two tabs, 20 wide, stick out by
    // half. They are drawn after it to lie over its left side.
    canvas.Rectangle(GetLeft() + 10, GetTop(), GetRight(), GetBottom());
    canvas.Rectangle(GetLeft(), GetTop() + 7, GetLeft() + 20, GetTop() + 17);
    canvas.Rectangle(GetLeft(), GetTop() + 27, GetLeft() + 20, GetTop() + 37);
}

void PUMLCustomComponentView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    // The 20 is the width of the tabs, which the name must not cover. The lower tab ends 37 below
    // the top, so a height of at least 45 keeps it inside the body.
    SetMinWidth(name->GetMinWidth() + 20);
    SetMinHeight(std::max(45, name->GetMinHeight()));
    Span(*name, GetLeft() + 20, GetTop(), GetRight());
}

void PUMLComponentView::InitializeView()
{
    PUMLCustomComponentView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
}

void PUMLComponentView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomComponentView::Update();
    ShowAbstractness(*this);
    // Comes last, so the instances are refreshed after this view has finished its own update.
    RefreshInstances<PUMLComponentInstance>(*this);
}

void PUMLComponentInstanceView::InitializeView()
{
    PUMLCustomComponentView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsUnderline, true);
}

void PUMLComponentInstanceView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomComponentView::Update();
    ShowClassifierName(*this);
}

// A box seen from above right, 10 deep.
void PUMLCustomNodeView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    const int32_t l = GetLeft(), t = GetTop(), r = GetRight(), b = GetBottom();
    // The three faces share the corner (r - 11, t + 10). For a box from 0,0 to 100,60 the front
    // runs from 0,10 to 89,59 and the side reaches 99,0 and 99,49, so no corner lies on the right
    // or bottom edge itself.
    const TPoint front[] = { { l, t + 10 }, { r - 11, t + 10 }, { r - 11, b - 1 }, { l, b - 1 } };
    const TPoint top[] = { { l, t + 10 }, { l + 10, t }, { r - 1, t }, { r - 11, t + 10 } };
    const TPoint side[] = { { r - 1, t }, { r - 11, t + 10 }, { r - 11, b - 1 }, { r - 1, b - 11 } };
    canvas.Polygon(front);
    canvas.Polygon(top);
    canvas.Polygon(side);
}

void PUMLCustomNodeView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    // The depth of 10 is added both ways because the name may use the front face only, which
    // starts 10 below the top and ends 10 before the right edge.
    SetMinWidth(name->GetMinWidth() + 10);
    SetMinHeight(std::max(45, name->GetMinHeight() + 10));
    Span(*name, GetLeft(), GetTop() + 10, GetRight() - 10);
}

void PUMLNodeView::InitializeView()
{
    PUMLCustomNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
}

void PUMLNodeView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomNodeView::Update();
    ShowAbstractness(*this);
    RefreshInstances<PUMLNodeInstance>(*this);
}

void PUMLNodeInstanceView::InitializeView()
{
    PUMLCustomNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsUnderline, true);
}

void PUMLNodeInstanceView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomNodeView::Update();
    ShowClassifierName(*this);
}
