#pragma once

#include "umlmodel/generated/uml_composite_state.h"
#include "umlmodel/generated/uml_state_machine.h"

// A machine's top state, which is a composite state wherever the factory makes one.
inline PUMLCompositeState* TopState(const PUMLStateMachine* machine)
{
    return dynamic_cast<PUMLCompositeState*>(machine->GetTop());
}
