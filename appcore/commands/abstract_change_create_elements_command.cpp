/*
 * Reports the changed models by handing the hook this command and its own set by reference, or
 * does nothing when no hook is assigned.
 */
#include "appcore/commands/abstract_change_create_elements_command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractChangeCreateElementsCommand, PAbstractCreateElementsCommand)

PAbstractChangeCreateElementsCommand::~PAbstractChangeCreateElementsCommand() = default;

void PAbstractChangeCreateElementsCommand::NotifyModelsChanged()
{
    if (OnModelsChanged)
        OnModelsChanged(this, FChangedModels);
}
