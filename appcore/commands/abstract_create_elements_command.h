#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"

// Base of the commands that create elements. The concrete command makes and links the
// elements while it is set up; the first execution only collects the closures, takes the
// sizes and reports the creation. The snapshots wait for the first undo: the commands after
// this one are undone by then, so the elements are as this one left them, and a run of
// creations that is never undone (an import, a script) records no state. Undo unlinks both
// closures; redo relinks them.
//
// The created elements are the command's while it is undone: freed then (from the redo
// stack, or refused by the engine), it frees them.
class PAbstractCreateElementsCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractCreateElementsCommand)
public:
    // The closures, then RememberSizes.
    void BeforeExecute() override;
    // BeforeExecute, then NotifyCreated; when that raises, the elements are taken out of the
    // model again and freed with the command.
    void Execute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAbstractCreateElementsCommand() override;

private:
    // Set by undo, cleared by redo: whether the elements are outside the model.
    bool FUnlinked = false;
    // Whether the closures' snapshots are taken (by the first undo).
    bool FSnapshotsTaken = false;
};
