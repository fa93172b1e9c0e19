#pragma once

#include "panels/quick_dialogs/quick_dialog_choice.h"

#include <string>

class PModel;
class PUMLAction;
class PUMLListCompartmentView;
class PUMLState;
class PView;

// The items that quick dialogs list in compartments, and which dialog a step from one
// item opens next. Every function reads the model and the view as they are when it is
// called: after the step's model event, counts are the new ones.

enum class TItemKind { None, Attribute, Operation, Literal, Action };

// Attribute, operation, enumeration literal or uninterpreted action; None for anything else.
TItemKind ItemKindOf(const PModel* item);

// The three action lists of a state, in the order the internal transition compartment
// shows them.
enum TActionList { alEntry = 0, alDo = 1, alExit = 2 };

struct TActionPlace {
    int List = -1;
    int Position = -1;

    explicit operator bool() const { return List >= 0; }
};

// The list that holds the action, searched in the order entry, do, exit.
TActionPlace FindActionList(const PUMLState& state, const PUMLAction* action);
int GetActionCount(const PUMLState& state, int list);
PUMLAction* GetActionAt(const PUMLState& state, int list, int position);
// The place counted over all three lists, as the compartment shows the action.
int GetOverallActionIndex(const PUMLState& state, TActionPlace place);
// "EntryActions", "DoActivities" or "ExitActions".
std::string ActionCollectionName(int list);

// What the dialog of an item creates, moves and names: the kind name for creation, the
// collection name for moves.
std::string ItemKindName(TItemKind kind);
std::string ItemCollectionName(TItemKind kind);

// The owner whose list holds the item: a feature's classifier, a literal's enumeration, and
// for an action the state the view shows.
PModel* ItemOwner(const PModel* item, const PView* view);
// The number of items in the owner's list of that kind (for actions: in that list).
int GetItemCount(const PModel* owner, TItemKind kind, int actionList = -1);
PModel* GetItemAt(const PModel* owner, TItemKind kind, int index, int actionList = -1);
// The item's position in its own list; -1 when it is in none.
int GetItemIndex(const PModel* owner, const PModel* item);

// The compartments of a node view that list items; nil when the view has none of that kind.
PUMLListCompartmentView* AttributeCompartmentOf(const PView* view);
PUMLListCompartmentView* OperationCompartmentOf(const PView* view);
PUMLListCompartmentView* LiteralCompartmentOf(const PView* view);
PUMLListCompartmentView* InternalTransitionCompartmentOf(const PView* view);
// The compartment that shows items of that kind in the view.
PUMLListCompartmentView* CompartmentOf(const PView* view, TItemKind kind);
// Visible and holding at least one item.
bool CompartmentShows(const PUMLListCompartmentView* compartment);

// The item dialog for item `index` of the owner's list (none when there is no such item).
TQuickDialogChoice ItemTarget(
    PView* view, const PModel* owner, TItemKind kind, int index, int actionList = -1);
// The name dialog of an item's owner: a subsystem's, a state's, else a classifier's.
TQuickDialogChoice OwnerTarget(PView* view, PModel* owner);

// Down in a name dialog: the first item of the first compartment that shows any
// (attributes or literals, then operations; a state's entry, do, then exit actions).
TQuickDialogChoice FirstItemTarget(PView* view);
// Down in an item dialog; none at the end.
TQuickDialogChoice NextItemTarget(PView* view, PModel* item, int index);
// Up in an item dialog; at the top the previous compartment's last item or the owner.
TQuickDialogChoice PreviousItemTarget(PView* view, PModel* item, int index);
// After the item was deleted: its successor, else what came before it, else the owner.
// `place` is where an action stood before the deletion.
TQuickDialogChoice TargetAfterDelete(
    PView* view, PModel* owner, TItemKind kind, int index, TActionPlace place = {});
