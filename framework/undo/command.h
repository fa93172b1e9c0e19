#pragma once

#include "framework/core/object.h"

#include <string>

// An undoable change. It runs BeforeExecute once, Reexecute on its first run and on every
// redo, and Unexecute on every undo. The engine owns it from the moment it is passed to
// PEngine::Execute.
class PCommand : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PCommand)
public:
    // A command that answers false sets ErrorText to tell why.
    virtual bool CanExecute();
    // One-time preparation, such as recording the affected elements.
    virtual void BeforeExecute();
    virtual void SetExecuted(bool executed);
    // The first run: BeforeExecute, then Reexecute.
    virtual void Execute();
    virtual void Reexecute() = 0;
    virtual void Unexecute() = 0;

    const std::string& GetErrorText() const { return FErrorText; }
    void SetErrorText(std::string text) { FErrorText = std::move(text); }
    // True while the command's effect is applied.
    bool IsExecuted() const { return FExecuted; }

protected:
    ~PCommand() override;

private:
    std::string FErrorText;
    bool FExecuted = false;
};
