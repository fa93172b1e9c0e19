/*
 * Makes a named model element and points a reference of another element at it, as one undoable
 * step. The element is made in Initialize, so CanExecute checks an existing object against the
 * reference's type. Execute and Reexecute let the base class do its part and then set the
 * reference; Unexecute goes back to the earlier target.
 */
#include "appcore/commands/change_model_reference_with_named_model_creating_command.h"

#include "appcore/factory/uml_factory.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_slot.h"
#include "framework/model/model.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(
    PChangeModelReferenceWithNamedModelCreatingCommand, PAbstractChangeCreateElementsCommand)

PChangeModelReferenceWithNamedModelCreatingCommand::~PChangeModelReferenceWithNamedModelCreatingCommand()
    = default;

void PChangeModelReferenceWithNamedModelCreatingCommand::Initialize(PElement* element,
    const std::string& referenceName, PModel* owner, const std::string& kind, const std::string& name)
{
    Models().Clear();
    Views().Clear();
    ChangedModels().Clear();
    FElement = element;
    FReferenceName = referenceName;
    // Without an owner nothing is made, the model set stays empty and CanExecute refuses.
    if (PModel* made
        = owner ? UMLFactory().CreateModelByKind(owner, kind, 0, nullptr, nullptr, -1, nullptr) : nullptr) {
        made->SetName(name);
        Models().Add(made);
    }
    // Read before the reference is changed, since undo needs the earlier target; null means there
    // was none.
    FOldTarget = element ? element->MOF_GetReference(referenceName) : nullptr;
    ChangedModels().Add(element);
    AddModelViews(dynamic_cast<PModel*>(element));
    AddModelViews(owner);
}

bool PChangeModelReferenceWithNamedModelCreatingCommand::CanExecute()
{
    if (GetModels().GetCount() != 1 || !FElement || !FElement->GetMetaClass())
        return false;
    // Checked before anything is reported: a reference that refused the new element would
    // leave it in the model outside the history.
    const PMetaReference* reference = FElement->GetMetaClass()->GetReferenceByName(FReferenceName);
    // An unknown reference name gives a null type and so a refusal. Otherwise the new element's
    // class must be of the kind the reference is typed with.
    const PMetaClassifier* type = reference ? reference->GetTypeRef() : nullptr;
    const PMetaClass* made = static_cast<PElement*>(GetModels().GetAt(0))->GetMetaClass();
    return type && made && made->IsKindOf(type->GetName());
}

void PChangeModelReferenceWithNamedModelCreatingCommand::SetTarget(PElement* target)
{
    FElement->MOF_SetReference(FReferenceName, target);
    NotifyModelsChanged();
}

void PChangeModelReferenceWithNamedModelCreatingCommand::Execute()
{
    PAbstractChangeCreateElementsCommand::Execute();
    auto* made = static_cast<PElement*>(GetModels().GetAt(0));
    // The place among the old target's referrers is recorded before SetTarget changes it. Redo
    // does not record again and relies on this first record.
    FPlaces.Clear();
    FPlaces.Record(FElement, FReferenceName, made);
    SetTarget(made);
}

void PChangeModelReferenceWithNamedModelCreatingCommand::Reexecute()
{
    PAbstractChangeCreateElementsCommand::Reexecute();
    SetTarget(static_cast<PElement*>(GetModels().GetAt(0)));
}

void PChangeModelReferenceWithNamedModelCreatingCommand::Unexecute()
{
    PAbstractChangeCreateElementsCommand::Unexecute();
    // The old target is set first, then Restore corrects the element's position in that target's
    // list. Sizes go back before the change is reported.
    FElement->MOF_SetReference(FReferenceName, FOldTarget);
    FPlaces.Restore();
    RestoreSizes();
    NotifyModelsChanged();
}
