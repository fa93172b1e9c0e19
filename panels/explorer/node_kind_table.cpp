/*
 * Holds the fixed table behind the explorer's node kinds: for a UML metaclass name it gives the
 * caption, the picture, the node class that renders it, the default visibility and whether it
 * counts as a relation. The table is constant data built at compile time, and NodeKindRows hands
 * out a read-only view of it without copying. Row order matters to callers, since it is the order
 * of registration. The node class in a row is the value CreateTreeNode switches on, so the table
 * and that function have to be changed together.
 */
#include "panels/explorer/node_kind_table.h"

namespace {

using NodeClass = TTreeNodeClass;
// Names for the two bool columns that end a row. They are plain bools, so the compiler accepts
// them in the wrong column: Shown and Relation are both true, Hidden and Element both false.
// Writing "Relation, Hidden" for UMLTransition would read as shown and not a relation, the reverse
// of what the row says.
constexpr bool Shown = true;
constexpr bool Hidden = false;
constexpr bool Relation = true;
constexpr bool Element = false;

// The project row has to stay first, as LoadExplorerSettings refuses to hide the kind at the
// front. Captions are also part of the stored filter names, such as "Filter[UseCase Diagram]", so
// a reworded caption no longer finds its saved value. Gaps in the picture numbers are partly
// filled by the node classes: Package has 13 and the unit node adds 1 or 2, so the next row starts
// at 16. UMLAssociationRole and UMLRealization borrow the Association and Dependency classes,
// whose casts must succeed for a text to appear. The hidden rows are relations, but Stimulus and
// Message are relations shown by default.
constexpr TNodeKindRow Rows[] = {
    { "UMLProject", "Project", 5, NodeClass::Project, Shown, Element },
    { "UMLClassDiagram", "Class Diagram", 91, NodeClass::UMLDiagram, Shown, Element },
    { "UMLUseCaseDiagram", "UseCase Diagram", 92, NodeClass::UMLDiagram, Shown, Element },
    { "UMLSequenceDiagram", "Sequence Diagram", 93, NodeClass::UMLDiagram, Shown, Element },
    { "UMLSequenceRoleDiagram", "Sequence Diagram (Role)", 94, NodeClass::UMLDiagram, Shown, Element },
    { "UMLCollaborationDiagram", "Collaboration Diagram", 95, NodeClass::UMLDiagram, Shown, Element },
    { "UMLCollaborationRoleDiagram", "Collaboration Diagram (Role)", 96, NodeClass::UMLDiagram, Shown,
        Element },
    { "UMLStatechartDiagram", "Statechart Diagram", 97, NodeClass::UMLDiagram, Shown, Element },
    { "UMLActivityDiagram", "Activity Diagram", 98, NodeClass::UMLDiagram, Shown, Element },
    { "UMLComponentDiagram", "Component Diagram", 99, NodeClass::UMLDiagram, Shown, Element },
    { "UMLDeploymentDiagram", "Deployment Diagram", 100, NodeClass::UMLDiagram, Shown, Element },
    { "UMLModel", "Model", 7, NodeClass::Model, Shown, Element },
    { "UMLSubsystem", "Subsystem", 10, NodeClass::Subsystem, Shown, Element },
    { "UMLPackage", "Package", 13, NodeClass::Package, Shown, Element },
    { "UMLClass", "Class", 16, NodeClass::Default, Shown, Element },
    { "UMLInterface", "Interface", 17, NodeClass::Default, Shown, Element },
    { "UMLEnumeration", "Enumeration", 18, NodeClass::Default, Shown, Element },
    { "UMLSignal", "Signal", 19, NodeClass::Default, Shown, Element },
    { "UMLException", "Exception", 20, NodeClass::Default, Shown, Element },
    { "UMLComponent", "Component", 21, NodeClass::Default, Shown, Element },
    { "UMLComponentInstance", "ComponentInstance", 22, NodeClass::Default, Shown, Element },
    { "UMLNode", "Node", 23, NodeClass::Default, Shown, Element },
    { "UMLNodeInstance", "NodeInstance", 24, NodeClass::Default, Shown, Element },
    { "UMLUseCase", "UseCase", 25, NodeClass::Default, Shown, Element },
    { "UMLActor", "Actor", 26, NodeClass::Default, Shown, Element },
    { "UMLActivityGraph", "ActivityGraph", 27, NodeClass::Default, Shown, Element },
    { "UMLStateMachine", "StateMachine", 28, NodeClass::Default, Shown, Element },
    { "UMLCompositeState", "Composite State", 29, NodeClass::Default, Shown, Element },
    { "UMLCollaboration", "Collaboration", 30, NodeClass::Default, Shown, Element },
    { "UMLCollaborationInstanceSet", "CollaborationInstanceSet", 31, NodeClass::Default, Shown, Element },
    { "UMLInteraction", "Interaction", 32, NodeClass::Default, Shown, Element },
    { "UMLInteractionInstanceSet", "InteractionInstanceSet", 33, NodeClass::Default, Shown, Element },
    { "UMLActionState", "ActionState", 34, NodeClass::Default, Shown, Element },
    { "UMLSubactivityState", "SubactivityState", 35, NodeClass::Default, Shown, Element },
    { "UMLPseudostate", "Pseudostate", 37, NodeClass::Pseudostate, Shown, Element },
    { "UMLFinalState", "FinalState", 43, NodeClass::Default, Shown, Element },
    { "UMLPartition", "Partition", 44, NodeClass::Default, Shown, Element },
    { "UMLSubmachineState", "SubmachineState", 45, NodeClass::Default, Shown, Element },
    { "UMLAttribute", "Attribute", 46, NodeClass::Attribute, Shown, Element },
    { "UMLOperation", "Operation", 50, NodeClass::Operation, Shown, Element },
    { "UMLParameter", "Parameter", 54, NodeClass::Default, Shown, Element },
    { "UMLTemplateParameter", "TemplateParameter", 55, NodeClass::Default, Shown, Element },
    { "UMLEnumerationLiteral", "EnumerationLiteral", 56, NodeClass::Default, Shown, Element },
    { "UMLTransition", "Transition", 57, NodeClass::Transition, Hidden, Relation },
    { "UMLCallAction", "CallAction", 59, NodeClass::Default, Shown, Element },
    { "UMLSendAction", "SendAction", 60, NodeClass::Default, Shown, Element },
    { "UMLCreateAction", "CreateAction", 61, NodeClass::Default, Shown, Element },
    { "UMLDestroyAction", "DestroyAction", 62, NodeClass::Default, Shown, Element },
    { "UMLReturnAction", "ReturnAction", 63, NodeClass::Default, Shown, Element },
    { "UMLUninterpretedAction", "UninterpretedAction", 64, NodeClass::UninterpretedAction, Shown, Element },
    { "UMLSignalEvent", "SignalEvent", 68, NodeClass::Default, Shown, Element },
    { "UMLCallEvent", "CallEvent", 69, NodeClass::Default, Shown, Element },
    { "UMLTimeEvent", "TimeEvent", 70, NodeClass::Default, Shown, Element },
    { "UMLChangeEvent", "ChangeEvent", 71, NodeClass::Default, Shown, Element },
    { "UMLClassifierRole", "ClassifierRole", 72, NodeClass::Default, Shown, Element },
    { "UMLObject", "Object", 73, NodeClass::Default, Shown, Element },
    { "UMLDependency", "Dependency", 74, NodeClass::Dependency, Hidden, Relation },
    { "UMLAssociation", "Association", 75, NodeClass::Association, Hidden, Relation },
    { "UMLAssociationClass", "AssociationClass", 76, NodeClass::AssociationClass, Hidden, Relation },
    { "UMLGeneralization", "Generalization", 77, NodeClass::Generalization, Hidden, Relation },
    { "UMLLink", "Link", 78, NodeClass::Link, Hidden, Relation },
    { "UMLAssociationRole", "AssociationRole", 80, NodeClass::Association, Hidden, Relation },
    { "UMLStimulus", "Stimulus", 82, NodeClass::Stimulus, Shown, Relation },
    { "UMLMessage", "Message", 85, NodeClass::Message, Shown, Relation },
    { "UMLInclude", "Include", 88, NodeClass::Include, Hidden, Relation },
    { "UMLExtend", "Extend", 89, NodeClass::Extend, Hidden, Relation },
    { "UMLRealization", "Realization", 90, NodeClass::Dependency, Hidden, Relation },
};

} // namespace

std::span<const TNodeKindRow> NodeKindRows()
{
    // The span takes its length from the array, so a new row needs no count changed here. Rows has
    // static storage, so the view stays valid after the call and callers may keep it.
    return Rows;
}
