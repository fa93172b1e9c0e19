/*
 * Supplies a command's default steps; Execute leaves FExecuted alone, so the caller has to call
 * SetExecuted itself.
 */
#include "framework/undo/command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PCommand, PObject)

PCommand::~PCommand() = default;

bool PCommand::CanExecute()
{
    return true;
}

void PCommand::BeforeExecute() { }

void PCommand::SetExecuted(bool executed)
{
    FExecuted = executed;
}

void PCommand::Execute()
{
    BeforeExecute();
    Reexecute();
}
