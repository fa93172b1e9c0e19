#include "umlmodel/generated/uml_activity_diagram.h"
#include "umlmodel/generated/uml_collaboration_diagram.h"
#include "umlmodel/generated/uml_collaboration_role_diagram.h"
#include "umlmodel/generated/uml_sequence_diagram.h"
#include "umlmodel/generated/uml_sequence_role_diagram.h"
#include "umlmodel/generated/uml_statechart_diagram.h"

// An interaction diagram shows the one interaction or interaction instance set that owns
// it: it neither moves nor is copied. Class, use case, component and deployment diagrams
// keep the rules of every diagram.

bool PUMLSequenceDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLSequenceDiagram::CanCopy() const
{
    return false;
}

bool PUMLSequenceRoleDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLSequenceRoleDiagram::CanCopy() const
{
    return false;
}

bool PUMLCollaborationDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLCollaborationDiagram::CanCopy() const
{
    return false;
}

bool PUMLCollaborationRoleDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLCollaborationRoleDiagram::CanCopy() const
{
    return false;
}

// A statechart or activity diagram stays with its machine but may be copied; the machine
// takes the copy back only from itself.

bool PUMLStatechartDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLActivityDiagram::CanRelocateTo(const PModel*) const
{
    return false;
}
