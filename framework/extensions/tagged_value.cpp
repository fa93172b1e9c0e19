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

PDocument* PTaggedValue::GetContainingDocument() const
{
    return FTaggedModel ? FTaggedModel->GetContainingDocument() : nullptr;
}

std::string PTaggedValue::MOF_GetAttribute(std::string_view name) const
{
    if (name == "ProfileName")
        return FProfileName;
    if (name == "TagDefinitionSetName")
        return FTagDefinitionSetName;
    if (name == "Name")
        return FName;
    if (name == "DataValue")
        return FDataValue;
    return PElement::MOF_GetAttribute(name);
}

void PTaggedValue::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "ProfileName")
        SetProfileName(value);
    else if (name == "TagDefinitionSetName")
        SetTagDefinitionSetName(value);
    else if (name == "Name")
        SetName(value);
    else if (name == "DataValue")
        SetDataValue(value);
    else
        PElement::MOF_SetAttribute(name, value);
}

PElement* PTaggedValue::MOF_GetReference(std::string_view name) const
{
    if (name == "TaggedModel")
        return FTaggedModel;
    return PElement::MOF_GetReference(name);
}

void PTaggedValue::MOF_SetReference(std::string_view name, PElement* value)
{
    if (name == "TaggedModel")
        SetTaggedModel(ElementCast<PExtensibleModel>(value));
    else
        PElement::MOF_SetReference(name, value);
}

void PTaggedValue::MOF_AddCollectionItem(std::string_view name, PElement* item)
{
    if (name == "ReferenceValues")
        AddReferenceValue(ElementCast<PExtensibleModel>(item));
    else
        PElement::MOF_AddCollectionItem(name, item);
}

void PTaggedValue::MOF_RemoveCollectionItem(std::string_view name, PElement* item)
{
    if (name == "ReferenceValues")
        RemoveReferenceValue(ElementCast<PExtensibleModel>(item));
    else
        PElement::MOF_RemoveCollectionItem(name, item);
}

void PTaggedValue::MOF_InsertCollectionItem(std::string_view name, int index, PElement* item)
{
    if (name == "ReferenceValues")
        InsertReferenceValue(index, ElementCast<PExtensibleModel>(item));
    else
        PElement::MOF_InsertCollectionItem(name, index, item);
}

void PTaggedValue::MOF_DeleteCollectionItem(std::string_view name, int index)
{
    if (name == "ReferenceValues")
        DeleteReferenceValue(index);
    else
        PElement::MOF_DeleteCollectionItem(name, index);
}

void PTaggedValue::MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex)
{
    if (name == "ReferenceValues")
        FReferenceValues.Move(fromIndex, toIndex);
    else
        PElement::MOF_MoveCollectionItem(name, fromIndex, toIndex);
}

void PTaggedValue::MOF_ClearCollection(std::string_view name)
{
    if (name == "ReferenceValues")
        ClearReferenceValues();
    else
        PElement::MOF_ClearCollection(name);
}

int PTaggedValue::MOF_IndexOfCollectionItem(std::string_view name, PElement* item) const
{
    if (name == "ReferenceValues")
        return FReferenceValues.IndexOf(item);
    return PElement::MOF_IndexOfCollectionItem(name, item);
}

PElement* PTaggedValue::MOF_GetCollectionItem(std::string_view name, int index) const
{
    if (name == "ReferenceValues")
        return GetReferenceValueAt(index);
    return PElement::MOF_GetCollectionItem(name, index);
}

int PTaggedValue::MOF_GetCollectionCount(std::string_view name) const
{
    if (name == "ReferenceValues")
        return GetReferenceValueCount();
    return PElement::MOF_GetCollectionCount(name);
}
