#pragma once

#include "appcore/commands/abstract_change_models_command.h"

#include <string>
#include <vector>

class PModel;

// Edits of the attachment list of a model element (file names or addresses, one per line,
// indices from 0). Each is refused for an index outside the list as it stands when it runs.

// Base of the six: the element is the model set.
class PAttachmentCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAttachmentCommand)
protected:
    ~PAttachmentCommand() override;

    void SetModel(PModel* model);
    PModel* GetModel() const { return FModel; }
    // A model is given and has a line at the index.
    bool HasLine(int index) const;

private:
    PModel* FModel = nullptr;
};

class PClearAttachmentsCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PClearAttachmentsCommand)
public:
    void Initialize(PModel* model);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PClearAttachmentsCommand() override;

private:
    // Each line as it was, so a line is never split or joined on undo.
    std::vector<std::string> FOldLines;
};

// Appends a line; refused for an empty text.
class PAddAttachmentCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAddAttachmentCommand)
public:
    void Initialize(PModel* model, const std::string& text);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAddAttachmentCommand() override;

private:
    std::string FText;
    int FIndex = -1;
};

// Inserts a line before an existing one (appending is adding); refused for an empty text.
class PInsertAttachmentCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PInsertAttachmentCommand)
public:
    void Initialize(PModel* model, const std::string& text, int index);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PInsertAttachmentCommand() override;

private:
    std::string FText;
    int FIndex = -1;
};

class PDeleteAttachmentCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PDeleteAttachmentCommand)
public:
    void Initialize(PModel* model, int index);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PDeleteAttachmentCommand() override;

private:
    int FIndex = -1;
    std::string FOldLine;
};

class PChangeAttachmentCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeAttachmentCommand)
public:
    void Initialize(PModel* model, int index, const std::string& text);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeAttachmentCommand() override;

private:
    int FIndex = -1;
    std::string FText;
    std::string FOldLine;
};

// Moves the line at one index to another.
class PChangeAttachmentOrderCommand : public PAttachmentCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeAttachmentOrderCommand)
public:
    void Initialize(PModel* model, int fromIndex, int toIndex);
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeAttachmentOrderCommand() override;

private:
    void MoveLine(int from, int to) const;

    int FFromIndex = -1;
    int FToIndex = -1;
};
