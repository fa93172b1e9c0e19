#include "appcore/application/command_executor.h"

#include "appcore/commands/apply_expression_commands.h"
#include "appcore/commands/apply_operation_expression_command.h"
#include "appcore/commands/change_action_kind_command.h"
#include "appcore/commands/change_models_commands.h"
#include "appcore/commands/change_type_expression_command.h"
#include "appcore/commands/collection_item_commands.h"

bool PCommandExecutor::ChangeModelsAttribute(
    const POrderedSet& models, const std::string& attributeName, const std::string& value)
{
    PObjectPtr<PChangeModelsAttributeCommand> command(new PChangeModelsAttributeCommand);
    command->Initialize(models, attributeName, value);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::ChangeModelsReference(
    const POrderedSet& models, const std::string& referenceName, PElement* target)
{
    PObjectPtr<PChangeModelsReferenceCommand> command(new PChangeModelsReferenceCommand);
    command->Initialize(models, referenceName, target);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::AddCollectionItem(PElement* element, const std::string& collectionName, PElement* item)
{
    PObjectPtr<PAddCollectionItemCommand> command(new PAddCollectionItemCommand);
    command->Initialize(element, collectionName, item);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::RemoveCollectionItem(
    PElement* element, const std::string& collectionName, PElement* item)
{
    PObjectPtr<PRemoveCollectionItemCommand> command(new PRemoveCollectionItemCommand);
    command->Initialize(element, collectionName, item);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::InsertCollectionItem(
    PElement* element, const std::string& collectionName, int index, PElement* item)
{
    PObjectPtr<PInsertCollectionItemCommand> command(new PInsertCollectionItemCommand);
    command->Initialize(element, collectionName, index, item);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::DeleteCollectionItem(PElement* element, const std::string& collectionName, int index)
{
    PObjectPtr<PDeleteCollectionItemCommand> command(new PDeleteCollectionItemCommand);
    command->Initialize(element, collectionName, index);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::ChangeCollectionItemOrder(
    PElement* element, PElement* item, const std::string& collectionName, int newIndex)
{
    PObjectPtr<PChangeCollectionItemOrderCommand> command(new PChangeCollectionItemOrderCommand);
    command->Initialize(element, item, collectionName, newIndex);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::ChangeTypeExpression(
    PModel* feature, const std::string& typeText, PUMLClassifier* type)
{
    PObjectPtr<PChangeTypeExpressionCommand> command(new PChangeTypeExpressionCommand);
    command->Initialize(feature, typeText, type);
    Connect(*command);
    return Run(std::move(command));
}

bool PCommandExecutor::ChangeActionKind(PModel* element, const std::string& kindText)
{
    PObjectPtr<PChangeActionKindCommand> command(new PChangeActionKindCommand);
    command->Initialize(element, kindText);
    Connect(*command);
    return Run(std::move(command));
}

namespace {

template <class T> PObjectPtr<T> ApplyCommand(const POrderedSet& models, const std::string& text)
{
    PObjectPtr<T> command(new T);
    command->Initialize(models, text);
    return command;
}

} // namespace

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
