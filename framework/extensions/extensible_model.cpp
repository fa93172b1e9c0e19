/*
 * Keeps an element's constraints, tagged values and referencing tags linked on both sides, and
 * answers tag queries about it. Constraints and tagged values join and leave through two shared
 * templates that change the owner's set and the part's back link together. Referencing tags are
 * not owned, so they are only linked and unlinked. A tag query looks at the element's own tagged
 * values first and turns to the global extension manager's included profiles only when it finds
 * none.
 */
#include "framework/extensions/extensible_model.h"

#include "framework/extensions/constraint.h"
#include "framework/extensions/extension_exceptions.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tag_definition_set.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/element_cast.h"
#include "platform/rtl/exceptions.h"

MORVANE_DEFINE_CLASS(PExtensibleModel, PModel)

namespace {

// Checked before anything changes, so a bad index leaves both sides as they were.
void CheckIndex(const POrderedSet& set, int index, bool insertion)
{
    // An insertion may also name the position just past the end: with 3 parts, inserting accepts 0
    // to 3 and deleting 0 to 2.
    if (index < 0 || index > set.GetCount() || (!insertion && index == set.GetCount()))
        RaiseListIndexError(index);
}

[[noreturn]] void RaiseTagDefinitionNotFound(std::string_view profile, std::string_view name)
{
    // The message names the profile and the tag but not the set that was searched.
    throw ETagDefinitionNotFound("TagDefinition \"" + std::string(name) + "\" is not found in Profile \""
        + std::string(profile) + "\".");
}

PTagDefinition* FindTagDefinition(std::string_view profile, std::string_view set, std::string_view name)
{
    // The manager is nil before it is created and after it is freed; each tag then counts as
    // undefined, so callers need no check of their own.
    const PExtensionManager* manager = GlobalExtensionManager();
    return manager ? manager->FindTagDefinition(profile, set, name) : nullptr;
}

} // namespace

PExtensibleModel::PExtensibleModel() = default;

PExtensibleModel::~PExtensibleModel() = default;

void PExtensibleModel::BeforeDestruction()
{
    PModel::BeforeDestruction();
    // Without a meta class the element base freed nothing: the parts are still ours.
    while (!FConstraints.IsEmpty()) {
        // Each part is unlinked before it is freed. The loop ends only because the removal shrinks
        // the set, and the part must not be destroyed with a back link to an element that is going
        // away.
        auto* constraint = static_cast<PConstraint*>(FConstraints.GetAt(FConstraints.GetCount() - 1));
        RemoveConstraint(constraint);
        FreeObject(constraint);
    }
    while (!FTaggedValues.IsEmpty()) {
        auto* value = static_cast<PTaggedValue*>(FTaggedValues.GetAt(FTaggedValues.GetCount() - 1));
        RemoveTaggedValue(value);
        FreeObject(value);
    }
    // These values belong to other elements, so they are unlinked and not freed.
    ClearReferencingTags();
}

void PExtensibleModel::SetStereotypeProfile(const std::string& profile)
{
    if (profile != FStereotypeProfile)
        FStereotypeProfile = profile;
}

void PExtensibleModel::SetStereotypeName(const std::string& name)
{
    if (name != FStereotypeName)
        FStereotypeName = name;
}

// The member pointers choose the set and the matching back link, so one body serves both kinds of
// part. Set and back link must name the same relation, or the two sides drift apart.
template <class Part>
void PExtensibleModel::JoinParts(
    POrderedSet PExtensibleModel::*parts, PExtensibleModel* Part::*owner, int index, Part* part)
{
    POrderedSet& mine = this->*parts;
    // A part that is already here keeps its position: inserting the part at 0 again at index 2
    // does not move it.
    if (!part || mine.Contains(part))
        return;
    // This has to come before the old owner lets go, or a bad index would leave the part without
    // an owner.
    CheckIndex(mine, index, true);
    // The old owner is a different element, since a part in this one's set has already returned
    // above. Taking it out there keeps a part in one set at a time.
    if (PExtensibleModel* old = part->*owner)
        (old->*parts).Remove(part);
    mine.Insert(index, part);
    part->*owner = this;
}

template <class Part>
void PExtensibleModel::LeaveParts(
    POrderedSet PExtensibleModel::*parts, PExtensibleModel* Part::*owner, Part* part)
{
    if (!part)
        return;
    (this->*parts).Remove(part);
    // The link is cleared only if it points here, so removing a part that another element owns
    // does not cut it off from that owner.
    if (part->*owner == this)
        part->*owner = nullptr;
}

// Constraints.

PConstraint* PExtensibleModel::GetConstraintAt(int index) const
{
    return static_cast<PConstraint*>(FConstraints.GetAt(index));
}

void PExtensibleModel::AddConstraint(PConstraint* constraint)
{
    // The current count is the position past the end, so the index check passes and the part is
    // appended.
    JoinParts(
        &PExtensibleModel::FConstraints, &PConstraint::FConstrainedModel, GetConstraintCount(), constraint);
}

void PExtensibleModel::InsertConstraint(int index, PConstraint* constraint)
{
    JoinParts(&PExtensibleModel::FConstraints, &PConstraint::FConstrainedModel, index, constraint);
}

void PExtensibleModel::RemoveConstraint(PConstraint* constraint)
{
    LeaveParts(&PExtensibleModel::FConstraints, &PConstraint::FConstrainedModel, constraint);
}

void PExtensibleModel::DeleteConstraint(int index)
{
    // The getter answers nil for a bad index and the removal ignores nil, so without this check
    // the mistake would pass unnoticed.
    CheckIndex(FConstraints, index, false);
    RemoveConstraint(GetConstraintAt(index));
}

void PExtensibleModel::ClearConstraints()
{
    // Going from the last to the first keeps the remaining indexes valid. The constraints are
    // unlinked but stay alive, and freeing them is up to the caller.
    for (int i = GetConstraintCount() - 1; i >= 0; --i)
        DeleteConstraint(i);
}

int PExtensibleModel::IndexOfConstraint(const PConstraint* constraint) const
{
    return FConstraints.IndexOf(constraint);
}

PConstraint* PExtensibleModel::FindConstraintByGuid(std::string_view guid) const
{
    for (PObject* constraint : FConstraints)
        if (constraint->GetGuid() == guid)
            return static_cast<PConstraint*>(constraint);
    return nullptr;
}

// Tagged values.

PTaggedValue* PExtensibleModel::GetTaggedValueAt(int index) const
{
    return static_cast<PTaggedValue*>(FTaggedValues.GetAt(index));
}

void PExtensibleModel::AddTaggedValue(PTaggedValue* value)
{
    JoinParts(&PExtensibleModel::FTaggedValues, &PTaggedValue::FTaggedModel, GetTaggedValueCount(), value);
}

void PExtensibleModel::InsertTaggedValue(int index, PTaggedValue* value)
{
    JoinParts(&PExtensibleModel::FTaggedValues, &PTaggedValue::FTaggedModel, index, value);
}

void PExtensibleModel::RemoveTaggedValue(PTaggedValue* value)
{
    LeaveParts(&PExtensibleModel::FTaggedValues, &PTaggedValue::FTaggedModel, value);
}

int PExtensibleModel::IndexOfTaggedValue(const PTaggedValue* value) const
{
    return FTaggedValues.IndexOf(value);
}

void PExtensibleModel::DeleteTaggedValue(int index)
{
    CheckIndex(FTaggedValues, index, false);
    RemoveTaggedValue(GetTaggedValueAt(index));
}

void PExtensibleModel::ClearTaggedValues()
{
    // As with the constraints, this unlinks the values without freeing them.
    for (int i = GetTaggedValueCount() - 1; i >= 0; --i)
        DeleteTaggedValue(i);
}

// Referencing tags: the other side of each tagged value's ReferenceValues.

PTaggedValue* PExtensibleModel::GetReferencingTagAt(int index) const
{
    return static_cast<PTaggedValue*>(FReferencingTags.GetAt(index));
}

void PExtensibleModel::AddReferencingTag(PTaggedValue* value)
{
    // The value's own method does the linking, with this element as the new target; this side's
    // set is not touched directly.
    if (value)
        value->AddReferenceValue(this);
}

void PExtensibleModel::InsertReferencingTag(int index, PTaggedValue* value)
{
    if (!value)
        return;
    // Both sides are written directly because a position is wanted in this element's list. This
    // insertion goes first: if it raises for a bad index, the value's list has not changed.
    FReferencingTags.Insert(index, value);
    value->FReferenceValues.Add(this);
}

void PExtensibleModel::RemoveReferencingTag(PTaggedValue* value)
{
    if (value)
        value->RemoveReferenceValue(this);
}

int PExtensibleModel::IndexOfReferencingTag(const PTaggedValue* value) const
{
    return FReferencingTags.IndexOf(value);
}

void PExtensibleModel::DeleteReferencingTag(int index)
{
    CheckIndex(FReferencingTags, index, false);
    RemoveReferencingTag(GetReferencingTagAt(index));
}

void PExtensibleModel::ClearReferencingTags()
{
    // Each step goes through the tagged value, so its list of targets loses this element too.
    for (int i = GetReferencingTagCount() - 1; i >= 0; --i)
        DeleteReferencingTag(i);
}

// Tag look-ups.

PTaggedValue* PExtensibleModel::GetTaggedValue(
    std::string_view profile, std::string_view set, std::string_view name) const
{
    // All three names must match exactly, since sets or profiles may reuse a tag name. The value's
    // stored names are compared, so it is found even when its profile is not included.
    for (PObject* object : FTaggedValues) {
        auto* value = static_cast<PTaggedValue*>(object);
        if (value->GetProfileName() == profile && value->GetTagDefinitionSetName() == set
            && value->GetName() == name)
            return value;
    }
    return nullptr;
}

std::string PExtensibleModel::GetTaggedValueText(
    std::string_view profile, std::string_view set, std::string_view name) const
{
    // A tagged value that exists wins even if its text is empty; the default is for elements
    // without one.
    if (const PTaggedValue* value = GetTaggedValue(profile, set, name))
        return value->GetDataValue();
    const PTagDefinition* definition = FindTagDefinition(profile, set, name);
    if (!definition)
        RaiseTagDefinitionNotFound(profile, name);
    return definition->GetDefaultValue();
}

PExtensibleModel* PExtensibleModel::GetTaggedValueAsReference(
    std::string_view profile, std::string_view set, std::string_view name) const
{
    if (const PTaggedValue* value = GetTaggedValue(profile, set, name)) {
        // The type comes from the value's own definition. Without a definition the type cannot be
        // confirmed, so that counts as a wrong type too.
        const PTagDefinition* definition = value->GetTagDefinition();
        if (!definition || definition->GetTagType() != tkReference)
            throw EInvalidTaggedValueType(
                "TaggedValue \"" + std::string(name) + "\" does not have Reference type.");
        return value->GetReferenceValueAt(0);
    }
    // The look-up only tells an unset tag, which gives nil, from an unknown one, which raises.
    if (!FindTagDefinition(profile, set, name))
        RaiseTagDefinitionNotFound(profile, name);
    return nullptr;
}

bool PExtensibleModel::CanApplyTagDefinition(
    std::string_view profile, std::string_view set, std::string_view name) const
{
    // An undefined tag is a plain false here, unlike in the getters above, so this can be asked
    // before a tag is set.
    const PTagDefinition* definition = FindTagDefinition(profile, set, name);
    return definition && definition->GetTagDefinitionSet()->CanApplyTo(GetClassName());
}

void PExtensibleModel::Accept(PVisitor& visitor)
{
    PModel::Accept(visitor);
    // The count is read again on each pass, so a constraint appended during the visit is visited
    // as well.
    for (int i = 0; i < GetConstraintCount(); ++i)
        GetConstraintAt(i)->Accept(visitor);
    for (int i = 0; i < GetTaggedValueCount(); ++i)
        GetTaggedValueAt(i)->Accept(visitor);
}
