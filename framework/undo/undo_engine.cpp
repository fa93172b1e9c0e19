#include "framework/undo/undo_engine.h"

#include "framework/undo/group_command.h"
#include "framework/undo/undo_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/scoped_count.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace {

// Every engine alive, so that a change outside the commands can discard the histories. Never
// destroyed: an engine owned by a static may end after it when the program leaves by exit().
std::vector<PEngine*>& LiveEngines()
{
    static auto* engines = new std::vector<PEngine*>;
    return *engines;
}

} // namespace

EEngineBusy::EEngineBusy()
    : Exception(MessageText(TMessageKey::ERR_CHANGE_WHILE_CHANGING))
{
}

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
    PObjectPtr<PCommand> owned(command);
    if (FRunning > 0)
        throw EEngineBusy();
    if (!command->CanExecute()) {
        FLastError = command->GetErrorText();
        return false;
    }
    const unsigned resets = FUndoResets;
    try {
        const TScopedCount running(FRunning);
        command->SetExecuted(true);
        command->Execute();
    } catch (...) {
        CloseGroupAfterFailure();
        throw;
    }
    // After a clear meanwhile (it empties the open group too) the command stays owned here
    // and goes after the event.
    if (FUndoResets == resets) {
        if (FGroup) {
            FGroup->AddCommand(owned.release());
        } else {
            ClearOwned(FRedoStack);
            PushOwned(FUndoStack, owned.release());
        }
    }
    CloseGroupLeftOpen();
    if (OnExecute)
        OnExecute(*this, command);
    return true;
}

void PEngine::Undo()
{
    if (!CanUndo())
        return;
    PObjectPtr<PCommand> dropped;
    PCommand* command = Replay(FUndoStack, FRedoStack, false, dropped);
    CloseGroupLeftOpen();
    if (OnUndo)
        OnUndo(*this, command);
}

void PEngine::Redo()
{
    if (!CanRedo())
        return;
    PObjectPtr<PCommand> dropped;
    PCommand* command = Replay(FRedoStack, FUndoStack, true, dropped);
    CloseGroupLeftOpen();
    if (OnExecute)
        OnExecute(*this, command);
}

PCommand* PEngine::Replay(PStack& from, PStack& to, bool redo, PObjectPtr<PCommand>& dropped)
{
    auto* command = static_cast<PCommand*>(from.Pop());
    const unsigned fromResets = ResetsOf(from);
    const unsigned toResets = ResetsOf(to);
    command->SetExecuted(redo);
    try {
        const TScopedCount running(FRunning);
        if (redo)
            command->Reexecute();
        else
            command->Unexecute();
    } catch (...) {
        command->SetExecuted(!redo);
        if (ResetsOf(from) != fromResets)
            FreeObject(command);
        else
            PushOwned(from, command);
        CloseGroupAfterFailure();
        throw;
    }
    if (ResetsOf(to) != toResets)
        dropped.reset(command);
    else
        PushOwned(to, command);
    return command;
}

bool PEngine::CanUndo() const
{
    return !FGroup && FRunning == 0 && !FUndoStack.IsEmpty();
}

void PEngine::BeginGroup()
{
    if (std::exchange(FGroupEnded, false))
        return;
    assert(!FGroup && "BeginGroup while a group is open");
    if (!FGroup)
        FGroup = new PGroupCommand;
}

void PEngine::EndGroup()
{
    // Placed now, the group would go before the command still running inside it.
    if (FRunning > 0) {
        FGroupEnded = FGroup != nullptr;
        return;
    }
    FGroupEnded = false;
    PGroupCommand* group = FGroup;
    FGroup = nullptr;
    if (group)
        Execute(group);
}

void PEngine::CloseGroupLeftOpen()
{
    if (FRunning > 0 || !FGroupEnded)
        return;
    // Opened and closed around an undo or redo, which joins no group, it holds nothing: as an
    // entry it would only empty the redo history.
    if (FGroup && FGroup->GetCommandCount() == 0) {
        FGroupEnded = false;
        FreeObject(std::exchange(FGroup, nullptr));
        return;
    }
    EndGroup();
}

void PEngine::CloseGroupAfterFailure()
{
    try {
        CloseGroupLeftOpen();
    } catch (...) {
        // The failure of the command is the one to report.
    }
}

int PEngine::GetGroupCommandCount() const
{
    return FGroup ? FGroup->GetCommandCount() : 0;
}

void PEngine::CancelGroup(int keep, bool close)
{
    // The group is asked again each round: a listener may have emptied it meanwhile.
    while (FGroup && FGroup->GetCommandCount() > std::max(keep, 0)) {
        PObjectPtr<PCommand> command(FGroup->TakeLastCommand());
        const unsigned resets = FUndoResets;
        command->SetExecuted(false);
        try {
            const TScopedCount running(FRunning);
            command->Unexecute();
        } catch (...) {
            command->SetExecuted(true);
            if (FGroup && FUndoResets == resets)
                FGroup->AddCommand(command.release());
            throw;
        }
    }
    if (!close || !FGroup)
        return;
    if (FGroup->GetCommandCount() > 0) {
        EndGroup();
        return;
    }
    FreeObject(FGroup);
    FGroup = nullptr;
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
    return FRunning > 0 || !FUndoStack.IsEmpty() || !FRedoStack.IsEmpty()
        || (FGroup && FGroup->GetCommandCount() > 0);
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
    ++ResetsOf(stack);
    while (!stack.IsEmpty())
        FreeObject(stack.Pop());
}
