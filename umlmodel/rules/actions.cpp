#include "umlmodel/generated/uml_action.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/uml_kinds.h"

bool PUMLStimulus::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLAction") || PModel::CanContainKind(metaClassName);
}

// A stimulus is numbered by its place in its interaction instance set: it is neither
// moved, copied nor pasted into.
bool PUMLStimulus::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLStimulus::CanCopy() const
{
    return false;
}

bool PUMLStimulus::CanPaste(std::string_view, std::string_view) const
{
    return false;
}

// An action holds only its arguments, which come and go with it; so nothing is created or
// pasted into an action, and an action never changes its performer.
bool PUMLAction::CanContainKind(std::string_view) const
{
    return false;
}

bool PUMLAction::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLAction::CanCopy() const
{
    return false;
}

// The action of a message or a stimulus goes with it.
bool PUMLAction::CanDelete() const
{
    return !GetMessage() && !GetStimulus() && PUMLModelElement::CanDelete();
}
