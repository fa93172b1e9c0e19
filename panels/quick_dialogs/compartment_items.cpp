/*
 * Maps a compartment item or its owner to a kind, a list and a position, and turns these into the
 * choice of the next quick dialog. The kind comes from run-time type tests, and the count and
 * lookup functions then read the owner's matching list. ItemTarget is built on them and gives an
 * empty choice for an index out of range, which the stepping functions use to detect the end of a
 * list. Nothing is stored between calls, so a position taken before a model change must be checked
 * again after it.
 */
#include "panels/quick_dialogs/compartment_items.h"

#include "diagrams/views/generated/uml_view_classes.h"
#include "umlmodel/generated/uml_classes.h"

namespace {

using DialogClass = TQuickDialogClass;

// Gives null for a null owner as well as for one of another type, so callers test the result
// before dereferencing it.
const PUMLState* StateOf(const PModel* owner)
{
    return dynamic_cast<const PUMLState*>(owner);
}

} // namespace

// A null item fails each cast and yields None, which lets callers switch on the result without a
// null test of their own.
TItemKind ItemKindOf(const PModel* item)
{
    if (dynamic_cast<const PUMLAttribute*>(item))
        return TItemKind::Attribute;
    if (dynamic_cast<const PUMLOperation*>(item))
        return TItemKind::Operation;
    if (dynamic_cast<const PUMLEnumerationLiteral*>(item))
        return TItemKind::Literal;
    if (dynamic_cast<const PUMLUninterpretedAction*>(item))
        return TItemKind::Action;
    return TItemKind::None;
}

TActionPlace FindActionList(const PUMLState& state, const PUMLAction* action)
{
    // The IndexOf functions take a non-const pointer; the action is used here only as a search
    // key.
    auto* key = const_cast<PUMLAction*>(action);
    if (const int p = state.IndexOfEntryAction(key); p >= 0)
        return { alEntry, p };
    if (const int p = state.IndexOfDoActivity(key); p >= 0)
        return { alDo, p };
    if (const int p = state.IndexOfExitAction(key); p >= 0)
        return { alExit, p };
    // An action in none of the lists gives the default place, whose List of -1 makes it test as
    // false.
    return {};
}

// An unknown list, such as the default -1 of actionList, counts as empty. GetActionAt depends on
// this to reject such a list.
int GetActionCount(const PUMLState& state, int list)
{
    switch (list) {
    case alEntry:
        return state.GetEntryActionCount();
    case alDo:
        return state.GetDoActivityCount();
    case alExit:
        return state.GetExitActionCount();
    default:
        return 0;
    }
}

PUMLAction* GetActionAt(const PUMLState& state, int list, int position)
{
    // This test also throws out unknown lists, since their count is 0 and no position is below it.
    if (position < 0 || position >= GetActionCount(state, list))
        return nullptr;
    switch (list) {
    case alEntry:
        return state.GetEntryActionAt(position);
    case alDo:
        return state.GetDoActivityAt(position);
    // Only alExit can get here, because the count check has already returned for a list outside
    // the three.
    default:
        return state.GetExitActionAt(position);
    }
}

// Adds the sizes of the lists before place.List to the position. With two entry actions, the place
// { alDo, 1 } gives 1 + 2 = 3. The caller must pass a found place: an empty one would come back as
// its Position, -1.
int GetOverallActionIndex(const PUMLState& state, TActionPlace place)
{
    int index = place.Position;
    for (int list = alEntry; list < place.List; ++list)
        index += GetActionCount(state, list);
    return index;
}

std::string ActionCollectionName(int list)
{
    // Indexed by TActionList, so the order here must follow the enum values 0, 1 and 2.
    static const char* const names[] = { "EntryActions", "DoActivities", "ExitActions" };
    return list >= alEntry && list <= alExit ? names[list] : std::string();
}

namespace {

// What items of each kind are called when they are made and moved.
struct TItemKindNames {
    TItemKind Kind;
    const char* KindName;
    const char* CollectionName;
};

constexpr TItemKindNames kItemKindNames[] = {
    { TItemKind::Attribute, "Attribute", "Attributes" },
    { TItemKind::Operation, "Operation", "Operations" },
    { TItemKind::Literal, "EnumerationLiteral", "Literals" },
    // An action's collection is the list that holds it (ActionCollectionName).
    { TItemKind::Action, "UninterpretedAction", "" },
};

// Returns null for a kind without a row, which includes None; both name functions turn that into
// an empty string.
const TItemKindNames* NamesOf(TItemKind kind)
{
    for (const TItemKindNames& names : kItemKindNames)
        if (names.Kind == kind)
            return &names;
    return nullptr;
}

} // namespace

std::string ItemKindName(TItemKind kind)
{
    const TItemKindNames* names = NamesOf(kind);
    return names ? names->KindName : "";
}

// For an action the result is empty, so a caller that moves one has to take the name from
// ActionCollectionName instead.
std::string ItemCollectionName(TItemKind kind)
{
    const TItemKindNames* names = NamesOf(kind);
    return names ? names->CollectionName : "";
}

PModel* ItemOwner(const PModel* item, const PView* view)
{
    if (const auto* attribute = dynamic_cast<const PUMLAttribute*>(item))
        return attribute->GetOwner();
    if (const auto* operation = dynamic_cast<const PUMLOperation*>(item))
        return operation->GetOwner();
    if (const auto* literal = dynamic_cast<const PUMLEnumerationLiteral*>(item))
        return literal->GetEnumeration();
    // An action's owner is not asked of the action: it is the view's model, and null if there is
    // no view or its model is not a state.
    if (dynamic_cast<const PUMLUninterpretedAction*>(item) && view)
        return dynamic_cast<PUMLState*>(view->GetModel());
    return nullptr;
}

// The owner's type is checked against the kind, so a null owner or one that cannot hold such items
// counts 0 instead of failing. The actionList argument matters only for actions.
int GetItemCount(const PModel* owner, TItemKind kind, int actionList)
{
    switch (kind) {
    case TItemKind::Attribute:
        if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(owner))
            return classifier->GetAttributeCount();
        return 0;
    case TItemKind::Operation:
        if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(owner))
            return classifier->GetOperationCount();
        return 0;
    case TItemKind::Literal:
        if (const auto* enumeration = dynamic_cast<const PUMLEnumeration*>(owner))
            return enumeration->GetLiteralCount();
        return 0;
    case TItemKind::Action:
        return StateOf(owner) ? GetActionCount(*StateOf(owner), actionList) : 0;
    default:
        return 0;
    }
}

// The single lookup behind the item choices. A null owner, an owner of the wrong type and an index
// past the end all come out as null through the count check.
PModel* GetItemAt(const PModel* owner, TItemKind kind, int index, int actionList)
{
    if (index < 0 || index >= GetItemCount(owner, kind, actionList))
        return nullptr;
    switch (kind) {
    case TItemKind::Attribute:
        // A count above zero proves that the dynamic_cast in GetItemCount succeeded for this kind,
        // so the static casts here rest on the range check above. Removing that check would break
        // them too.
        return static_cast<const PUMLClassifier*>(owner)->GetAttributeAt(index);
    case TItemKind::Operation:
        return static_cast<const PUMLClassifier*>(owner)->GetOperationAt(index);
    case TItemKind::Literal:
        return static_cast<const PUMLEnumeration*>(owner)->GetLiteralAt(index);
    case TItemKind::Action:
        return GetActionAt(*StateOf(owner), actionList, index);
    default:
        return nullptr;
    }
}

// The kind comes from the item and the list from the owner; if the two do not fit together the
// result is -1. For an action the position is within its own entry, do or exit list, not over all
// three.
int GetItemIndex(const PModel* owner, const PModel* item)
{
    auto* key = const_cast<PModel*>(item);
    switch (ItemKindOf(item)) {
    case TItemKind::Attribute:
        if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(owner))
            return classifier->IndexOfAttribute(static_cast<PUMLAttribute*>(key));
        return -1;
    case TItemKind::Operation:
        if (const auto* classifier = dynamic_cast<const PUMLClassifier*>(owner))
            return classifier->IndexOfOperation(static_cast<PUMLOperation*>(key));
        return -1;
    case TItemKind::Literal:
        if (const auto* enumeration = dynamic_cast<const PUMLEnumeration*>(owner))
            return enumeration->IndexOfLiteral(static_cast<PUMLEnumerationLiteral*>(key));
        return -1;
    case TItemKind::Action:
        return StateOf(owner) ? FindActionList(*StateOf(owner), static_cast<PUMLAction*>(key)).Position : -1;
    default:
        return -1;
    }
}

PUMLListCompartmentView* AttributeCompartmentOf(const PView* view)
{
    if (const auto* classifier = dynamic_cast<const PUMLClassifierView*>(view))
        return classifier->GetAttributeCompartment();
    return nullptr;
}

// Classifier, subsystem and enumeration views are each tested, since each offers its operation
// compartment through its own class.
PUMLListCompartmentView* OperationCompartmentOf(const PView* view)
{
    if (const auto* classifier = dynamic_cast<const PUMLClassifierView*>(view))
        return classifier->GetOperationCompartment();
    if (const auto* subsystem = dynamic_cast<const PUMLSubsystemView*>(view))
        return subsystem->GetOperationCompartment();
    if (const auto* enumeration = dynamic_cast<const PUMLEnumerationView*>(view))
        return enumeration->GetOperationCompartment();
    return nullptr;
}

PUMLListCompartmentView* LiteralCompartmentOf(const PView* view)
{
    if (const auto* enumeration = dynamic_cast<const PUMLEnumerationView*>(view))
        return enumeration->GetEnumerationLiteralCompartment();
    return nullptr;
}

PUMLListCompartmentView* InternalTransitionCompartmentOf(const PView* view)
{
    if (const auto* state = dynamic_cast<const PUMLCustomStateView*>(view))
        return state->GetInternalTransitionCompartment();
    return nullptr;
}

// Pairs each kind with the compartment that lists it. A null view or a view of another type gives
// null, which CompartmentShows accepts.
PUMLListCompartmentView* CompartmentOf(const PView* view, TItemKind kind)
{
    switch (kind) {
    case TItemKind::Attribute:
        return AttributeCompartmentOf(view);
    case TItemKind::Operation:
        return OperationCompartmentOf(view);
    case TItemKind::Literal:
        return LiteralCompartmentOf(view);
    case TItemKind::Action:
        return InternalTransitionCompartmentOf(view);
    default:
        return nullptr;
    }
}

// Takes null, so the result of CompartmentOf can be passed straight in.
bool CompartmentShows(const PUMLListCompartmentView* compartment)
{
    return compartment && compartment->GetVisible() && compartment->GetItemCount() > 0;
}

// An empty choice means that there is no such item, and callers use it as their end-of-list test.
// For an action, index counts within actionList; the choice does not carry the list, so it has to
// be found again from the action.
TQuickDialogChoice ItemTarget(PView* view, const PModel* owner, TItemKind kind, int index, int actionList)
{
    PModel* item = GetItemAt(owner, kind, index, actionList);
    if (!item)
        return {};
    return { DialogClass::Feature, view, item, index };
}

// An owner that is neither a subsystem nor a state gets the classifier dialog, enumerations
// included.
TQuickDialogChoice OwnerTarget(PView* view, PModel* owner)
{
    if (dynamic_cast<PUMLSubsystem*>(owner))
        return { DialogClass::Subsystem, view, owner };
    if (dynamic_cast<PUMLState*>(owner))
        return { DialogClass::State, view, owner };
    return { DialogClass::Classifier, view, owner };
}

namespace {

// The first or the last item of the first shown compartment among those named.
TQuickDialogChoice EdgeItemOf(PView* view, PModel* owner, std::initializer_list<TItemKind> kinds, bool last)
{
    for (const TItemKind kind : kinds) {
        // A hidden or empty compartment is passed over even if the model has items of that kind,
        // so stepping does not open a dialog over a row that is not shown.
        if (!CompartmentShows(CompartmentOf(view, kind)))
            continue;
        // The compartment's count comes from the view and this one from the model. Both must be
        // above zero, as the index of the last item is derived from the model's count: 4 items
        // give index 3.
        const int count = GetItemCount(owner, kind);
        if (count > 0)
            return ItemTarget(view, owner, kind, last ? count - 1 : 0);
    }
    return {};
}

// The first action of the first non-empty list after `list`, or the last of the nearest
// non-empty list before it.
TQuickDialogChoice ActionInListAfter(PView* view, const PUMLState& state, int list)
{
    // Starts one past the given list, so alEntry - 1 searches all three lists and alExit searches
    // none.
    for (int next = list + 1; next <= alExit; ++next)
        if (GetActionCount(state, next) > 0)
            return ItemTarget(view, &state, TItemKind::Action, 0, next);
    return {};
}

TQuickDialogChoice ActionInListBefore(PView* view, const PUMLState& state, int list)
{
    // Walks towards alEntry and takes the last action of the list it finds. From alExit, with no
    // do activities and three entry actions, it gives the entry action at position 2.
    for (int previous = list - 1; previous >= alEntry; --previous)
        if (const int count = GetActionCount(state, previous); count > 0)
            return ItemTarget(view, &state, TItemKind::Action, count - 1, previous);
    return {};
}

} // namespace

// Starts from the view's model, not from an item. The type of the view decides which kinds are
// tried and in what order, except for a state, which is recognised by its model.
TQuickDialogChoice FirstItemTarget(PView* view)
{
    PModel* owner = view ? view->GetModel() : nullptr;
    if (!owner)
        return {};
    if (auto* state = dynamic_cast<PUMLState*>(owner)) {
        // ActionInListAfter looks only at the model, so the visibility of the compartment has to
        // be tested before it is called.
        if (!CompartmentShows(InternalTransitionCompartmentOf(view)))
            return {};
        // One before the first list, so the search begins with the entry actions.
        return ActionInListAfter(view, *state, alEntry - 1);
    }
    if (dynamic_cast<PUMLSubsystemView*>(view))
        return EdgeItemOf(view, owner, { TItemKind::Operation }, false);
    if (dynamic_cast<PUMLEnumerationView*>(view))
        return EdgeItemOf(view, owner, { TItemKind::Literal, TItemKind::Operation }, false);
    if (dynamic_cast<PUMLClassifierView*>(view))
        return EdgeItemOf(view, owner, { TItemKind::Attribute, TItemKind::Operation }, false);
    return {};
}

// Attributes and literals lead on to the operations, and actions to the next non-empty list. The
// index serves the first three kinds; an action's position is looked up again because its list is
// needed as well.
TQuickDialogChoice NextItemTarget(PView* view, PModel* item, int index)
{
    PModel* owner = ItemOwner(item, view);
    const TItemKind kind = ItemKindOf(item);
    switch (kind) {
    case TItemKind::Attribute:
    case TItemKind::Literal:
        // At the last item index + 1 equals the count, ItemTarget comes back empty, and the step
        // moves on to the operations.
        if (TQuickDialogChoice next = ItemTarget(view, owner, kind, index + 1))
            return next;
        return EdgeItemOf(view, owner, { TItemKind::Operation }, false);
    case TItemKind::Operation:
        return ItemTarget(view, owner, kind, index + 1);
    case TItemKind::Action: {
        const auto* state = StateOf(owner);
        const TActionPlace place
            = state ? FindActionList(*state, static_cast<PUMLAction*>(item)) : TActionPlace {};
        // An action that is in none of the lists has no neighbours, so there is nowhere to go. The
        // test also covers a null state before it is dereferenced below.
        if (!place)
            return {};
        if (TQuickDialogChoice next = ItemTarget(view, owner, kind, place.Position + 1, place.List))
            return next;
        return ActionInListAfter(view, *state, place.List);
    }
    default:
        return {};
    }
}

// Mirrors NextItemTarget. At the top of the first compartment or list it leads to the owner's name
// dialog, where the downward step may end with an empty choice.
TQuickDialogChoice PreviousItemTarget(PView* view, PModel* item, int index)
{
    PModel* owner = ItemOwner(item, view);
    const TItemKind kind = ItemKindOf(item);
    switch (kind) {
    case TItemKind::Attribute:
    case TItemKind::Literal:
        // Attributes and literals are the topmost compartment, so nothing but the owner lies above
        // the first one. An index of -1 is treated like 0.
        if (index < 1)
            return { DialogClass::Classifier, view, owner };
        return ItemTarget(view, owner, kind, index - 1);
    case TItemKind::Operation:
        if (index >= 1)
            return ItemTarget(view, owner, kind, index - 1);
        // From the first operation the step goes to the last literal or attribute. A compartment
        // that is not shown is skipped, and then the owner is next.
        if (TQuickDialogChoice last
            = EdgeItemOf(view, owner, { TItemKind::Literal, TItemKind::Attribute }, true))
            return last;
        return OwnerTarget(view, owner);
    case TItemKind::Action: {
        const auto* state = StateOf(owner);
        const TActionPlace place
            = state ? FindActionList(*state, static_cast<PUMLAction*>(item)) : TActionPlace {};
        if (!place)
            return {};
        if (place.Position >= 1)
            return ItemTarget(view, owner, kind, place.Position - 1, place.List);
        if (TQuickDialogChoice previous = ActionInListBefore(view, *state, place.List))
            return previous;
        return OwnerTarget(view, owner);
    }
    default:
        return {};
    }
}

// Runs after the deletion, with index and place taken before it. The item that followed the
// deleted one has moved up into its index, so the same index is tried first.
TQuickDialogChoice TargetAfterDelete(
    PView* view, PModel* owner, TItemKind kind, int index, TActionPlace place)
{
    switch (kind) {
    case TItemKind::Attribute:
    case TItemKind::Literal:
        if (TQuickDialogChoice same = ItemTarget(view, owner, kind, index))
            return same;
        // When the last attribute or literal went, the first operation is preferred to the item
        // before it. With three attributes and index 2 deleted, index 2 is now out of range: the
        // first shown operation is chosen, or else attribute 1.
        if (TQuickDialogChoice first = EdgeItemOf(view, owner, { TItemKind::Operation }, false))
            return first;
        if (index <= 0)
            return { DialogClass::Classifier, view, owner };
        return ItemTarget(view, owner, kind, index - 1);
    case TItemKind::Operation:
        if (TQuickDialogChoice same = ItemTarget(view, owner, kind, index))
            return same;
        // Operations come last, so here the previous operation is next in line, and the other
        // compartment only when index was 0.
        if (index > 0)
            return ItemTarget(view, owner, kind, index - 1);
        if (TQuickDialogChoice last
            = EdgeItemOf(view, owner, { TItemKind::Literal, TItemKind::Attribute }, true))
            return last;
        return OwnerTarget(view, owner);
    case TItemKind::Action: {
        const auto* state = StateOf(owner);
        // The deleted action can no longer be found in a list, so its place must come from the
        // caller; without it there is no target.
        if (!state || !place)
            return {};
        // The order is the action that moved up, the first one in a later list, the one before in
        // the same list, then the last of an earlier list. A Position of 0 makes the third try ask
        // for -1, which ItemTarget answers with an empty choice.
        if (TQuickDialogChoice same = ItemTarget(view, owner, kind, place.Position, place.List))
            return same;
        if (TQuickDialogChoice after = ActionInListAfter(view, *state, place.List))
            return after;
        if (TQuickDialogChoice before = ItemTarget(view, owner, kind, place.Position - 1, place.List))
            return before;
        if (TQuickDialogChoice before = ActionInListBefore(view, *state, place.List))
            return before;
        return OwnerTarget(view, owner);
    }
    default:
        return {};
    }
}
