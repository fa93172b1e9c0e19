/*
 * Holds the palette as constant data, from which the action processor builds one create handler
 * per row. Adding a tool of an existing kind takes only a new row here. Names have to stay unique,
 * because activation stops at the first match, whereas kinds may repeat.
 */
#include "diagrams/handlers/create_handler_table.h"

namespace {

// Names for the LineFeedback column, so that a row can be read without counting bare true and
// false values. Line affects only the drag's feedback; whether the relation rules apply depends on
// the kind.
constexpr bool Line = true, Box = false;
// Names for the FramesStates column; States makes the processor pass the state view class to the
// handler as its highlight class.
constexpr bool States = true, None = false;

// Rows that share a kind are told apart by the argument, which reaches the creation request
// unchanged. The four Association rows carry 0 to 3, so CompositionHandler requests an Association
// with 3, and the Pseudostate rows use each value from 0 to 6 once. Some rows differ in name
// alone, such as the plain, self and forward Message tools, all with 0; only the reverse one has
// 5.
constexpr TCreateHandlerRow Rows[] = {
    { "TextCreateHandler", "Text", Box, None, 0 },
    { "NoteCreateHandler", "Note", Box, None, 0 },
    { "NoteLinkCreateHandler", "NoteLink", Line, None, 0 },
    { "SubsystemCreateHandler", "Subsystem", Box, None, 0 },
    { "PackageCreateHandler", "Package", Box, None, 0 },
    { "UseCaseCreateHandler", "UseCase", Box, None, 0 },
    { "ActorCreateHandler", "Actor", Box, None, 0 },
    { "ClassCreateHandler", "Class", Box, None, 0 },
    { "InterfaceCreateHandler", "Interface", Box, None, 0 },
    { "EnumerationCreateHandler", "Enumeration", Box, None, 0 },
    { "SignalCreateHandler", "Signal", Box, None, 0 },
    { "ExceptionCreateHandler", "Exception", Box, None, 0 },
    { "ComponentCreateHandler", "Component", Box, None, 0 },
    { "ComponentInstanceCreateHandler", "ComponentInstance", Box, None, 0 },
    { "NodeCreateHandler", "Node", Box, None, 0 },
    { "NodeInstanceCreateHandler", "NodeInstance", Box, None, 0 },
    { "AssociationCreateHandler", "Association", Line, None, 0 },
    { "DirectedAssociationHandler", "Association", Line, None, 1 },
    { "AggregationHandler", "Association", Line, None, 2 },
    { "CompositionHandler", "Association", Line, None, 3 },
    { "GeneralizationCreateHandler", "Generalization", Line, None, 0 },
    { "DependencyCreateHandler", "Dependency", Line, None, 0 },
    { "RealizationCreateHandler", "Realization", Line, None, 0 },
    { "AssociationClassCreateHandler", "AssociationClass", Line, None, 0 },
    { "IncludeCreateHandler", "Include", Line, None, 0 },
    { "ExtendCreateHandler", "Extend", Line, None, 0 },
    { "ObjectCreateHandler", "Object", Box, None, 0 },
    { "ClassifierRoleCreateHandler", "ClassifierRole", Box, None, 0 },
    { "AssociationRoleCreateHandler", "AssociationRole", Line, None, 0 },
    { "SelfAssociationRoleCreateHandler", "AssociationRole", Line, None, 0 },
    { "LinkCreateHandler", "Link", Line, None, 0 },
    { "SelfLinkCreateHandler", "Link", Line, None, 0 },
    { "MessageCreateHandler", "Message", Line, None, 0 },
    { "SelfMessageCreateHandler", "Message", Line, None, 0 },
    { "ForwardMessageCreateHandler", "Message", Line, None, 0 },
    { "ReverseMessageCreateHandler", "Message", Line, None, 5 },
    { "StimulusCreateHandler", "Stimulus", Line, None, 0 },
    { "SelfStimulusCreateHandler", "Stimulus", Line, None, 0 },
    { "ForwardStimulusCreateHandler", "Stimulus", Line, None, 0 },
    { "ReverseStimulusCreateHandler", "Stimulus", Line, None, 5 },
    { "StateCreateHandler", "State", Box, States, 0 },
    { "SubmachineStateCreateHandler", "SubmachineState", Box, States, 0 },
    { "ActivityCreateHandler", "ActionState", Box, None, 0 },
    { "SubactivityStateCreateHandler", "SubactivityState", Box, None, 0 },
    { "FinalStateCreateHandler", "FinalState", Box, States, 0 },
    { "InitialStateCreateHandler", "Pseudostate", Box, States, 1 },
    { "JunctionPointCreateHandler", "Pseudostate", Box, States, 3 },
    { "ChoicePointCreateHandler", "Pseudostate", Box, States, 4 },
    { "DeepHistoryCreateHandler", "Pseudostate", Box, States, 5 },
    { "ShallowHistoryCreateHandler", "Pseudostate", Box, States, 6 },
    { "SynchronizationCreateHandler", "Pseudostate", Line, States, 2 },
    { "DecisionCreateHandler", "Pseudostate", Box, None, 0 },
    { "TransitionCreateHandler", "Transition", Line, None, 0 },
    { "SelfTransitionCreateHandler", "Transition", Line, None, 0 },
    { "SwimlaneCreateHandler", "Swimlane", Line, None, 0 },
};

} // namespace

std::span<const TCreateHandlerRow> CreateHandlerTable()
{
    // The span refers to static data and takes its length from the array, so it stays valid for
    // the whole run and new rows are counted automatically.
    return Rows;
}
