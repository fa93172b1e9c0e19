#include "framework/model/diagram.h"
#include "umlmodel/generated/uml_association_role.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_collaboration.h"
#include "umlmodel/generated/uml_collaboration_instance_set.h"
#include "umlmodel/generated/uml_interaction.h"
#include "umlmodel/generated/uml_interaction_instance_set.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/uml_kinds.h"

namespace {

// An interaction diagram comes back only into the element it was copied from (the copy
// context is the Guid of the copied element's owner), and only while that one has none.
bool TakesItsDiagramBack(const PModel& self, std::string_view sourceGuid)
{
    return self.GetOwnedDiagramCount() == 0 && sourceGuid == self.GetGuid();
}

} // namespace

// Its roles, interactions and template parameters only: as a namespace it could own any
// element, but no other UML kind belongs in a collaboration.
bool PUMLCollaboration::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName,
            { "UMLInteraction", "UMLAssociationRole", "UMLClassifierRole", "UMLTemplateParameter" }))
        return true;
    if (IsOfKind(metaClassName, "UMLElement"))
        return false;
    return PModel::CanContainKind(metaClassName);
}

// A role stays with the collaboration that defines it.
bool PUMLClassifierRole::CanRelocateTo(const PModel* newOwner) const
{
    if (dynamic_cast<const PUMLCollaboration*>(GetNamespace()))
        return false;
    return PUMLClassifier::CanRelocateTo(newOwner);
}

bool PUMLAssociationRole::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLInteraction::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLMessage") || PModel::CanContainKind(metaClassName);
}

bool PUMLInteraction::CanContainDiagramKind(std::string_view metaClassName) const
{
    return metaClassName == "UMLSequenceRoleDiagram" || metaClassName == "UMLCollaborationRoleDiagram";
}

// At most one diagram.
bool PUMLInteraction::CanContainDiagram(const PDiagram* diagram) const
{
    return GetOwnedDiagramCount() == 0 && PUMLModelElement::CanContainDiagram(diagram);
}

// Its messages name roles of its collaboration: an interaction with messages stays.
bool PUMLInteraction::CanRelocateTo(const PModel* newOwner) const
{
    return GetMessageCount() == 0 && PUMLModelElement::CanRelocateTo(newOwner);
}

bool PUMLInteraction::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    if (IsOfAnyKind(kind, { "UMLSequenceRoleDiagram", "UMLCollaborationRoleDiagram" }))
        return TakesItsDiagramBack(*this, sourceGuid);
    return PUMLModelElement::CanPaste(kind, sourceGuid);
}

bool PUMLMessage::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLAction") || PModel::CanContainKind(metaClassName);
}

// A message is numbered by its place in its interaction: it is neither moved, copied nor
// pasted into.
bool PUMLMessage::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLMessage::CanCopy() const
{
    return false;
}

bool PUMLMessage::CanPaste(std::string_view, std::string_view) const
{
    return false;
}

bool PUMLCollaborationInstanceSet::CanContainKind(std::string_view metaClassName) const
{
    return IsOfAnyKind(metaClassName, { "UMLInteractionInstanceSet", "UMLLink", "UMLObject" })
        || PModel::CanContainKind(metaClassName);
}

bool PUMLInteractionInstanceSet::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLStimulus") || PModel::CanContainKind(metaClassName);
}

bool PUMLInteractionInstanceSet::CanContainDiagramKind(std::string_view metaClassName) const
{
    return metaClassName == "UMLSequenceDiagram" || metaClassName == "UMLCollaborationDiagram";
}

// At most one diagram.
bool PUMLInteractionInstanceSet::CanContainDiagram(const PDiagram* diagram) const
{
    return GetOwnedDiagramCount() == 0 && PUMLModelElement::CanContainDiagram(diagram);
}

bool PUMLInteractionInstanceSet::CanRelocateTo(const PModel* newOwner) const
{
    return GetParticipatingStimulusCount() == 0 && PUMLModelElement::CanRelocateTo(newOwner);
}

bool PUMLInteractionInstanceSet::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    if (IsOfAnyKind(kind, { "UMLSequenceDiagram", "UMLCollaborationDiagram" }))
        return TakesItsDiagramBack(*this, sourceGuid);
    return PUMLModelElement::CanPaste(kind, sourceGuid);
}
