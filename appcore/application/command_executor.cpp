/*
 * Runs commands through the undo engine and passes the events of the engine and the commands on to
 * one set of listeners. On top of the engine's single group it keeps brackets for several callers:
 * the first one opens the group and the last one to end closes it. FGroupCallers runs parallel to
 * the commands in that group, so MatchGroup has to follow a change in their number; CancelGroup
 * relies on it to tell whose commands it would take back. NoteClear reads the same list and
 * therefore has to run before MatchGroup shortens it.
 */
#include "appcore/application/command_executor.h"

#include "appcore/application/application_exceptions.h"
#include "appcore/commands/abstract_change_create_delete_elements_command.h"
#include "appcore/commands/abstract_change_create_elements_command.h"
#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/abstract_change_views_command.h"
#include "appcore/commands/abstract_create_delete_elements_command.h"
#include "nls/messages/message_table.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Shares its base with EHistoryEmptiedInGroup, so one handler for ECancelGroupRefused catches both
// refusals of CancelGroup.
EOthersChangesInGroup::EOthersChangesInGroup()
    : ECancelGroupRefused(MessageText(TMessageKey::ERR_OTHERS_CHANGES_IN_GROUP))
{
}

EHistoryEmptiedInGroup::EHistoryEmptiedInGroup()
    : ECancelGroupRefused(MessageText(TMessageKey::ERR_HISTORY_EMPTIED_IN_GROUP))
{
}

EMadeElementTakenBack::EMadeElementTakenBack()
    : Exception(MessageText(TMessageKey::ERR_MADE_ELEMENT_TAKEN_BACK))
{
}

PCommandExecutor::PCommandExecutor()
{
    // The handlers hold this object's address, which a copy would not match. Each event is tested
    // first because calling an empty std::function raises.
    FEngine.OnExecute = [this](PEngine&, PCommand* command) {
        if (OnExecuted)
            OnExecuted(*this, command);
        if (OnHistoryChanged)
            OnHistoryChanged(*this);
    };
    FEngine.OnUndo = [this](PEngine&, PCommand* command) {
        if (OnUndone)
            OnUndone(*this, command);
        if (OnHistoryChanged)
            OnHistoryChanged(*this);
    };
    // Freeing tagged values outside the commands empties every history.
    FEngine.OnHistoryDiscarded = [this](PEngine&) {
        // The callers of the group's commands are still the ones before the clear.
        NoteClear();
        // CancelGroup compares this count with FGroupClears to learn whether the history was
        // emptied since the group began.
        ++FClears;
        MatchGroup(FCaller);
        if (OnHistoryDiscarded)
            OnHistoryDiscarded(*this);
        if (OnHistoryChanged)
            OnHistoryChanged(*this);
    };
    SetHistoryLimit(DefaultHistoryLimit);
}

PCommandExecutor::~PCommandExecutor()
{
    // The commands go with the engine; none may report to listeners that are gone.
    FEngine.OnExecute = nullptr;
    FEngine.OnUndo = nullptr;
    FEngine.OnHistoryDiscarded = nullptr;
}

void PCommandExecutor::SetHistoryLimit(int limit)
{
    if (limit != FEngine.GetLimit())
        FEngine.SetLimit(limit);
}

void PCommandExecutor::BeginGroup()
{
    if (FGroupMarks.empty()) {
        // A group whose end waits for the running command goes on: it began before.
        if (!FEngine.IsGroupOpen())
            FGroupClears = FClears;
        FEngine.BeginGroup();
    }
    // The count is where this bracket starts: with 3 commands already in the group it is 3, and a
    // cancel takes back those from index 3 on.
    FGroupMarks.push_back({ FCaller, static_cast<size_t>(FEngine.GetGroupCommandCount()), FNextSerial++ });
}

bool PCommandExecutor::HasGroupOf(TCaller caller) const
{
    return LastGroupOf(caller) < FGroupMarks.size();
}

size_t PCommandExecutor::LastGroupOf(TCaller caller) const
{
    // Counts down with an unsigned index: the test comes before the decrement, so size 2 visits 1
    // and 0, and an empty list is never entered.
    for (size_t i = FGroupMarks.size(); i-- > 0;)
        if (FGroupMarks[i].Caller == caller)
            return i;
    return FGroupMarks.size();
}

void PCommandExecutor::EndGroup(bool dropEmpty)
{
    const size_t mark = LastGroupOf(FCaller);
    if (mark == FGroupMarks.size())
        return;
    // The bracket may lie in the middle of the list. If callers A and B began in that order and A
    // ends first, B's mark stays and the group remains open.
    FGroupMarks.erase(FGroupMarks.begin() + static_cast<std::ptrdiff_t>(mark));
    if (!FGroupMarks.empty())
        return;
    // While a command runs it has not joined the group yet: the engine closes it after that.
    if (dropEmpty && !FEngine.IsRunning() && FEngine.GetGroupCommandCount() == 0) {
        // Keeps 0 commands of an empty group, so nothing is undone and the group closes without an
        // undo entry. No command is reported for that, so the history event is fired by hand.
        FEngine.CancelGroup(0, true);
        MatchGroup(FCaller);
        if (OnHistoryChanged)
            OnHistoryChanged(*this);
        return;
    }
    FEngine.EndGroup();
    MatchGroup(FCaller);
}

bool PCommandExecutor::CancelGroup()
{
    const size_t mark = LastGroupOf(FCaller);
    if (mark == FGroupMarks.size())
        return true;
    if (FGroupMarks[mark].LostToClear)
        throw EHistoryEmptiedInGroup();
    const size_t keep = FGroupMarks[mark].Commands;
    // With callers 0, 0, 7, 0 and a mark at 1, caller 0 is refused because 7 lies in the range;
    // with a mark at 3 only the last command is looked at and the cancel goes on.
    if (std::any_of(FGroupCallers.begin() + static_cast<std::ptrdiff_t>(keep), FGroupCallers.end(),
            [this](TCaller caller) { return caller != FCaller; }))
        throw EOthersChangesInGroup();
    FGroupMarks.erase(FGroupMarks.begin() + static_cast<std::ptrdiff_t>(mark));
    const bool last = FGroupMarks.empty();
    try {
        FEngine.CancelGroup(static_cast<int>(keep), last);
    } catch (...) {
        // The mark is already erased, so after the last bracket nobody else would close the
        // engine's group.
        if (last)
            FEngine.EndGroup();
        MatchGroup(FCaller);
        throw;
    }
    MatchGroup(FCaller);
    if (last && OnHistoryChanged)
        OnHistoryChanged(*this);
    // The first test alone is not enough: a clear lowers the marks, so keep can be 0 although the
    // group once held earlier commands.
    return keep == 0 && FClears == FGroupClears;
}

void PCommandExecutor::MatchGroup(TCaller newcomer)
{
    const auto count = static_cast<size_t>(FEngine.GetGroupCommandCount());
    // Growth is filled with the newcomer and shrinking cuts the newest: callers 0, 0 with a count
    // of 3 and newcomer 7 become 0, 0, 7, while a count of 1 leaves one caller and lowers a mark
    // of 2 to 1.
    FGroupCallers.resize(count, newcomer);
    for (TGroupMark& mark : FGroupMarks)
        mark.Commands = std::min(mark.Commands, count);
}

void PCommandExecutor::NoteClear()
{
    for (TGroupMark& mark : FGroupMarks) {
        const auto since = FGroupCallers.begin()
            + static_cast<std::ptrdiff_t>(std::min(mark.Commands, FGroupCallers.size()));
        // The second case covers the running command, which is not in the list yet. If it started
        // when the next serial was 2, brackets 0 and 1 began before it and count, while one opened
        // during the run gets 2 and does not.
        if (std::find(since, FGroupCallers.end(), mark.Caller) != FGroupCallers.end()
            || (FRun && FRun->Caller == mark.Caller && mark.Serial < FRun->Serial))
            mark.LostToClear = true;
    }
}

void PCommandExecutor::ClearHistory()
{
    if (!FEngine.HasHistory())
        return;
    // Has to precede the clear and MatchGroup, which drop the callers it looks through.
    NoteClear();
    ++FClears;
    FEngine.ClearHistory();
    MatchGroup(FCaller);
    if (OnHistoryChanged)
        OnHistoryChanged(*this);
}

void PCommandExecutor::Undo()
{
    FEngine.Undo();
}

void PCommandExecutor::Redo()
{
    // A redone command is reported through OnExecuted, just like a first run.
    FEngine.Redo();
}

void PCommandExecutor::Connect(PAbstractCreateDeleteElementsCommand& command)
{
    // The listener is looked up when the hook fires, not when it is connected, so one set later
    // still hears of this command.
    command.OnElementsCreated = [this](PCommand*, POrderedSet& models, POrderedSet& views) {
        if (OnElementsCreated)
            OnElementsCreated(*this, models, views);
    };
    command.OnElementsDeleting = [this](PCommand*, POrderedSet& models, POrderedSet& views) {
        if (OnElementsDeleting)
            OnElementsDeleting(*this, models, views);
    };
    command.OnElementsDeleted = [this](PCommand*) {
        if (OnElementsDeleted)
            OnElementsDeleted(*this);
    };
}

std::function<void(PCommand*, POrderedSet&)> PCommandExecutor::ModelsRelay()
{
    return [this](PCommand*, POrderedSet& models) {
        if (OnModelsChanged)
            OnModelsChanged(*this, models);
    };
}

void PCommandExecutor::Connect(PAbstractChangeModelsCommand& command)
{
    command.OnModelsChanged = ModelsRelay();
}

std::function<void(PCommand*, POrderedSet&)> PCommandExecutor::ViewsRelay()
{
    return [this](PCommand*, POrderedSet& views) {
        if (OnViewsChanged)
            OnViewsChanged(*this, views);
    };
}

void PCommandExecutor::Connect(PAbstractChangeViewsCommand& command)
{
    command.OnViewsChanged = ViewsRelay();
}

void PCommandExecutor::Connect(PAbstractChangeCreateElementsCommand& command)
{
    // The cast selects the base overload; without it this function would call itself without end.
    Connect(static_cast<PAbstractCreateDeleteElementsCommand&>(command));
    command.OnModelsChanged = ModelsRelay();
}

void PCommandExecutor::Connect(PAbstractChangeCreateDeleteElementsCommand& command)
{
    Connect(static_cast<PAbstractCreateDeleteElementsCommand&>(command));
    command.OnModelsChanged = ModelsRelay();
    command.OnViewsChanged = ViewsRelay();
}

bool PCommandExecutor::Run(PObjectPtr<PCommand> command)
{
    // The text is dropped here, but OnError has already received it on a refusal.
    std::string errorText;
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::Run(PObjectPtr<PCommand> command, std::string& errorText)
{
    // Its caller now: callers served while it runs and tells its listeners change this.
    const TCaller caller = FCaller;
    bool ran = false;
    // A listener's command is refused while this one runs: this one stays the running one.
    const std::optional<TRun> outer = std::exchange(FRun, TRun { caller, FNextSerial });
    // The engine frees a refused command, and one whose first run raises.
    try {
        ran = FEngine.Execute(std::move(command));
    } catch (...) {
        // Restored on both ways out, so a command refused inside a listener leaves the record of
        // the outer one in place for NoteClear.
        FRun = outer;
        MatchGroup(caller);
        throw;
    }
    FRun = outer;
    MatchGroup(caller);
    if (ran) {
        errorText.clear();
        return true;
    }
    errorText = FEngine.GetLastError();
    if (OnError)
        OnError(*this, errorText);
    return false;
}
