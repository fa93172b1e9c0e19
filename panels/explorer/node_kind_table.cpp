#include "panels/explorer/node_kind_table.h"

namespace {

using C = TTreeNodeClass;
constexpr bool Shown = true;
constexpr bool Hidden = false;
constexpr bool Relation = true;
constexpr bool Element = false;

constexpr TNodeKindRow Rows[] = {
    { "UMLProject", "Project", 5, C::Project, Shown, Element },
    { "UMLClassDiagram", "Class Diagram", 91, C::UMLDiagram, Shown, Element },
    { "UMLUseCaseDiagram", "UseCase Diagram", 92, C::UMLDiagram, Shown, Element },
    { "UMLSequenceDiagram", "Sequence Diagram", 93, C::UMLDiagram, Shown, Element },
    { "UMLSequenceRoleDiagram", "Sequence Diagram (Role)", 94, C::UMLDiagram, Shown, Element },
    { "UMLCollaborationDiagram", "Collaboration Diagram", 95, C::UMLDiagram, Shown, Element },
    { "UMLCollaborationRoleDiagram", "Collaboration Diagram (Role)", 96, C::UMLDiagram, Shown, Element },
    { "UMLStatechartDiagram", "Statechart Diagram", 97, C::UMLDiagram, Shown, Element },
    { "UMLActivityDiagram", "Activity Diagram", 98, C::UMLDiagram, Shown, Element },
    { "UMLComponentDiagram", "Component Diagram", 99, C::UMLDiagram, Shown, Element },
    { "UMLDeploymentDiagram", "Deployment Diagram", 100, C::UMLDiagram, Shown, Element },
    { "UMLModel", "Model", 7, C::Model, Shown, Element },
    { "UMLSubsystem", "Subsystem", 10, C::Subsystem, Shown, Element },
    { "UMLPackage", "Package", 13, C::Package, Shown, Element },
    { "UMLClass", "Class", 16, C::Default, Shown, Element },
    { "UMLInterface", "Interface", 17, C::Default, Shown, Element },
    { "UMLEnumeration", "Enumeration", 18, C::Default, Shown, Element },
    { "UMLSignal", "Signal", 19, C::Default, Shown, Element },
    { "UMLException", "Exception", 20, C::Default, Shown, Element },
    { "UMLComponent", "Component", 21, C::Default, Shown, Element },
    { "UMLComponentInstance", "ComponentInstance", 22, C::Default, Shown, Element },
    { "UMLNode", "Node", 23, C::Default, Shown, Element },
    { "UMLNodeInstance", "NodeInstance", 24, C::Default, Shown, Element },
    { "UMLUseCase", "UseCase", 25, C::Default, Shown, Element },
    { "UMLActor", "Actor", 26, C::Default, Shown, Element },
    { "UMLActivityGraph", "ActivityGraph", 27, C::Default, Shown, Element },
    { "UMLStateMachine", "StateMachine", 28, C::Default, Shown, Element },
    { "UMLCompositeState", "Composite State", 29, C::Default, Shown, Element },
    { "UMLCollaboration", "Collaboration", 30, C::Default, Shown, Element },
    { "UMLCollaborationInstanceSet", "CollaborationInstanceSet", 31, C::Default, Shown, Element },
    { "UMLInteraction", "Interaction", 32, C::Default, Shown, Element },
    { "UMLInteractionInstanceSet", "InteractionInstanceSet", 33, C::Default, Shown, Element },
    { "UMLActionState", "ActionState", 34, C::Default, Shown, Element },
    { "UMLSubactivityState", "SubactivityState", 35, C::Default, Shown, Element },
    { "UMLPseudostate", "Pseudostate", 37, C::Pseudostate, Shown, Element },
    { "UMLFinalState", "FinalState", 43, C::Default, Shown, Element },
    { "UMLPartition", "Partition", 44, C::Default, Shown, Element },
    { "UMLSubmachineState", "SubmachineState", 45, C::Default, Shown, Element },
    { "UMLAttribute", "Attribute", 46, C::Attribute, Shown, Element },
    { "UMLOperation", "Operation", 50, C::Operation, Shown, Element },
    { "UMLParameter", "Parameter", 54, C::Default, Shown, Element },
    { "UMLTemplateParameter", "TemplateParameter", 55, C::Default, Shown, Element },
    { "UMLEnumerationLiteral", "EnumerationLiteral", 56, C::Default, Shown, Element },
    { "UMLTransition", "Transition", 57, C::Transition, Hidden, Relation },
    { "UMLCallAction", "CallAction", 59, C::Default, Shown, Element },
    { "UMLSendAction", "SendAction", 60, C::Default, Shown, Element },
    { "UMLCreateAction", "CreateAction", 61, C::Default, Shown, Element },
    { "UMLDestroyAction", "DestroyAction", 62, C::Default, Shown, Element },
    { "UMLReturnAction", "ReturnAction", 63, C::Default, Shown, Element },
    { "UMLUninterpretedAction", "UninterpretedAction", 64, C::UninterpretedAction, Shown, Element },
    { "UMLSignalEvent", "SignalEvent", 68, C::Default, Shown, Element },
    { "UMLCallEvent", "CallEvent", 69, C::Default, Shown, Element },
    { "UMLTimeEvent", "TimeEvent", 70, C::Default, Shown, Element },
    { "UMLChangeEvent", "ChangeEvent", 71, C::Default, Shown, Element },
    { "UMLClassifierRole", "ClassifierRole", 72, C::Default, Shown, Element },
    { "UMLObject", "Object", 73, C::Default, Shown, Element },
    { "UMLDependency", "Dependency", 74, C::Dependency, Hidden, Relation },
    { "UMLAssociation", "Association", 75, C::Association, Hidden, Relation },
    { "UMLAssociationClass", "AssociationClass", 76, C::AssociationClass, Hidden, Relation },
    { "UMLGeneralization", "Generalization", 77, C::Generalization, Hidden, Relation },
    { "UMLLink", "Link", 78, C::Link, Hidden, Relation },
    { "UMLAssociationRole", "AssociationRole", 80, C::Association, Hidden, Relation },
    { "UMLStimulus", "Stimulus", 82, C::Stimulus, Shown, Relation },
    { "UMLMessage", "Message", 85, C::Message, Shown, Relation },
    { "UMLInclude", "Include", 88, C::Include, Hidden, Relation },
    { "UMLExtend", "Extend", 89, C::Extend, Hidden, Relation },
    { "UMLRealization", "Realization", 90, C::Dependency, Hidden, Relation },
};

} // namespace

std::span<const TNodeKindRow> NodeKindRows()
{
    return Rows;
}
