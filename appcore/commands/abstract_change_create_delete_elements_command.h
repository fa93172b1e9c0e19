#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"

// Base of the commands that change elements and take others out of the model (or put them
// back) in one step: besides the created or deleted sets, a set of changed models and one of
// changed views, each reported through its own hook.
class PAbstractChangeCreateDeleteElementsCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractChangeCreateDeleteElementsCommand)
public:
    using ChangedEvent = std::function<void(PCommand* command, POrderedSet& elements)>;

    const POrderedSet& GetChangedModels() const { return FChangedModels; }
    const POrderedSet& GetChangedViews() const { return FChangedViews; }

    ChangedEvent OnModelsChanged;
    ChangedEvent OnViewsChanged;

protected:
    ~PAbstractChangeCreateDeleteElementsCommand() override;

    POrderedSet& ChangedModels() { return FChangedModels; }
    POrderedSet& ChangedViews() { return FChangedViews; }
    void NotifyModelsChanged();
    void NotifyViewsChanged();

private:
    POrderedSet FChangedModels;
    POrderedSet FChangedViews;
};
