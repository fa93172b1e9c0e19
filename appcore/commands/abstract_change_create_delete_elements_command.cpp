/*
 * Each notifier passes its hook the live set, not a copy; an unassigned hook is skipped, because
 * calling an empty std::function would throw.
 */
#include "appcore/commands/abstract_change_create_delete_elements_command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(
    PAbstractChangeCreateDeleteElementsCommand, PAbstractCreateDeleteElementsCommand)

PAbstractChangeCreateDeleteElementsCommand::~PAbstractChangeCreateDeleteElementsCommand() = default;

void PAbstractChangeCreateDeleteElementsCommand::NotifyModelsChanged()
{
    if (OnModelsChanged)
        OnModelsChanged(this, FChangedModels);
}

void PAbstractChangeCreateDeleteElementsCommand::NotifyViewsChanged()
{
    // Independent of the models hook: either may be assigned without the other.
    if (OnViewsChanged)
        OnViewsChanged(this, FChangedViews);
}
