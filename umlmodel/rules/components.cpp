#include "umlmodel/generated/uml_node.h"
#include "umlmodel/uml_kinds.h"

// No operations on a node; only the operation kind is tested, so methods and receptions
// still pass the classifier rule.
bool PUMLNode::CanContainKind(std::string_view metaClassName) const
{
    return !IsOfKind(metaClassName, "UMLOperation") && PUMLClassifier::CanContainKind(metaClassName);
}
