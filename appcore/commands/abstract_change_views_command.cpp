/*
 * Tells the assigned hook, if there is one, which views this command holds, passing the set
 * itself.
 */
#include "appcore/commands/abstract_change_views_command.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAbstractChangeViewsCommand, PAbstractCommand)

PAbstractChangeViewsCommand::~PAbstractChangeViewsCommand() = default;

void PAbstractChangeViewsCommand::NotifyViewsChanged()
{
    if (OnViewsChanged)
        OnViewsChanged(this, FViews);
}
