#include "diagrams/views/generated/uml_attribute_compartment_view.h"
#include "diagrams/views/generated/uml_classifier_view.h"
#include "diagrams/views/generated/uml_enumeration_literal_compartment_view.h"
#include "diagrams/views/generated/uml_enumeration_view.h"
#include "diagrams/views/generated/uml_operation_compartment_view.h"
#include "diagrams/views/generated/uml_subsystem_view.h"

namespace {

// A suppressed compartment is one that is not shown; the flag is kept as the compartment's
// own Visible, so files store it there. A view without the compartment suppresses nothing.
bool IsSuppressed(const PView* compartment)
{
    return compartment && !compartment->GetVisible();
}

void Suppress(PView* compartment, bool value)
{
    if (compartment)
        compartment->SetVisible(!value);
}

} // namespace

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

bool PUMLSubsystemView::GetSuppressOperations() const
{
    return IsSuppressed(GetOperationCompartment());
}

void PUMLSubsystemView::SetSuppressOperations(bool value)
{
    Suppress(GetOperationCompartment(), value);
}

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
