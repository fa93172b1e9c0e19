#pragma once

#include "appcore/commands/abstract_change_models_command.h"

#include <string>
#include <vector>

// The stereotype of elements of one meta class. The stereotype is looked up in the named
// profile, or in the included profiles in order; a name that none defines is kept with an
// empty profile. Undo gives each element its own earlier stereotype.
class PChangeModelsStereotypeCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeModelsStereotypeCommand)
public:
    void Initialize(
        const POrderedSet& models, const std::string& profileName, const std::string& stereotypeName);

    // Some elements, all extensible and of the first one's meta class, and one of them with
    // another stereotype than the new one.
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    const std::string& GetNewProfile() const { return FNewProfile; }
    const std::string& GetNewName() const { return FNewName; }

protected:
    ~PChangeModelsStereotypeCommand() override;

private:
    struct TStereotype {
        std::string Profile;
        std::string Name;
    };
    void Apply(bool newValues) const;

    std::string FNewProfile;
    std::string FNewName;
    std::vector<TStereotype> FOldStereotypes;
};
