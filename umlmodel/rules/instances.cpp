#include "umlmodel/generated/uml_instance.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"

// What takes part in a collaboration instance set stays in it.
bool PUMLInstance::CanRelocateTo(const PModel* newOwner) const
{
    return !GetCollaborationInstanceSet() && PUMLModelElement::CanRelocateTo(newOwner);
}

bool PUMLLink::CanRelocateTo(const PModel* newOwner) const
{
    return !GetCollaborationInstanceSet() && PUMLModelElement::CanRelocateTo(newOwner);
}

// A link end comes and goes with its link.
bool PUMLLinkEnd::CanCopy() const
{
    return false;
}

bool PUMLLinkEnd::CanDelete() const
{
    return false;
}
