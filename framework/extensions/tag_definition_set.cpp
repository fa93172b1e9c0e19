/*
 * Builds a tag definition set, which owns its definitions while each points back to it.
 */
#include "framework/extensions/tag_definition_set.h"

#include "framework/extensions/tag_definition.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PTagDefinitionSet, PObject)

PTagDefinitionSet::PTagDefinitionSet(std::string name)
    : FName(std::move(name))
{
}

PTagDefinitionSet::~PTagDefinitionSet() = default;

PTagDefinition* PTagDefinitionSet::AddTagDefinition(PObjectPtr<PTagDefinition> definition)
{
    definition->FTagDefinitionSet = this;
    // Copied beforehand because arguments have no fixed evaluation order: definition could already
    // be moved from.
    const std::string name = definition->GetName();
    return FTagDefinitions.Add(name, std::move(definition));
}
