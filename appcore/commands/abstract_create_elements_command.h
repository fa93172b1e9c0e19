#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"

// Base of the commands that create elements. The concrete command makes and links the
// elements while it is set up; the first execution only takes the snapshots and the sizes
// and reports the creation. Undo unlinks both closures; redo relinks them.
//
// The created elements are the command's while it is undone: freed then (from the redo
// stack, or refused by the engine), it frees them.
class PAbstractCreateElementsCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractCreateElementsCommand)
public:
    // The snapshots, then RememberSizes.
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
};
