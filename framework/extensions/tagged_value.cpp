/*
 * Maintains the two links of a tagged value, to its owner and to its reference targets, and finds
 * its definition by name. Edits of the references also update FReferencingTags of the target.
 * Definition, set and profile are looked up through the extension manager on each call and not
 * cached, so a renamed value finds its new tag at once.
 */
#include "framework/extensions/tagged_value.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/model/element_cast.h"
#include "platform/rtl/exceptions.h"

MORVANE_DEFINE_CLASS(PTaggedValue, PElement)

PTaggedValue::PTaggedValue() = default;

PTaggedValue::~PTaggedValue() = default;

void PTaggedValue::BeforeDestruction()
{
    // The targets and the owner refer back to this object, so both links are undone before it
    // goes.
    PElement::BeforeDestruction();
    ClearReferenceValues();
    SetTaggedModel(nullptr);
}

void PTaggedValue::SetProfileName(const std::string& name)
{
    if (name != FProfileName)
        FProfileName = name;
}

void PTaggedValue::SetTagDefinitionSetName(const std::string& name)
{
    if (name != FTagDefinitionSetName)
        FTagDefinitionSetName = name;
}

void PTaggedValue::SetName(const std::string& name)
{
    if (name != FName)
        FName = name;
}

void PTaggedValue::SetDataValue(const std::string& value)
{
    if (value != FDataValue)
        FDataValue = value;
}

// FTaggedModel is not assigned here; that is left to the calls on PExtensibleModel, a friend of
// this class. A null model only detaches.
void PTaggedValue::SetTaggedModel(PExtensibleModel* model)
{
    if (model == FTaggedModel)
        return;
    if (FTaggedModel)
        FTaggedModel->RemoveTaggedValue(this);
    if (model)
        model->AddTaggedValue(this);
}

PExtensibleModel* PTaggedValue::GetReferenceValueAt(int index) const
{
    // The cast relies on AddReferenceValue and InsertReferenceValue, which take nothing but
    // PExtensibleModel.
    return static_cast<PExtensibleModel*>(FReferenceValues.GetAt(index));
}

void PTaggedValue::AddReferenceValue(PExtensibleModel* model)
{
    if (!model)
        return;
    FReferenceValues.Add(model);
    model->FReferencingTags.Add(this);
}

void PTaggedValue::InsertReferenceValue(int index, PExtensibleModel* model)
{
    if (!model)
        return;
    // Goes first because it raises the error for a bad index; the target is then still untouched.
    FReferenceValues.Insert(index, model);
    model->FReferencingTags.Add(this);
}

void PTaggedValue::RemoveReferenceValue(PExtensibleModel* model)
{
    if (!model)
        return;
    FReferenceValues.Remove(model);
    model->FReferencingTags.Remove(this);
}

void PTaggedValue::DeleteReferenceValue(int index)
{
    // Without this test a bad index would pass silently: GetReferenceValueAt gives null for it,
    // and RemoveReferenceValue ignores null.
    if (index < 0 || index >= GetReferenceValueCount())
        RaiseListIndexError(index);
    RemoveReferenceValue(GetReferenceValueAt(index));
}

int PTaggedValue::IndexOfReferenceValue(const PExtensibleModel* model) const
{
    return FReferenceValues.IndexOf(model);
}

void PTaggedValue::ClearReferenceValues()
{
    // Runs from the end so that the indexes still to come stay valid. With a, b, c, counting up
    // would delete a, then c, and leave b.
    for (int i = GetReferenceValueCount() - 1; i >= 0; --i)
        DeleteReferenceValue(i);
}

PTagDefinition* PTaggedValue::GetTagDefinition() const
{
    const PExtensionManager* manager = GlobalExtensionManager();
    return manager ? manager->FindTagDefinition(FProfileName, FTagDefinitionSetName, FName) : nullptr;
}

PTagDefinitionSet* PTaggedValue::GetTagDefinitionSet() const
{
    const PExtensionManager* manager = GlobalExtensionManager();
    return manager ? manager->FindTagDefinitionSet(FProfileName, FTagDefinitionSetName) : nullptr;
}

PProfile* PTaggedValue::GetProfile() const
{
    const PExtensionManager* manager = GlobalExtensionManager();
    return manager ? manager->FindIncludedProfile(FProfileName) : nullptr;
}

const PElement* PTaggedValue::GetDocumentHolder() const
{
    return FTaggedModel;
}
