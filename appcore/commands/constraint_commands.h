#pragma once

#include "appcore/commands/abstract_change_models_command.h"

#include <string>

class PConstraint;
class PExtensibleModel;

// Constraints added to, deleted from and changed on an extensible element.

// Appends a constraint that belongs to no element yet (the executor makes it). The constraint
// is the command's while the command is not executed: refused, or undone and dropped from
// the history, it is freed with the command.
class PAddConstraintCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAddConstraintCommand)
public:
    void Initialize(PExtensibleModel* element, PConstraint* constraint);

    // An element, and a constraint no element holds.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAddConstraintCommand() override;

private:
    PExtensibleModel* FElement = nullptr;
    PConstraint* FConstraint = nullptr;
};

// Takes a constraint off its element; undo appends it again. The constraint is the
// command's while the command is executed.
class PDeleteConstraintCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PDeleteConstraintCommand)
public:
    void Initialize(PExtensibleModel* element, PConstraint* constraint);

    // A constraint of that element.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PDeleteConstraintCommand() override;

private:
    PExtensibleModel* FElement = nullptr;
    PConstraint* FConstraint = nullptr;
};

// A constraint's name and body. An empty name is refused.
class PChangeConstraintCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeConstraintCommand)
public:
    void Initialize(
        PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeConstraintCommand() override;

private:
    void Apply(const std::string& name, const std::string& body);

    PConstraint* FConstraint = nullptr;
    std::string FOldName;
    std::string FNewName;
    std::string FOldBody;
    std::string FNewBody;
};
