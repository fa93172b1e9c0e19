#pragma once

#include "appcore/application/command_executor.h"

#include <utility>

// For the executor's own sources: the one way an operation runs a command of its own.
template <class T, class... TArgs> bool PCommandExecutor::RunNew(TArgs&&... arguments)
{
    // Held from its creation: a command that raises while it is set up goes with it.
    PObjectPtr<T> command(new T);
    command->Initialize(std::forward<TArgs>(arguments)...);
    Connect(*command);
    return Run(std::move(command));
}
