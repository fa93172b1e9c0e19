/*
 * Holds a list of commands that act as one: marking and redo run through them first to last, undo
 * last to first, and the group frees them in its destructor.
 */
#include "framework/group_command.h"

MORVANE_DEFINE_CLASS(PGroupCommand, PCommand)

PGroupCommand::~PGroupCommand()
{
    for (int i = FCommands.GetCount() - 1; i >= 0; --i)
        FreeObject(FCommands.GetAt(i));
}

PCommand* PGroupCommand::GetCommandAt(int index) const { return static_cast<PCommand*>(FCommands.GetAt(index)); }

void PGroupCommand::SetExecuted(bool executed)
{
    PCommand::SetExecuted(executed);
    for (int i = 0; i < FCommands.GetCount(); ++i)
        GetCommandAt(i)->SetExecuted(executed);
}

void PGroupCommand::Reexecute()
{
    for (int i = 0; i < FCommands.GetCount(); ++i)
        GetCommandAt(i)->Reexecute();
}

void PGroupCommand::Unexecute()
{
    // A later command may rest on an earlier one's change, so it is taken back first.
    for (int i = FCommands.GetCount() - 1; i >= 0; --i)
        GetCommandAt(i)->Unexecute();
}
