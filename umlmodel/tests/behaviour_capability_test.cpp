/*
 * The tests put yes-or-no questions to elements: what they may contain, which diagrams they may
 * own, what may be pasted into them, and whether they may be copied, deleted or moved. Expected
 * answers are kept as sets or tables of class names, and the wide sweeps compare them with every
 * meta-class name, so a wrongly accepted kind fails as surely as a wrongly refused one. Some
 * answers depend only on the kind, others on the current owner, on diagrams already present or on
 * the copy context. Tests of the latter therefore change links between questions, and their steps
 * cannot be reordered.
 */
#include "framework/model/meta_model.h"
#include "umlmodel/rules/state_machines.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/tests/top_state.h"

#include <set>
#include <string>
#include <vector>

// The capability answers of the collaboration, instance, action, state machine, event,
// activity graph, use case, comment and template classes and of the diagrams, each table
// swept over every meta-class name.

namespace {

using KindSet = std::set<std::string>;

// Merges the parts of a row into one set. Overlapping parts do no harm, since a set keeps each
// name once, and an empty list gives an empty set.
KindSet Union(std::initializer_list<KindSet> parts)
{
    KindSet all;
    for (const KindSet& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// Added to the rows of most model elements. Classifier rows use ClassifierParts instead, which has
// the two machines but not the template parameter, so the two groups are not interchangeable.
const KindSet Behaviours { "UMLStateMachine", "UMLActivityGraph", "UMLTemplateParameter" };
// The general name UMLAction is listed with its special kinds because the sweep asks about each
// name separately. The same holds for the groups below, where UMLInstance, UMLEvent and
// UMLStateVertex appear as parts although no row uses them as an owner.
const KindSet Actions { "UMLAction", "UMLTerminateAction", "UMLSendAction", "UMLActionSequence",
    "UMLCreateAction", "UMLDestroyAction", "UMLUninterpretedAction", "UMLCallAction", "UMLReturnAction" };
const KindSet Instances { "UMLInstance", "UMLDataValue", "UMLNodeInstance", "UMLObject",
    "UMLSubsystemInstance", "UMLUseCaseInstance", "UMLComponentInstance" };
const KindSet Events { "UMLEvent", "UMLChangeEvent", "UMLSignalEvent", "UMLTimeEvent", "UMLCallEvent" };
const KindSet Vertices { "UMLStateVertex", "UMLState", "UMLSimpleState", "UMLCompositeState",
    "UMLSubmachineState", "UMLFinalState", "UMLSynchState", "UMLPseudostate", "UMLStubState",
    "UMLActionState", "UMLCallState", "UMLObjectFlowState", "UMLSubactivityState" };
// A machine takes only these vertices directly. A simple state or a pseudostate is refused by the
// machine and belongs inside its top state, whose row uses the full Vertices set.
const KindSet MachineParts { "UMLCompositeState", "UMLSubmachineState", "UMLSubactivityState",
    "UMLTransition" };
// A collaboration and a collaboration instance set count as parts of a classifier here, next to
// its features and machines. UMLTemplateParameter is left out, so these owners are expected to
// refuse it.
const KindSet ClassifierParts { "UMLFeature", "UMLStructuralFeature", "UMLAttribute", "UMLBehavioralFeature",
    "UMLOperation", "UMLMethod", "UMLReception", "UMLCollaboration", "UMLCollaborationInstanceSet",
    "UMLStateMachine", "UMLActivityGraph" };
// Outside the UML elements: by the framework's composite ends.
const KindSet NonUML { "Constraint", "TaggedValue", "Diagram", "UMLDiagram", "UMLDeploymentDiagram",
    "UMLComponentDiagram", "UMLSequenceDiagram", "UMLCollaborationDiagram", "UMLSequenceRoleDiagram",
    "UMLUseCaseDiagram", "UMLClassDiagram", "UMLActivityDiagram", "UMLCollaborationRoleDiagram",
    "UMLStatechartDiagram" };
// The ten specific diagram kinds, without the general UMLDiagram and Diagram that NonUML also has.
// The ownership test adds those two as texts that must be refused.
const KindSet DiagramKinds { "UMLDeploymentDiagram", "UMLComponentDiagram", "UMLSequenceDiagram",
    "UMLCollaborationDiagram", "UMLSequenceRoleDiagram", "UMLUseCaseDiagram", "UMLClassDiagram",
    "UMLActivityDiagram", "UMLCollaborationRoleDiagram", "UMLStatechartDiagram" };

// One expected set serves all owners in the row. The set is complete: any meta-class name missing
// from it must be refused, so a new meta-class that these owners accept has to be added here.
struct ContainRow {
    std::vector<std::string> Owners;
    KindSet Contains;
};

// The table is built on the first call and then reused. It reads the name sets above, so those
// must stay defined before anything can call this during start-up.
const std::vector<ContainRow>& ContainRows()
{
    static const std::vector<ContainRow> rows {
        { { "UMLCollaboration" },
            Union({ { "UMLInteraction", "UMLClassifierRole", "UMLAssociationRole", "UMLTemplateParameter" },
                NonUML }) },
        { { "UMLClassifierRole", "UMLUseCase", "UMLActor", "UMLSignal", "UMLException" },
            Union({ ClassifierParts, NonUML }) },
        { { "UMLAssociationRole" },
            Union({ { "UMLAssociationEnd", "UMLAssociationEndRole" }, Behaviours, NonUML }) },
        { { "UMLAssociationEndRole" }, Union({ { "UMLAttribute" }, Behaviours, NonUML }) },
        { { "UMLInteraction" }, Union({ { "UMLMessage" }, Behaviours, NonUML }) },
        { { "UMLMessage", "UMLStimulus" }, Union({ Actions, Behaviours, NonUML }) },
        { { "UMLCollaborationInstanceSet" },
            Union({ { "UMLInteractionInstanceSet", "UMLLink" }, Instances, Behaviours, NonUML }) },
        { { "UMLInteractionInstanceSet" }, Union({ { "UMLStimulus" }, Behaviours, NonUML }) },
        { { "UMLDataValue", "UMLNodeInstance", "UMLObject", "UMLSubsystemInstance", "UMLUseCaseInstance",
              "UMLComponentInstance" },
            Union({ Instances, { "UMLLink", "UMLAttributeLink" }, Behaviours, NonUML }) },
        { { "UMLLink" }, Union({ { "UMLLinkEnd" }, Behaviours, NonUML }) },
        { { "UMLLinkEnd" }, Union({ { "UMLAttributeLink" }, Behaviours, NonUML }) },
        { { "UMLLinkObject", "UMLAttributeLink", "UMLArgument", "UMLPartition", "UMLInclude", "UMLExtend",
              "UMLExtensionPoint", "UMLComment", "UMLPseudostate", "UMLSynchState", "UMLStubState" },
            Union({ Behaviours, NonUML }) },
        { { "UMLAction", "UMLTerminateAction", "UMLSendAction", "UMLActionSequence", "UMLCreateAction",
              "UMLDestroyAction", "UMLUninterpretedAction", "UMLCallAction", "UMLReturnAction" },
            {} },
        { { "UMLStateMachine" }, Union({ MachineParts, NonUML }) },
        { { "UMLActivityGraph" }, Union({ MachineParts, { "UMLPartition" }, NonUML }) },
        { { "UMLSimpleState", "UMLFinalState", "UMLActionState", "UMLCallState", "UMLObjectFlowState" },
            Union({ Actions, { "UMLTransition" }, Behaviours, NonUML }) },
        { { "UMLCompositeState", "UMLSubmachineState", "UMLSubactivityState" },
            Union({ Vertices, Actions, { "UMLTransition" }, Behaviours, NonUML }) },
        { { "UMLTransition" }, Union({ Events, Actions, Behaviours, NonUML }) },
        { { "UMLChangeEvent", "UMLSignalEvent", "UMLTimeEvent", "UMLCallEvent" },
            Union({ { "UMLParameter" }, Behaviours, NonUML }) },
        { { "UMLTemplateArgument", "UMLElementImport" }, NonUML },
        { { "UMLDiagram", "UMLSequenceDiagram", "UMLStatechartDiagram", "UMLClassDiagram" }, {} },
    };
    return rows;
}

// Classes whose paste answers differ from their containment answers (tested below).
const KindSet OwnPasteRules { "UMLMessage", "UMLStimulus", "UMLInteraction", "UMLInteractionInstanceSet",
    "UMLStateMachine", "UMLActivityGraph", "UMLSimpleState", "UMLFinalState", "UMLActionState",
    "UMLCallState", "UMLObjectFlowState", "UMLCompositeState", "UMLSubmachineState", "UMLSubactivityState" };

// Texts that name no meta class, kind words and names in other letter case included.
const std::vector<std::string> NoKinds { "", "Message", "umlmessage", "UMLstatechartDiagram", "UMLAction ",
    "NoSuchKind" };

// The helpers build elements already linked into a machine or an owner, because many of the
// answers tested here depend on that surrounding structure and would differ for a lone element.
class BehaviourCapabilityTest : public UMLModelTest {
protected:
    // A state machine with its top state, as the factory makes it.
    template <class Machine = PUMLStateMachine>
    Machine* NewMachine(const std::string& metaClassName = "UMLStateMachine")
    {
        // The C++ type and the meta-class name are given separately and must describe the same
        // class. A caller who wants an activity graph has to pass both, since the default name is
        // that of a plain state machine.
        auto* machine = New<Machine>(metaClassName);
        machine->SetTop(New<PUMLCompositeState>("UMLCompositeState"));
        return machine;
    }
    // Adding the vertex to its container is what ties it to a machine: the chain of containers is
    // followed upwards to the top state. As with NewMachine, T must fit the given name.
    template <class T> T* NewIn(PUMLCompositeState* container, const std::string& metaClassName)
    {
        auto* vertex = New<T>(metaClassName);
        container->AddSubvertex(vertex);
        return vertex;
    }
    // Used to make an owner busy, so that the limit of one diagram applies to it.
    PUMLDiagram* NewDiagramIn(PModel* owner, const std::string& metaClassName)
    {
        auto* diagram = New<PUMLDiagram>(metaClassName);
        owner->AddOwnedDiagram(diagram);
        return diagram;
    }
};

TEST_F(BehaviourCapabilityTest, WhatEachKindOfElementMayContain)
{
    // The names come from the fixture and not from a list in this test, so a newly registered
    // meta-class is checked against every row automatically.
    const std::vector<std::string> names = MetaClassNames();
    for (const ContainRow& row : ContainRows())
        for (const std::string& ownerKind : row.Owners) {
            // The owner is new and empty, so the answers show the rule for the kind alone, without
            // limits that depend on what it already holds.
            auto* owner = New<PModel>(ownerKind);
            // Pasting follows containment, except where a class has a paste rule of its own.
            const bool pastesAsItContains = !OwnPasteRules.contains(ownerKind);
            for (const std::string& kind : names) {
                SCOPED_TRACE(ownerKind + " with " + kind);
                // Comparing with the set's answer tests both directions. For UMLLink, "UMLLinkEnd"
                // must give true and "UMLLink" false, because a link does not contain links.
                EXPECT_EQ(owner->CanContainKind(kind), row.Contains.contains(kind));
                if (pastesAsItContains) {
                    // The owner's own Guid is passed as the copy context, which is the most
                    // favourable case for rules that look at where the copy came from.
                    EXPECT_EQ(owner->CanPaste(kind, owner->GetGuid()), row.Contains.contains(kind));
                }
            }
            // Names must match exactly: the trailing blank in "UMLAction " and the small letter in
            // "umlmessage" are enough for a refusal. The empty text must be answered with false
            // too, and not raise.
            for (const std::string& text : NoKinds) {
                SCOPED_TRACE(ownerKind + " with \"" + text + "\"");
                EXPECT_FALSE(owner->CanContainKind(text));
            }
        }
    // A template parameter owns its formal parameter, which may be any model element.
    auto* parameter = New<PModel>("UMLTemplateParameter");
    // The expected answer is computed because the set would be nearly every name. IsKindOf covers
    // the model elements, and NonUML adds constraints, tagged values and diagrams, which are not
    // model elements.
    for (const std::string& kind : names) {
        SCOPED_TRACE("UMLTemplateParameter with " + kind);
        EXPECT_EQ(parameter->CanContainKind(kind),
            MetaModel().IsKindOf(kind, "UMLModelElement") || NonUML.contains(kind));
    }
}

// Exact names only: no kind test, no other letter case, and an activity graph does not
// take the diagrams of the state machine it is.
TEST_F(BehaviourCapabilityTest, WhichDiagramKindsAnElementMayOwn)
{
    // Rows with an empty set matter as much as the others: a collaboration or a composite state
    // must refuse every text below, even though its containment row lists diagram names. Kind
    // containment and diagram ownership are separate questions.
    const struct {
        const char* Owner;
        KindSet Diagrams;
    } rows[] {
        { "UMLInteraction", { "UMLSequenceRoleDiagram", "UMLCollaborationRoleDiagram" } },
        { "UMLInteractionInstanceSet", { "UMLSequenceDiagram", "UMLCollaborationDiagram" } },
        { "UMLStateMachine", { "UMLStatechartDiagram" } },
        { "UMLActivityGraph", { "UMLActivityDiagram" } },
        { "UMLCollaboration", {} },
        { "UMLCollaborationInstanceSet", {} },
        { "UMLMessage", {} },
        { "UMLCompositeState", {} },
        { "UMLObject", {} },
        { "UMLUseCase", {} },
    };
    // Starts from the ten real kinds and adds general names, two misspelt by letter case and the
    // empty text. None of the added texts is in any row, so each must be refused by every owner.
    std::vector<std::string> texts(DiagramKinds.begin(), DiagramKinds.end());
    texts.insert(texts.end(), { "UMLDiagram", "Diagram", "UMLStatechartdiagram", "umlsequencediagram", "" });
    for (const auto& row : rows) {
        auto* owner = New<PModel>(row.Owner);
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(row.Owner) + " with \"" + text + "\"");
            EXPECT_EQ(owner->CanContainDiagramKind(text), row.Diagrams.contains(text));
        }
    }
}

// An interaction or interaction instance set owns at most one diagram, of its two kinds.
TEST_F(BehaviourCapabilityTest, AtMostOneDiagramInAnInteraction)
{
    // Own holds the two kinds that the owner accepts, and Foreign is a kind that belongs to the
    // other owner in this table.
    const struct {
        const char* Owner;
        const char* Own[2];
        const char* Foreign;
    } rows[] {
        { "UMLInteraction", { "UMLSequenceRoleDiagram", "UMLCollaborationRoleDiagram" },
            "UMLSequenceDiagram" },
        { "UMLInteractionInstanceSet", { "UMLSequenceDiagram", "UMLCollaborationDiagram" },
            "UMLSequenceRoleDiagram" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Owner);
        auto* owner = New<PModel>(row.Owner);
        auto* first = New<PUMLDiagram>(row.Own[0]);
        auto* second = New<PUMLDiagram>(row.Own[1]);
        auto* foreign = New<PUMLDiagram>(row.Foreign);
        // While the owner is empty, both of its kinds are welcome. The foreign one is refused even
        // then, so that refusal comes from the kind and not from the limit.
        EXPECT_TRUE(owner->CanContain(first));
        EXPECT_TRUE(owner->CanContain(second));
        EXPECT_FALSE(owner->CanContain(foreign));
        owner->AddOwnedDiagram(first);
        // One diagram fills the place for both kinds. With a sequence role diagram in an
        // interaction, a collaboration role diagram is refused, and so is another sequence role
        // diagram.
        EXPECT_FALSE(owner->CanContainDiagram(second));
        EXPECT_FALSE(owner->CanContain(New<PUMLDiagram>(row.Own[0])));
        // The diagram's own relocation question gives the same refusal as the owner's containment
        // question.
        EXPECT_FALSE(second->CanRelocateTo(owner));
        owner->RemoveOwnedDiagram(first);
        // The limit looks at the diagrams present now, so taking the first one out opens the place
        // again.
        EXPECT_TRUE(owner->CanContainDiagram(second));
    }
}

// The copy context of a copied diagram is the Guid of the element that owned it: machines,
// interactions and interaction instance sets take their own diagrams back only.
TEST_F(BehaviourCapabilityTest, PastingIntoMachinesAndInteractionsHonoursTheOwnIdentity)
{
    // The plain targets own no diagram, while the busy ones own one already. Comparing the two
    // separates a refusal caused by the copy context from one caused by the limit.
    auto* machine = NewMachine();
    auto* graph = NewMachine<PUMLActivityGraph>("UMLActivityGraph");
    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    auto* set = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    auto* busyInteraction = New<PUMLInteraction>("UMLInteraction");
    NewDiagramIn(busyInteraction, "UMLCollaborationRoleDiagram");
    auto* busySet = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    NewDiagramIn(busySet, "UMLSequenceDiagram");
    auto* state = NewIn<PUMLSimpleState>(TopState(machine), "UMLSimpleState");
    // The Guid of a machine that is no target in the table, so as a copy context it is foreign to
    // all of them.
    const std::string other = New<PUMLStateMachine>("UMLStateMachine")->GetGuid();

    // The trace prints the source as a number: 0 for the target itself, 1 for another element and
    // 2 for an empty context.
    enum Source { Own, Other, Empty };
    // The copy context matters for the target's own diagram kinds but not for ordinary parts. A
    // machine takes a statechart diagram back from itself, yet refuses it from another or an empty
    // source, while a transition is accepted from another source. Vertices are refused even with
    // the machine's own Guid, although some of them pass CanContainKind.
    const struct {
        PModel* Target;
        const char* Kind;
        Source From;
        bool Expected;
    } cases[] {
        { machine, "UMLStatechartDiagram", Own, true },
        { machine, "UMLStatechartDiagram", Other, false },
        { machine, "UMLStatechartDiagram", Empty, false },
        { machine, "UMLActivityDiagram", Own, true }, // a diagram kind passes the base rule
        { machine, "UMLCompositeState", Own, false },
        { machine, "UMLSimpleState", Own, false },
        { machine, "UMLTransition", Other, true },
        { machine, "Constraint", Other, true },
        { graph, "UMLActivityDiagram", Own, true },
        { graph, "UMLActivityDiagram", Other, false },
        { graph, "UMLStatechartDiagram", Own, true },
        { graph, "UMLStatechartDiagram", Other, false },
        { graph, "UMLPartition", Other, true },
        { graph, "UMLActionState", Own, false },
        { graph, "UMLSubactivityState", Own, false },
        { interaction, "UMLSequenceRoleDiagram", Own, true },
        { interaction, "UMLCollaborationRoleDiagram", Own, true },
        { interaction, "UMLSequenceRoleDiagram", Other, false },
        { interaction, "UMLSequenceDiagram", Other, true }, // answered as CanContainKind
        { interaction, "UMLMessage", Other, true },
        { interaction, "UMLClass", Own, false },
        { busyInteraction, "UMLSequenceRoleDiagram", Own, false },
        { busyInteraction, "UMLCollaborationRoleDiagram", Own, false },
        { busyInteraction, "UMLMessage", Empty, true },
        { set, "UMLSequenceDiagram", Own, true },
        { set, "UMLCollaborationDiagram", Own, true },
        { set, "UMLCollaborationDiagram", Other, false },
        { set, "UMLSequenceRoleDiagram", Other, true },
        { set, "UMLStimulus", Empty, true },
        { busySet, "UMLSequenceDiagram", Own, false },
        { busySet, "UMLStimulus", Other, true },
        { TopState(machine), "UMLSimpleState", Other, true },
        { TopState(machine), "UMLCallAction", Own, false }, // actions are made in a state, not pasted
        { state, "UMLUninterpretedAction", Own, false },
        { state, "UMLTransition", Own, true },
        { state, "UMLSimpleState", Own, false },
    };
    for (const auto& c : cases) {
        // Own is resolved separately for each case because every target has a different Guid.
        // Other and Empty give the same text for all targets.
        const std::string source = c.From == Own ? c.Target->GetGuid()
            : c.From == Other                    ? other
                                                 : std::string();
        SCOPED_TRACE(c.Target->GetClassName() + " pasting " + c.Kind + " from " + std::to_string(c.From));
        EXPECT_EQ(c.Target->CanPaste(c.Kind, source), c.Expected);
    }
}

// Messages and stimuli take nothing by paste, although they contain their action.
TEST_F(BehaviourCapabilityTest, NothingIsPastedIntoAMessageOrAStimulus)
{
    // The element's own Guid is used as the context, so the refusal cannot be put down to a
    // foreign source. Kinds that both may contain, such as UMLCallAction, are refused along with
    // the rest.
    auto* message = New<PModel>("UMLMessage");
    auto* stimulus = New<PModel>("UMLStimulus");
    for (const std::string& kind : MetaClassNames()) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(message->CanPaste(kind, message->GetGuid()));
        EXPECT_FALSE(stimulus->CanPaste(kind, stimulus->GetGuid()));
    }
}

// Where a vertex may go: only below a vertex of its own machine that takes vertices, never
// into a machine, never into itself or a vertex of its own, and a top state nowhere.
TEST_F(BehaviourCapabilityTest, TheRelocationMatrixOfVertices)
{
    // Two state machines and an activity graph are needed to tell a refusal for crossing machines
    // from one for the target's kind. Their top states already exist, so vertices can be added at
    // once.
    auto* a = NewMachine();
    auto* b = NewMachine();
    auto* graph = NewMachine<PUMLActivityGraph>("UMLActivityGraph");
    PUMLCompositeState* topA = TopState(a);
    // These nest as topA, outer, inner and otherSimple, four levels deep. That depth lets the
    // table try a move into a descendant as well as into a direct parent.
    auto* outer = NewIn<PUMLCompositeState>(topA, "UMLCompositeState");
    auto* inner = NewIn<PUMLCompositeState>(outer, "UMLCompositeState");
    auto* sibling = NewIn<PUMLSubmachineState>(topA, "UMLSubmachineState");
    auto* simple = NewIn<PUMLSimpleState>(topA, "UMLSimpleState");
    auto* otherSimple = NewIn<PUMLSimpleState>(inner, "UMLSimpleState");
    auto* initial = NewIn<PUMLPseudostate>(outer, "UMLPseudostate");
    auto* final = NewIn<PUMLFinalState>(topA, "UMLFinalState");
    auto* inB = NewIn<PUMLCompositeState>(TopState(b), "UMLCompositeState");
    auto* action = NewIn<PUMLActionState>(TopState(graph), "UMLActionState");
    auto* subactivity = NewIn<PUMLSubactivityState>(TopState(graph), "UMLSubactivityState");
    // Outside every machine: their chains end without a top state.
    auto* loose = New<PUMLCompositeState>("UMLCompositeState");
    // Its container has no machine, so the search for a top state ends with nothing. Two such
    // chains count as belonging together, but neither matches a real machine.
    auto* looseChild = NewIn<PUMLSimpleState>(loose, "UMLSimpleState");
    auto* otherLoose = New<PUMLCompositeState>("UMLCompositeState");
    auto* package = New<PUMLPackage>("UMLPackage");
    const std::vector<std::pair<PModel*, const char*>> names { { a, "A" }, { b, "B" }, { graph, "G" },
        { topA, "topA" }, { TopState(b), "topB" }, { outer, "outer" }, { inner, "inner" },
        { sibling, "sibling" }, { simple, "simple" }, { otherSimple, "otherSimple" }, { initial, "initial" },
        { final, "final" }, { inB, "inB" }, { action, "action" }, { subactivity, "subactivity" },
        { loose, "loose" }, { looseChild, "looseChild" }, { otherLoose, "otherLoose" },
        { package, "package" } };
    // The names are used only in the trace of a failing case, where class names alone could not
    // tell topA from outer or a from b.
    for (const auto& [element, name] : names)
        element->SetName(name);

    // Worked cases: outer to inner is refused because inner lies inside outer and the move would
    // close a circle. inB to topB is accepted though it is already there, since the machine is the
    // same and topB takes vertices. action to topA fails although topA takes vertices, because the
    // action state belongs to the graph.
    const struct {
        PUMLStateVertex* Vertex;
        PModel* Target;
        bool Expected;
    } cases[] {
        { simple, a, false },
        { simple, b, false },
        { simple, inB, false },
        { simple, TopState(b), false },
        { simple, outer, true },
        { simple, inner, true },
        { simple, sibling, true },
        { simple, topA, true },
        { simple, otherSimple, false },
        { simple, initial, false },
        { simple, simple, false },
        { outer, sibling, true },
        { outer, inner, false },
        { outer, outer, false },
        { outer, a, false },
        { initial, topA, true },
        { initial, inB, false },
        { final, inner, true },
        { final, graph, false },
        { topA, outer, false },
        { topA, TopState(b), false },
        { topA, a, false },
        { topA, b, false },
        { topA, package, false },
        { inB, topA, false },
        { inB, TopState(b), true },
        { action, subactivity, true },
        { action, graph, false },
        { action, topA, false },
        { subactivity, graph, false },
        { looseChild, topA, false },
        { looseChild, otherLoose, true }, // neither belongs to a machine
        { loose, topA, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Vertex->GetName() + " to " + c.Target->GetName());
        EXPECT_EQ(c.Vertex->CanRelocateTo(c.Target), c.Expected);
    }
}

// The refusals come from being the top of a machine, not from the kind of state. The same element
// is therefore asked before, during and after that role.
TEST_F(BehaviourCapabilityTest, TheTopStateIsNeitherDeletedNorMoved)
{
    // All three kinds can hold vertices and can serve as a top state, and each could override the
    // answers, so each is run through the whole sequence. The base class pointer is enough for the
    // calls made here.
    for (const char* kind : { "UMLCompositeState", "UMLSubmachineState", "UMLSubactivityState" }) {
        SCOPED_TRACE(kind);
        auto* machine = New<PUMLStateMachine>("UMLStateMachine");
        auto* top = New<PUMLCompositeState>(kind);
        auto* elsewhere = NewMachine();
        auto* target = NewIn<PUMLCompositeState>(TopState(elsewhere), "UMLCompositeState");
        EXPECT_TRUE(top->CanDelete());
        // Becoming the top state changes the delete answer from true to false. No relocation
        // target helps either, whether it is the state's own machine, another machine or a vertex
        // inside one.
        machine->SetTop(top);
        EXPECT_FALSE(top->CanDelete());
        for (PModel* to : std::initializer_list<PModel*> { machine, elsewhere, target, TopState(elsewhere) })
            EXPECT_FALSE(top->CanRelocateTo(to));
        // Clearing the top also clears the state's reference to the machine. The state can be
        // deleted again, but moving stays refused because it now belongs to no machine.
        machine->SetTop(nullptr);
        EXPECT_EQ(top->GetStateMachine(), nullptr);
        EXPECT_TRUE(top->CanDelete());
        EXPECT_FALSE(top->CanRelocateTo(elsewhere)) << "never straight into a machine";
        EXPECT_FALSE(top->CanRelocateTo(target)) << "no machine is not the target's machine";
    }
}

// Copy, delete and relocation answers that do not depend on the target.
TEST_F(BehaviourCapabilityTest, WhatMayBeCopiedDeletedOrMovedAtAll)
{
    // Each element is tested without an owner, so the columns give the answer for the kind alone.
    // Deletion in particular can change with the owner: UMLCallAction is true here but is refused
    // while it performs a message.
    const struct {
        const char* Kind;
        bool Copy;
        bool Delete;
        bool Relocate; // false: refused whatever the target
    } rows[] {
        { "UMLMessage", false, true, false },
        { "UMLAssociationRole", true, true, false },
        { "UMLStimulus", false, true, false },
        { "UMLCallAction", false, true, false },
        { "UMLActionSequence", false, true, false },
        { "UMLTransition", false, true, false },
        { "UMLLinkEnd", false, false, true },
        { "UMLLink", true, true, true },
        { "UMLArgument", true, true, true },
        { "UMLSignalEvent", true, true, true },
        { "UMLPartition", true, true, true },
        { "UMLComment", true, true, true },
        { "UMLTemplateParameter", true, true, true },
        { "UMLTemplateArgument", true, true, true },
        { "UMLElementImport", true, true, true },
        { "UMLExtensionPoint", true, true, true },
        { "UMLSequenceDiagram", false, true, false },
        { "UMLSequenceRoleDiagram", false, true, false },
        { "UMLCollaborationDiagram", false, true, false },
        { "UMLCollaborationRoleDiagram", false, true, false },
        { "UMLStatechartDiagram", true, true, false },
        { "UMLActivityDiagram", true, true, false },
        { "UMLClassDiagram", true, true, true },
        { "UMLUseCaseDiagram", true, true, true },
        { "UMLComponentDiagram", true, true, true },
        { "UMLDeploymentDiagram", true, true, true },
    };
    // Targets that would take each of these kinds by their containment rules.
    auto* transition = New<PUMLTransition>("UMLTransition");
    // The pool covers owners of very different kinds, so a false in the Relocate column is tested
    // against targets that the containment table lists as taking the kind, such as an interaction
    // for a message.
    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    auto* set = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    auto* message = New<PUMLMessage>("UMLMessage");
    auto* sequence = New<PUMLActionSequence>("UMLActionSequence");
    auto* state = New<PUMLCompositeState>("UMLCompositeState");
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    auto* graph = New<PUMLActivityGraph>("UMLActivityGraph");
    auto* link = New<PUMLLink>("UMLLink");
    auto* collaboration = New<PUMLCollaboration>("UMLCollaboration");
    auto* action = New<PUMLCallAction>("UMLCallAction");
    auto* useCase = New<PUMLUseCase>("UMLUseCase");
    auto* package = New<PUMLPackage>("UMLPackage");
    const std::vector<PModel*> targets { transition, interaction, set, message, sequence, state, machine,
        graph, link, collaboration, action, useCase, package };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Kind);
        auto* element = New<PModel>(row.Kind);
        EXPECT_EQ(element->CanCopy(), row.Copy);
        EXPECT_EQ(element->CanDelete(), row.Delete);
        // Becomes true as soon as one target accepts. It is checked only for rows marked false,
        // because a movable kind may have its proper owner outside the pool, as the link has
        // below.
        bool anywhere = false;
        for (PModel* target : targets)
            anywhere = anywhere || element->CanRelocateTo(target);
        if (!row.Relocate) {
            EXPECT_FALSE(anywhere);
        }
    }
    // Where the others may go, as their new owner's CanContain decides.
    EXPECT_TRUE(New<PModel>("UMLLink")->CanRelocateTo(
        New<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet")));
    // Being movable does not mean being welcome everywhere: an interaction takes messages but no
    // arguments.
    EXPECT_FALSE(New<PModel>("UMLArgument")->CanRelocateTo(interaction));
    // Matches the containment rows, where a transition takes events as triggers and a composite
    // state takes none.
    EXPECT_TRUE(New<PModel>("UMLSignalEvent")->CanRelocateTo(transition));
    EXPECT_FALSE(New<PModel>("UMLSignalEvent")->CanRelocateTo(state));
    // Partitions belong to activity graphs. The plain state machine, which the graph is a special
    // kind of, must refuse them.
    EXPECT_TRUE(New<PModel>("UMLPartition")->CanRelocateTo(graph));
    EXPECT_FALSE(New<PModel>("UMLPartition")->CanRelocateTo(machine));
    EXPECT_TRUE(New<PModel>("UMLClassDiagram")->CanRelocateTo(package));
    EXPECT_FALSE(New<PModel>("UMLClassDiagram")->CanRelocateTo(New<PUMLClass>("UMLClass")));
    EXPECT_TRUE(New<PModel>("UMLTemplateParameter")->CanRelocateTo(collaboration));
    // An extension point enters a use case only through its accessors.
    EXPECT_FALSE(New<PModel>("UMLExtensionPoint")->CanRelocateTo(useCase));
}

// An action that performs a message or a stimulus goes with it; one of a state or a
// transition may be deleted by itself.
TEST_F(BehaviourCapabilityTest, AnActionOfAMessageOrStimulusIsNotDeletedAlone)
{
    // One action is passed from owner to owner, and the delete answer must follow its present
    // owner, not its history.
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    auto* message = New<PUMLMessage>("UMLMessage");
    auto* transition = New<PUMLTransition>("UMLTransition");
    auto* state = New<PUMLSimpleState>("UMLSimpleState");
    auto* action = New<PUMLSendAction>("UMLSendAction");
    stimulus->SetAction(action);
    EXPECT_FALSE(action->CanDelete());
    // Unlinking from the action's side is enough to free it: with no stimulus left, the action may
    // be deleted again.
    action->SetStimulus(nullptr);
    EXPECT_TRUE(action->CanDelete());
    message->SetAction(action);
    EXPECT_FALSE(action->CanDelete());
    // Becoming an effect takes the action away from the message without a separate step. The null
    // check confirms this first, so that the following answer really concerns an action of a
    // transition.
    transition->AddEffect(action);
    EXPECT_EQ(message->GetAction(), nullptr);
    EXPECT_TRUE(action->CanDelete());
    state->AddExitAction(action);
    EXPECT_TRUE(action->CanDelete());
}

// What takes part in a collaboration instance set, or a role of a collaboration, stays;
// an interaction or interaction instance set moves only while it is empty.
TEST_F(BehaviourCapabilityTest, ParticipantsAndFilledInteractionsStayWhereTheyAre)
{
    // The first part uses an object and a link, the second a classifier role, the third an
    // interaction and the last an interaction instance set. Each is asked while it is held and
    // again once it is released.
    auto* set = New<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet");
    auto* otherSet = New<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet");
    auto* object = New<PUMLObject>("UMLObject");
    auto* link = New<PUMLLink>("UMLLink");
    set->AddParticipatingInstance(object);
    set->AddParticipatingLink(link);
    auto* owningObject = New<PUMLObject>("UMLObject");
    // Even the set that already holds them is refused as a target. The object that could own both
    // is in the list to show that the refusal comes from taking part in a set and not from the
    // target.
    for (PModel* target : std::initializer_list<PModel*> { otherSet, owningObject, set }) {
        EXPECT_FALSE(object->CanRelocateTo(target));
        EXPECT_FALSE(link->CanRelocateTo(target));
    }
    // Clearing the reference ends the participation, and the ordinary containment rules then
    // decide: an instance takes instances and links.
    object->SetCollaborationInstanceSet(nullptr);
    link->SetCollaborationInstanceSet(nullptr);
    EXPECT_TRUE(object->CanRelocateTo(otherSet));
    EXPECT_TRUE(object->CanRelocateTo(owningObject));
    EXPECT_TRUE(link->CanRelocateTo(owningObject));
    // A free link is still refused by another link, because a link contains link ends and no
    // links.
    EXPECT_FALSE(link->CanRelocateTo(New<PUMLLink>("UMLLink")));

    auto* collaboration = New<PUMLCollaboration>("UMLCollaboration");
    auto* otherCollaboration = New<PUMLCollaboration>("UMLCollaboration");
    auto* role = New<PUMLClassifierRole>("UMLClassifierRole");
    // While the collaboration owns the role, even a second collaboration is refused, although it
    // would accept this kind.
    collaboration->AddOwnedElement(role);
    EXPECT_FALSE(role->CanRelocateTo(otherCollaboration));
    auto* package = New<PUMLPackage>("UMLPackage");
    package->AddOwnedElement(role);
    // The role now belongs to a package, so it may go to another package or into a collaboration.
    // The rule looks at where the role is, not at what it is.
    EXPECT_TRUE(role->CanRelocateTo(New<PUMLPackage>("UMLPackage")));
    EXPECT_TRUE(role->CanRelocateTo(otherCollaboration));

    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    collaboration->AddInteraction(interaction);
    // A single message is enough to hold the interaction in place.
    interaction->AddMessage(New<PUMLMessage>("UMLMessage"));
    EXPECT_FALSE(interaction->CanRelocateTo(otherCollaboration));
    // Deleting the only message empties the interaction, and the same target that was refused
    // before now accepts it. A package still refuses, so an empty interaction remains bound to the
    // containment rules.
    interaction->DeleteMessage(0);
    EXPECT_TRUE(interaction->CanRelocateTo(otherCollaboration));
    EXPECT_FALSE(interaction->CanRelocateTo(package));

    auto* instanceSet = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    set->AddInteractionInstanceSet(instanceSet);
    // The same rule with a stimulus in place of the message. Clearing the whole list makes the set
    // movable again, just as deleting the last message did for the interaction.
    instanceSet->AddParticipatingStimulus(New<PUMLStimulus>("UMLStimulus"));
    EXPECT_FALSE(instanceSet->CanRelocateTo(otherSet));
    instanceSet->ClearParticipatingStimuli();
    EXPECT_TRUE(instanceSet->CanRelocateTo(otherSet));
}

} // namespace
