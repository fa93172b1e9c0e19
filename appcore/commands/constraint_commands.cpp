/*
 * Adds, deletes and edits the constraints of an extensible element. Adding and deleting mirror
 * each other: what one does on execution the other does on undo, so their destructors free the
 * constraint in opposite states. Whether an element holds a constraint is read from its
 * GetConstrainedModel, which decides both the CanExecute checks and the freeing. Editing switches
 * name and body between two stored pairs and leaves ownership alone.
 */
#include "appcore/commands/constraint_commands.h"

#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PAddConstraintCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PDeleteConstraintCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeConstraintCommand, PAbstractChangeModelsCommand)

namespace {

// The command owns a constraint that no element holds.
void FreeIfLoose(PConstraint* constraint)
{
    // Freeing a constraint that an element still holds would leave that element with a dangling
    // pointer. Null is ignored.
    if (constraint && !constraint->GetConstrainedModel())
        FreeObject(constraint);
}

} // namespace

// Adding.

PAddConstraintCommand::~PAddConstraintCommand()
{
    // Covers a command that never ran as well as an undone one. A constraint refused because
    // another element holds it is not loose, so it survives.
    if (!IsExecuted())
        FreeIfLoose(FConstraint);
}

void PAddConstraintCommand::Initialize(PExtensibleModel* element, PConstraint* constraint)
{
    FElement = element;
    FConstraint = constraint;
    Models().Clear();
    Models().Add(element);
}

bool PAddConstraintCommand::CanExecute()
{
    // One held elsewhere would be taken from its element, and lost to it on undo.
    return FElement && FConstraint && !FConstraint->GetConstrainedModel();
}

void PAddConstraintCommand::Reexecute()
{
    FElement->AddConstraint(FConstraint);
    NotifyModelsChanged();
}

void PAddConstraintCommand::Unexecute()
{
    FElement->RemoveConstraint(FConstraint);
    NotifyModelsChanged();
}

// Deleting.

PDeleteConstraintCommand::~PDeleteConstraintCommand()
{
    // Only an executed delete has taken the constraint off its element. After undo the element
    // holds it again, and a loose constraint given to a refused delete was never the command's to
    // free.
    if (IsExecuted())
        FreeIfLoose(FConstraint);
}

void PDeleteConstraintCommand::Initialize(PExtensibleModel* element, PConstraint* constraint)
{
    FElement = element;
    FConstraint = constraint;
    Models().Clear();
    Models().Add(element);
}

bool PDeleteConstraintCommand::CanExecute()
{
    // Undo appends the constraint to the element: it must be the element's.
    return FElement && FConstraint && FConstraint->GetConstrainedModel() == FElement;
}

void PDeleteConstraintCommand::Reexecute()
{
    FElement->RemoveConstraint(FConstraint);
    NotifyModelsChanged();
}

void PDeleteConstraintCommand::Unexecute()
{
    FElement->AddConstraint(FConstraint);
    NotifyModelsChanged();
}

// Changing.

PChangeConstraintCommand::~PChangeConstraintCommand() = default;

void PChangeConstraintCommand::Initialize(
    PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body)
{
    FConstraint = constraint;
    Models().Clear();
    Models().Add(element);
    FNewName = name;
    FNewBody = body;
    // The old pair is read at set-up, so the constraint must not change between this and the first
    // execution, or undo would bring back older values. A null constraint leaves the pair empty
    // and is refused by CanExecute.
    if (constraint) {
        FOldName = constraint->GetName();
        FOldBody = constraint->GetBody();
    }
}

bool PChangeConstraintCommand::CanExecute()
{
    // Only the name has to be non-empty; an empty body is accepted.
    return FConstraint && !FNewName.empty();
}

void PChangeConstraintCommand::Apply(const std::string& name, const std::string& body)
{
    FConstraint->SetName(name);
    FConstraint->SetBody(body);
    NotifyModelsChanged();
}

void PChangeConstraintCommand::Reexecute()
{
    Apply(FNewName, FNewBody);
}

void PChangeConstraintCommand::Unexecute()
{
    Apply(FOldName, FOldBody);
}
