/*
 * Lays out, draws and updates the views of classifiers, packages and their special kinds.
 * InitializeView creates the compartments, Update refreshes them and the stereotype text from the
 * model, ArrangeObject or ArrangeForIcon sets the minimum size and places the compartments, and
 * DrawObject draws the outline from the resulting bounds. InitializeView and Update call the base
 * class first and then add to or replace its result, so that order matters. The helpers hold the
 * shared layouts: compartments stacked down from the name, or up from the bottom edge when an icon
 * is above them.
 */
#include "diagrams/views/generated/uml_attribute_compartment_view.h"
#include "diagrams/views/generated/uml_class_view.h"
#include "diagrams/views/generated/uml_classifier_view.h"
#include "diagrams/views/generated/uml_enumeration_literal_compartment_view.h"
#include "diagrams/views/generated/uml_enumeration_view.h"
#include "diagrams/views/generated/uml_exception_view.h"
#include "diagrams/views/generated/uml_interface_view.h"
#include "diagrams/views/generated/uml_model_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_operation_compartment_view.h"
#include "diagrams/views/generated/uml_package_view.h"
#include "diagrams/views/generated/uml_signal_view.h"
#include "diagrams/views/generated/uml_subsystem_view.h"
#include "diagrams/views/generated/uml_template_parameter_compartment_view.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_class.h"

#include <algorithm>

namespace {

// A suppressed compartment is one that is not shown; the flag is kept as the compartment's
// own Visible, so files store it there. A view without the compartment suppresses nothing.
bool IsSuppressed(const PView* compartment)
{
    return compartment && !compartment->GetVisible();
}

// Without a compartment the value is lost: the getter goes on returning false, and a compartment
// added later keeps its own Visible.
void Suppress(PView* compartment, bool value)
{
    if (compartment)
        compartment->SetVisible(!value);
}

// Entries may be null, as a view that was not initialised has no compartments until they are set.
void UpdateEach(PCompartments compartments)
{
    for (PNodeView* compartment : compartments)
        if (compartment)
            compartment->Update();
}

// The classifier layout after the general node's: name at the top, compartments under it.
void ArrangeBelowName(PUMLGeneralNodeView& view, PCompartments compartments)
{
    PUMLNameCompartmentView* name = view.GetNameCompartment();
    if (!name)
        return;
    // Starts from the width the general node's layout has just set, so the name and anything else
    // counted there still fit.
    GrowMinWidth(view, compartments, view.GetMinWidth());
    // A name of 30 with a shown stack of 40 needs 72. A name of 13 with nothing under it would
    // need 15 and gets the lower limit of 20.
    view.SetMinHeight(std::max(20, name->GetMinHeight() + 2 + ShownStackHeight(compartments)));
    StackBelow(*name, compartments, view.GetLeft(), view.GetRight());
}

// The classifier layout under an icon, after the general node's.
void ArrangeUnderIcon(PUMLGeneralNodeView& view, PCompartments compartments)
{
    PUMLNameCompartmentView* name = view.GetNameCompartment();
    if (!name)
        return;
    GrowMinWidth(view, compartments, view.GetMinWidth());
    // The icon's height is added on top, so a name of 20, an icon of 32 and a stack of 40 need 94.
    // There is no lower limit of 20 here.
    view.SetMinHeight(name->GetMinHeight() + view.GetIconHeight() + 2 + ShownStackHeight(compartments));
    // Placed from the bottom edge upwards, so any spare height ends up above the name, where the
    // icon is.
    StackFromBottom(view, *name, compartments);
}

// Does nothing when the name compartment or its stereotype label is absent.
void SetStereotypeText(const PUMLGeneralNodeView& view, const std::string& text)
{
    if (view.GetNameCompartment())
        if (PLabelView* label = view.GetNameCompartment()->GetStereotypeLabel())
            label->SetText(text);
}

// x of the right end of a package's tab.
int32_t TabEnd(const PNodeView& view)
{
    // Two fifths of the width: from 10 to 110 the tab ends at 50. Multiplying first loses less to
    // integer division, as a width of 99 gives 39 and not 38.
    return view.GetLeft() + (view.GetRight() - view.GetLeft()) * 2 / 5;
}

void DrawPackageShape(PCanvas& canvas, const PNodeView& view)
{
    view.ApplyPenAndBrush(canvas);
    canvas.Rectangle(view.GetLeft(), view.GetTop(), TabEnd(view), view.GetTop() + 15);
    // The body starts 1 above the end of the tab, so the two rectangles overlap and leave no gap.
    canvas.Rectangle(view.GetLeft(), view.GetTop() + 14, view.GetRight(), view.GetBottom());
}

void ArrangePackage(PUMLGeneralNodeView& view)
{
    PUMLNameCompartmentView* name = view.GetNameCompartment();
    if (!name)
        return;
    view.SetMinWidth(std::max(name->GetMinWidth(), 50));
    // The 17 is 15 for the tab and 2 to spare: a name of 30 needs 47, while one of 20 would need
    // 37 and gets 40.
    view.SetMinHeight(std::max(name->GetMinHeight() + 17, 40));
    // Moves the name below the tab. The subsystem's layout places its operations from the name's
    // bottom and so has to run after this.
    name->SetTop(view.GetTop() + 15);
}

} // namespace

// There is no field behind the flag, so showing or hiding the compartment directly changes the
// result as well.
bool PUMLClassifierView::GetSuppressAttributes() const
{
    return IsSuppressed(GetAttributeCompartment());
}

void PUMLClassifierView::SetSuppressAttributes(bool value)
{
    Suppress(GetAttributeCompartment(), value);
}

bool PUMLClassifierView::GetSuppressOperations() const
{
    return IsSuppressed(GetOperationCompartment());
}

void PUMLClassifierView::SetSuppressOperations(bool value)
{
    Suppress(GetOperationCompartment(), value);
}

// Subsystem views build on the package view and not on the classifier view, so they need their own
// pair for the operations.
bool PUMLSubsystemView::GetSuppressOperations() const
{
    return IsSuppressed(GetOperationCompartment());
}

void PUMLSubsystemView::SetSuppressOperations(bool value)
{
    Suppress(GetOperationCompartment(), value);
}

// Enumeration views have literals in place of attributes and build on the general node view, so
// both of their flags are defined here.
bool PUMLEnumerationView::GetSuppressLiterals() const
{
    return IsSuppressed(GetEnumerationLiteralCompartment());
}

void PUMLEnumerationView::SetSuppressLiterals(bool value)
{
    Suppress(GetEnumerationLiteralCompartment(), value);
}

bool PUMLEnumerationView::GetSuppressOperations() const
{
    return IsSuppressed(GetOperationCompartment());
}

void PUMLEnumerationView::SetSuppressOperations(bool value)
{
    Suppress(GetOperationCompartment(), value);
}

void PUMLClassifierView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
    // The compartments are given the model the view has at this moment, so the model has to be set
    // before InitializeView runs.
    SetAttributeCompartment(
        NewSubView<PUMLAttributeCompartmentView>("UMLAttributeCompartmentView", GetModel()));
    SetOperationCompartment(
        NewSubView<PUMLOperationCompartmentView>("UMLOperationCompartmentView", GetModel()));
}

void PUMLClassifierView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
}

void PUMLClassifierView::Update()
{
    // Without a model the view keeps the texts it shows, and the compartments are not updated
    // either.
    if (!GetModel())
        return;
    PUMLGeneralNodeView::Update();
    ShowAbstractness(*this);
    UpdateEach({ GetAttributeCompartment(), GetOperationCompartment() });
}

void PUMLClassifierView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    // Runs on the minimum width the general node's layout leaves behind, so it can't come first.
    ArrangeBelowName(*this, { GetAttributeCompartment(), GetOperationCompartment() });
}

void PUMLClassifierView::ArrangeForIcon(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeForIcon(canvas);
    ArrangeUnderIcon(*this, { GetAttributeCompartment(), GetOperationCompartment() });
}

void PUMLClassView::InitializeView()
{
    PUMLClassifierView::InitializeView();
    SetTemplateParameterCompartment(
        NewSubView<PUMLTemplateParameterCompartmentView>("UMLTemplateParameterCompartmentView", GetModel()));
}

void PUMLClassView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    // The cast gives null for a missing model or one of another class, and the outline then keeps
    // its normal width.
    const auto* model = dynamic_cast<const PUMLClass*>(GetModel());
    if (model && model->GetIsActive())
        canvas.GetPen().Width = 2;
    const PNodeView* templates = GetTemplateParameterCompartment();
    // Leaves out the strip the template box sticks out of. In a view of 130 by 100 at the origin
    // with a box 20 high, the class rectangle runs from y 15 to 100 and ends at x 120.
    if (IsShown(templates))
        canvas.Rectangle(GetLeft(), GetTop() + templates->GetHeight() - 5, GetRight() - 10, GetBottom());
    else
        canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
    // The wider pen of an active class must not reach the lines drawn afterwards.
    canvas.GetPen().Width = 1;
}

void PUMLClassView::Update()
{
    if (!GetModel())
        return;
    PUMLClassifierView::Update();
    ShowTemplateParameters(GetTemplateParameterCompartment(), GetModel());
}

void PUMLClassView::ArrangeObject(PCanvas& canvas)
{
    PUMLClassifierView::ArrangeObject(canvas);
    PNodeView* templates = GetTemplateParameterCompartment();
    PUMLNameCompartmentView* name = GetNameCompartment();
    // Without a template box the classifier's layout stands as it is.
    if (!IsShown(templates) || !name)
        return;
    // The template box sticks out 10 to the right and overlaps the class box by 5 at the top.
    const PCompartments features { GetAttributeCompartment(), GetOperationCompartment() };
    // Widens what the classifier's layout found: 80 against a template box of 60 gives 110.
    SetMinWidth(std::max(GetMinWidth(), templates->GetMinWidth()) + 30);
    // Computed anew instead of added to the classifier's result. A name of 30, a stack of 40 and a
    // template box of 20 give 32 + 40 + 20 - 5 = 87.
    SetMinHeight(
        std::max(name->GetMinHeight() + 2, 20) + ShownStackHeight(features) + templates->GetMinHeight() - 5);
    // The box is its minimum width plus 10 wide and ends at the view's right edge.
    Span(*templates, GetRight() - templates->GetMinWidth() - 10, GetTop(), GetRight());
    // Uses the same offsets as DrawObject, 5 up and 10 in from the right. If only one of them
    // changes, the name no longer sits inside the drawn box.
    Span(*name, GetLeft(), GetTop() + templates->GetHeight() - 5, GetRight() - 10);
    StackBelow(*name, features, GetLeft(), GetRight() - 10);
}

void PUMLClassView::ArrangeForIcon(PCanvas& canvas)
{
    PUMLClassifierView::ArrangeForIcon(canvas);
    // Hides the box through its Visible, which is the compartment's own state and lasts beyond
    // this layout.
    if (PNodeView* templates = GetTemplateParameterCompartment())
        templates->SetVisible(false);
}

namespace {

// The area above the name: a circle of its smaller side, centred in the other direction.
// Nothing when the area has no height (the name reaches the top after a layout switch).
void DrawInterfaceCircle(PCanvas& canvas, const PUMLInterfaceView& view)
{
    // Without a name compartment the circle may use the whole height of the view.
    const int32_t areaBottom
        = view.GetNameCompartment() ? view.GetNameCompartment()->GetTop() : view.GetBottom();
    const int32_t h = areaBottom - view.GetTop(), w = view.GetRight() - view.GetLeft();
    if (h <= 0 || w <= 0)
        return;
    view.ApplyPenAndBrush(canvas);
    int32_t left = view.GetLeft(), top = view.GetTop(), diameter = h;
    // True exactly when the area is narrower than it is high; the 64-bit product can't overflow.
    // An area of 40 by 60 gives 66, so the circle is 40 across and moves down 10. One of 80 by 50
    // gives 160, so it is 50 across and moves right 15.
    if (int64_t { w } * 100 / h < 100) {
        diameter = w;
        top += (h - w) / 2;
    } else {
        left += (w - h) / 2;
    }
    canvas.Ellipse(left, top, left + diameter, top + diameter);
}

} // namespace

void PUMLInterfaceView::DrawObject(PCanvas& canvas)
{
    // In icon form the circle takes the place of the rectangle, and the compartments below it get
    // no frame from this method.
    if (GetStereotypeDisplay() == sdkIcon)
        DrawInterfaceCircle(canvas, *this);
    else
        PUMLClassifierView::DrawObject(canvas);
}

void PUMLInterfaceView::Update()
{
    if (!GetModel())
        return;
    PUMLClassifierView::Update();
    // Replaces any stereotype text, also under sdkNone.
    SetStereotypeText(*this, GetStereotypeDisplay() == sdkIcon ? "" : "<<interface>>");
}

void PUMLInterfaceView::ArrangeObject(PCanvas& canvas)
{
    PUMLNameCompartmentView* name = GetNameCompartment();
    // Only the icon form has its own layout; a view without a name compartment also falls back to
    // the classifier's.
    if (GetStereotypeDisplay() != sdkIcon || !name) {
        PUMLClassifierView::ArrangeObject(canvas);
        return;
    }
    const PCompartments compartments { GetAttributeCompartment(), GetOperationCompartment() };
    GrowMinWidth(*this, compartments, std::max(name->GetMinWidth(), 20));
    // The 22 is the room for the circle and the gap, in place of an icon's height: a name of 30
    // and a stack of 40 give 92.
    SetMinHeight(name->GetMinHeight() + 22 + ShownStackHeight(compartments));
    // This path does not go through the general node's layout, so the size is fitted here. It has
    // to happen before the stacking, which starts from the bottom edge.
    if (GetAutoResize()) {
        SetWidth(GetMinWidth());
        SetHeight(GetMinHeight());
    }
    StackFromBottom(*this, *name, compartments);
}

void PUMLSignalView::Update()
{
    if (!GetModel())
        return;
    PUMLClassifierView::Update();
    // Set after the base class's update so that this text is the one that stays.
    SetStereotypeText(*this, IsIconShown() ? "" : "<<signal>>");
}

void PUMLExceptionView::Update()
{
    if (!GetModel())
        return;
    PUMLSignalView::Update();
    // The signal's update has just written its own stereotype, so this has to come after it to
    // replace the text.
    SetStereotypeText(*this, IsIconShown() ? "" : "<<exception>>");
}

void PUMLPackageView::DrawObject(PCanvas& canvas)
{
    DrawPackageShape(canvas, *this);
}

void PUMLPackageView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralNodeView::Update();
    ShowAbstractness(*this);
}

void PUMLPackageView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    // Replaces the minimum size from the general node's layout with one that allows for the tab.
    ArrangePackage(*this);
}

void PUMLSubsystemView::InitializeView()
{
    // The operation compartment is the only part added to those of a general node; as in the
    // classifier view, it takes the model the view has now.
    PUMLGeneralNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
    SetOperationCompartment(
        NewSubView<PUMLOperationCompartmentView>("UMLOperationCompartmentView", GetModel()));
}

void PUMLSubsystemView::DrawObject(PCanvas& canvas)
{
    DrawPackageShape(canvas, *this);
    // The fork mark at the right end of the tab.
    const int32_t x = TabEnd(*this), top = GetTop();
    // A stem from 3 to 7 below the top, a bar 6 wide across its foot, and a leg down to 11 at each
    // end of the bar. All of it fits in the tab, which is 15 high.
    canvas.MoveTo(x - 8, top + 3);
    canvas.LineTo(x - 8, top + 7);
    canvas.MoveTo(x - 11, top + 11);
    canvas.LineTo(x - 11, top + 7);
    canvas.LineTo(x - 5, top + 7);
    canvas.MoveTo(x - 5, top + 11);
    canvas.LineTo(x - 5, top + 7);
    canvas.LineTo(x - 11, top + 7);
}

void PUMLSubsystemView::Update()
{
    if (!GetModel())
        return;
    PUMLPackageView::Update();
    ShowAbstractness(*this);
    // The package's update knows nothing of the operations, so they are updated here.
    if (PView* operations = GetOperationCompartment())
        operations->Update();
}

void PUMLSubsystemView::ArrangeObject(PCanvas& canvas)
{
    PUMLPackageView::ArrangeObject(canvas);
    PNodeView* operations = GetOperationCompartment();
    PUMLNameCompartmentView* name = GetNameCompartment();
    // Without operations or a name the package's layout stands.
    if (!operations || !name)
        return;
    SetMinWidth(std::max(GetMinWidth(), operations->GetMinWidth()));
    // The package's formula with the operations added: a name of 30 and a shown stack of 25 give
    // 72.
    SetMinHeight(std::max(40, name->GetMinHeight() + 17 + ShownStackHeight({ operations })));
    // The package's layout has already moved the name below the tab, so its bottom is where the
    // operations can follow, 2 lower.
    Span(*operations, GetLeft(), name->GetBottom() + 2, GetRight());
}

void PUMLSubsystemView::ArrangeForIcon(PCanvas& canvas)
{
    // Skips the package's layout, as the icon form has no tab to leave room for.
    PUMLGeneralNodeView::ArrangeForIcon(canvas);
    PNodeView* operations = GetOperationCompartment();
    PUMLNameCompartmentView* name = GetNameCompartment();
    if (!operations || !name)
        return;
    // Taken afresh as the widest of the name, the icon and the operations, without the package's
    // lower limit of 50.
    SetMinWidth(std::max({ name->GetMinWidth(), GetIconWidth(), operations->GetMinWidth() }));
    SetMinHeight(name->GetMinHeight() + GetIconHeight() + 2 + ShownStackHeight({ operations }));
    StackFromBottom(*this, *name, { operations });
}

void PUMLModelView::DrawObject(PCanvas& canvas)
{
    DrawPackageShape(canvas, *this);
    // The triangle mark at the right end of the tab.
    const int32_t x = TabEnd(*this), top = GetTop();
    // The first point is repeated at the end, as a polyline does not close itself.
    const TPoint triangle[]
        = { { x - 9, top + 3 }, { x - 15, top + 10 }, { x - 3, top + 10 }, { x - 9, top + 3 } };
    canvas.Polyline(triangle);
}

void PUMLModelView::Update()
{
    if (!GetModel())
        return;
    PUMLPackageView::Update();
    ShowAbstractness(*this);
}

void PUMLEnumerationView::InitializeView()
{
    PUMLGeneralNodeView::InitializeView();
    SetLabelStyle(NameLabelOf(*this), fsBold, true);
    // The literal compartment takes the place of a classifier's attributes, and both compartments
    // start with the view's present model.
    SetEnumerationLiteralCompartment(NewSubView<PUMLEnumerationLiteralCompartmentView>(
        "UMLEnumerationLiteralCompartmentView", GetModel()));
    SetOperationCompartment(
        NewSubView<PUMLOperationCompartmentView>("UMLOperationCompartmentView", GetModel()));
}

void PUMLEnumerationView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
}

void PUMLEnumerationView::Update()
{
    if (!GetModel())
        return;
    PUMLGeneralNodeView::Update();
    // With the icon on show the text is emptied, so the kind is not given twice.
    SetStereotypeText(*this, IsIconShown() ? "" : "<<enumeration>>");
    ShowAbstractness(*this);
    UpdateEach({ GetEnumerationLiteralCompartment(), GetOperationCompartment() });
}

void PUMLEnumerationView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    // The same compartments in the same order go to ArrangeForIcon and Update; a new compartment
    // has to be added in all three, or it is left unplaced or out of date.
    ArrangeBelowName(*this, { GetEnumerationLiteralCompartment(), GetOperationCompartment() });
}

void PUMLEnumerationView::ArrangeForIcon(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeForIcon(canvas);
    ArrangeUnderIcon(*this, { GetEnumerationLiteralCompartment(), GetOperationCompartment() });
}
