#pragma once

#include "appcore/commands/abstract_change_create_elements_command.h"
#include "appcore/commands/item_places.h"

#include <string>

class PElement;
class PModel;

// A reference of an element set to a model element made for it by kind and name in an owner
// (a type named in a quick dialog that does not exist yet). The new element is made at once;
// a factory refusal passes out of Initialize. Undo takes the new element out again and gives
// the reference its earlier target, and the element its earlier place in the target's list
// of referrers; the new element is the command's while it is undone.
class PChangeModelReferenceWithNamedModelCreatingCommand : public PAbstractChangeCreateElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeModelReferenceWithNamedModelCreatingCommand)
public:
    void Initialize(PElement* element, const std::string& referenceName, PModel* owner,
        const std::string& kind, const std::string& name);

    // One element was made, and the element's reference of that name takes it.
    bool CanExecute() override;
    void Execute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeModelReferenceWithNamedModelCreatingCommand() override;

private:
    void SetTarget(PElement* target);

    PElement* FElement = nullptr;
    std::string FReferenceName;
    PElement* FOldTarget = nullptr;
    TItemPlaces FPlaces;
};
