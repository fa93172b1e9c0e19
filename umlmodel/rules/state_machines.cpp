#include "umlmodel/rules/state_machines.h"

#include "umlmodel/generated/uml_composite_state.h"
#include "umlmodel/generated/uml_state_machine.h"
#include "umlmodel/generated/uml_transition.h"
#include "umlmodel/uml_kinds.h"

#include <unordered_set>

PUMLStateMachine* GetStateMachineOfVertex(const PUMLStateVertex* vertex)
{
    // Walked, not recursed, and each container seen once: a cycle ends the walk.
    std::unordered_set<const PUMLStateVertex*> seen;
    for (; vertex && seen.insert(vertex).second; vertex = vertex->GetContainerState())
        if (const auto* state = dynamic_cast<const PUMLState*>(vertex); state && state->GetStateMachine())
            return state->GetStateMachine();
    return nullptr;
}

// The top state and transitions; any other vertex hangs below the top state.
bool PUMLStateMachine::CanContainKind(std::string_view metaClassName) const
{
    if (IsOfAnyKind(metaClassName, { "UMLCompositeState", "UMLTransition" }))
        return true;
    if (IsOfKind(metaClassName, "UMLElement"))
        return false;
    return PUMLModelElement::CanContainKind(metaClassName);
}

bool PUMLStateMachine::CanContainDiagramKind(std::string_view metaClassName) const
{
    return metaClassName == "UMLStatechartDiagram";
}

// A statechart diagram comes back only into the machine it was copied from (the copy
// context is the Guid of the copied element's owner); states are never pasted here.
bool PUMLStateMachine::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    if (IsOfKind(kind, "UMLStatechartDiagram"))
        return sourceGuid == GetGuid();
    if (IsOfKind(kind, "UMLState"))
        return false;
    return PUMLModelElement::CanPaste(kind, sourceGuid);
}

// Only within its own state machine, never directly into a machine.
bool PUMLStateVertex::CanRelocateTo(const PModel* newOwner) const
{
    if (dynamic_cast<const PUMLStateMachine*>(newOwner))
        return false;
    if (const auto* vertex = dynamic_cast<const PUMLStateVertex*>(newOwner);
        vertex && GetStateMachineOfVertex(this) != GetStateMachineOfVertex(vertex))
        return false;
    return PUMLModelElement::CanRelocateTo(newOwner);
}

// Entry, exit and do actions; internal transitions come by the composite end.
bool PUMLState::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLAction") || PUMLStateVertex::CanContainKind(metaClassName);
}

// The top state goes with its machine.
bool PUMLState::CanDelete() const
{
    return !GetStateMachine() && PUMLStateVertex::CanDelete();
}

// Actions are created in a state, never pasted into one.
bool PUMLState::CanPaste(std::string_view kind, std::string_view sourceGuid) const
{
    return !IsOfKind(kind, "UMLAction") && PUMLStateVertex::CanPaste(kind, sourceGuid);
}

bool PUMLCompositeState::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLStateVertex") || PUMLState::CanContainKind(metaClassName);
}

bool PUMLCompositeState::CanRelocateTo(const PModel* newOwner) const
{
    return !GetStateMachine() && PUMLState::CanRelocateTo(newOwner);
}

bool PUMLTransition::CanContainKind(std::string_view metaClassName) const
{
    return IsOfKind(metaClassName, "UMLEvent") || PUMLModelElement::CanContainKind(metaClassName);
}

// A transition belongs to its machine or state and is drawn between two vertices: it is
// neither moved nor copied.
bool PUMLTransition::CanRelocateTo(const PModel*) const
{
    return false;
}

bool PUMLTransition::CanCopy() const
{
    return false;
}
