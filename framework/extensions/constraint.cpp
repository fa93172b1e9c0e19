/*
 * Implements a constraint whose link to its owner is changed through the owner's add and remove
 * calls.
 */
#include "framework/extensions/constraint.h"

#include "framework/extensions/extensible_model.h"
#include "framework/model/element_cast.h"

MORVANE_DEFINE_CLASS(PConstraint, PElement)

PConstraint::PConstraint() = default;

PConstraint::~PConstraint() = default;

void PConstraint::BeforeDestruction()
{
    PElement::BeforeDestruction();
    // Null only detaches: the owner's RemoveConstraint is called, and without an owner nothing
    // happens.
    SetConstrainedModel(nullptr);
}

void PConstraint::SetName(const std::string& name)
{
    if (name != FName)
        FName = name;
}

void PConstraint::SetBody(const std::string& body)
{
    if (body != FBody)
        FBody = body;
}

void PConstraint::SetConstrainedModel(PExtensibleModel* model)
{
    if (model == FConstrainedModel)
        return;
    // The old owner is left before the new one is joined. FConstrainedModel is not assigned here.
    if (FConstrainedModel)
        FConstrainedModel->RemoveConstraint(this);
    if (model)
        model->AddConstraint(this);
}

const PElement* PConstraint::GetDocumentHolder() const
{
    return FConstrainedModel;
}
