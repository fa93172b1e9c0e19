/*
 * Undoable edits of one element's attachment list, each a small command over the same base.
 * Initialize stores the element and the arguments, CanExecute checks them against the list, and
 * Reexecute and Unexecute edit the list by index and then report the change. Undo relies on the
 * list being as the command left it, because it uses stored indices and does not search for lines.
 * The old text is kept wherever a line is lost.
 */
#include "appcore/commands/attachment_commands.h"

#include "framework/model/model.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAttachmentCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PClearAttachmentsCommand, PAttachmentCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PAddAttachmentCommand, PAttachmentCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PInsertAttachmentCommand, PAttachmentCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PDeleteAttachmentCommand, PAttachmentCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeAttachmentCommand, PAttachmentCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeAttachmentOrderCommand, PAttachmentCommand)

PAttachmentCommand::~PAttachmentCommand() = default;

void PAttachmentCommand::SetModel(PModel* model)
{
    FModel = model;
    Models().Clear();
    Models().Add(model);
}

bool PAttachmentCommand::HasLine(int index) const
{
    // With three lines the indices 0 to 2 pass and 3 does not. Without a model no index passes.
    return FModel && index >= 0 && index < FModel->GetAttachmentCount();
}

// Clearing.

PClearAttachmentsCommand::~PClearAttachmentsCommand() = default;

void PClearAttachmentsCommand::Initialize(PModel* model)
{
    SetModel(model);
    // Emptied first so that a second Initialize does not append to the lines of an earlier one; a
    // null model leaves the list empty.
    FOldLines.clear();
    for (int i = 0; model && i < model->GetAttachmentCount(); ++i)
        FOldLines.push_back(model->GetAttachmentAt(i));
}

bool PClearAttachmentsCommand::CanExecute()
{
    // An empty list is accepted too: the run then deletes nothing but still reports a change.
    return GetModel() != nullptr;
}

void PClearAttachmentsCommand::Reexecute()
{
    // Deletes from the end, so the remaining lines never shift.
    while (GetModel()->GetAttachmentCount() > 0)
        GetModel()->DeleteAttachment(GetModel()->GetAttachmentCount() - 1);
    NotifyModelsChanged();
}

void PClearAttachmentsCommand::Unexecute()
{
    // Appending in the recorded order restores the list because Reexecute left it empty.
    for (const std::string& line : FOldLines)
        GetModel()->AddAttachment(line);
    NotifyModelsChanged();
}

// Adding.

PAddAttachmentCommand::~PAddAttachmentCommand() = default;

void PAddAttachmentCommand::Initialize(PModel* model, const std::string& text)
{
    SetModel(model);
    FText = text;
}

bool PAddAttachmentCommand::CanExecute()
{
    return GetModel() && !FText.empty();
}

void PAddAttachmentCommand::Reexecute()
{
    GetModel()->AddAttachment(FText);
    // Taken again on each run, so undo deletes the line that this run appended.
    FIndex = GetModel()->GetAttachmentCount() - 1;
    NotifyModelsChanged();
}

void PAddAttachmentCommand::Unexecute()
{
    GetModel()->DeleteAttachment(FIndex);
    NotifyModelsChanged();
}

// Inserting.

PInsertAttachmentCommand::~PInsertAttachmentCommand() = default;

void PInsertAttachmentCommand::Initialize(PModel* model, const std::string& text, int index)
{
    SetModel(model);
    FText = text;
    FIndex = index;
}

bool PInsertAttachmentCommand::CanExecute()
{
    return HasLine(FIndex) && !FText.empty();
}

void PInsertAttachmentCommand::Reexecute()
{
    GetModel()->InsertAttachment(FIndex, FText);
    NotifyModelsChanged();
}

void PInsertAttachmentCommand::Unexecute()
{
    GetModel()->DeleteAttachment(FIndex);
    NotifyModelsChanged();
}

// Deleting.

PDeleteAttachmentCommand::~PDeleteAttachmentCommand() = default;

void PDeleteAttachmentCommand::Initialize(PModel* model, int index)
{
    SetModel(model);
    FIndex = index;
}

bool PDeleteAttachmentCommand::CanExecute()
{
    return HasLine(FIndex);
}

void PDeleteAttachmentCommand::Reexecute()
{
    // Must be read before the deletion, and is read on every run, so undo puts back what was there
    // at that time.
    FOldLine = GetModel()->GetAttachmentAt(FIndex);
    GetModel()->DeleteAttachment(FIndex);
    NotifyModelsChanged();
}

void PDeleteAttachmentCommand::Unexecute()
{
    GetModel()->InsertAttachment(FIndex, FOldLine);
    NotifyModelsChanged();
}

// Changing a line.

PChangeAttachmentCommand::~PChangeAttachmentCommand() = default;

void PChangeAttachmentCommand::Initialize(PModel* model, int index, const std::string& text)
{
    SetModel(model);
    FIndex = index;
    FText = text;
}

bool PChangeAttachmentCommand::CanExecute()
{
    // An empty text is accepted here, unlike in adding and inserting.
    return HasLine(FIndex);
}

void PChangeAttachmentCommand::Reexecute()
{
    FOldLine = GetModel()->GetAttachmentAt(FIndex);
    // The line is replaced by deleting and inserting at the same index. For the last of three
    // lines the index 2 then equals the count, so the insertion happens at the end.
    GetModel()->DeleteAttachment(FIndex);
    GetModel()->InsertAttachment(FIndex, FText);
    NotifyModelsChanged();
}

void PChangeAttachmentCommand::Unexecute()
{
    GetModel()->DeleteAttachment(FIndex);
    GetModel()->InsertAttachment(FIndex, FOldLine);
    NotifyModelsChanged();
}

// Order.

PChangeAttachmentOrderCommand::~PChangeAttachmentOrderCommand() = default;

void PChangeAttachmentOrderCommand::Initialize(PModel* model, int fromIndex, int toIndex)
{
    SetModel(model);
    FFromIndex = fromIndex;
    FToIndex = toIndex;
}

bool PChangeAttachmentOrderCommand::CanExecute()
{
    // Equal indices pass; the move then puts the line back where it was.
    return HasLine(FFromIndex) && HasLine(FToIndex);
}

void PChangeAttachmentOrderCommand::MoveLine(int from, int to) const
{
    // The target index counts after the removal, so it is where the line ends up: in a, b, c, d a
    // move from 0 to 2 gives b, c, a, d. Moving from 2 to 0 restores the order, which is why undo
    // just swaps the indices.
    const std::string line = GetModel()->GetAttachmentAt(from);
    GetModel()->DeleteAttachment(from);
    GetModel()->InsertAttachment(to, line);
}

void PChangeAttachmentOrderCommand::Reexecute()
{
    MoveLine(FFromIndex, FToIndex);
    NotifyModelsChanged();
}

void PChangeAttachmentOrderCommand::Unexecute()
{
    MoveLine(FToIndex, FFromIndex);
    NotifyModelsChanged();
}
