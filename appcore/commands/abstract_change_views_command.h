#pragma once

#include "appcore/commands/abstract_command.h"

#include <functional>

// Base of the commands that change views in place. Reexecute and Unexecute of the concrete
// command end with NotifyViewsChanged.
class PAbstractChangeViewsCommand : public PAbstractCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractChangeViewsCommand)
public:
    using ViewsEvent = std::function<void(PCommand* command, POrderedSet& views)>;

    const POrderedSet& GetViews() const { return FViews; }

    ViewsEvent OnViewsChanged;

protected:
    ~PAbstractChangeViewsCommand() override;

    POrderedSet& Views() { return FViews; }
    void NotifyViewsChanged();

private:
    POrderedSet FViews;
};
