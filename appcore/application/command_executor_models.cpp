/*
 * Runs changes to model attributes, references and collections, and applies text expressions to
 * sets of models, as commands. The direct changes go through RunNew in one step. The expression
 * methods take their command from ApplyCommand, already initialized, then connect it and call the
 * two-argument Run with errorText, which RunNew has no way to pass on.
 */
#include "appcore/application/command_executor_run.h"

#include "appcore/commands/apply_expression_commands.h"
#include "appcore/commands/apply_operation_expression_command.h"
#include "appcore/commands/change_action_kind_command.h"
#include "appcore/commands/change_models_commands.h"
#include "appcore/commands/change_type_expression_command.h"
#include "appcore/commands/collection_item_commands.h"

bool PCommandExecutor::ChangeModelsAttribute(
    const POrderedSet& models, const std::string& attributeName, const std::string& value)
{
    return RunNew<PChangeModelsAttributeCommand>(models, attributeName, value);
}

bool PCommandExecutor::ChangeModelsReference(
    const POrderedSet& models, const std::string& referenceName, PElement* target)
{
    return RunNew<PChangeModelsReferenceCommand>(models, referenceName, target);
}

bool PCommandExecutor::AddCollectionItem(PElement* element, const std::string& collectionName, PElement* item)
{
    return RunNew<PAddCollectionItemCommand>(element, collectionName, item);
}

// Names the item itself; DeleteCollectionItem below names its position instead.
bool PCommandExecutor::RemoveCollectionItem(
    PElement* element, const std::string& collectionName, PElement* item)
{
    return RunNew<PRemoveCollectionItemCommand>(element, collectionName, item);
}

bool PCommandExecutor::InsertCollectionItem(
    PElement* element, const std::string& collectionName, int index, PElement* item)
{
    return RunNew<PInsertCollectionItemCommand>(element, collectionName, index, item);
}

bool PCommandExecutor::DeleteCollectionItem(PElement* element, const std::string& collectionName, int index)
{
    return RunNew<PDeleteCollectionItemCommand>(element, collectionName, index);
}

// The item comes before the collection name here, unlike in the methods above. Element and item
// share a type, so a swapped pair would compile and reach the command the wrong way round.
bool PCommandExecutor::ChangeCollectionItemOrder(
    PElement* element, PElement* item, const std::string& collectionName, int newIndex)
{
    return RunNew<PChangeCollectionItemOrderCommand>(element, item, collectionName, newIndex);
}

// Text and classifier both go to the command; this method does not choose between them.
bool PCommandExecutor::ChangeTypeExpression(
    PModel* feature, const std::string& typeText, PUMLClassifier* type)
{
    return RunNew<PChangeTypeExpressionCommand>(feature, typeText, type);
}

bool PCommandExecutor::ChangeActionKind(PModel* element, const std::string& kindText)
{
    return RunNew<PChangeActionKindCommand>(element, kindText);
}

namespace {

// T cannot be deduced from the arguments, so callers name it. The holder frees the command if
// Initialize throws. Stopping before Connect leaves the caller the concrete type and a chance to
// add a hook, as ApplyOperationExpression does.
template <class T> PObjectPtr<T> ApplyCommand(const POrderedSet& models, const std::string& text)
{
    PObjectPtr<T> command(new T);
    command->Initialize(models, text);
    return command;
}

} // namespace

// The caller's errorText is passed by reference straight to Run; nothing here clears it
// beforehand, so read it together with the returned bool.
bool PCommandExecutor::ApplyNameExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    auto command = ApplyCommand<PApplyGeneralNameExpressionCommand>(models, text);
    Connect(*command);
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::ApplyClassifierRoleExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    auto command = ApplyCommand<PApplyClassifierRoleExpressionCommand>(models, text);
    Connect(*command);
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::ApplyObjectExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    auto command = ApplyCommand<PApplyObjectExpressionCommand>(models, text);
    Connect(*command);
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::ApplyAttributeExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    auto command = ApplyCommand<PApplyAttributeExpressionCommand>(models, text);
    Connect(*command);
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::ApplyOperationExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    // The command is kept under its concrete type so that its extra hook can be reached, and the
    // hook is set before Run because the move gives the command away.
    auto command = ApplyCommand<PApplyOperationExpressionCommnad>(models, text);
    Connect(*command);
    // Its own models hook beside the create/delete ones: the kept parameters change.
    command->OnModelsChanged = ModelsRelay();
    return Run(std::move(command), errorText);
}

bool PCommandExecutor::ApplyMessageExpression(
    const POrderedSet& models, const std::string& text, std::string& errorText)
{
    auto command = ApplyCommand<PApplyMessageExpressionCommnad>(models, text);
    Connect(*command);
    return Run(std::move(command), errorText);
}
