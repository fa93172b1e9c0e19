/*
 * Builds small graphs of behavioural model elements (state machines, activity graphs,
 * interactions, instance sets, use cases), frees one element and checks what is left. Elements
 * expected to die are made with Part, which records their GUIDs, and FreeAndExpectPartsGone frees
 * the owner and looks those GUIDs up again; elements expected to live are made with New and then
 * asked for their counts and pointers. The links must be in place before the free, since the later
 * checks read the far ends of those links. Other tests free a single part, or close a container
 * cycle and query it without freeing it.
 */
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/rules/state_machines.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/tests/top_state.h"

#include <string>
#include <vector>

// Freeing an owner frees its whole tree of parts and leaves every survivor without a link
// into it; AddressSanitizer reports any survivor that still reaches freed memory, and any
// part that is never freed.

namespace {

// Googletest builds a new fixture object for each TEST_F, so the recorded GUIDs start empty in
// every test and never leak from one test into the next.
class BehaviourLifetimeTest : public UMLModelTest {
protected:
    // A new element that the owner being tested should take with it.
    template <class T> T* Part(const std::string& metaClassName)
    {
        // Creation does not attach the element to anything. The test still has to link it under
        // the owner, otherwise freeing the owner would leave it alive and the GUID check would
        // fail.
        T* element = New<T>(metaClassName);
        // The GUID is kept instead of the pointer because the pointer dangles once the owner has
        // been freed, while a string can still be looked up.
        FParts.push_back(element->GetGuid());
        return element;
    }
    // Pass an owner made with New, not with Part, since its GUID is added here. Pointers to the
    // owner and to its parts must not be used after this call; only survivors may be questioned.
    void FreeAndExpectPartsGone(PElement* owner)
    {
        // Has to come before FreeObject: afterwards there is no object left to ask for its GUID.
        FParts.push_back(owner->GetGuid());
        FreeObject(owner);
        // EXPECT rather than ASSERT lets the loop run on after a failure, so one run names every
        // GUID that outlived its owner.
        for (const std::string& guid : FParts)
            EXPECT_FALSE(IsAlive(guid)) << guid;
    }

private:
    // Grows through the whole test and is not cleared between frees, so a second
    // FreeAndExpectPartsGone in the same test checks the earlier GUIDs again as well.
    std::vector<std::string> FParts;
};

// Covers ownership several levels deep, for instance machine, top, outer, simple, internal
// transition, time event. Links run both ways across the border of the tree: parts refer to a
// signal, an operation and another machine, and outside elements refer to parts.
TEST_F(BehaviourLifetimeTest, FreeingAStateMachineFreesItsVerticesTransitionsAndDiagram)
{
    // Created with New because the class owns the machine and has to outlive it; its two counts
    // are read after the free.
    auto* context = New<PUMLClass>("UMLClass");
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    context->AddBehavior(machine);
    auto* top = Part<PUMLCompositeState>("UMLCompositeState");
    machine->SetTop(top);
    auto* entry = Part<PUMLUninterpretedAction>("UMLUninterpretedAction");
    top->AddEntryAction(entry);
    entry->AddActualArgument(Part<PUMLArgument>("UMLArgument"));
    auto* outer = Part<PUMLCompositeState>("UMLCompositeState");
    top->AddSubvertex(outer);
    auto* simple = Part<PUMLSimpleState>("UMLSimpleState");
    outer->AddSubvertex(simple);
    simple->AddExitAction(Part<PUMLDestroyAction>("UMLDestroyAction"));
    simple->AddDoActivity(Part<PUMLReturnAction>("UMLReturnAction"));
    auto* internal = Part<PUMLTransition>("UMLTransition");
    simple->AddInternalTransition(internal);
    internal->AddTrigger(Part<PUMLTimeEvent>("UMLTimeEvent"));
    auto* initial = Part<PUMLPseudostate>("UMLPseudostate");
    outer->AddSubvertex(initial);
    auto* submachineState = Part<PUMLSubmachineState>("UMLSubmachineState");
    outer->AddSubvertex(submachineState);
    auto* final = Part<PUMLFinalState>("UMLFinalState");
    top->AddSubvertex(final);
    top->AddSubvertex(Part<PUMLSynchState>("UMLSynchState"));
    top->AddSubvertex(Part<PUMLStubState>("UMLStubState"));

    // The signal and the operation are only referred to by events and actions inside the machine,
    // so they survive and must merely lose those users.
    auto* signal = New<PUMLSignal>("UMLSignal");
    auto* operation = New<PUMLOperation>("UMLOperation");
    auto* leave = Part<PUMLTransition>("UMLTransition");
    machine->AddTransition(leave);
    leave->SetSource(simple);
    leave->SetTarget(final);
    auto* signalEvent = Part<PUMLSignalEvent>("UMLSignalEvent");
    leave->AddTrigger(signalEvent);
    signalEvent->SetSignal(signal);
    signalEvent->AddParameter(Part<PUMLParameter>("UMLParameter"));
    auto* effect = Part<PUMLCallAction>("UMLCallAction");
    leave->AddEffect(effect);
    effect->SetOperation(operation);
    effect->AddActualArgument(Part<PUMLArgument>("UMLArgument"));
    auto* start = Part<PUMLTransition>("UMLTransition");
    machine->AddTransition(start);
    start->SetSource(initial);
    start->SetTarget(simple);
    auto* callEvent = Part<PUMLCallEvent>("UMLCallEvent");
    start->AddTrigger(callEvent);
    callEvent->SetOperation(operation);
    start->AddTrigger(Part<PUMLChangeEvent>("UMLChangeEvent"));
    auto* diagram = Part<PUMLStatechartDiagram>("UMLStatechartDiagram");
    machine->AddOwnedDiagram(diagram);
    diagram->SetDiagramView(Part<PDiagramView>("DiagramView"));
    // This argument hangs on a state deep in the tree, not on the machine itself, so it goes only
    // if freeing a nested element also takes that element's template arguments.
    auto* argument = Part<PUMLTemplateArgument>("UMLTemplateArgument");
    argument->SetModelElement(simple);

    // Survivors linked into the machine from outside.
    auto* other = New<PUMLStateMachine>("UMLStateMachine");
    other->SetTop(New<PUMLCompositeState>("UMLCompositeState"));
    auto* deferring = New<PUMLSimpleState>("UMLSimpleState");
    TopState(other)->AddSubvertex(deferring);
    // The event is owned as a trigger of the transition leave, yet a state of another machine
    // defers it. Freeing the owner therefore has to clear a list in a foreign tree.
    deferring->AddDeferrableEvent(signalEvent);
    // Here the link starts inside the dying tree and points out. The other machine must live on
    // and forget the submachine state that used it.
    submachineState->SetSubmachine(other);
    // Owned by the other machine but ending on a state of the dying one, so the transition stays
    // and loses one end only.
    auto* crossing = New<PUMLTransition>("UMLTransition");
    other->AddTransition(crossing);
    crossing->SetSource(deferring);
    crossing->SetTarget(simple);
    auto* inState = New<PUMLClassifierInState>("UMLClassifierInState");
    inState->AddInState(outer);
    auto* partition = New<PUMLPartition>("UMLPartition");
    partition->AddContent(simple);
    auto* comment = New<PUMLComment>("UMLComment");
    comment->AddAnnotatedElement(top);

    FreeAndExpectPartsGone(machine);
    EXPECT_EQ(context->GetBehaviorCount(), 0);
    // The behaviour list and the general list of owned models are checked separately, because an
    // entry left behind in either would be a pointer to freed memory.
    EXPECT_EQ(context->GetOwnedModelCount(), 0);
    EXPECT_EQ(deferring->GetDeferrableEventCount(), 0);
    EXPECT_EQ(other->GetSubmachineStateCount(), 0);
    EXPECT_EQ(crossing->GetTarget(), nullptr);
    // The source end lies in the surviving machine, so crossing still counts as its one outgoing
    // transition even though its target is now null.
    EXPECT_EQ(deferring->GetOutgoingCount(), 1);
    EXPECT_EQ(inState->GetInStateCount(), 0);
    EXPECT_EQ(partition->GetContentCount(), 0);
    EXPECT_EQ(comment->GetAnnotatedElementCount(), 0);
    EXPECT_EQ(signal->GetOccurrenceCount(), 0);
    // The occurrence came from callEvent and the call action from effect, two users in different
    // places of the tree, hence a check for each.
    EXPECT_EQ(operation->GetOccurrenceCount(), 0);
    EXPECT_EQ(operation->GetCallActionCount(), 0);
}

// A partition's contents are references, not parts. The action state dies because the top state
// holds it as a subvertex, while the class placed in the same lane stays alive.
TEST_F(BehaviourLifetimeTest, FreeingAnActivityGraphFreesItsPartitionsToo)
{
    auto* graph = New<PUMLActivityGraph>("UMLActivityGraph");
    graph->SetTop(Part<PUMLCompositeState>("UMLCompositeState"));
    auto* action = Part<PUMLActionState>("UMLActionState");
    TopState(graph)->AddSubvertex(action);
    auto* lane = Part<PUMLPartition>("UMLPartition");
    graph->AddPartition(lane);
    // The action is now reachable both from the top state and from the lane, and both of those are
    // freed with the graph; it must still be freed only once.
    lane->AddContent(action);
    auto* keeper = New<PUMLClass>("UMLClass");
    lane->AddContent(keeper);
    auto* flow = Part<PUMLObjectFlowState>("UMLObjectFlowState");
    TopState(graph)->AddSubvertex(flow);
    flow->SetType_(keeper);

    FreeAndExpectPartsGone(graph);
    EXPECT_EQ(keeper->GetOwnerPartitionCount(), 0);
    EXPECT_EQ(keeper->GetObjectFlowStateCount(), 0);
}

TEST_F(BehaviourLifetimeTest, FreeingAnInteractionFreesItsMessagesActionsAndDiagram)
{
    auto* collaboration = New<PUMLCollaboration>("UMLCollaboration");
    auto* sender = New<PUMLClassifierRole>("UMLClassifierRole");
    auto* receiver = New<PUMLClassifierRole>("UMLClassifierRole");
    auto* connection = New<PUMLAssociationRole>("UMLAssociationRole");
    // The list type is spelled out because the pointers have different types, and a bare braced
    // list in a range-for needs one common type to deduce.
    for (PUMLModelElement* role : std::initializer_list<PUMLModelElement*> { sender, receiver, connection })
        collaboration->AddOwnedElement(role);
    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    collaboration->AddInteraction(interaction);
    auto* created = New<PUMLClass>("UMLClass");

    auto* call = Part<PUMLMessage>("UMLMessage");
    interaction->AddMessage(call);
    call->SetSender(sender);
    call->SetReceiver(receiver);
    call->SetCommunicationConnection(connection);
    auto* callAction = Part<PUMLCallAction>("UMLCallAction");
    call->SetAction(callAction);
    callAction->AddActualArgument(Part<PUMLArgument>("UMLArgument"));
    callAction->AddActualArgument(Part<PUMLArgument>("UMLArgument"));
    auto* create = Part<PUMLMessage>("UMLMessage");
    interaction->AddMessage(create);
    // Activator and successor link two messages that die together, so tearing down one must not
    // leave the other reaching into it.
    create->SetActivator(call);
    call->SetSuccessor(create);
    auto* sequence = Part<PUMLActionSequence>("UMLActionSequence");
    create->SetAction(sequence);
    auto* createAction = Part<PUMLCreateAction>("UMLCreateAction");
    sequence->AddAction(createAction);
    createAction->SetInstantiation(created);
    auto* diagram = Part<PUMLSequenceRoleDiagram>("UMLSequenceRoleDiagram");
    interaction->AddOwnedDiagram(diagram);
    diagram->SetDiagramView(Part<PDiagramView>("DiagramView"));

    // Survivors: a message of another interaction, a stimulus and an instance set.
    auto* elsewhere = New<PUMLInteraction>("UMLInteraction");
    auto* answer = New<PUMLMessage>("UMLMessage");
    elsewhere->AddMessage(answer);
    // The foreign message is tied to two different dying messages: call is its activator, and
    // create, by taking it as successor, becomes its predecessor. Both pointers must end up null.
    answer->SetActivator(call);
    create->SetSuccessor(answer);
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    stimulus->AddPlayedRole(call);
    auto* instanceSet = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    instanceSet->SetInteraction(interaction);

    FreeAndExpectPartsGone(interaction);
    EXPECT_EQ(collaboration->GetInteractionCount(), 0);
    // The three left are sender, receiver and connection, added in the loop above; the interaction
    // is not among them.
    EXPECT_EQ(collaboration->GetOwnedElementCount(), 3);
    EXPECT_EQ(sender->GetSenderClientMessageCount(), 0);
    EXPECT_EQ(receiver->GetReceiverClientMessageCount(), 0);
    EXPECT_EQ(connection->GetMessageCount(), 0);
    EXPECT_EQ(created->GetCreateActionCount(), 0);
    EXPECT_EQ(answer->GetActivator(), nullptr);
    EXPECT_EQ(answer->GetPredecessor(), nullptr);
    EXPECT_EQ(stimulus->GetPlayedRoleCount(), 0);
    EXPECT_EQ(instanceSet->GetInteraction(), nullptr);
}

// The freed stimulus is itself a part of an instance set and sits in the middle of a chain, with a
// neighbour on each side for activation and for order. Only the action and its two arguments go
// with it.
TEST_F(BehaviourLifetimeTest, FreeingAStimulusFreesItsActionAndArguments)
{
    auto* instanceSet = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    instanceSet->AddParticipatingStimulus(stimulus);
    auto* sender = New<PUMLObject>("UMLObject");
    auto* receiver = New<PUMLObject>("UMLObject");
    auto* link = New<PUMLLink>("UMLLink");
    auto* signal = New<PUMLSignal>("UMLSignal");
    stimulus->SetSender(sender);
    stimulus->SetReceiver(receiver);
    stimulus->SetCommunicationLink(link);
    auto* send = Part<PUMLSendAction>("UMLSendAction");
    stimulus->SetAction(send);
    send->SetSignal(signal);
    send->AddActualArgument(Part<PUMLArgument>("UMLArgument"));
    send->AddActualArgument(Part<PUMLArgument>("UMLArgument"));

    auto* activator = New<PUMLStimulus>("UMLStimulus");
    auto* activatee = New<PUMLStimulus>("UMLStimulus");
    auto* before = New<PUMLStimulus>("UMLStimulus");
    auto* after = New<PUMLStimulus>("UMLStimulus");
    auto* message = New<PUMLMessage>("UMLMessage");
    stimulus->SetActivator(activator);
    // Set from the activator's side, whereas the line above sets the same kind of link from the
    // activated side; both directions have to be undone.
    stimulus->AddActivatee(activatee);
    stimulus->SetPredecessor(before);
    stimulus->SetSuccessor(after);
    stimulus->AddPlayedRole(message);

    FreeAndExpectPartsGone(stimulus);
    EXPECT_EQ(instanceSet->GetParticipatingStimulusCount(), 0);
    EXPECT_EQ(instanceSet->GetOwnedModelCount(), 0);
    EXPECT_EQ(sender->GetSendingStimulusCount(), 0);
    EXPECT_EQ(receiver->GetReceivingStimulusCount(), 0);
    EXPECT_EQ(link->GetStimulusCount(), 0);
    EXPECT_EQ(signal->GetSendActionCount(), 0);
    EXPECT_EQ(activator->GetActivateeCount(), 0);
    EXPECT_EQ(activatee->GetActivator(), nullptr);
    EXPECT_EQ(before->GetSuccessor(), nullptr);
    EXPECT_EQ(after->GetPredecessor(), nullptr);
    EXPECT_EQ(message->GetConformingStimulusCount(), 0);
}

// Ownership is followed along three branches: instance set to stimulus, object to slot, and link
// to link end to qualified value. The survivors are attached to the slot and the link end, below
// the first level.
TEST_F(BehaviourLifetimeTest, FreeingACollaborationInstanceSetFreesItsParticipants)
{
    auto* set = New<PUMLCollaborationInstanceSet>("UMLCollaborationInstanceSet");
    auto* instanceSet = Part<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    set->AddInteractionInstanceSet(instanceSet);
    instanceSet->AddParticipatingStimulus(Part<PUMLStimulus>("UMLStimulus"));
    auto* object = Part<PUMLObject>("UMLObject");
    set->AddParticipatingInstance(object);
    auto* slot = Part<PUMLAttributeLink>("UMLAttributeLink");
    object->AddSlot(slot);
    auto* link = Part<PUMLLink>("UMLLink");
    set->AddParticipatingLink(link);
    auto* end = Part<PUMLLinkEnd>("UMLLinkEnd");
    link->AddConnection(end);
    end->AddQualifiedValue(Part<PUMLAttributeLink>("UMLAttributeLink"));
    // Survivors.
    auto* value = New<PUMLDataValue>("UMLDataValue");
    slot->SetValue(value);
    auto* outsider = New<PUMLObject>("UMLObject");
    end->SetInstance(outsider);
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    slot->SetAttribute(attribute);

    FreeAndExpectPartsGone(set);
    EXPECT_EQ(value->GetAttributeLinkCount(), 0);
    EXPECT_EQ(outsider->GetLinkEndCount(), 0);
    EXPECT_EQ(attribute->GetAttributeLinkCount(), 0);
}

// An extension point belongs to its use case, though an extend may list it too. Include and extend
// relationships are not parts of the use cases they join, so they stay with one end cleared.
TEST_F(BehaviourLifetimeTest, FreeingAUseCaseFreesItsExtensionPointsOnly)
{
    auto* useCase = New<PUMLUseCase>("UMLUseCase");
    auto* other = New<PUMLUseCase>("UMLUseCase");
    auto* point = Part<PUMLExtensionPoint>("UMLExtensionPoint");
    useCase->AddExtensionPoint(point);
    auto* include = New<PUMLInclude>("UMLInclude");
    include->SetBase(useCase);
    include->SetAddition(other);
    auto* extend = New<PUMLExtend>("UMLExtend");
    extend->SetBase(useCase);
    extend->SetExtension(other);
    extend->AddExtensionPoint(point);

    FreeAndExpectPartsGone(useCase);
    EXPECT_EQ(include->GetBase(), nullptr);
    // Only the end that pointed at the freed use case is cleared; the other end must still hold.
    EXPECT_EQ(include->GetAddition(), other);
    EXPECT_EQ(extend->GetBase(), nullptr);
    EXPECT_EQ(extend->GetExtensionPointCount(), 0);

    // The extension use case goes, the extend and its points stay.
    auto* base = New<PUMLUseCase>("UMLUseCase");
    auto* kept = New<PUMLExtensionPoint>("UMLExtensionPoint");
    base->AddExtensionPoint(kept);
    extend->SetBase(base);
    extend->AddExtensionPoint(kept);
    FreeObject(other);
    EXPECT_EQ(extend->GetExtension(), nullptr);
    // The list was emptied by the first free, so the point added since is at index 0, and it stays
    // because its owner is base, not the freed use case.
    EXPECT_EQ(extend->GetExtensionPointAt(0), kept);
    EXPECT_EQ(include->GetAddition(), nullptr);
}

// The signal owns none of the four elements that refer to it, so they all survive. The link does
// own its two ends, while the objects at those ends and the link object stay.
TEST_F(BehaviourLifetimeTest, FreeingASignalOrALinkLeavesWhatReferredToIt)
{
    auto* signal = New<PUMLSignal>("UMLSignal");
    auto* send = New<PUMLSendAction>("UMLSendAction");
    auto* reception = New<PUMLReception>("UMLReception");
    auto* event = New<PUMLSignalEvent>("UMLSignalEvent");
    auto* raiser = New<PUMLOperation>("UMLOperation");
    send->SetSignal(signal);
    signal->AddReception(reception);
    event->SetSignal(signal);
    raiser->AddRaisedSignal(signal);
    FreeObject(signal);
    EXPECT_EQ(send->GetSignal(), nullptr);
    EXPECT_EQ(reception->GetSignal(), nullptr);
    EXPECT_EQ(event->GetSignal(), nullptr);
    EXPECT_EQ(raiser->GetRaisedSignalCount(), 0);

    auto* link = New<PUMLLink>("UMLLink");
    auto* a = New<PUMLObject>("UMLObject");
    auto* b = New<PUMLObject>("UMLObject");
    for (PUMLObject* object : { a, b }) {
        auto* end = Part<PUMLLinkEnd>("UMLLinkEnd");
        link->AddConnection(end);
        end->SetInstance(object);
    }
    auto* linkObject = New<PUMLLinkObject>("UMLLinkObject");
    linkObject->SetLinkSide(link);
    FreeAndExpectPartsGone(link);
    EXPECT_EQ(a->GetLinkEndCount(), 0);
    EXPECT_EQ(b->GetLinkEndCount(), 0);
    EXPECT_EQ(linkObject->GetLinkSide(), nullptr);
}

// Template arguments have no owner in the model: the element they are attached to frees
// them; detached, they are their holder's.
TEST_F(BehaviourLifetimeTest, TemplateArgumentsGoWithTheirElement)
{
    // The two arguments are attached from opposite sides, one by SetModelElement and one by
    // AddTemplateArgument, and both must die with the class.
    auto* bound = New<PUMLClass>("UMLClass");
    auto* first = Part<PUMLTemplateArgument>("UMLTemplateArgument");
    auto* second = Part<PUMLTemplateArgument>("UMLTemplateArgument");
    first->SetModelElement(bound);
    bound->AddTemplateArgument(second);
    EXPECT_EQ(bound->GetOwnedModelCount(), 0) << "not among what the element owns";
    // The qualified call picks the base class's GetOwner, whatever a derived class may declare
    // under that name.
    EXPECT_EQ(first->PModel::GetOwner(), nullptr);

    // Attached and then detached again, so freeing the class must not take it. It is made with New
    // because a GUID recorded by Part would be expected to be gone.
    auto* detached = New<PUMLTemplateArgument>("UMLTemplateArgument");
    detached->SetModelElement(bound);
    detached->SetModelElement(nullptr);
    const std::string detachedGuid = detached->GetGuid();

    auto* kept = New<PUMLTemplateArgument>("UMLTemplateArgument");
    kept->SetModelElement(bound);
    FreeObject(kept);
    // Three arguments were attached at this point: first, second and kept. Freeing kept on its own
    // takes it off the list and leaves 2.
    EXPECT_EQ(bound->GetTemplateArgumentCount(), 2);

    FreeAndExpectPartsGone(bound);
    EXPECT_TRUE(IsAlive(detachedGuid));

    // Made without a meta class, an element still frees its arguments.
    auto* plain = static_cast<PUMLClass*>(PUMLClass::ClassInfo.Create());
    plain->AddTemplateArgument(Part<PUMLTemplateArgument>("UMLTemplateArgument"));
    // Five GUIDs are checked here: first, second and bound from the earlier call, then the new
    // argument and plain.
    FreeAndExpectPartsGone(plain);
}

// Freeing a part alone takes it out of its owner, which survives.
TEST_F(BehaviourLifetimeTest, FreeingAPartLeavesItsOwner)
{
    auto* instance = New<PUMLObject>("UMLObject");
    auto* slot = New<PUMLAttributeLink>("UMLAttributeLink");
    instance->AddSlot(slot);
    EXPECT_EQ(slot->GetInstance(), instance);
    // The slot knows its owner in two ways, by the typed GetInstance and by the generic owner, and
    // both must name the object before the free is worth testing.
    EXPECT_EQ(slot->PModel::GetOwner(), instance);
    FreeObject(slot);
    EXPECT_EQ(instance->GetSlotCount(), 0);
    EXPECT_EQ(instance->GetOwnedModelCount(), 0);

    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    auto* top = New<PUMLCompositeState>("UMLCompositeState");
    machine->SetTop(top);
    FreeObject(top);
    EXPECT_EQ(machine->GetTop(), nullptr);
    EXPECT_EQ(machine->GetOwnedModelCount(), 0);
}

// A chain of container states that runs in a circle (only a malformed model gets one)
// belongs to no machine, and asking does not loop.
TEST_F(BehaviourLifetimeTest, AContainerCycleBelongsToNoStateMachine)
{
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    machine->SetTop(New<PUMLCompositeState>("UMLCompositeState"));
    auto* a = New<PUMLCompositeState>("UMLCompositeState");
    auto* b = New<PUMLCompositeState>("UMLCompositeState");
    auto* elsewhere = New<PUMLPackage>("UMLPackage");
    // First half of the circle: a contains b. The second half puts a into b, so that each is the
    // other's container.
    a->AddSubvertex(b);
    // The generic owner moved behind the containment's back lets the cycle close.
    elsewhere->AddOwnedModel(b);
    b->AddSubvertex(a);
    // ASSERT ends the test here if the circle did not form, since the expectations below would
    // then say nothing about cycles.
    ASSERT_EQ(a->GetContainerState(), b);
    ASSERT_EQ(b->GetContainerState(), a);

    EXPECT_EQ(GetStateMachineOfVertex(a), nullptr);
    EXPECT_EQ(GetStateMachineOfVertex(b), nullptr);
    auto* inMachine = New<PUMLCompositeState>("UMLCompositeState");
    TopState(machine)->AddSubvertex(inMachine);
    // One state has no machine and the other has one, so relocation is refused in both directions.
    EXPECT_FALSE(a->CanRelocateTo(inMachine));
    EXPECT_FALSE(inMachine->CanRelocateTo(a));
    EXPECT_FALSE(b->CanRelocateTo(a)) << "a sits in b";
    // This state hangs below the circle without being on it. Going up from it gives b, a, b and so
    // on, never the starting state again, so comparing with the start alone would not end the
    // walk.
    auto* inner = New<PUMLSimpleState>("UMLSimpleState");
    b->AddSubvertex(inner);
    EXPECT_EQ(GetStateMachineOfVertex(inner), nullptr);

    // Counterchecks: a normal top state still finds its machine, so the null results above are not
    // simply the answer to everything, and a null vertex gives null.
    EXPECT_EQ(GetStateMachineOfVertex(machine->GetTop()), machine);
    EXPECT_EQ(GetStateMachineOfVertex(nullptr), nullptr);
    // Undone, so that every element is freed once.
    b->RemoveSubvertex(a);
}

} // namespace
