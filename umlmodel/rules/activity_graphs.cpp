/*
 * Adds partitions to what a state machine may hold, and sets which diagrams an activity graph
 * holds and takes back.
 */
#include "umlmodel/generated/uml_activity_graph.h"
#include "umlmodel/uml_kinds.h"

bool PUMLActivityGraph::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLPartition") || PUMLStateMachine::CanContainKind(metaClassName);
}

// Activity diagrams only, not the statechart diagrams of a state machine.
bool PUMLActivityGraph::CanContainDiagramKind(std::string_view metaClassName) const
{
    return metaClassName == "UMLActivityDiagram";
}

bool PUMLActivityGraph::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    // The source Guid is that of the copied diagram's owner, so only that same graph accepts the
    // paste.
    if (IsOfKind(kind, "UMLActivityDiagram"))
        return sourceGuid == GetGuid();
    return PUMLStateMachine::CanPaste(kind, sourceGuid);
}
