/*
 * A fixed table that tells, for each model kind name, which meta class it stands for, which owners
 * can hold it and in which of their collections, and how it is named and set up. FindModelKindRow
 * gives the row for a kind, and the caller acts on what the row says. The small constexpr
 * functions build rows that share a shape, so that shape is written once; rows that fit none of
 * them are spelled out in the table. The three arrays at the end list pseudostate codes, state
 * action collections and message action classes.
 */
#include "appcore/factory/model_kind_table.h"

#include <algorithm>

namespace {

// This and the next constant appear in many rows, as owner class and as collection name; changing
// one changes where all of those kinds can be placed.
constexpr std::string_view Namespace = "UMLNamespace";
constexpr std::string_view OwnedElements = "OwnedElements";

// The usual shape: the only owner is a namespace, which takes the element directly into its owned
// elements. Naming and setup are not given, so they take the defaults of TModelKindRow. For
// example, Owned("Actor", "UMLActor") differs from the Class row in nothing but the two names.
constexpr TModelKindRow Owned(std::string_view kind, std::string_view metaClass)
{
    return { kind, metaClass, { { { Namespace, ovSelf, OwnedElements, {} } } } };
}

// A vertex in a composite state, or in a machine's top state.
constexpr TModelKindRow Vertex(
    std::string_view kind, std::string_view metaClass, TModelSetup setup = msNone, TNaming naming = nmWord)
{
    // The collection is called Subvertices in both cases, but a state machine is not the holder
    // itself: ovTopState marks that its top state is. The row takes naming before setup, the
    // reverse of this function's parameters, so the two are swapped here. Only the Pseudostate row
    // passes them; the other vertices keep nmWord and msNone.
    return { kind, metaClass,
        { { { "UMLCompositeState", ovSelf, "Subvertices", {} },
            { "UMLStateMachine", ovTopState, "Subvertices", {} } } },
        naming, setup };
}

// Triggers have a single owner, a transition, and no naming or setup of their own.
constexpr TModelKindRow Trigger(std::string_view kind, std::string_view metaClass)
{
    return { kind, metaClass, { { { "UMLTransition", ovSelf, "Triggers", {} } } } };
}

// An unnamed relationship in a namespace whose two ends take the two references.
constexpr TModelKindRow Relationship(std::string_view kind, std::string_view metaClass,
    std::string_view endKind, std::string_view firstReference, std::string_view secondReference)
{
    // The end kind is written twice because the row has a field for each end and here both accept
    // the same class. The order of the references matters: Include takes Base first and Addition
    // second, while Extend takes Extension first and Base second. A relationship whose ends need
    // more than this, such as Association or Message, has its own row.
    return { kind, metaClass, { { { Namespace, ovSelf, OwnedElements, {} } } }, nmNone, msTwoEnds, endKind,
        endKind, firstReference, secondReference };
}

// Kinds are unique but meta classes are not: State and CompositeState both give UMLCompositeState,
// Activity and ActionState both give UMLActionState, Swimlane and Partition both give
// UMLPartition. A meta class therefore cannot be turned back into one kind. A row may list several
// owners, each with its own collection: an Attribute goes into Attributes of a classifier but into
// Qualifiers of an association end. With ovContext the element goes to the owner's context
// instead, as when a ClassifierRole is given an interaction. The array's length follows from its
// rows, so a new row needs no count changed.
constexpr std::array ModelKindRows {
    Owned("Model", "UMLModel"),
    Owned("Subsystem", "UMLSubsystem"),
    Owned("Package", "UMLPackage"),
    Owned("Class", "UMLClass"),
    Owned("Interface", "UMLInterface"),
    Owned("Enumeration", "UMLEnumeration"),
    Owned("Signal", "UMLSignal"),
    Owned("Exception", "UMLException"),
    Owned("Component", "UMLComponent"),
    Owned("ComponentInstance", "UMLComponentInstance"),
    Owned("Node", "UMLNode"),
    Owned("NodeInstance", "UMLNodeInstance"),
    Owned("Actor", "UMLActor"),
    Owned("UseCase", "UMLUseCase"),
    TModelKindRow { "StateMachine", "UMLStateMachine", { { { "UMLModelElement", ovSelf, "Behaviors", {} } } },
        nmWord, msTopState },
    TModelKindRow { "ActivityGraph", "UMLActivityGraph",
        { { { "UMLModelElement", ovSelf, "Behaviors", {} } } }, nmWord, msTopState },
    TModelKindRow { "Collaboration", "UMLCollaboration",
        { { { "UMLClassifier", ovSelf, "OwnedCollaborations", {} },
            { "UMLOperation", ovSelf, "OwnedCollaborations", {} } } } },
    TModelKindRow { "CollaborationInstanceSet", "UMLCollaborationInstanceSet",
        { { { "UMLClassifier", ovSelf, "OwnedCollaborationInstanceSets", {} },
            { "UMLOperation", ovSelf, "OwnedCollaborationInstanceSets", {} } } } },
    TModelKindRow {
        "Interaction", "UMLInteraction", { { { "UMLCollaboration", ovSelf, "Interactions", {} } } } },
    TModelKindRow { "InteractionInstanceSet", "UMLInteractionInstanceSet",
        { { { "UMLCollaborationInstanceSet", ovSelf, "InteractionInstanceSets", {} } } } },
    Vertex("CompositeState", "UMLCompositeState"),
    Vertex("State", "UMLCompositeState"),
    Vertex("ActionState", "UMLActionState"),
    Vertex("Activity", "UMLActionState"),
    Vertex("SubactivityState", "UMLSubactivityState"),
    Vertex("Pseudostate", "UMLPseudostate", msPseudostate, nmByCode),
    Vertex("FinalState", "UMLFinalState"),
    Vertex("SubmachineState", "UMLSubmachineState"),
    TModelKindRow { "Partition", "UMLPartition", { { { "UMLActivityGraph", ovSelf, "Partitions", {} } } } },
    TModelKindRow { "Swimlane", "UMLPartition", { { { "UMLActivityGraph", ovSelf, "Partitions", {} } } } },
    TModelKindRow { "Attribute", "UMLAttribute",
        { { { "UMLClassifier", ovSelf, "Attributes", {} },
            { "UMLAssociationEnd", ovSelf, "Qualifiers", "Qualifier" } } } },
    TModelKindRow { "Operation", "UMLOperation", { { { "UMLClassifier", ovSelf, "Operations", {} } } } },
    TModelKindRow {
        "Parameter", "UMLParameter", { { { "UMLBehavioralFeature", ovSelf, "Parameters", {} } } } },
    TModelKindRow { "TemplateParameter", "UMLTemplateParameter",
        { { { "UMLClass", ovSelf, "TemplateParameters", {} },
            { "UMLCollaboration", ovSelf, "TemplateParameters", {} } } } },
    TModelKindRow {
        "EnumerationLiteral", "UMLEnumerationLiteral", { { { "UMLEnumeration", ovSelf, "Literals", {} } } } },
    TModelKindRow { "UninterpretedAction", "UMLUninterpretedAction",
        { { { "UMLStateVertex", ovSelf, {}, {} }, { "UMLTransition", ovSelf, "Effects", "Effect" } } },
        nmByCode, msStateAction },
    Trigger("SignalEvent", "UMLSignalEvent"),
    Trigger("CallEvent", "UMLCallEvent"),
    Trigger("TimeEvent", "UMLTimeEvent"),
    Trigger("ChangeEvent", "UMLChangeEvent"),
    TModelKindRow { "ClassifierRole", "UMLClassifierRole",
        { { { "UMLCollaboration", ovSelf, OwnedElements, {} },
            { "UMLInteraction", ovContext, OwnedElements, {} } } } },
    TModelKindRow { "Object", "UMLObject",
        { { { Namespace, ovSelf, OwnedElements, {} },
            { "UMLCollaborationInstanceSet", ovSelf, "ParticipatingInstances", {} },
            { "UMLInteractionInstanceSet", ovContext, "ParticipatingInstances", {} } } } },
    TModelKindRow { "Transition", "UMLTransition", { { { "UMLStateMachine", ovSelf, "Transitions", {} } } },
        nmNone, msTwoEnds, "UMLStateVertex", "UMLStateVertex", "Source", "Target" },
    Relationship("Dependency", "UMLDependency", "UMLModelElement", "Client", "Supplier"),
    TModelKindRow { "Association", "UMLAssociation", { { { Namespace, ovSelf, OwnedElements, {} } } }, nmNone,
        msAssociation, "UMLClassifier", "UMLClassifier" },
    TModelKindRow { "AssociationClass", "UMLAssociationClass",
        { { { Namespace, ovSelf, OwnedElements, {} } } }, nmNone, msAssociationClass },
    Relationship("Generalization", "UMLGeneralization", "UMLGeneralizableElement", "Child", "Parent"),
    TModelKindRow { "Link", "UMLLink",
        { { { "UMLCollaborationInstanceSet", ovSelf, "ParticipatingLinks", {} },
            { "UMLInteractionInstanceSet", ovContext, "ParticipatingLinks", {} },
            { Namespace, ovSelf, OwnedElements, {} } } },
        nmNone, msLink, "UMLInstance", "UMLInstance" },
    TModelKindRow { "AssociationRole", "UMLAssociationRole",
        { { { "UMLCollaboration", ovSelf, OwnedElements, {} },
            { "UMLInteraction", ovContext, OwnedElements, {} } } },
        nmNone, msAssociationRole, "UMLClassifierRole", "UMLClassifierRole" },
    TModelKindRow { "Stimulus", "UMLStimulus",
        { { { "UMLInteractionInstanceSet", ovSelf, "ParticipatingStimuli", {} } } }, nmNone, msStimulus,
        "UMLInstance", "UMLInstance", "Sender", "Receiver", "UMLLink", "CommunicationLink" },
    TModelKindRow { "Message", "UMLMessage", { { { "UMLInteraction", ovSelf, "Messages", {} } } }, nmNone,
        msMessage, "UMLClassifierRole", "UMLClassifierRole", "Sender", "Receiver", "UMLAssociationRole",
        "CommunicationConnection" },
    Relationship("Include", "UMLInclude", "UMLUseCase", "Base", "Addition"),
    Relationship("Extend", "UMLExtend", "UMLUseCase", "Extension", "Base"),
    Relationship("Realization", "UMLRealization", "UMLModelElement", "Client", "Supplier"),
};

} // namespace

// The match is exact and case-sensitive: "Class" finds a row, "class" gives null, so callers have
// to test the result. The pointer leads into the constant table, stays valid for the whole run and
// must not be freed.
const TModelKindRow* FindModelKindRow(std::string_view kind)
{
    // The search stops at the first match, so a second row with the same kind would never be
    // reached.
    const auto* row = std::find_if(ModelKindRows.begin(), ModelKindRows.end(),
        [kind](const TModelKindRow& r) { return r.Kind == kind; });
    return row == ModelKindRows.end() ? nullptr : row;
}

// The entries are not in code order: the first has code 6 and code 0 is fifth. An entry must be
// found by its code, never by its position. The codes 0 to 6 each occur once.
const std::array<TPseudostateCode, 7> PseudostateCodes { {
    { 6, "Decision" },
    { 3, "Initial" },
    { 2, "Synchronization" },
    { 4, "Junction" },
    { 0, "Choice" },
    { 1, "DeepHistory" },
    { 5, "ShallowHistory" },
} };

// Both names are stored because one cannot be derived from the other: DoActivities goes with
// DoAction, not DoActivity. The UninterpretedAction row itself names no collection for a state
// vertex.
const std::array<TStateActionCode, 3> StateActionCodes { {
    { "EntryActions", "EntryAction" },
    { "DoActivities", "DoAction" },
    { "ExitActions", "ExitAction" },
} };

// Unlike the pseudostates these carry no code, so an entry's position is the only number it has,
// from 0 for UMLCallAction to 4 for UMLDestroyAction. Reordering them would change those numbers.
const std::array<std::string_view, 5> MessageActionClasses { "UMLCallAction", "UMLSendAction",
    "UMLReturnAction", "UMLCreateAction", "UMLDestroyAction" };
