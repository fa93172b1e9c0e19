/*
 * Tells the assigned hook, if there is one, which models this command holds, passing the set
 * itself.
 */
#include "appcore/commands/abstract_change_models_command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractChangeModelsCommand, PAbstractCommand)

PAbstractChangeModelsCommand::~PAbstractChangeModelsCommand() = default;

void PAbstractChangeModelsCommand::NotifyModelsChanged()
{
    if (OnModelsChanged)
        OnModelsChanged(this, FModels);
}
