/*
 * Links a copied element into its new owner right in Initialize, before the command is executed;
 * CanExecute only reports whether that link came about.
 */
#include "appcore/commands/paste_model_command.h"

#include "framework/model/meta_slot.h"
#include "framework/model/model.h"
#include "framework/views/view.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PNewModelByCopyPasteCommand, PAbstractCreateElementsCommand)

PNewModelByCopyPasteCommand::~PNewModelByCopyPasteCommand() = default;

void PNewModelByCopyPasteCommand::Initialize(PModel* model, PModel* owner)
{
    Models().Clear();
    Models().Add(model);
    FLinked = false;
    if (!model || !owner || !owner->CanContain(model))
        return;
    const PMetaReference* container = model->FindContainerRelation(owner);
    if (!container)
        return;
    model->SetName(owner->MakeUniqueName(model, "_"));
    model->MOF_SetReference(container->GetName(), owner);
    // Read back from the model instead of assumed, so a reference that did not take leaves the
    // command refused, like the early returns above.
    FLinked = model->PModel::GetOwner() == owner;
    for (int i = 0; i < owner->GetViewCount(); ++i)
        AddView(owner->GetViewAt(i));
}

bool PNewModelByCopyPasteCommand::CanExecute()
{
    return FLinked;
}
