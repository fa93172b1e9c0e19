#include "framework/undo/undo_engine.h"

#include "framework/undo/group_command.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

// Every engine alive, so that a change outside the commands can discard the histories. Never
// destroyed: an engine held by a static object made first ends after it at exit.
std::vector<PEngine*>& LiveEngines()
{
    static auto* engines = new std::vector<PEngine*>;
    return *engines;
}

} // namespace

PEngine::PEngine()
{
    FUndoStack.SetCapacity(FLimit);
    FRedoStack.SetCapacity(FLimit);
    LiveEngines().push_back(this);
}

PEngine::~PEngine()
{
    std::erase(LiveEngines(), this);
    ClearOwned(FUndoStack);
    ClearOwned(FRedoStack);
    FreeObject(FGroup);
}

void PEngine::DiscardEveryHistory()
{
    // A copy: a listener may end an engine.
    const std::vector<PEngine*> engines = LiveEngines();
    for (PEngine* engine : engines) {
        if (std::find(LiveEngines().begin(), LiveEngines().end(), engine) == LiveEngines().end())
            continue;
        if (!engine->HasHistory())
            continue;
        engine->ClearHistory();
        if (engine->OnHistoryDiscarded)
            engine->OnHistoryDiscarded(*engine);
    }
}

bool PEngine::Execute(PCommand* command)
{
    FLastError.clear();
    if (!command)
        return false;
    try {
        if (!command->CanExecute()) {
            FLastError = command->GetErrorText();
            FreeObject(command);
            return false;
        }
        command->SetExecuted(true);
        command->Execute();
    } catch (...) {
        FreeObject(command);
        throw;
    }
    if (FGroup) {
        FGroup->AddCommand(command);
    } else {
        ClearOwned(FRedoStack);
        PushOwned(FUndoStack, command);
    }
    if (OnExecute)
        OnExecute(*this, command);
    return true;
}

void PEngine::Undo()
{
    if (!CanUndo())
        return;
    PCommand* command = Replay(FUndoStack, FRedoStack, false);
    if (OnUndo)
        OnUndo(*this, command);
}

void PEngine::Redo()
{
    if (!CanRedo())
        return;
    PCommand* command = Replay(FRedoStack, FUndoStack, true);
    if (OnExecute)
        OnExecute(*this, command);
}

PCommand* PEngine::Replay(PStack& from, PStack& to, bool redo)
{
    auto* command = static_cast<PCommand*>(from.Peek());
    command->SetExecuted(redo);
    try {
        if (redo)
            command->Reexecute();
        else
            command->Unexecute();
    } catch (...) {
        command->SetExecuted(!redo);
        throw;
    }
    from.Pop();
    PushOwned(to, command);
    return command;
}

bool PEngine::CanUndo() const
{
    return !FGroup && !FUndoStack.IsEmpty();
}

void PEngine::BeginGroup()
{
    assert(!FGroup && "BeginGroup while a group is open");
    if (!FGroup)
        FGroup = new PGroupCommand;
}

void PEngine::EndGroup()
{
    PGroupCommand* group = FGroup;
    FGroup = nullptr;
    if (group)
        Execute(group);
}

PCommand* PEngine::PeekUndo() const
{
    return FUndoStack.IsEmpty() ? nullptr : static_cast<PCommand*>(FUndoStack.Peek());
}

PCommand* PEngine::PeekRedo() const
{
    return FRedoStack.IsEmpty() ? nullptr : static_cast<PCommand*>(FRedoStack.Peek());
}

namespace {

bool IsGroup(const PCommand* command)
{
    return command && command->GetClass().InheritsFrom(PGroupCommand::ClassInfo);
}

} // namespace

bool PEngine::IsUndoGroup() const
{
    return IsGroup(PeekUndo());
}

bool PEngine::IsRedoGroup() const
{
    return IsGroup(PeekRedo());
}

bool PEngine::HasHistory() const
{
    return !FUndoStack.IsEmpty() || !FRedoStack.IsEmpty() || (FGroup && FGroup->GetCommandCount() > 0);
}

void PEngine::ClearHistory()
{
    // The open group's commands ran last and refer to the same model as the rest: they go
    // first, and the group stays open for whoever opened it.
    if (FGroup && FGroup->GetCommandCount() > 0) {
        FreeObject(FGroup);
        FGroup = nullptr;
        FGroup = new PGroupCommand;
    }
    ClearOwned(FUndoStack);
    ClearOwned(FRedoStack);
}

void PEngine::SetLimit(int limit)
{
    FLimit = limit < 1 ? 1 : limit;
    for (PStack* stack : { &FUndoStack, &FRedoStack }) {
        while (stack->GetCount() > FLimit)
            FreeObject(stack->RemoveBottom());
        stack->SetCapacity(FLimit);
    }
}

void PEngine::PushOwned(PStack& stack, PCommand* command)
{
    if (stack.IsFull())
        FreeObject(stack.RemoveBottom());
    stack.Push(command);
}

void PEngine::ClearOwned(PStack& stack)
{
    while (!stack.IsEmpty())
        FreeObject(stack.Pop());
}
