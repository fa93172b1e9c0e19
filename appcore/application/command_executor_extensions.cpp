/*
 * Runs changes to documentation, stereotypes, constraints, tagged values and attachments as
 * commands. Apart from AddConstraint, each method hands its arguments unchanged to RunNew, which
 * creates, initializes, connects and runs the command, and returns Run's bool. No argument is
 * checked here, so null elements and out-of-range indexes reach the command's Initialize as they
 * are. AddConstraint builds its object first and returns it, so it goes through the steps itself.
 */
#include "appcore/application/command_executor_run.h"

#include "appcore/commands/attachment_commands.h"
#include "appcore/commands/change_models_stereotype_command.h"
#include "appcore/commands/constraint_commands.h"
#include "appcore/commands/documentation_command.h"
#include "appcore/commands/tagged_value_commands.h"
#include "framework/extensions/constraint.h"
#include "framework/model/meta_model.h"

bool PCommandExecutor::ChangeDocumentation(PModel* model, const std::string& text)
{
    return RunNew<PChangeDocumentationCommand>(model, text);
}

bool PCommandExecutor::ChangeModelsStereotype(
    const POrderedSet& models, const std::string& profileName, const std::string& stereotypeName)
{
    return RunNew<PChangeModelsStereotypeCommand>(models, profileName, stereotypeName);
}

// Returns the new constraint, or null when Run returns false. The caller gets a plain pointer
// without ownership, since the object was handed to the command.
PConstraint* PCommandExecutor::AddConstraint(
    PExtensibleModel* element, const std::string& name, const std::string& body)
{
    // The metamodel makes the object by name and the cast is unchecked, so that name has to stay
    // tied to a PConstraint. The holder frees the object if setting the name or body, or
    // allocating the command, throws.
    PObjectPtr<PConstraint> constraint(
        static_cast<PConstraint*>(GlobalMetaModel()->CreateInstance("Constraint")));
    constraint->SetName(name);
    constraint->SetBody(body);
    PObjectPtr<PAddConstraintCommand> command(new PAddConstraintCommand);
    // The command owns the constraint from here on.
    PConstraint* made = constraint.release();
    command->Initialize(element, made);
    Connect(*command);
    return Run(std::move(command)) ? made : nullptr;
}

bool PCommandExecutor::DeleteConstraint(PExtensibleModel* element, PConstraint* constraint)
{
    return RunNew<PDeleteConstraintCommand>(element, constraint);
}

// Name and body are both strings, so swapping them would compile; keep the order that Initialize
// expects.
bool PCommandExecutor::ChangeConstraint(
    PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body)
{
    return RunNew<PChangeConstraintCommand>(element, constraint, name, body);
}

// Profile, set and tag come in this order here and in the tagged-value methods below. They are
// plain strings, so the compiler would not notice a swap.
bool PCommandExecutor::SetDataTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, const std::string& value)
{
    return RunNew<PSetDataTaggedValueCommand>(element, profile, set, tag, value);
}

bool PCommandExecutor::SetReferenceTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* target)
{
    return RunNew<PSetReferenceTaggedValueCommand>(element, profile, set, tag, target);
}

bool PCommandExecutor::AddCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    return RunNew<PAddCollectionTaggedValueCommand>(element, profile, set, tag, item);
}

// Picks the item by pointer, whereas DeleteCollectionTaggedValue takes its position.
bool PCommandExecutor::RemoveCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    return RunNew<PRemoveCollectionTaggedValueCommand>(element, profile, set, tag, item);
}

bool PCommandExecutor::InsertCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, int index, PExtensibleModel* item)
{
    return RunNew<PInsertCollectionTaggedValueCommand>(element, profile, set, tag, index, item);
}

bool PCommandExecutor::DeleteCollectionTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, int index)
{
    return RunNew<PDeleteCollectionTaggedValueCommand>(element, profile, set, tag, index);
}

bool PCommandExecutor::SetTaggedValueAsDefault(
    PExtensibleModel* element, const std::string& profile, const std::string& set, const std::string& tag)
{
    return RunNew<PSetTaggedValueAsDefaultCommand>(element, profile, set, tag);
}

// Takes the item before the index, the reverse of InsertCollectionTaggedValue.
bool PCommandExecutor::ChangeCollectionTaggedValueOrder(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item, int newIndex)
{
    return RunNew<PChangeCollectionTaggedValueOrderCommand>(element, profile, set, tag, item, newIndex);
}

bool PCommandExecutor::ClearAttachments(PModel* model)
{
    return RunNew<PClearAttachmentsCommand>(model);
}

bool PCommandExecutor::AddAttachment(PModel* model, const std::string& text)
{
    return RunNew<PAddAttachmentCommand>(model, text);
}

bool PCommandExecutor::InsertAttachment(PModel* model, const std::string& text, int index)
{
    return RunNew<PInsertAttachmentCommand>(model, text, index);
}

bool PCommandExecutor::DeleteAttachment(PModel* model, int index)
{
    return RunNew<PDeleteAttachmentCommand>(model, index);
}

// The index comes before the text here, while InsertAttachment takes the text first.
bool PCommandExecutor::ChangeAttachment(PModel* model, int index, const std::string& text)
{
    return RunNew<PChangeAttachmentCommand>(model, index, text);
}

// Both indexes are ints, the old position first and the new one second, so swapping them would
// compile.
bool PCommandExecutor::ChangeAttachmentOrder(PModel* model, int oldIndex, int newIndex)
{
    return RunNew<PChangeAttachmentOrderCommand>(model, oldIndex, newIndex);
}
