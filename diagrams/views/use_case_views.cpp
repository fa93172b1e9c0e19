/*
 * Draws and lays out two classifier views whose symbol stands above their compartments: a stick
 * figure with its name below, and an ellipse with its name inside. Both start with attributes and
 * operations suppressed but make room for either compartment when it is shown. ArrangeObject sets
 * the minimum size and stacks the parts from the bottom; DrawObject works from the parts' current
 * heights and gives the symbol the space that remains on top.
 */
#include "diagrams/views/generated/uml_actor_view.h"
#include "diagrams/views/generated/uml_attribute_compartment_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_operation_compartment_view.h"
#include "diagrams/views/generated/uml_use_case_view.h"
#include "diagrams/views/stick_figure.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"

#include <algorithm>
#include <numbers>

void PUMLActorView::InitializeView()
{
    PUMLClassifierView::InitializeView();
    SetSuppressAttributes(true);
    SetSuppressOperations(true);
}

void PUMLActorView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    const PNodeView* name = GetNameCompartment();
    // BottomAbove counts the compartments only, so the name's height comes off separately; a view
    // without a name loses nothing.
    const int32_t bottom = BottomAbove(*this, { GetAttributeCompartment(), GetOperationCompartment() })
        - (name ? name->GetHeight() : 0);
    DrawStickFigure(canvas, { GetLeft(), GetTop(), GetRight(), bottom });
}

void PUMLActorView::ArrangeObject(PCanvas& canvas)
{
    PUMLClassifierView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    PNodeView* attributes = GetAttributeCompartment();
    PNodeView* operations = GetOperationCompartment();
    GrowMinWidth(*this, { attributes, operations }, std::max(name->GetMinWidth(), 26));
    // The figure keeps at least 55 of height above the name.
    int32_t height = name->GetMinHeight() + 57;
    // With a name 20 high, shown attributes 30 high and hidden operations, the minimum is 20 + 57
    // + 32 = 109.
    if (IsShown(attributes))
        height += attributes->GetMinHeight() + 2;
    if (IsShown(operations))
        height += operations->GetMinHeight() + 2;
    SetMinHeight(height);
    StackFromBottom(*this, *name, { attributes, operations });
}

void PUMLUseCaseView::InitializeView()
{
    PUMLClassifierView::InitializeView();
    SetSuppressAttributes(true);
    SetSuppressOperations(true);
}

void PUMLUseCaseView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.Ellipse(GetLeft(), GetTop(), GetRight(),
        BottomAbove(*this, { GetAttributeCompartment(), GetOperationCompartment() }));
}

void PUMLUseCaseView::ArrangeObject(PCanvas& canvas)
{
    PUMLClassifierView::ArrangeObject(canvas);
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!name)
        return;
    const PCompartments compartments { GetAttributeCompartment(), GetOperationCompartment() };
    // An ellipse √2 times the name's box circumscribes it.
    constexpr double Sqrt2 = std::numbers::sqrt2;
    // A name of 60 by 20 asks for an ellipse 84 wide (84.85 truncated) and 30 high (30.28
    // truncated), both above the floors of 40 and 20.
    GrowMinWidth(*this, compartments, std::max(40, static_cast<int32_t>(name->GetMinWidth() * Sqrt2)));
    SetMinHeight(std::max(20, static_cast<int32_t>(name->GetMinHeight() * Sqrt2 + 2))
        + ShownStackHeight(compartments));
    StackFromBottom(*this, *name, compartments);
    // The name in the vertical middle of the ellipse.
    const int32_t bottom = BottomAbove(*this, compartments);
    name->SetLeft(GetLeft());
    // StackFromBottom has put the name at the foot of the ellipse, so this must follow it: with a
    // top of 10, a bottom of 110 and a name 20 high, the name moves to 60 - 10 = 50.
    name->SetTop((GetTop() + bottom) / 2 - name->GetHeight() / 2);
}
