#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/item_places.h"

#include <string>

class PElement;

// Edits of one named collection of one element, through its reflective access. Each undo
// puts back exactly what the edit moved: an item that stood elsewhere in the collection, or
// belonged to another owner, returns there.
class PAbstractCollectionItemCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractCollectionItemCommand)
public:
    PElement* GetElement() const { return FElement; }
    PElement* GetItem() const { return FItem; }
    const std::string& GetCollectionName() const { return FCollectionName; }

    // An item is given.
    bool CanExecute() override;

protected:
    ~PAbstractCollectionItemCommand() override;

    void Prepare(PElement* element, const std::string& collectionName, PElement* item);

    PElement* FElement = nullptr;
    PElement* FItem = nullptr;
    std::string FCollectionName;
    TItemPlaces FPlaces;
};

class PAddCollectionItemCommand : public PAbstractCollectionItemCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAddCollectionItemCommand)
public:
    void Initialize(PElement* element, const std::string& collectionName, PElement* item);
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAddCollectionItemCommand() override;
};

// Undo appends the item again: it returns at the end of the collection. Refused for an item
// that is not in the collection, whose undo would add it.
class PRemoveCollectionItemCommand : public PAbstractCollectionItemCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PRemoveCollectionItemCommand)
public:
    void Initialize(PElement* element, const std::string& collectionName, PElement* item);
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PRemoveCollectionItemCommand() override;

private:
    bool FPresent = false;
};

class PInsertCollectionItemCommand : public PAbstractCollectionItemCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PInsertCollectionItemCommand)
public:
    void Initialize(PElement* element, const std::string& collectionName, int index, PElement* item);
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PInsertCollectionItemCommand() override;

private:
    int FIndex = 0;
};

// The item is the one found at the index when the command is set up; undo inserts it there.
class PDeleteCollectionItemCommand : public PAbstractCollectionItemCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PDeleteCollectionItemCommand)
public:
    void Initialize(PElement* element, const std::string& collectionName, int index);
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PDeleteCollectionItemCommand() override;

private:
    int FIndex = 0;
};

// Moves an item of the collection to a new index. Refused for an index outside the
// collection and for an item that is not in it.
class PChangeCollectionItemOrderCommand : public PAbstractCollectionItemCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeCollectionItemOrderCommand)
public:
    void Initialize(PElement* element, PElement* item, const std::string& collectionName, int newIndex);
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeCollectionItemOrderCommand() override;

private:
    void MoveTo(int index);

    int FOldIndex = -1;
    int FNewIndex = 0;
};
