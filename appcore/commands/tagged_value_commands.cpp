/*
 * Edits one tagged value of a model element and can undo the edit. Each Initialize calls SetTag,
 * which looks the value up by its three names, and then records what undo will need; CanExecute
 * checks the tag through CanTag. Setting data, setting a reference, adding and inserting may start
 * without a tagged value: AttachNew makes it and DetachNew takes it off again. The other four
 * commands need one that exists already. Reexecute and Unexecute use the element and the tagged
 * value unchecked, so they rely on CanExecute having said yes, and both finish by notifying about
 * the models.
 */
#include "appcore/commands/tagged_value_commands.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/meta_model.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PTaggedValueCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PSetDataTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PSetReferenceTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PSetTaggedValueAsDefaultCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PAddCollectionTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PRemoveCollectionTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PInsertCollectionTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PDeleteCollectionTaggedValueCommand, PTaggedValueCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeCollectionTaggedValueOrderCommand, PTaggedValueCommand)

namespace {

// The lists stand at namespace scope because an initializer_list does not own its array; here the
// array lives as long as the program.
constexpr std::initializer_list<TagTypeKind> DataKinds { tkInteger, tkBoolean, tkString, tkReal,
    tkEnumeration };
constexpr std::initializer_list<TagTypeKind> AnyKind { tkInteger, tkBoolean, tkString, tkReal, tkEnumeration,
    tkReference, tkCollection };

// A tagged value that no element holds and that the command owns.
void FreeIfLoose(PTaggedValue* value)
{
    // A value that still has an element is left alone, since the element holds it and freeing it
    // here would leave a dangling pointer there.
    if (value && !value->GetTaggedModel())
        FreeObject(value);
}

} // namespace

// The base.

PTaggedValueCommand::~PTaggedValueCommand()
{
    // After an undo the value this command made belongs to no element, so it goes with the
    // command. While the command is executed the element has it. A value found by SetTag is not
    // freed here.
    if (FNew && !IsExecuted())
        FreeIfLoose(FTaggedValue);
}

void PTaggedValueCommand::SetTag(
    PExtensibleModel* element, const std::string& profile, const std::string& set, const std::string& tag)
{
    // The element is kept as a plain pointer and may be null; CanTag refuses that case before a
    // run uses it.
    FElement = element;
    FProfile = profile;
    FSet = set;
    FTag = tag;
    FTaggedValue = element ? element->GetTaggedValue(profile, set, tag) : nullptr;
    // Decided once, here, and not from the pointer later: after the first run FTaggedValue is set
    // for a new value too, and undo and redo must still know that the element had none.
    FNew = !FTaggedValue;
    // The set is emptied first so that a second setup does not keep the models of the one before.
    // Callers add their targets or items afterwards.
    Models().Clear();
    Models().Add(element);
}

bool PTaggedValueCommand::CanTag(std::initializer_list<TagTypeKind> kinds) const
{
    const PExtensionManager* extensions = GlobalExtensionManager();
    // The definition is looked up at each check by the three names, so no pointer to it is kept
    // between runs. Without an extension manager it is null and the check fails.
    const PTagDefinition* definition
        = extensions ? extensions->FindTagDefinition(FProfile, FSet, FTag) : nullptr;
    // The order matters: the element and the definition are tested for null before either is used,
    // and the kind is compared before the element is asked whether the tag applies.
    return FElement && definition
        && std::find(kinds.begin(), kinds.end(), definition->GetTagType()) != kinds.end()
        && FElement->CanApplyTagDefinition(FProfile, FSet, FTag);
}

int PTaggedValueCommand::GetReferenceCount() const
{
    return FTaggedValue ? FTaggedValue->GetReferenceValueCount() : 0;
}

void PTaggedValueCommand::AttachNew()
{
    // Callers attach without asking whether the value is new; for one the element already had this
    // does nothing.
    if (!FNew)
        return;
    // Redo puts the same object back instead of making another. A later command that found this
    // value through SetTag holds a pointer to it, which stays good through undo and redo.
    if (!FTaggedValue) {
        FTaggedValue = static_cast<PTaggedValue*>(GlobalMetaModel()->CreateInstance("TaggedValue"));
        // These are the three names SetTag looks up by, so a later command for the same tag can
        // find this value.
        FTaggedValue->SetName(FTag);
        FTaggedValue->SetProfileName(FProfile);
        FTaggedValue->SetTagDefinitionSetName(FSet);
    }
    FElement->AddTaggedValue(FTaggedValue);
}

void PTaggedValueCommand::DetachNew()
{
    // FTaggedValue is kept, both for the next AttachNew and for the destructor that frees it.
    if (FNew)
        FElement->RemoveTaggedValue(FTaggedValue);
}

// A data value.

PSetDataTaggedValueCommand::~PSetDataTaggedValueCommand() = default;

void PSetDataTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, const std::string& value)
{
    SetTag(element, profile, set, tag);
    FNewValue = value;
    // An empty old value stands in when there is no tagged value; it is not written back, because
    // undo then detaches the value instead.
    FOldValue = GetTaggedValue() ? GetTaggedValue()->GetDataValue() : std::string();
    AddModelsViews(Models());
}

bool PSetDataTaggedValueCommand::CanExecute()
{
    return CanTag(DataKinds);
}

void PSetDataTaggedValueCommand::BeforeExecute()
{
    RememberSizes();
}

void PSetDataTaggedValueCommand::Reexecute()
{
    AttachNew();
    GetTaggedValue()->SetDataValue(FNewValue);
    NotifyModelsChanged();
}

void PSetDataTaggedValueCommand::Unexecute()
{
    // A new value leaves with its data still in it, which does no harm as redo writes FNewValue
    // again.
    if (IsNew())
        DetachNew();
    else
        GetTaggedValue()->SetDataValue(FOldValue);
    RestoreSizes();
    NotifyModelsChanged();
}

// A reference.

PSetReferenceTaggedValueCommand::~PSetReferenceTaggedValueCommand() = default;

void PSetReferenceTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* target)
{
    SetTag(element, profile, set, tag);
    FNewTarget = target;
    // Only the reference at index 0 counts as the old target, and that is also the only index the
    // runs below delete from or insert at.
    FOldTarget = GetTaggedValue() ? GetTaggedValue()->GetReferenceValueAt(0) : nullptr;
    Models().Add(FOldTarget);
    Models().Add(target);
    // Comes after both targets have joined the set, so that it is given the element, the old
    // target and the new one together.
    AddModelsViews(Models());
}

bool PSetReferenceTaggedValueCommand::CanExecute()
{
    return CanTag({ tkReference });
}

void PSetReferenceTaggedValueCommand::BeforeExecute()
{
    RememberSizes();
}

void PSetReferenceTaggedValueCommand::Reexecute()
{
    AttachNew();
    // The old reference goes before the new one comes, so the tag ends with one target and not
    // two. A null new target skips the insertion and leaves the tag cleared.
    if (GetReferenceCount() > 0)
        GetTaggedValue()->DeleteReferenceValue(0);
    if (FNewTarget)
        GetTaggedValue()->InsertReferenceValue(0, FNewTarget);
    NotifyModelsChanged();
}

void PSetReferenceTaggedValueCommand::Unexecute()
{
    if (GetReferenceCount() > 0)
        GetTaggedValue()->DeleteReferenceValue(0);
    if (FOldTarget)
        GetTaggedValue()->InsertReferenceValue(0, FOldTarget);
    // Detaching follows the removal of the reference, so a new value waits for redo without a
    // target; for a new value FOldTarget is null and nothing was put back.
    DetachNew();
    RestoreSizes();
    NotifyModelsChanged();
}

// Back to the default.

PSetTaggedValueAsDefaultCommand::~PSetTaggedValueAsDefaultCommand()
{
    // Ownership runs the other way round from the base: here the value is off the element while
    // the command is executed. The base destructor cannot free it a second time, as it acts only
    // when not executed.
    if (IsExecuted())
        FreeIfLoose(GetTaggedValue());
}

void PSetTaggedValueAsDefaultCommand::Initialize(
    PExtensibleModel* element, const std::string& profile, const std::string& set, const std::string& tag)
{
    SetTag(element, profile, set, tag);
    FReferences.clear();
    // The references are recorded in order because the run strips them from the value, and undo
    // adds them back from this list.
    for (int i = 0; i < GetReferenceCount(); ++i) {
        FReferences.push_back(GetTaggedValue()->GetReferenceValueAt(i));
        Models().Add(FReferences.back());
    }
}

bool PSetTaggedValueAsDefaultCommand::CanExecute()
{
    return CanTag(AnyKind) && GetTaggedValue();
}

void PSetTaggedValueAsDefaultCommand::Reexecute()
{
    // Read before the removal, when the value still has a place, and again at each redo.
    FIndex = GetElement()->IndexOfTaggedValue(GetTaggedValue());
    // Goes from the last to the first so that a deletion does not shift the ones still to come:
    // with three references it deletes 2, 1, 0.
    for (int i = GetReferenceCount() - 1; i >= 0; --i)
        GetTaggedValue()->DeleteReferenceValue(i);
    GetElement()->RemoveTaggedValue(GetTaggedValue());
    NotifyModelsChanged();
}

void PSetTaggedValueAsDefaultCommand::Unexecute()
{
    // The value returns before its references do. The index is kept within the present list: a
    // recorded 2 with one value left becomes 1, which is the end.
    GetElement()->InsertTaggedValue(
        std::clamp(FIndex, 0, GetElement()->GetTaggedValueCount()), GetTaggedValue());
    for (PExtensibleModel* reference : FReferences)
        GetTaggedValue()->AddReferenceValue(reference);
    NotifyModelsChanged();
}

// Adding a reference.

PAddCollectionTaggedValueCommand::~PAddCollectionTaggedValueCommand() = default;

void PAddCollectionTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    SetTag(element, profile, set, tag);
    FItem = item;
    Models().Add(item);
    AddModelsViews(Models());
}

bool PAddCollectionTaggedValueCommand::CanExecute()
{
    // Added twice it would stay once, and undo would take it away altogether.
    return CanTag({ tkCollection }) && FItem
        && !(GetTaggedValue() && GetTaggedValue()->IndexOfReferenceValue(FItem) >= 0);
}

void PAddCollectionTaggedValueCommand::BeforeExecute()
{
    RememberSizes();
}

void PAddCollectionTaggedValueCommand::Reexecute()
{
    AttachNew();
    GetTaggedValue()->AddReferenceValue(FItem);
    NotifyModelsChanged();
}

void PAddCollectionTaggedValueCommand::Unexecute()
{
    // Removing by item and not by position needs no index, and CanExecute has made sure that the
    // item was not there before the run.
    GetTaggedValue()->RemoveReferenceValue(FItem);
    DetachNew();
    RestoreSizes();
    NotifyModelsChanged();
}

// Removing a reference.

PRemoveCollectionTaggedValueCommand::~PRemoveCollectionTaggedValueCommand() = default;

void PRemoveCollectionTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    SetTag(element, profile, set, tag);
    FItem = item;
    Models().Add(item);
}

bool PRemoveCollectionTaggedValueCommand::CanExecute()
{
    return CanTag({ tkCollection }) && FItem && GetTaggedValue()
        && GetTaggedValue()->IndexOfReferenceValue(FItem) >= 0;
}

void PRemoveCollectionTaggedValueCommand::Reexecute()
{
    GetTaggedValue()->RemoveReferenceValue(FItem);
    NotifyModelsChanged();
}

void PRemoveCollectionTaggedValueCommand::Unexecute()
{
    // The former position is not recorded, so the item returns at the end: A B C without A, then
    // undone, reads B C A.
    GetTaggedValue()->AddReferenceValue(FItem);
    NotifyModelsChanged();
}

// Inserting a reference.

PInsertCollectionTaggedValueCommand::~PInsertCollectionTaggedValueCommand() = default;

void PInsertCollectionTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, int index, PExtensibleModel* item)
{
    SetTag(element, profile, set, tag);
    FIndex = index;
    FItem = item;
    Models().Add(item);
    AddModelsViews(Models());
}

bool PInsertCollectionTaggedValueCommand::CanExecute()
{
    // An index equal to the count is allowed and appends. With no tagged value the count is 0, so
    // 0 is the only index accepted. An item already present is refused because undo removes by
    // item.
    return CanTag({ tkCollection }) && FItem && FIndex >= 0 && FIndex <= GetReferenceCount()
        && !(GetTaggedValue() && GetTaggedValue()->IndexOfReferenceValue(FItem) >= 0);
}

void PInsertCollectionTaggedValueCommand::BeforeExecute()
{
    RememberSizes();
}

void PInsertCollectionTaggedValueCommand::Reexecute()
{
    AttachNew();
    GetTaggedValue()->InsertReferenceValue(FIndex, FItem);
    NotifyModelsChanged();
}

void PInsertCollectionTaggedValueCommand::Unexecute()
{
    GetTaggedValue()->RemoveReferenceValue(FItem);
    DetachNew();
    RestoreSizes();
    NotifyModelsChanged();
}

// Deleting a reference.

PDeleteCollectionTaggedValueCommand::~PDeleteCollectionTaggedValueCommand() = default;

void PDeleteCollectionTaggedValueCommand::Initialize(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, int index)
{
    SetTag(element, profile, set, tag);
    FIndex = index;
    // The index is turned into an item here, before any run; the item is what the run removes, and
    // the index serves undo.
    FItem = GetTaggedValue() ? GetTaggedValue()->GetReferenceValueAt(index) : nullptr;
    Models().Add(FItem);
}

bool PDeleteCollectionTaggedValueCommand::CanExecute()
{
    return CanTag({ tkCollection }) && FItem;
}

void PDeleteCollectionTaggedValueCommand::Reexecute()
{
    GetTaggedValue()->RemoveReferenceValue(FItem);
    NotifyModelsChanged();
}

void PDeleteCollectionTaggedValueCommand::Unexecute()
{
    // With A B C and index 1, the run leaves A C and this insertion at 1 gives A B C again.
    GetTaggedValue()->InsertReferenceValue(FIndex, FItem);
    NotifyModelsChanged();
}

// Reordering references.

PChangeCollectionTaggedValueOrderCommand::~PChangeCollectionTaggedValueOrderCommand() = default;

void PChangeCollectionTaggedValueOrderCommand::Initialize(PExtensibleModel* element,
    const std::string& profile, const std::string& set, const std::string& tag, PExtensibleModel* item,
    int newIndex)
{
    SetTag(element, profile, set, tag);
    FItem = item;
    FNewIndex = newIndex;
    // Stays -1 without a tagged value, which CanExecute then refuses, so MoveTo has both a value
    // and an item in it.
    FOldIndex = GetTaggedValue() ? GetTaggedValue()->IndexOfReferenceValue(item) : -1;
}

bool PChangeCollectionTaggedValueOrderCommand::CanExecute()
{
    return CanTag({ tkCollection }) && FItem && FOldIndex >= 0 && FNewIndex >= 0
        && FNewIndex < GetReferenceCount();
}

void PChangeCollectionTaggedValueOrderCommand::MoveTo(int index)
{
    // The index counts places in the list once the item is out. Moving A of A B C to 2 gives B C,
    // then B C A; undo takes A out and inserts it at 0. This is why the new index must be below
    // the count: the shortened list takes 0 to count - 1.
    GetTaggedValue()->RemoveReferenceValue(FItem);
    GetTaggedValue()->InsertReferenceValue(index, FItem);
    NotifyModelsChanged();
}

void PChangeCollectionTaggedValueOrderCommand::Reexecute()
{
    MoveTo(FNewIndex);
}

void PChangeCollectionTaggedValueOrderCommand::Unexecute()
{
    MoveTo(FOldIndex);
}
