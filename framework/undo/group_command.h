#pragma once

#include "framework/core/ordered_set.h"
#include "framework/undo/command.h"

// Commands run one by one while a group was open, made into one undo step. It owns its
// children and frees them, the last first.
class PGroupCommand : public PCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PGroupCommand)
public:
    void AddCommand(PCommand* command) { FCommands.Add(command); }
    int GetCommandCount() const { return FCommands.GetCount(); }
    PCommand* GetCommandAt(int index) const;
    // The last child, which the caller owns from then on; nil when there is none.
    PCommand* TakeLastCommand();

    void SetExecuted(bool executed) override;
    // The children have run already while the group was open.
    void Execute() override { }
    // Every child in order; when one raises, those before it are undone again.
    void Reexecute() override;
    // Every child, the last first; when one raises, those after it are redone again.
    void Unexecute() override;

protected:
    ~PGroupCommand() override;

private:
    POrderedSet FCommands;
};
