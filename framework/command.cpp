/*
 * Runs a command as BeforeExecute followed by Reexecute, so calling Reexecute alone skips the
 * preparation.
 */
#include "framework/command.h"

PCommand::~PCommand() = default;

bool PCommand::CanExecute() { return true; }

void PCommand::BeforeExecute() {}

void PCommand::SetExecuted(bool executed) { FExecuted = executed; }

void PCommand::Execute()
{
    BeforeExecute();
    Reexecute();
}
