#pragma once

class PUMLStateMachine;
class PUMLStateVertex;

// The state machine a vertex belongs to: the machine of the first state up its chain of
// container states that is a machine's top state; nil when the chain ends, or runs in a
// circle (a malformed file), without reaching one.
PUMLStateMachine* GetStateMachineOfVertex(const PUMLStateVertex* vertex);
