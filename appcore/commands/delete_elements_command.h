#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"
#include "framework/core/table.h"

// Takes models and views out of the model as one step. The caller passes the complete sets
// (everything that must go with them, see ComputeDeleteClosure); the command unlinks both
// closures and, on undo, relinks them from the snapshots and puts every model back at its
// index in its owner's list and every view at its drawing position, in ascending index
// order, so a group of siblings returns to its places.
//
// The deleted elements are the command's while it is executed: freed then (falling off the
// undo stack), it frees them.
class PDeleteElementsCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PDeleteElementsCommand)
public:
    PDeleteElementsCommand();

    void Initialize(const POrderedSet& models, const POrderedSet& views);

    // Something to delete.
    bool CanExecute() override;
    // The snapshots, then Reexecute; when that fails the elements are put back and the
    // command frees nothing.
    void Execute() override;
    void Reexecute() override;
    void Unexecute() override;

    const PTable& GetModelTable() const { return FModelTable; }
    const PTable& GetViewTable() const { return FViewTable; }

protected:
    ~PDeleteElementsCommand() override;

private:
    void Relink();
    bool IsStayingOwner(int row) const;

    // "MODEL", "OWNER" (objects), "IDX" (decimal), "RELATION" (the owner's list).
    PTable FModelTable;
    // "VIEW", "DIAGRAM" (objects), "IDX" (drawing position).
    PTable FViewTable;
};
