#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/model.h"

#include <string>
#include <string_view>

class PConstraint;
class PTaggedValue;

// Base of every element that can carry a stereotype (named by profile and stereotype
// name), constraints and tagged values. Constraints and tagged values are owned; the
// tagged values that refer to this element are listed in ReferencingTags, kept in step
// with their ReferenceValues.
//
// Indexed getters answer nil out of range; Delete and Insert raise the list-index error
// for a bad index and change nothing then.
class PExtensibleModel : public PModel {
    MORVANE_DECLARE_CLASS_REFERENCE(PExtensibleModel)
public:
    PExtensibleModel();

    // Nothing checks that the profile or the stereotype exists.
    const std::string& GetStereotypeProfile() const { return FStereotypeProfile; }
    void SetStereotypeProfile(const std::string& profile);
    const std::string& GetStereotypeName() const { return FStereotypeName; }
    void SetStereotypeName(const std::string& name);

    // Adding moves the constraint from its current owner; removing does not destroy it.
    int GetConstraintCount() const { return FConstraints.GetCount(); }
    PConstraint* GetConstraintAt(int index) const;
    void AddConstraint(PConstraint* constraint);
    void InsertConstraint(int index, PConstraint* constraint);
    void RemoveConstraint(PConstraint* constraint);
    void DeleteConstraint(int index);
    int IndexOfConstraint(const PConstraint* constraint) const;
    void ClearConstraints();
    PConstraint* FindConstraintByGuid(std::string_view guid) const;

    // The same rules as for constraints.
    int GetTaggedValueCount() const { return FTaggedValues.GetCount(); }
    PTaggedValue* GetTaggedValueAt(int index) const;
    void AddTaggedValue(PTaggedValue* value);
    void InsertTaggedValue(int index, PTaggedValue* value);
    void RemoveTaggedValue(PTaggedValue* value);
    void DeleteTaggedValue(int index);
    int IndexOfTaggedValue(const PTaggedValue* value) const;
    void ClearTaggedValues();

    // Each keeps the tagged value's ReferenceValues in step.
    int GetReferencingTagCount() const { return FReferencingTags.GetCount(); }
    PTaggedValue* GetReferencingTagAt(int index) const;
    void AddReferencingTag(PTaggedValue* value);
    void InsertReferencingTag(int index, PTaggedValue* value);
    void RemoveReferencingTag(PTaggedValue* value);
    void DeleteReferencingTag(int index);
    int IndexOfReferencingTag(const PTaggedValue* value) const;
    void ClearReferencingTags();

    // The first tagged value of exactly that profile, set and tag name; nil if none.
    PTaggedValue* GetTaggedValue(std::string_view profile, std::string_view set, std::string_view name) const;
    // The tagged value's DataValue, else the default of the included profiles' tag
    // definition; ETagDefinitionNotFound when they do not define the tag.
    std::string GetTaggedValueText(
        std::string_view profile, std::string_view set, std::string_view name) const;
    // The first target of a reference tag, nil without one. EInvalidTaggedValueType for a
    // tagged value whose tag is not a reference tag of an included profile;
    // ETagDefinitionNotFound when there is no tagged value and no such tag.
    PExtensibleModel* GetTaggedValueAsReference(
        std::string_view profile, std::string_view set, std::string_view name) const;
    // False when the included profiles do not define the tag; else whether its set
    // applies to this element's meta class.
    bool CanApplyTagDefinition(std::string_view profile, std::string_view set, std::string_view name) const;

    // The model's visit, then each constraint, then each tagged value.
    void Accept(PVisitor& visitor) override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PExtensibleModel() override;
    // After the meta-model's clean-up: whatever it did not account for is still freed
    // or unlinked, so no tagged value keeps a freed target.
    void BeforeDestruction() override;

private:
    friend class PConstraint;
    friend class PTaggedValue;

    // The owned-part rules shared by constraints and tagged values: `owner` is the part's
    // back link, `parts` the owner's set of them.
    template <class Part>
    void JoinParts(
        POrderedSet PExtensibleModel::*parts, PExtensibleModel* Part::*owner, int index, Part* part);
    template <class Part>
    void LeaveParts(POrderedSet PExtensibleModel::*parts, PExtensibleModel* Part::*owner, Part* part);

    std::string FStereotypeProfile;
    std::string FStereotypeName;
    POrderedSet FConstraints;
    POrderedSet FTaggedValues;
    POrderedSet FReferencingTags;
};
