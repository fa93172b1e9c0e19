#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/attribute_change.h"
#include "appcore/commands/item_places.h"

#include <string>
#include <vector>

class PElement;

// Sets one attribute, by name and as text, on several elements. Undo gives each element its
// own earlier value. Elements whose meta class lacks the attribute are left alone.
class PChangeModelsAttributeCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeModelsAttributeCommand)
public:
    void Initialize(const POrderedSet& models, const std::string& attributeName, const std::string& value);

    bool CanExecute() override;
    void BeforeExecute() override;
    // When one element refuses the value, those before it get their old value back and the
    // failure passes: no element is left half-changed.
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeModelsAttributeCommand() override;

private:
    TAttributeChange FChange;
};

// Sets one reference, by name, on several elements. Undo gives each element its own earlier
// target back, at its earlier place in that target's list, and gives the new target back to
// the partner or owner the change took it from.
class PChangeModelsReferenceCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeModelsReferenceCommand)
public:
    void Initialize(const POrderedSet& models, const std::string& referenceName, PElement* target);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeModelsReferenceCommand() override;

private:
    std::string FReferenceName;
    PElement* FTarget = nullptr;
    // Each model's earlier target and what the new target leaves, per model in model order.
    std::vector<TItemPlaces> FPlaces;
};
