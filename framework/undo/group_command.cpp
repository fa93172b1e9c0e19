#include "framework/undo/group_command.h"

MORVANE_DEFINE_CLASS(PGroupCommand, PCommand)

namespace {

template <class Step> void TakeBack(Step step)
{
    try {
        step();
    } catch (...) {
        // The failure that started the take-back is the one to report.
    }
}

} // namespace

PGroupCommand::~PGroupCommand()
{
    for (int i = FCommands.GetCount() - 1; i >= 0; --i)
        FreeObject(FCommands.GetAt(i));
}

PCommand* PGroupCommand::GetCommandAt(int index) const
{
    return static_cast<PCommand*>(FCommands.GetAt(index));
}

PCommand* PGroupCommand::TakeLastCommand()
{
    if (FCommands.IsEmpty())
        return nullptr;
    PCommand* last = GetCommandAt(FCommands.GetCount() - 1);
    FCommands.Delete(FCommands.GetCount() - 1);
    return last;
}

void PGroupCommand::SetExecuted(bool executed)
{
    PCommand::SetExecuted(executed);
    for (int i = 0; i < FCommands.GetCount(); ++i)
        GetCommandAt(i)->SetExecuted(executed);
}

// A child that fails takes back the children that already ran, so that the group stays
// wholly applied or wholly undone and the engine can keep it where it was: undoing a
// child twice could free an element twice.
void PGroupCommand::Reexecute()
{
    int i = 0;
    try {
        for (; i < FCommands.GetCount(); ++i)
            GetCommandAt(i)->Reexecute();
    } catch (...) {
        while (--i >= 0)
            TakeBack([this, i] { GetCommandAt(i)->Unexecute(); });
        throw;
    }
}

void PGroupCommand::Unexecute()
{
    int i = FCommands.GetCount() - 1;
    try {
        for (; i >= 0; --i)
            GetCommandAt(i)->Unexecute();
    } catch (...) {
        while (++i < FCommands.GetCount())
            TakeBack([this, i] { GetCommandAt(i)->Reexecute(); });
        throw;
    }
}
