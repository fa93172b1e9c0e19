#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/uml_kinds.h"

// Goes straight to the framework's rule, not through the classifier's: an operation is
// no classifier.
bool PUMLOperation::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName,
            { "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLStateMachine", "UMLParameter" }))
        return true;
    return PModel::CanContainKind(metaClassName);
}
