/*
 * Holds the fixed data that turns a view kind into a view class, its least size and the way an
 * edge finds its ends, plus a second table that gives a model class its usual view kind. A lookup
 * can start from a model class, take the kind from DefaultViewKinds, then pass it to
 * FindViewKindRow and pick the variant that fits the diagram. The two tables meet only through the
 * kind strings, so a kind named in the second must be spelled exactly as in the first. Nothing
 * here changes at run time, and the rows hold views of string literals, which live as long as the
 * program.
 */
#include "appcore/factory/view_kind_table.h"

#include <algorithm>

namespace {

using enum TViewEnds;

// Builds the row of a node kind that looks the same on every diagram. Only the first variant is
// filled, and its empty Diagrams accepts any diagram, so the second stays blank with an empty
// ViewClass. Variants have to be tried in order, because the blank one also has empty Diagrams and
// would seem to fit everything.
constexpr TViewKindRow Node(std::string_view kind, std::string_view modelClass, std::string_view viewClass,
    int32_t minWidth, int32_t minHeight)
{
    // Ends is left at its default None and OtherDiagramsRefused at true, though the latter has no
    // effect when the only variant takes all diagrams. The strings are not copied, so callers pass
    // literals.
    return { kind, modelClass, { { { {}, viewClass, minWidth, minHeight } } } };
}

// The edge counterpart of Node: one variant for all diagrams and no minimum size, since 0 x 0
// applies none. Most edges join tail to tail and head to head, so Plain is the default and only
// the note link and the association class pass something else.
constexpr TViewKindRow Edge(
    std::string_view kind, std::string_view modelClass, std::string_view viewClass, TViewEnds ends = Plain)
{
    return { kind, modelClass, { { { {}, viewClass, 0, 0, ends } } } };
}

// The four interaction diagrams are named once because several rows depend on them. Objects and
// stimuli belong to the plain pair, classifier roles and messages to the role pair, so a row that
// mixes the pairs would offer a node without its matching edge.
constexpr std::string_view SequenceDiagram = "UMLSequenceDiagramView";
constexpr std::string_view SequenceRoleDiagram = "UMLSequenceRoleDiagramView";
constexpr std::string_view CollaborationDiagram = "UMLCollaborationDiagramView";
constexpr std::string_view CollaborationRoleDiagram = "UMLCollaborationRoleDiagramView";

// The array length is deduced, so a row can be added without a count, but each initializer must be
// a TViewKindRow. Some kinds are aliases: ActivityView and ActionStateView give the same model and
// view class. Take ObjectView: a sequence diagram gives UMLSeqObjectView, at least 70 x 350, put
// before the first UMLSeqStimulusView, while a class diagram gives UMLColObjectView, at least 70 x
// 40. StimulusView on a class diagram fits neither variant and its false yields no view. The
// second ObjectView variant uses all five Diagrams slots, so a sixth name needs a larger array.
constexpr std::array ViewKindRows {
    Node("NoteView", {}, "UMLNoteView", 50, 30),
    Edge("NoteLinkView", {}, "UMLNoteLinkView", NoteLink),
    Node("TextView", {}, "UMLTextView", 20, 10),
    Node("ModelView", "UMLModel", "UMLModelView", 120, 70),
    Node("SubsystemView", "UMLSubsystem", "UMLSubsystemView", 120, 70),
    Node("PackageView", "UMLPackage", "UMLPackageView", 120, 70),
    Node("ClassView", "UMLClass", "UMLClassView", 80, 42),
    Node("InterfaceView", "UMLInterface", "UMLInterfaceView", 45, 45),
    Node("EnumerationView", "UMLEnumeration", "UMLEnumerationView", 80, 42),
    Node("SignalView", "UMLSignal", "UMLSignalView", 80, 42),
    Node("ExceptionView", "UMLException", "UMLExceptionView", 80, 42),
    Node("ComponentView", "UMLComponent", "UMLComponentView", 100, 45),
    Node("ComponentInstanceView", "UMLComponentInstance", "UMLComponentInstanceView", 100, 45),
    Node("NodeView", "UMLNode", "UMLNodeView", 85, 55),
    Node("NodeInstanceView", "UMLNodeInstance", "UMLNodeInstanceView", 85, 55),
    Node("ActorView", "UMLActor", "UMLActorView", 48, 80),
    Node("UseCaseView", "UMLUseCase", "UMLUseCaseView", 95, 45),
    Node("CollaborationView", "UMLCollaboration", "UMLCollaborationView", 125, 45),
    Node("CollaborationInstanceSetView", "UMLCollaborationInstanceSet", "UMLCollaborationInstanceSetView",
        125, 45),
    Node("ActionStateView", "UMLActionState", "UMLActionStateView", 90, 40),
    Node("ActivityView", "UMLActionState", "UMLActionStateView", 90, 40),
    Node("SubactivityStateView", "UMLSubactivityState", "UMLSubactivityStateView", 95, 45),
    Node("PseudostateView", "UMLPseudostate", "UMLPseudostateView", 0, 0),
    Node("FinalStateView", "UMLFinalState", "UMLFinalStateView", 26, 26),
    Node("SwimlaneView", "UMLPartition", "UMLSwimlaneView", 10, 400),
    Node("PartitionView", "UMLPartition", "UMLSwimlaneView", 10, 400),
    Node("SubmachineStateView", "UMLSubmachineState", "UMLSubmachineStateView", 80, 50),
    Node("CompositeStateView", "UMLCompositeState", "UMLStateView", 80, 40),
    Node("StateView", "UMLCompositeState", "UMLStateView", 80, 40),
    TViewKindRow { "ClassifierRoleView", "UMLClassifierRole",
        { { { { SequenceRoleDiagram }, "UMLSeqClassifierRoleView", 70, 350, None, {}, "UMLSeqMessageView" },
            { { CollaborationRoleDiagram }, "UMLColClassifierRoleView", 70, 40 } } } },
    TViewKindRow { "ObjectView", "UMLObject",
        { { { { SequenceDiagram }, "UMLSeqObjectView", 70, 350, None, {}, "UMLSeqStimulusView" },
            { { "UMLClassDiagramView", "UMLUseCaseDiagramView", "UMLComponentDiagramView",
                  "UMLDeploymentDiagramView", CollaborationDiagram },
                "UMLColObjectView", 70, 40 } } } },
    Edge("TransitionView", "UMLTransition", "UMLTransitionView"),
    Edge("DependencyView", "UMLDependency", "UMLDependencyView"),
    Edge("AssociationView", "UMLAssociation", "UMLAssociationView"),
    Edge("AssociationClassView", "UMLAssociationClass", "UMLAssociationClassView", AssociationClass),
    Edge("GeneralizationView", "UMLGeneralization", "UMLGeneralizationView"),
    Edge("LinkView", "UMLLink", "UMLLinkView"),
    Edge("AssociationRoleView", "UMLAssociationRole", "UMLAssociationRoleView"),
    TViewKindRow { "StimulusView", "UMLStimulus",
        { { { { SequenceDiagram }, "UMLSeqStimulusView", 0, 0, LifeLines, "UMLSeqObjectView" },
            { { CollaborationDiagram }, "UMLColStimulusView", 0, 0, HostEdge, "UMLLinkView" } } },
        false },
    TViewKindRow { "MessageView", "UMLMessage",
        { { { { SequenceRoleDiagram }, "UMLSeqMessageView", 0, 0, LifeLines, "UMLSeqClassifierRoleView" },
            { { CollaborationRoleDiagram }, "UMLColMessageView", 0, 0, HostEdge,
                "UMLAssociationRoleView" } } },
        false },
    Edge("IncludeView", "UMLInclude", "UMLIncludeView"),
    Edge("ExtendView", "UMLExtend", "UMLExtendView"),
    Edge("RealizationView", "UMLRealization", "UMLRealizationView"),
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. Callers check for null before reading the row.
const TViewKindRow* FindViewKindRow(std::string_view kind)
{
    // A linear scan with an exact, case-sensitive comparison. If two rows shared a kind, the later
    // one would never be found.
    const auto* row = std::find_if(
        ViewKindRows.begin(), ViewKindRows.end(), [kind](const TViewKindRow& r) { return r.Kind == kind; });
    // The end iterator points past the last row and must not be read, so it becomes null here. An
    // empty kind also ends up null, as no row has an empty Kind.
    return row == ViewKindRows.end() ? nullptr : row;
}

// Exceptions are signals, subactivity states are submachine states, which are composite
// states, and models, subsystems and the project are packages: the first match wins.
const std::array<TDefaultViewKind, 37> DefaultViewKinds { {
    { "UMLModel", "ModelView" },
    { "UMLSubsystem", "SubsystemView" },
    { "UMLPackage", "PackageView" },
    { "UMLClass", "ClassView" },
    { "UMLInterface", "InterfaceView" },
    { "UMLEnumeration", "EnumerationView" },
    { "UMLException", "ExceptionView" },
    { "UMLSignal", "SignalView" },
    { "UMLComponent", "ComponentView" },
    { "UMLComponentInstance", "ComponentInstanceView" },
    { "UMLNode", "NodeView" },
    { "UMLNodeInstance", "NodeInstanceView" },
    { "UMLActor", "ActorView" },
    { "UMLUseCase", "UseCaseView" },
    { "UMLCollaboration", "CollaborationView" },
    { "UMLCollaborationInstanceSet", "CollaborationInstanceSetView" },
    { "UMLSubactivityState", "SubactivityStateView" },
    { "UMLActionState", "ActionStateView" },
    { "UMLPseudostate", "PseudostateView" },
    { "UMLFinalState", "FinalStateView" },
    { "UMLPartition", "PartitionView" },
    { "UMLSubmachineState", "SubmachineStateView" },
    { "UMLCompositeState", "CompositeStateView" },
    { "UMLClassifierRole", "ClassifierRoleView" },
    { "UMLObject", "ObjectView" },
    { "UMLTransition", "TransitionView" },
    { "UMLRealization", "RealizationView" },
    { "UMLDependency", "DependencyView" },
    { "UMLAssociationRole", "AssociationRoleView" },
    { "UMLAssociation", "AssociationView" },
    { "UMLAssociationClass", "AssociationClassView" },
    { "UMLGeneralization", "GeneralizationView" },
    { "UMLLink", "LinkView" },
    { "UMLStimulus", "StimulusView" },
    { "UMLMessage", "MessageView" },
    { "UMLInclude", "IncludeView" },
    { "UMLExtend", "ExtendView" },
} };
