#include "diagrams/views/generated/uml_col_classifier_role_view.h"
#include "diagrams/views/generated/uml_col_object_view.h"
#include "diagrams/views/generated/uml_collaboration_instance_set_view.h"
#include "diagrams/views/generated/uml_collaboration_view.h"
#include "diagrams/views/generated/uml_custom_col_object_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_template_parameter_compartment_view.h"
#include "diagrams/views/object_view_parts.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/model/model.h"
#include "framework/views/label_view.h"

#include <algorithm>
#include <numbers>

namespace {

// An ellipse √2 times the name's box circumscribes it.
void FitEllipseAroundName(PNodeView& view, const PNodeView& name)
{
    constexpr double Sqrt2 = std::numbers::sqrt2;
    view.SetMinWidth(std::max(40, static_cast<int32_t>(name.GetMinWidth() * Sqrt2)));
    view.SetMinHeight(std::max(20, static_cast<int32_t>(name.GetMinHeight() * Sqrt2)));
}

// The name in the vertical middle of the area from top to bottom.
void CentreName(PNodeView& name, int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    Span(name, left, (top + bottom) / 2 - name.GetHeight() / 2, right);
}

void DrawDashedEllipse(PCanvas& canvas, const PView& view, const TRect& box)
{
    view.ApplyPenAndBrush(canvas);
    canvas.GetPen().Style = psDash;
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    canvas.GetPen().Style = psSolid;
}

} // namespace

void PUMLCollaborationView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetTemplateParameterCompartment(
        NewSubView<PUMLTemplateParameterCompartmentView>("UMLTemplateParameterCompartmentView", GetModel()));
}

void PUMLCollaborationView::DrawObject(PCanvas& canvas)
{
    const PNodeView* templates = GetTemplateParameterCompartment();
    // With template parameters the template box sits at the top right, over the ellipse.
    if (IsShown(templates))
        DrawDashedEllipse(canvas, *this,
            { GetLeft(), GetTop() + templates->GetHeight() - 5, GetRight() - 10, GetBottom() });
    else
        DrawDashedEllipse(canvas, *this, { GetLeft(), GetTop(), GetRight(), GetBottom() });
}

void PUMLCollaborationView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    FitEllipseAroundName(*this, *name);
    PNodeView* templates = GetTemplateParameterCompartment();
    if (!IsShown(templates)) {
        CentreName(*name, GetLeft(), GetTop(), GetBottom(), GetRight());
        return;
    }
    SetMinWidth(std::max(GetMinWidth(), templates->GetMinWidth()) + 30);
    SetMinHeight(GetMinHeight() + templates->GetMinHeight() - 5);
    Span(*templates, GetRight() - templates->GetMinWidth() - 10, GetTop(), GetRight());
    CentreName(*name, GetLeft(), GetTop() + templates->GetHeight() - 5, GetBottom(), GetRight() - 10);
}

void PUMLCollaborationView::ArrangeForIcon(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeForIcon(canvas);
    if (PNodeView* templates = GetTemplateParameterCompartment())
        templates->SetVisible(false);
}

void PUMLCollaborationView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralNodeView::Update();
    ShowAbstractness(*this);
    ShowTemplateParameters(GetTemplateParameterCompartment(), GetModel());
}

void PUMLCollaborationInstanceSetView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsUnderline, true);
}

void PUMLCollaborationInstanceSetView::DrawObject(PCanvas& canvas)
{
    DrawDashedEllipse(canvas, *this, { GetLeft(), GetTop(), GetRight(), GetBottom() });
}

void PUMLCollaborationInstanceSetView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    FitEllipseAroundName(*this, *name);
    CentreName(*name, GetLeft(), GetTop(), GetBottom(), GetRight());
}

void PUMLCustomColObjectView::DrawObject(PCanvas& canvas)
{
    DrawInstanceShape(canvas, *this);
}

void PUMLCustomColObjectView::ArrangeObject(PCanvas& canvas)
{
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    if (IsActorShown(GetModel())) {
        SetMinWidth(std::max(name->GetMinWidth(), 26));
        SetMinHeight(name->GetMinHeight() + 55);
        Span(*name, GetLeft(), GetTop() + 55, GetRight());
        return;
    }
    // The name compartment fills the box.
    PUMLGeneralNodeView::ArrangeObject(canvas);
    Span(*name, GetLeft(), GetTop(), GetRight());
    name->SetBottom(GetBottom());
}

void PUMLColObjectView::InitializeView()
{
    PUMLCustomColObjectView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsUnderline, true);
}

std::string PUMLColObjectView::ComposeNameText() const
{
    return PUMLCustomColObjectView::ComposeNameText() + ClassifierSuffix(GetModel());
}

void PUMLColClassifierRoleView::InitializeView()
{
    PUMLCustomColObjectView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
}

void PUMLColClassifierRoleView::Update()
{
    if (!GetModel())
        return;
    PUMLCustomColObjectView::Update();
    ShowAbstractness(*this);
}

std::string PUMLColClassifierRoleView::ComposeNameText() const
{
    // Unlike on sequence diagrams, a role without a name shows no "/".
    const std::string name = GetModel() && !GetModel()->GetName().empty()
        ? "/" + PUMLCustomColObjectView::ComposeNameText()
        : "";
    return name + ClassifierSuffix(GetModel());
}
