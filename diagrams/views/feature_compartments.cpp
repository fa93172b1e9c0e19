/*
 * Supplies the list compartments of diagram views with their items: how many there are, the text
 * and font style of each, and the frame drawn around them. Each compartment casts its model to the
 * class that holds the items and counts as empty when the cast fails. Texts are built elsewhere
 * from the item and the display flags, which are read from the parent view. Drawing applies the
 * pen, draws the line or frame, and leaves the items to the base class.
 */
#include "diagrams/views/feature_texts.h"
#include "diagrams/views/generated/uml_association_view.h"
#include "diagrams/views/generated/uml_attribute_compartment_view.h"
#include "diagrams/views/generated/uml_classifier_view.h"
#include "diagrams/views/generated/uml_enumeration_literal_compartment_view.h"
#include "diagrams/views/generated/uml_enumeration_view.h"
#include "diagrams/views/generated/uml_internal_transition_compartment_view.h"
#include "diagrams/views/generated/uml_operation_compartment_view.h"
#include "diagrams/views/generated/uml_qualifier_compartment_view.h"
#include "diagrams/views/generated/uml_subsystem_view.h"
#include "diagrams/views/generated/uml_template_parameter_compartment_view.h"
#include "framework/drawing/canvas.h"
#include "umlmodel/generated/uml_action.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_enumeration.h"
#include "umlmodel/generated/uml_enumeration_literal.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_state.h"
#include "umlmodel/generated/uml_template_parameter.h"

namespace {

// The flags of the owning view of one of the kinds; all true under any other owner.
template <class... Owners> PFeatureTextFlags FlagsOf(const PUMLListCompartmentView& compartment)
{
    PFeatureTextFlags flags;
    // Taken from the compartment itself, so it holds under any parent, while the other flags
    // depend on the parent's class.
    flags.Property = compartment.IsPropertyShown();
    const PView* parent = compartment.GetParent();
    // Returns whether the parent was of the kind tried, which tells the fold below to stop.
    const auto read = [&](const auto* owner) {
        if (!owner)
            return false;
        flags.Stereotype = owner->GetShowCompartmentStereotype();
        flags.Visibility = owner->GetShowCompartmentVisibility();
        // Decided at compile time for each owner class, so an owner without this getter still
        // compiles and leaves the flag at its default.
        if constexpr (requires { owner->GetShowOperationSignature(); })
            flags.Signature = owner->GetShowOperationSignature();
        return true;
    };
    // The casts are tried from left to right and the || ends at the first that succeeds. With no
    // parent every cast gives null and the defaults stay. The result itself is not needed.
    static_cast<void>((read(dynamic_cast<const Owners*>(parent)) || ...));
    return flags;
}

TFontStyles ScopeStyle(UMLScopeKind scope)
{
    // UML shows features that belong to the classifier and not to its instances by underlining
    // them.
    return scope == skClassifier ? fsUnderline : 0;
}

// A line along the compartment's top edge.
void TopLine(PCanvas& canvas, const PNodeView& view)
{
    // Uses whatever pen is set, so callers apply the view's pen first.
    canvas.MoveTo(view.GetLeft(), view.GetTop());
    canvas.LineTo(view.GetRight(), view.GetTop());
}

template <class T> const T* CompartmentModelAs(const PView& view)
{
    // Null when the view has no model as well as when the model is of another class, so one test
    // in the caller covers both.
    return dynamic_cast<const T*>(view.GetModel());
}

} // namespace

int PUMLAttributeCompartmentView::GetItemCount() const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    return classifier ? classifier->GetAttributeCount() : 0;
}

std::string PUMLAttributeCompartmentView::GetItemText(int index) const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    // The index is passed on as it is. A null attribute gives an empty text, not an error.
    const PUMLAttribute* attribute = classifier ? classifier->GetAttributeAt(index) : nullptr;
    return attribute ? AttributeItemText(*attribute, FlagsOf<PUMLClassifierView>(*this)) : std::string();
}

TFontStyles PUMLAttributeCompartmentView::GetItemFontStyle(int index) const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    const PUMLAttribute* attribute = classifier ? classifier->GetAttributeAt(index) : nullptr;
    return attribute ? ScopeStyle(attribute->GetOwnerScope()) : 0;
}

void PUMLAttributeCompartmentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    TopLine(canvas, *this);
    PUMLListCompartmentView::DrawObject(canvas);
}

int PUMLOperationCompartmentView::GetItemCount() const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    return classifier ? classifier->GetOperationCount() : 0;
}

std::string PUMLOperationCompartmentView::GetItemText(int index) const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    const PUMLOperation* operation = classifier ? classifier->GetOperationAt(index) : nullptr;
    // Operations can be listed under three kinds of view, so all three are tried for the flags.
    // Under any other parent the texts show everything the flags allow.
    return operation ? OperationItemText(
               *operation, FlagsOf<PUMLClassifierView, PUMLSubsystemView, PUMLEnumerationView>(*this))
                     : std::string();
}

TFontStyles PUMLOperationCompartmentView::GetItemFontStyle(int index) const
{
    const auto* classifier = CompartmentModelAs<PUMLClassifier>(*this);
    const PUMLOperation* operation = classifier ? classifier->GetOperationAt(index) : nullptr;
    if (!operation)
        return 0;
    // The styles are bits and can be combined: an abstract operation of classifier scope is both
    // underlined and italic.
    return ScopeStyle(operation->GetOwnerScope()) | (operation->GetIsAbstract() ? fsItalic : 0);
}

void PUMLOperationCompartmentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    TopLine(canvas, *this);
    PUMLListCompartmentView::DrawObject(canvas);
}

int PUMLEnumerationLiteralCompartmentView::GetItemCount() const
{
    const auto* enumeration = CompartmentModelAs<PUMLEnumeration>(*this);
    return enumeration ? enumeration->GetLiteralCount() : 0;
}

std::string PUMLEnumerationLiteralCompartmentView::GetItemText(int index) const
{
    const auto* enumeration = CompartmentModelAs<PUMLEnumeration>(*this);
    const PUMLEnumerationLiteral* literal = enumeration ? enumeration->GetLiteralAt(index) : nullptr;
    // The literals take their flags from an enumeration view only, unlike the operations, which
    // accept other owners as well.
    return literal ? LiteralItemText(*literal, FlagsOf<PUMLEnumerationView>(*this)) : std::string();
}

void PUMLEnumerationLiteralCompartmentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    TopLine(canvas, *this);
    PUMLListCompartmentView::DrawObject(canvas);
}

int PUMLTemplateParameterCompartmentView::GetItemCount() const
{
    // The cast is to the general model element, so this compartment is not tied to classifiers.
    const auto* element = CompartmentModelAs<PUMLModelElement>(*this);
    return element ? element->GetTemplateParameterCount() : 0;
}

std::string PUMLTemplateParameterCompartmentView::GetItemText(int index) const
{
    const auto* element = CompartmentModelAs<PUMLModelElement>(*this);
    const PUMLTemplateParameter* parameter = element ? element->GetTemplateParameterAt(index) : nullptr;
    // Only the property flag matters to these texts, so the parent view is not consulted.
    return parameter ? TemplateParameterItemText(*parameter, IsPropertyShown()) : std::string();
}

void PUMLTemplateParameterCompartmentView::DrawObject(PCanvas& canvas)
{
    // The dotted frame goes first, under the items.
    ApplyPenAndBrush(canvas);
    canvas.GetPen().Style = psDot;
    canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
    // The pen belongs to the canvas and keeps its style, so without this line whatever is drawn
    // next would be dotted too.
    canvas.GetPen().Style = psSolid;
    PUMLListCompartmentView::DrawObject(canvas);
}

PUMLQualifierCompartmentView::PUMLQualifierCompartmentView()
{
    // The compartment can be selected on its own but neither resized nor moved by hand.
    SetSelectable(true);
    SetSizable(szNone);
    SetMovable(mvFixed);
}

int PUMLQualifierCompartmentView::GetItemCount() const
{
    // The model here is one end of an association, not the association, so each end lists its own
    // qualifiers.
    const auto* end = CompartmentModelAs<PUMLAssociationEnd>(*this);
    return end ? end->GetQualifierCount() : 0;
}

std::string PUMLQualifierCompartmentView::GetItemText(int index) const
{
    const auto* end = CompartmentModelAs<PUMLAssociationEnd>(*this);
    const PUMLAttribute* qualifier = end ? end->GetQualifierAt(index) : nullptr;
    // The flags come from the association view, which must therefore be the direct parent of this
    // compartment.
    return qualifier ? QualifierItemText(*qualifier, FlagsOf<PUMLAssociationView>(*this)) : std::string();
}

TFontStyles PUMLQualifierCompartmentView::GetItemFontStyle(int index) const
{
    const auto* end = CompartmentModelAs<PUMLAssociationEnd>(*this);
    const PUMLAttribute* qualifier = end ? end->GetQualifierAt(index) : nullptr;
    return qualifier ? ScopeStyle(qualifier->GetOwnerScope()) : 0;
}

void PUMLQualifierCompartmentView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    // A closed frame, where the compartments inside a classifier box need just a line along the
    // top.
    canvas.Rectangle(GetLeft(), GetTop(), GetRight(), GetBottom());
    PUMLListCompartmentView::DrawObject(canvas);
}

int PUMLInternalTransitionCompartmentView::GetItemCount() const
{
    const auto* state = CompartmentModelAs<PUMLState>(*this);
    // The three lists are shown as one, so this sum must cover the same lists that GetItemText
    // walks through.
    return state ? state->GetEntryActionCount() + state->GetDoActivityCount() + state->GetExitActionCount()
                 : 0;
}

std::string PUMLInternalTransitionCompartmentView::GetItemText(int index) const
{
    const auto* state = CompartmentModelAs<PUMLState>(*this);
    // A negative index must stop here, since it would pass the first comparison below and be used
    // on the entry actions.
    if (!state || index < 0)
        return {};
    const PUMLAction* action = nullptr;
    std::string prefix;
    // The index runs through entry actions, do activities and exit actions in turn. With two entry
    // actions, one do activity and one exit action, index 2 becomes 0 and gives the do activity,
    // while index 3 becomes 1, is not below 1, and gives exit action 0.
    if (index < state->GetEntryActionCount()) {
        action = state->GetEntryActionAt(index);
        prefix = "entry/";
    } else if ((index -= state->GetEntryActionCount()) < state->GetDoActivityCount()) {
        action = state->GetDoActivityAt(index);
        prefix = "do/";
    } else {
        // The entry count is already off the index, taken away by the condition above even though
        // it failed, so only the do count remains to be subtracted.
        action = state->GetExitActionAt(index - state->GetDoActivityCount());
        prefix = "exit/";
    }
    // The prefix is dropped with a missing action, so no bare "exit/" is shown.
    return action ? prefix + action->GetName() : std::string();
}

void PUMLInternalTransitionCompartmentView::DrawObject(PCanvas& canvas)
{
    // Without items not even the line is drawn, whereas an empty attribute or operation
    // compartment still shows its line.
    if (GetItemCount() == 0)
        return;
    ApplyPenAndBrush(canvas);
    TopLine(canvas, *this);
    PUMLListCompartmentView::DrawObject(canvas);
}
