#include "appcore/commands/abstract_create_elements_command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractCreateElementsCommand, PAbstractCreateDeleteElementsCommand)

PAbstractCreateElementsCommand::~PAbstractCreateElementsCommand()
{
    if (!IsExecuted())
        FreeElements(!FUnlinked);
}

void PAbstractCreateElementsCommand::BeforeExecute()
{
    CollectClosures();
    FSnapshotsTaken = false;
    RememberSizes();
}

void PAbstractCreateElementsCommand::Execute()
{
    try {
        BeforeExecute();
        NotifyCreated();
    } catch (...) {
        // The engine frees a command whose first run raised: as not executed, it takes
        // what it made with it and nothing half-made stays in the model.
        SetExecuted(false);
        throw;
    }
}

void PAbstractCreateElementsCommand::Reexecute()
{
    ModelClosure().RestoreAll();
    ViewClosure().RestoreAll();
    ModelClosure().RestoreOwnedOrder();
    FUnlinked = false;
    NotifyCreated();
}

void PAbstractCreateElementsCommand::Unexecute()
{
    if (!FSnapshotsTaken) {
        ModelClosure().TakeMementos();
        ViewClosure().TakeMementos();
        FSnapshotsTaken = true;
    }
    NotifyDeleting();
    ModelClosure().DisconnectAll();
    ViewClosure().DisconnectAll();
    FUnlinked = true;
    RestoreSizes();
    NotifyDeleted();
}
