#pragma once

#include "appcore/commands/abstract_command.h"

#include <functional>

// Base of the commands that change model elements in place. Reexecute and Unexecute of
// the concrete command end with NotifyModelsChanged.
class PAbstractChangeModelsCommand : public PAbstractCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractChangeModelsCommand)
public:
    using ModelsEvent = std::function<void(PCommand* command, POrderedSet& models)>;

    const POrderedSet& GetModels() const { return FModels; }

    ModelsEvent OnModelsChanged;

protected:
    ~PAbstractChangeModelsCommand() override;

    POrderedSet& Models() { return FModels; }
    void NotifyModelsChanged();

private:
    POrderedSet FModels;
};
