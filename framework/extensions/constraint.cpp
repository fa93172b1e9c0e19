#include "framework/extensions/constraint.h"

#include "framework/extensions/extensible_model.h"
#include "framework/model/element_cast.h"

MORVANE_DEFINE_CLASS(PConstraint, PElement)

PConstraint::PConstraint() = default;

PConstraint::~PConstraint() = default;

void PConstraint::BeforeDestruction()
{
    PElement::BeforeDestruction();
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
    if (FConstrainedModel)
        FConstrainedModel->RemoveConstraint(this);
    if (model)
        model->AddConstraint(this);
}

PDocument* PConstraint::GetContainingDocument() const
{
    return FConstrainedModel ? FConstrainedModel->GetContainingDocument() : nullptr;
}

std::string PConstraint::MOF_GetAttribute(std::string_view name) const
{
    if (name == "Name")
        return FName;
    if (name == "Body")
        return FBody;
    return PElement::MOF_GetAttribute(name);
}

void PConstraint::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Name")
        SetName(value);
    else if (name == "Body")
        SetBody(value);
    else
        PElement::MOF_SetAttribute(name, value);
}

PElement* PConstraint::MOF_GetReference(std::string_view name) const
{
    if (name == "ConstrainedModel")
        return FConstrainedModel;
    return PElement::MOF_GetReference(name);
}

void PConstraint::MOF_SetReference(std::string_view name, PElement* value)
{
    if (name == "ConstrainedModel")
        SetConstrainedModel(ElementCast<PExtensibleModel>(value));
    else
        PElement::MOF_SetReference(name, value);
}
