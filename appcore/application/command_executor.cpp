#include "appcore/application/command_executor.h"

#include "appcore/commands/abstract_change_create_delete_elements_command.h"
#include "appcore/commands/abstract_change_create_elements_command.h"
#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/abstract_change_views_command.h"
#include "appcore/commands/abstract_create_delete_elements_command.h"

PCommandExecutor::PCommandExecutor()
{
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
        ++FClears;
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
    if (FGroupDepth++ == 0)
        FEngine.BeginGroup();
    FGroupMarks.push_back({ FEngine.GetGroupCommandCount(), FClears });
}

void PCommandExecutor::EndGroup()
{
    if (FGroupDepth == 0)
        return;
    FGroupMarks.pop_back();
    if (--FGroupDepth == 0)
        FEngine.EndGroup();
}

bool PCommandExecutor::CancelGroup()
{
    if (FGroupDepth == 0)
        return true;
    const TGroupMark mark = FGroupMarks.back();
    FGroupMarks.pop_back();
    const bool outermost = --FGroupDepth == 0;
    try {
        FEngine.CancelGroup(mark.Clears == FClears ? mark.Commands : 0, outermost);
    } catch (...) {
        if (outermost)
            FEngine.EndGroup();
        throw;
    }
    if (outermost && OnHistoryChanged)
        OnHistoryChanged(*this);
    return mark.Clears == FClears;
}

void PCommandExecutor::ClearHistory()
{
    if (!FEngine.HasHistory())
        return;
    ++FClears;
    FEngine.ClearHistory();
    if (OnHistoryChanged)
        OnHistoryChanged(*this);
}

void PCommandExecutor::Undo()
{
    FEngine.Undo();
}

void PCommandExecutor::Redo()
{
    FEngine.Redo();
}

void PCommandExecutor::Connect(PAbstractCreateDeleteElementsCommand& command)
{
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
    std::string errorText;
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::Run(PObjectPtr<PCommand> command, std::string& errorText)
{
    // The engine frees a refused command, and one whose first run raises.
    if (FEngine.Execute(std::move(command))) {
        errorText.clear();
        return true;
    }
    errorText = FEngine.GetLastError();
    if (OnError)
        OnError(*this, errorText);
    return false;
}
