#pragma once

#include "appcore/commands/abstract_create_elements_command.h"

// Base of the commands that create elements and change others with them: a set of changed
// models reported through its own hook.
class PAbstractChangeCreateElementsCommand : public PAbstractCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractChangeCreateElementsCommand)
public:
    using ChangedEvent = std::function<void(PCommand* command, POrderedSet& models)>;

    const POrderedSet& GetChangedModels() const { return FChangedModels; }

    ChangedEvent OnModelsChanged;

protected:
    ~PAbstractChangeCreateElementsCommand() override;

    POrderedSet& ChangedModels() { return FChangedModels; }
    void NotifyModelsChanged();

private:
    POrderedSet FChangedModels;
};
