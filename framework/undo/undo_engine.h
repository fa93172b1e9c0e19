#pragma once

#include "framework/core/object.h"
#include "framework/core/stack.h"

#include <functional>
#include <string>

class PCommand;
class PGroupCommand;

// Runs every change as a command and keeps the history on two bounded stacks (the top is
// the next to undo or redo). The engine owns every command passed to it: a refused or
// failed command, one that falls off a full stack, the redo history that a new command
// replaces and whatever the history is cleared or shortened by are freed.
//
// A command's events reach listeners while it runs, is undone or redone. A listener may read
// the model then but not change it: Execute raises EEngineBusy and frees the command, and
// Undo and Redo do nothing, since two commands would otherwise own the same elements and one
// step of the user would become two. A listener may change the history meanwhile: the
// running command is then on no stack; it is placed once it is done, unless the stack it was
// to join (or, after a failure, the one it came from) was emptied meanwhile; then it goes
// with that history, after the event that reports it. A group closed meanwhile closes once
// the running command has joined it.
class PEngine {
public:
    using CommandEvent = std::function<void(PEngine& engine, PCommand* command)>;

    PEngine();
    PEngine(const PEngine&) = delete;
    PEngine& operator=(const PEngine&) = delete;
    ~PEngine();

    // False, with the command's ErrorText in LastError, when it refuses to run. A command
    // whose first run raises is freed and the exception passes. While a command runs or is
    // undone or redone, raises EEngineBusy and frees the command unrun.
    bool Execute(PCommand* command);
    // The same for a command held by a PObjectPtr since its creation, so that a throw
    // between creating and executing it cannot leak it.
    template <class T> bool Execute(PObjectPtr<T> command) { return Execute(command.release()); }
    // Nothing when not possible. A command moves to the other stack only after its
    // Unexecute or Reexecute succeeded; when that raises, the history stays as it was.
    void Undo();
    void Redo();
    // False while a group is open or a command runs.
    bool CanUndo() const;
    // False while a command runs.
    bool CanRedo() const { return FRunning == 0 && !FRedoStack.IsEmpty(); }
    // While a command runs or is undone or redone (its listeners are being told).
    bool IsRunning() const { return FRunning > 0; }

    // Groups do not nest: a second BeginGroup is a programming error (asserted; in a
    // release build the open group simply goes on). EndGroup without a group does nothing.
    // A BeginGroup after an EndGroup that waits for the running command goes on with that
    // group.
    void BeginGroup();
    // The group becomes one history entry, also when empty. While a command runs or is
    // replayed the group closes after it, so the running command still joins it; one that
    // is empty then (opened and closed around an undo or redo) is dropped.
    void EndGroup();
    bool IsGroupOpen() const { return FGroup != nullptr; }
    // The commands the open group holds (0 without one).
    int GetGroupCommandCount() const;
    // Undoes the open group's commands after its first `keep`, the last first, and frees them:
    // the undo and redo stacks stay as they are. With `close` the group then ends, an entry
    // of the history only when it still holds something. A command whose undo raises stays
    // in the group, applied, with the ones before it; the group stays open and the exception
    // passes.
    void CancelGroup(int keep, bool close);

    PCommand* PeekUndo() const;
    PCommand* PeekRedo() const;
    bool IsUndoGroup() const;
    bool IsRedoGroup() const;
    int GetUndoCount() const { return FUndoStack.GetCount(); }
    int GetRedoCount() const { return FRedoStack.GetCount(); }

    // Undo and redo stacks, and the open group's commands: the group stays open, empty.
    void ClearHistory();
    // Whether ClearHistory would free anything (a running command counts).
    bool HasHistory() const;
    // Clears the history of every engine alive, firing OnHistoryDiscarded on those that had
    // one. For changes made outside the commands that free objects the history may refer to
    // (excluding a profile frees its tagged values): undoing past them would touch freed
    // objects.
    static void DiscardEveryHistory();
    int GetLimit() const { return FLimit; }
    // Below 1 acts as 1; the oldest commands beyond the limit are freed.
    void SetLimit(int limit);

    const std::string& GetLastError() const { return FLastError; }

    // After a command has run (also inside a group) or been redone.
    CommandEvent OnExecute;
    // After a command has been undone.
    CommandEvent OnUndo;
    // After DiscardEveryHistory emptied this engine's history, so the user can be told.
    std::function<void(PEngine& engine)> OnHistoryDiscarded;

private:
    // Redoes or undoes the top command of `from`, taken off it for the time: it moves onto
    // `to` when that succeeded, else back onto `from`. The command is answered; `dropped`
    // owns it when the stack it was to go to was emptied meanwhile.
    PCommand* Replay(PStack& from, PStack& to, bool redo, PObjectPtr<PCommand>& dropped);
    static void PushOwned(PStack& stack, PCommand* command);
    // The group closed while the command ran, once that command has been placed.
    void CloseGroupLeftOpen();
    void CloseGroupAfterFailure();
    void ClearOwned(PStack& stack);
    // How often the stack was emptied: a running command compares it before and after.
    unsigned& ResetsOf(const PStack& stack) { return &stack == &FUndoStack ? FUndoResets : FRedoResets; }

    PGroupCommand* FGroup = nullptr;
    // EndGroup came while a command ran.
    bool FGroupEnded = false;
    PStack FUndoStack;
    PStack FRedoStack;
    unsigned FUndoResets = 0;
    unsigned FRedoResets = 0;
    // Commands running, undone or redone, nested ones included.
    int FRunning = 0;
    int FLimit = 100;
    std::string FLastError;
};
