/*
 * Edits one named collection of an element by adding, removing, inserting, deleting at an index or
 * reordering, through the element's MOF_ calls. Prepare stores element, item and collection name
 * in the shared base, and each BeforeExecute records the item's places before the collection
 * changes. Undo makes the opposite collection call first and then has FPlaces put the places
 * right. That order matters, because the opposite call alone knows nothing of where the item stood
 * before.
 */
#include "appcore/commands/collection_item_commands.h"

#include "framework/model/element.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractCollectionItemCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PAddCollectionItemCommand, PAbstractCollectionItemCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PRemoveCollectionItemCommand, PAbstractCollectionItemCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PInsertCollectionItemCommand, PAbstractCollectionItemCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PDeleteCollectionItemCommand, PAbstractCollectionItemCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeCollectionItemOrderCommand, PAbstractCollectionItemCommand)

PAbstractCollectionItemCommand::~PAbstractCollectionItemCommand() = default;
PAddCollectionItemCommand::~PAddCollectionItemCommand() = default;
PRemoveCollectionItemCommand::~PRemoveCollectionItemCommand() = default;
PInsertCollectionItemCommand::~PInsertCollectionItemCommand() = default;
PDeleteCollectionItemCommand::~PDeleteCollectionItemCommand() = default;
PChangeCollectionItemOrderCommand::~PChangeCollectionItemOrderCommand() = default;

// Common set-up for the five commands. The set is cleared first, so it holds just this element
// even when a command is set up again.
void PAbstractCollectionItemCommand::Prepare(
    PElement* element, const std::string& collectionName, PElement* item)
{
    FElement = element;
    FCollectionName = collectionName;
    FItem = item;
    Models().Clear();
    Models().Add(element);
}

bool PAbstractCollectionItemCommand::CanExecute()
{
    // The Reexecute and Unexecute methods use FElement without a check and depend on this test.
    return FElement && FItem;
}

// Add.

void PAddCollectionItemCommand::Initialize(
    PElement* element, const std::string& collectionName, PElement* item)
{
    Prepare(element, collectionName, item);
}

void PAddCollectionItemCommand::BeforeExecute()
{
    // Taken while the item still stands at its earlier place; after the add, that place could no
    // longer be read.
    FPlaces.Record(FElement, FCollectionName, FItem);
}

void PAddCollectionItemCommand::Reexecute()
{
    FElement->MOF_AddCollectionItem(FCollectionName, FItem);
    NotifyModelsChanged();
}

void PAddCollectionItemCommand::Unexecute()
{
    // Takes out what Reexecute added before Restore returns the item to the place it had, if any.
    FElement->MOF_RemoveCollectionItem(FCollectionName, FItem);
    FPlaces.Restore();
    NotifyModelsChanged();
}

// Remove.

void PRemoveCollectionItemCommand::Initialize(
    PElement* element, const std::string& collectionName, PElement* item)
{
    Prepare(element, collectionName, item);
    // Membership is read once, at set-up. A null element or item gives false without the call, and
    // so does a negative index.
    FPresent = element && item && element->MOF_IndexOfCollectionItem(collectionName, item) >= 0;
}

bool PRemoveCollectionItemCommand::CanExecute()
{
    return PAbstractCollectionItemCommand::CanExecute() && FPresent;
}

void PRemoveCollectionItemCommand::BeforeExecute()
{
    FPlaces.Record(FElement, FCollectionName, FItem, false);
}

void PRemoveCollectionItemCommand::Reexecute()
{
    FElement->MOF_RemoveCollectionItem(FCollectionName, FItem);
    NotifyModelsChanged();
}

void PRemoveCollectionItemCommand::Unexecute()
{
    FElement->MOF_AddCollectionItem(FCollectionName, FItem);
    FPlaces.Restore();
    NotifyModelsChanged();
}

// Insert.

void PInsertCollectionItemCommand::Initialize(
    PElement* element, const std::string& collectionName, int index, PElement* item)
{
    Prepare(element, collectionName, item);
    FIndex = index;
}

void PInsertCollectionItemCommand::BeforeExecute()
{
    FPlaces.Record(FElement, FCollectionName, FItem);
}

void PInsertCollectionItemCommand::Reexecute()
{
    FElement->MOF_InsertCollectionItem(FCollectionName, FIndex, FItem);
    NotifyModelsChanged();
}

void PInsertCollectionItemCommand::Unexecute()
{
    // Removes by item and not by FIndex, so undo does not depend on the position the item has by
    // then.
    FElement->MOF_RemoveCollectionItem(FCollectionName, FItem);
    FPlaces.Restore();
    NotifyModelsChanged();
}

// Delete.

void PDeleteCollectionItemCommand::Initialize(PElement* element, const std::string& collectionName, int index)
{
    // The item is fetched now because undo needs it after the index no longer leads to it. A null
    // element gives a null item, which the base CanExecute refuses.
    Prepare(
        element, collectionName, element ? element->MOF_GetCollectionItem(collectionName, index) : nullptr);
    FIndex = index;
}

void PDeleteCollectionItemCommand::BeforeExecute()
{
    FPlaces.Record(FElement, FCollectionName, FItem, false);
}

void PDeleteCollectionItemCommand::Reexecute()
{
    // Deletes by index while undo inserts FItem, so the collection must still be as it was at
    // set-up for the two to be the same object.
    FElement->MOF_DeleteCollectionItem(FCollectionName, FIndex);
    NotifyModelsChanged();
}

void PDeleteCollectionItemCommand::Unexecute()
{
    FElement->MOF_InsertCollectionItem(FCollectionName, FIndex, FItem);
    FPlaces.Restore();
    NotifyModelsChanged();
}

// Order.

void PChangeCollectionItemOrderCommand::Initialize(
    PElement* element, PElement* item, const std::string& collectionName, int newIndex)
{
    Prepare(element, collectionName, item);
    FNewIndex = newIndex;
    // -1 stands for a missing element or item, and CanExecute refuses a negative old index.
    FOldIndex = element && item ? element->MOF_IndexOfCollectionItem(collectionName, item) : -1;
}

bool PChangeCollectionItemOrderCommand::CanExecute()
{
    // The base test comes first because the count is read through FElement. The count includes the
    // item itself: with four items, new indexes 0 to 3 pass and 4 is refused, since only three
    // items are left when the insertion happens.
    return PAbstractCollectionItemCommand::CanExecute() && FOldIndex >= 0 && FNewIndex >= 0
        && FNewIndex < FElement->MOF_GetCollectionCount(FCollectionName);
}

void PChangeCollectionItemOrderCommand::BeforeExecute()
{
    // The element's place in the item's own list of a many-to-many end stays as it was.
    FPlaces.Record(FElement, FCollectionName, FItem, false);
}

// Serves both execution and undo. The index counts in the list without the item, which makes it
// the item's final position: in A B C D, moving A to 2 leaves B C D and then gives B C A D, and
// moving it back to 0 gives A B C D again.
void PChangeCollectionItemOrderCommand::MoveTo(int index)
{
    FElement->MOF_RemoveCollectionItem(FCollectionName, FItem);
    FElement->MOF_InsertCollectionItem(FCollectionName, index, FItem);
    // Needed in both directions, as each one takes the item out and puts it in again.
    FPlaces.Restore();
    NotifyModelsChanged();
}

void PChangeCollectionItemOrderCommand::Reexecute()
{
    MoveTo(FNewIndex);
}

void PChangeCollectionItemOrderCommand::Unexecute()
{
    MoveTo(FOldIndex);
}
