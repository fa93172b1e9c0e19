#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"

#include <string>

class PModel;
class PUMLAction;

// Replaces the action of a message or stimulus by a new one of another kind: "CALL", "SEND",
// "RETURN", "CREATE" or "DESTROY". The new action is made when the command is set up; undo
// brings the old action back with its links, redo the same new one.
//
// The action outside the model is the command's: the new one until it runs and while it is
// undone, the old one while it is executed.
class PChangeActionKindCommand : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeActionKindCommand)
public:
    void Initialize(PModel* element, const std::string& kindText);

    // A message or stimulus with an action, and a known kind text.
    bool CanExecute() override;
    // Snapshots of the old action with what it owns, and of the new one.
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    PUMLAction* GetOldAction() const { return FOldAction; }
    PUMLAction* GetNewAction() const { return FNewAction; }

protected:
    ~PChangeActionKindCommand() override;

private:
    // Reports `from` going and `to` coming, with the models set following along.
    void Swap(PElementClosure& from, PElementClosure& to, PUMLAction* gone, PUMLAction* come);

    PModel* FElement = nullptr;
    PUMLAction* FOldAction = nullptr;
    PUMLAction* FNewAction = nullptr;
    PElementClosure FOldClosure;
    PElementClosure FNewClosure;
};
