#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_enumeration.h"
#include "umlmodel/uml_kinds.h"

// Features, collaborations and behaviours; no other UML element, although a classifier is a
// namespace. Constraints, tagged values and diagrams go by the framework's composite ends.
bool PUMLClassifier::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName,
            { "UMLCollaboration", "UMLCollaborationInstanceSet", "UMLStateMachine", "UMLFeature" }))
        return true;
    if (IsOfKind(metaClassName, "UMLElement"))
        return false;
    return PModel::CanContainKind(metaClassName);
}

// Nested classifiers and template parameters besides what every classifier takes.
bool PUMLClass::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName,
            { "UMLClass", "UMLInterface", "UMLEnumeration", "UMLSignal", "UMLTemplateParameter" }))
        return true;
    return PUMLClassifier::CanContainKind(metaClassName);
}

// Literals instead of attributes. Only the attribute kind itself is refused: the abstract
// feature kinds still pass the classifier rule.
bool PUMLEnumeration::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfKind(metaClassName, "UMLAttribute"))
        return false;
    if (IsOfKind(metaClassName, "UMLEnumerationLiteral"))
        return true;
    return PUMLClassifier::CanContainKind(metaClassName);
}
