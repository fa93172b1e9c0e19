// Rules 19 to 38 of the verifier: state machines, their states and transitions, and
// activity graphs.

#include "appcore/verifier/verifier_rule_row.h"
#include "umlmodel/generated/uml_action_state.h"
#include "umlmodel/generated/uml_activity_graph.h"
#include "umlmodel/generated/uml_behavioral_feature.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_composite_state.h"
#include "umlmodel/generated/uml_final_state.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_pseudostate.h"
#include "umlmodel/generated/uml_state_machine.h"
#include "umlmodel/generated/uml_subactivity_state.h"
#include "umlmodel/generated/uml_submachine_state.h"
#include "umlmodel/generated/uml_transition.h"

namespace {

bool IsPseudostateOf(const PUMLStateVertex* vertex, UMLPseudostateKind kind)
{
    // The type test must come first: the cast is unchecked and holds only for a real pseudostate.
    return IsA<PUMLPseudostate>(vertex)
        && static_cast<const PUMLPseudostate*>(vertex)->GetPseudostateKind() == kind;
}

// Rules 19 to 21.
template <UMLPseudostateKind Kind> bool AtMostOneSubvertexOfKind(const PUMLCompositeState& state)
{
    // The count goes up only for a vertex of the wanted kind, because && skips the increment
    // otherwise. The second match ends the search, so zero or one passes and two fail.
    int count = 0;
    for (const PUMLStateVertex* vertex : state.Subvertices())
        if (IsPseudostateOf(vertex, Kind) && ++count > 1)
            return false;
    return true;
}

// Rule 22.
bool ConcurrentHasRegions(const PUMLCompositeState& state)
{
    // A state that is not concurrent has no regions to ask for, so it passes both this rule and
    // the next.
    if (!state.GetIsConcurrent())
        return true;
    // At least two composite subvertices are needed: the loop answers true at the second one,
    // while none or a single one falls through to false.
    int composites = 0;
    for (const PUMLStateVertex* vertex : state.Subvertices())
        if (IsA<PUMLCompositeState>(vertex) && ++composites > 1)
            return true;
    return false;
}

// Rule 23.
bool ConcurrentHasOnlyRegions(const PUMLCompositeState& state)
{
    if (!state.GetIsConcurrent())
        return true;
    // This looks at the kind of the subvertices, not their number. Two composites and a simple
    // state pass rule 22 but fail here; a concurrent state with no subvertices passes here and is
    // left to rule 22.
    for (const PUMLStateVertex* vertex : state.Subvertices())
        if (!IsA<PUMLCompositeState>(vertex))
            return false;
    return true;
}

// Rule 24.
bool FinalHasNoOutgoing(const PUMLFinalState& state)
{
    return state.GetOutgoingCount() == 0;
}

// Rule 25.
bool InitialTransitions(const PUMLPseudostate& vertex)
{
    // Other kinds pass at once, as the rule concerns initial vertices alone. An initial vertex
    // without any outgoing transition also passes; two outgoing or one incoming fail it.
    return vertex.GetPseudostateKind() != pkInitial
        || (vertex.GetOutgoingCount() <= 1 && vertex.GetIncomingCount() == 0);
}

// Rule 26.
bool HistoryTransitions(const PUMLPseudostate& vertex)
{
    const UMLPseudostateKind kind = vertex.GetPseudostateKind();
    // Both history kinds share the limit of one outgoing transition, and incoming ones are not
    // limited.
    return (kind != pkDeepHistory && kind != pkShallowHistory) || vertex.GetOutgoingCount() <= 1;
}

// Rules 27 and 28.
template <UMLPseudostateKind Kind> bool PassesThrough(const PUMLPseudostate& vertex)
{
    // The kind is a template argument, so junction and choice each get a function of their own for
    // the table. A vertex of that kind with two incoming and no outgoing transitions fails, since
    // each direction needs at least one.
    return vertex.GetPseudostateKind() != Kind
        || (vertex.GetIncomingCount() >= 1 && vertex.GetOutgoingCount() >= 1);
}

// Rule 29.
bool MachineContext(const PUMLStateMachine& machine)
{
    // Either kind of context is enough. A package is not accepted here, though rule 35 accepts it
    // for activity graphs.
    const PUMLModelElement* context = machine.GetContext();
    return IsA<PUMLClassifier>(context) || IsA<PUMLBehavioralFeature>(context);
}

// Rule 30.
bool TopIsComposite(const PUMLStateMachine& machine)
{
    return IsA<PUMLCompositeState>(machine.GetTop());
}

// Rules 31 and 32 pass a machine without a top: rule 30 has failed it already, and there
// is no top state to be contained or to leave.
bool TopNotContained(const PUMLStateMachine& machine)
{
    const PUMLState* top = machine.GetTop();
    // The test for a missing top comes first, so the container is asked for only when there is a
    // top.
    return !top || !top->GetContainerState();
}

bool TopHasNoOutgoing(const PUMLStateMachine& machine)
{
    const PUMLState* top = machine.GetTop();
    return !top || top->GetOutgoingCount() == 0;
}

// Rule 33.
bool SubmachineNotConcurrent(const PUMLSubmachineState& state)
{
    return !state.GetIsConcurrent();
}

// Rule 34.
bool NoTriggerFromPseudostate(const PUMLTransition& transition)
{
    // A transition that starts at any other kind of vertex passes, however many triggers it has.
    return !IsA<PUMLPseudostate>(transition.GetSource()) || transition.GetTriggerCount() == 0;
}

// Rule 35.
bool ActivityContext(const PUMLActivityGraph& graph)
{
    const PUMLModelElement* context = graph.GetContext();
    // The same two kinds as in rule 29, with the package added.
    return IsA<PUMLPackage>(context) || IsA<PUMLClassifier>(context) || IsA<PUMLBehavioralFeature>(context);
}

// Rule 36.
bool ActionStateHasNoInnerBehavior(const PUMLActionState& state)
{
    // All three counts must be zero. Entry actions are not looked at, so an action state may have
    // them.
    return state.GetInternalTransitionCount() == 0 && state.GetExitActionCount() == 0
        && state.GetDoActivityCount() == 0;
}

// Rule 37.
bool ActionStateLeavesWithoutTriggers(const PUMLActionState& state)
{
    // Any number of outgoing transitions is fine; one trigger on one of them fails the state.
    for (const PUMLTransition* transition : state.Outgoings())
        if (transition->GetTriggerCount() != 0)
            return false;
    return true;
}

// Rule 38.
bool SubmachineIsActivity(const PUMLSubactivityState& state)
{
    // A state with no submachine set passes, as there is nothing whose type could be wrong.
    const PUMLStateMachine* submachine = state.GetSubmachine();
    return !submachine || IsA<PUMLActivityGraph>(submachine);
}

using enum TMessageKey;

// One row per rule, in the order of the rule numbers: 19 is the first and 38 the last. A row ties
// a class name to the message for a failure and to the check. The name in quotes and the type
// given to CheckAs must stay the same class, because the compiler cannot compare the text with the
// type. Rules 19 to 21 share one template, as do 27 and 28, and differ just in the pseudostate
// kind.
const TVerifierRuleRow BehaviorRows[] = {
    { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_1,
        CheckAs<PUMLCompositeState, AtMostOneSubvertexOfKind<pkInitial>> },
    { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_2,
        CheckAs<PUMLCompositeState, AtMostOneSubvertexOfKind<pkDeepHistory>> },
    { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_3,
        CheckAs<PUMLCompositeState, AtMostOneSubvertexOfKind<pkShallowHistory>> },
    { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_4, CheckAs<PUMLCompositeState, ConcurrentHasRegions> },
    { "UMLCompositeState", MSG_VERIFY_COMPOSITESTATE_5,
        CheckAs<PUMLCompositeState, ConcurrentHasOnlyRegions> },
    { "UMLFinalState", MSG_VERIFY_FINALSTATE_1, CheckAs<PUMLFinalState, FinalHasNoOutgoing> },
    { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_1, CheckAs<PUMLPseudostate, InitialTransitions> },
    { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_2, CheckAs<PUMLPseudostate, HistoryTransitions> },
    { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_3, CheckAs<PUMLPseudostate, PassesThrough<pkJunction>> },
    { "UMLPseudostate", MSG_VERIFY_PSEUDOSTATE_4, CheckAs<PUMLPseudostate, PassesThrough<pkChoice>> },
    { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_1, CheckAs<PUMLStateMachine, MachineContext> },
    { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_2, CheckAs<PUMLStateMachine, TopIsComposite> },
    { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_3, CheckAs<PUMLStateMachine, TopNotContained> },
    { "UMLStateMachine", MSG_VERIFY_STATEMACHINE_4, CheckAs<PUMLStateMachine, TopHasNoOutgoing> },
    { "UMLSubmachineState", MSG_VERIFY_SUBMACHINESTATE_1,
        CheckAs<PUMLSubmachineState, SubmachineNotConcurrent> },
    { "UMLTransition", MSG_VERIFY_TRANSITION_1, CheckAs<PUMLTransition, NoTriggerFromPseudostate> },
    { "UMLActivityGraph", MSG_VERIFY_ACTIVITYGRAPH_1, CheckAs<PUMLActivityGraph, ActivityContext> },
    { "UMLActionState", MSG_VERIFY_ACTIONSTATE_1, CheckAs<PUMLActionState, ActionStateHasNoInnerBehavior> },
    { "UMLActionState", MSG_VERIFY_ACTIONSTATE_2,
        CheckAs<PUMLActionState, ActionStateLeavesWithoutTriggers> },
    { "UMLSubactivityState", MSG_VERIFY_SUBACTIVITYSTATE_1,
        CheckAs<PUMLSubactivityState, SubmachineIsActivity> },
};

} // namespace

// The one way into the table from outside, since everything above is local to this unit. The span
// refers to a static array and copies nothing, so it stays valid for as long as the program runs.
// Its length follows the array, so a new row needs no change here.
std::span<const TVerifierRuleRow> BehaviorRuleRows()
{
    return BehaviorRows;
}
