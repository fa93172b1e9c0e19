/*
 * Stores a profile's stereotypes, tag definition sets and data types in name indexes and looks
 * them up. Each add method links the item back to the profile before handing over ownership.
 */
#include "framework/extensions/profile.h"

#include "framework/extensions/data_type.h"
#include "framework/extensions/stereotype.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PProfile, PObject)

PProfile::PProfile() = default;

PProfile::~PProfile()
{
    Clear();
}

PStereotype* PProfile::AddStereotype(PObjectPtr<PStereotype> stereotype)
{
    stereotype->FProfile = this;
    // The name is copied first because the order in which call arguments are evaluated is not
    // fixed, and the pointer may already be moved from.
    const std::string name = stereotype->GetName();
    return FStereotypes.Add(name, std::move(stereotype));
}

PTagDefinitionSet* PProfile::AddTagDefinitionSet(PObjectPtr<PTagDefinitionSet> set)
{
    set->FProfile = this;
    const std::string name = set->GetName();
    return FTagDefinitionSets.Add(name, std::move(set));
}

PDataType* PProfile::AddDataType(PObjectPtr<PDataType> dataType)
{
    dataType->FProfile = this;
    const std::string name = dataType->GetName();
    return FDataTypes.Add(name, std::move(dataType));
}

void PProfile::Clear()
{
    FStereotypes.Clear();
    FTagDefinitionSets.Clear();
    FDataTypes.Clear();
}

PTagDefinition* PProfile::FindTagDefinition(std::string_view setName, std::string_view name) const
{
    // An unknown set gives nil, just like an unknown tag.
    const PTagDefinitionSet* set = FindTagDefinitionSet(setName);
    return set ? set->FindTagDefinition(name) : nullptr;
}

PStereotype* PProfile::FindStereotype(std::string_view name, std::string_view baseClass) const
{
    if (baseClass.empty())
        return FStereotypes.Find(name);
    // Stereotypes may share a name, so the first namesake is not enough. If the first "entity"
    // does not apply to the class but the second does, the second is returned.
    for (int i = 0; i < FStereotypes.GetCount(); ++i) {
        PStereotype* stereotype = FStereotypes.GetAt(i);
        if (stereotype->GetName() == name && stereotype->CanApplyTo(baseClass))
            return stereotype;
    }
    return nullptr;
}
