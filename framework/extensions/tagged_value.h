#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/element.h"

#include <string>

class PExtensibleModel;
class PProfile;
class PTagDefinition;
class PTagDefinitionSet;

// The value of one profile tag on an extensible element, which owns it. Value tags keep
// their value as text in DataValue; reference tags refer to elements in ReferenceValues,
// kept in step with each target's ReferencingTags.
class PTaggedValue : public PElement {
    MORVANE_DECLARE_CLASS_REFERENCE(PTaggedValue)
public:
    PTaggedValue();

    // The tag, by profile, tag definition set and tag name (exact texts).
    const std::string& GetProfileName() const { return FProfileName; }
    void SetProfileName(const std::string& name);
    const std::string& GetTagDefinitionSetName() const { return FTagDefinitionSetName; }
    void SetTagDefinitionSetName(const std::string& name);
    const std::string& GetName() const { return FName; }
    void SetName(const std::string& name);
    const std::string& GetDataValue() const { return FDataValue; }
    void SetDataValue(const std::string& value);

    // The owner; nil when free.
    PExtensibleModel* GetTaggedModel() const { return FTaggedModel; }
    // Leaves the old owner's tagged values and joins the new one's.
    void SetTaggedModel(PExtensibleModel* model);

    // Getters answer nil out of range; Delete and Insert raise the list-index error for
    // a bad index and change nothing then. Insert inserts here and appends on the
    // target's side.
    int GetReferenceValueCount() const { return FReferenceValues.GetCount(); }
    PExtensibleModel* GetReferenceValueAt(int index) const;
    void AddReferenceValue(PExtensibleModel* model);
    void InsertReferenceValue(int index, PExtensibleModel* model);
    void RemoveReferenceValue(PExtensibleModel* model);
    void DeleteReferenceValue(int index);
    int IndexOfReferenceValue(const PExtensibleModel* model) const;
    void ClearReferenceValues();

    // From the included profiles; nil when the profile is not included or lacks it.
    PTagDefinition* GetTagDefinition() const;
    PTagDefinitionSet* GetTagDefinitionSet() const;
    PProfile* GetProfile() const;

    // The tagged model.
    const PElement* GetDocumentHolder() const override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PTaggedValue() override;
    // Leaves every target's ReferencingTags and its owner, also without a meta class.
    void BeforeDestruction() override;

private:
    friend class PExtensibleModel;

    std::string FProfileName;
    std::string FTagDefinitionSetName;
    std::string FName;
    std::string FDataValue;
    PExtensibleModel* FTaggedModel = nullptr;
    POrderedSet FReferenceValues;
};
