/*
 * Declares the command that changes one model's documentation, built on a model pointer and two
 * texts.
 */
#pragma once

#include "appcore/commands/abstract_change_models_command.h"

#include <string>

class PModel;

// The documentation text of one model element.
class PChangeDocumentationCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeDocumentationCommand)
public:
    void Initialize(PModel* model, const std::string& text);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeDocumentationCommand() override;

private:
    PModel* FModel = nullptr;
    // Both texts are whole values, so undo and redo can alternate without reading the model again.
    std::string FOldText;
    std::string FNewText;
};
