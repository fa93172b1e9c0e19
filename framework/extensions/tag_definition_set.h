#pragma once

#include "framework/core/name_index.h"
#include "framework/core/object.h"
#include "framework/extensions/base_class_list.h"

#include <string>
#include <string_view>

class PProfile;
class PStereotype;
class PTagDefinition;

// A named group of tag definitions of a profile, with the meta classes it applies to.
class PTagDefinitionSet : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PTagDefinitionSet)
public:
    explicit PTagDefinitionSet(std::string name);

    const std::string& GetName() const { return FName; }
    PBaseClassList& BaseClasses() { return FBaseClasses; }
    const PBaseClassList& BaseClasses() const { return FBaseClasses; }
    int GetBaseClassCount() const { return FBaseClasses.GetCount(); }
    const std::string& GetBaseClassAt(int index) const { return FBaseClasses.GetAt(index); }
    bool CanApplyTo(std::string_view metaClassName) const { return FBaseClasses.CanApplyTo(metaClassName); }

    int GetTagDefinitionCount() const { return FTagDefinitions.GetCount(); }
    // Nil out of range.
    PTagDefinition* GetTagDefinitionAt(int index) const { return FTagDefinitions.GetAt(index); }
    // The first definition of that name; nil if none.
    PTagDefinition* FindTagDefinition(std::string_view name) const { return FTagDefinitions.Find(name); }
    // Takes the definition over and links it back to this set.
    PTagDefinition* AddTagDefinition(PObjectPtr<PTagDefinition> definition);

    PProfile* GetProfile() const { return FProfile; }
    // The stereotype that names this set as its related set; nil if none.
    PStereotype* GetStereotype() const { return FStereotype; }
    void SetStereotype(PStereotype* stereotype) { FStereotype = stereotype; }

protected:
    ~PTagDefinitionSet() override;

private:
    friend class PProfile;

    std::string FName;
    PBaseClassList FBaseClasses;
    PNameIndex<PTagDefinition, PObjectPtr<PTagDefinition>> FTagDefinitions;
    PProfile* FProfile = nullptr;
    PStereotype* FStereotype = nullptr;
};
