/*
 * Each test builds elements through the fixture's New or NewElement, links them from one side and
 * then reads both sides, so an end that updates only itself fails. The first two tests walk tables
 * of class and end names through the MOF_ accessors, while the later ones mix typed calls with
 * reflective ones on chosen classes. Links are made in a deliberate order, because most
 * expectations concern what an earlier partner has lost after a later call. Containment cases also
 * compare the framework's owner and owned-model list with the named end, since the two must move
 * together.
 */
#include "framework/model/meta_exceptions.h"
#include "platform/rtl/exceptions.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <string>
#include <vector>

// Steals and moves on the one-to-one and containment ends of the behaviour and instance
// classes, driven by reflection over tables of ends, and the upkeep cases of their Parts.

namespace {

using BehaviourAssociationTest = UMLModelTest;

// Reads an end by its string name, which lets a table row choose the end at run time. A null
// result means the end is empty; a name the class does not declare raises instead.
PElement* Ref(const PElement* self, const std::string& name)
{
    return self->MOF_GetReference(name);
}

// RefA is the end on ClassA that holds B, and RefB is the inverse end on ClassB that holds A. The
// two names must belong to the same link, because every step sets one and checks the other.
struct OneToOne {
    const char* ClassA;
    const char* RefA;
    const char* ClassB;
    const char* RefB;
    bool Containment; // A owns B
};

// A1 and A2 compete for B: the later Set takes B from the earlier partner.
TEST_F(BehaviourAssociationTest, OneToOneEndsStealTheirPartner)
{
    // The message link is listed in both directions, so Successor and Predecessor each get a turn
    // as the end that steals. The rows marked true add the ownership checks, and there ClassA must
    // be the owning side.
    const OneToOne rows[] {
        { "UMLMessage", "Successor", "UMLMessage", "Predecessor", false },
        { "UMLMessage", "Predecessor", "UMLMessage", "Successor", false },
        { "UMLStimulus", "Successor", "UMLStimulus", "Predecessor", false },
        { "UMLLinkObject", "LinkSide", "UMLLink", "LinkObject", false },
        { "UMLLinkObject", "ObjectSide", "UMLObject", "LinkObject", false },
        { "UMLMessage", "Action", "UMLCallAction", "Message", true },
        { "UMLStimulus", "Action", "UMLSendAction", "Stimulus", true },
        { "UMLStateMachine", "Top", "UMLCompositeState", "StateMachine", true },
        { "UMLActivityGraph", "Top", "UMLSubactivityState", "StateMachine", true },
        { "UMLTemplateParameter", "Parameter", "UMLClass", "ParameterOwner", true },
    };
    for (const OneToOne& row : rows) {
        SCOPED_TRACE(std::string(row.ClassA) + "." + row.RefA);
        // Fresh elements for each row keep links from an earlier row out of the counts. b2 stays
        // unlinked until the replacement step.
        PElement* a1 = NewElement(row.ClassA);
        PElement* a2 = NewElement(row.ClassA);
        PElement* b = NewElement(row.ClassB);
        PElement* b2 = NewElement(row.ClassB);
        // The qualified call picks PModel's own GetOwner even where a derived class has a member
        // of that name. The casts are unchecked, so every class in the table must derive from
        // PModel.
        auto owner = [](PElement* e) { return static_cast<PModel*>(e)->PModel::GetOwner(); };
        auto ownedCount = [](PElement* e) { return static_cast<PModel*>(e)->GetOwnedModelCount(); };

        // With the first row, a1.Successor = b gives b.Predecessor = a1. Then a2.Successor = b
        // must set b.Predecessor to a2 and also empty a1.Successor, otherwise two messages would
        // claim the same successor.
        a1->MOF_SetReference(row.RefA, b);
        a2->MOF_SetReference(row.RefA, b);
        EXPECT_EQ(Ref(a1, row.RefA), nullptr);
        EXPECT_EQ(Ref(a2, row.RefA), b);
        EXPECT_EQ(Ref(b, row.RefB), a2);
        if (row.Containment) {
            // Ownership has to follow the link: the owned counts go from 1 and 0 to 0 and 1. A
            // count left at 1 on a1 would mean that b is listed under two owners.
            EXPECT_EQ(owner(b), a2);
            EXPECT_EQ(ownedCount(a1), 0);
            EXPECT_EQ(ownedCount(a2), 1);
        }
        // From the other side: B goes back to A1, A2 is left empty.
        b->MOF_SetReference(row.RefB, a1);
        EXPECT_EQ(Ref(a2, row.RefA), nullptr);
        EXPECT_EQ(Ref(a1, row.RefA), b);
        // Replacing B lets B go; with containment, B leaves A1 unfreed.
        a1->MOF_SetReference(row.RefA, b2);
        // The old partner's inverse end must be cleared as well as the new one's set. Here a1 held
        // b and now holds b2, so b points at nothing and b2 points at a1.
        EXPECT_EQ(Ref(b, row.RefB), nullptr);
        EXPECT_EQ(Ref(b2, row.RefB), a1);
        if (row.Containment) {
            EXPECT_EQ(owner(b), nullptr);
            EXPECT_EQ(owner(b2), a1);
            // The count is 1 and not 2, because b has left the owned list in the same step that b2
            // entered it.
            EXPECT_EQ(ownedCount(a1), 1);
        }
        // Clearing from the B side must empty the A side too, and for containment it also takes b2
        // out of a1's owned list.
        b2->MOF_SetReference(row.RefB, nullptr);
        EXPECT_EQ(Ref(a1, row.RefA), nullptr);
        if (row.Containment) {
            EXPECT_EQ(ownedCount(a1), 0);
        }
    }
}

// Parts names the collection on Owner, and Back names the reference on Part that answers with that
// same owner. Both are looked up by text, so a misspelt name shows up only when the test runs.
struct Containment {
    const char* Owner;
    const char* Parts;
    const char* Part;
    const char* Back;
};

// A part added to a second owner leaves the first; its back-reference moves it back;
// Insert moves it within one owner, in both lists; unlinking never frees it.
TEST_F(BehaviourAssociationTest, ContainmentEndsMovePartsBetweenOwners)
{
    // A part class can have a different back-reference for each kind of owner. UMLLink answers
    // through CollaborationInstanceSet in one row and through Owner in another, and UMLCallAction
    // has separate ends for entry, exit and do activities, so Back must match the Parts of its own
    // row.
    const Containment rows[] {
        { "UMLCollaboration", "Interactions", "UMLInteraction", "Context" },
        { "UMLInteraction", "Messages", "UMLMessage", "Interaction" },
        { "UMLCollaborationInstanceSet", "InteractionInstanceSets", "UMLInteractionInstanceSet", "Context" },
        { "UMLCollaborationInstanceSet", "ParticipatingInstances", "UMLObject", "CollaborationInstanceSet" },
        { "UMLCollaborationInstanceSet", "ParticipatingLinks", "UMLLink", "CollaborationInstanceSet" },
        { "UMLInteractionInstanceSet", "ParticipatingStimuli", "UMLStimulus", "InteractionInstanceSet" },
        { "UMLObject", "Slots", "UMLAttributeLink", "Instance" },
        { "UMLNodeInstance", "OwnedInstances", "UMLDataValue", "Owner" },
        { "UMLComponentInstance", "OwnedLinks", "UMLLink", "Owner" },
        { "UMLLink", "Connections", "UMLLinkEnd", "Link" },
        { "UMLLinkEnd", "QualifiedValues", "UMLAttributeLink", "LinkEnd" },
        { "UMLCallAction", "ActualArguments", "UMLArgument", "Action" },
        { "UMLActionSequence", "Actions", "UMLSendAction", "ActionSequence" },
        { "UMLCompositeState", "Subvertices", "UMLPseudostate", "ContainerState" },
        { "UMLSimpleState", "EntryActions", "UMLCallAction", "EntryState" },
        { "UMLFinalState", "ExitActions", "UMLCallAction", "ExitState" },
        { "UMLActionState", "DoActivities", "UMLCallAction", "DoActivityState" },
        { "UMLSimpleState", "InternalTransitions", "UMLTransition", "State" },
        { "UMLStateMachine", "Transitions", "UMLTransition", "StateMachine" },
        { "UMLTransition", "Triggers", "UMLSignalEvent", "Transition" },
        { "UMLTransition", "Effects", "UMLReturnAction", "Transition" },
        { "UMLTimeEvent", "Parameters", "UMLParameter", "Event" },
        { "UMLActivityGraph", "Partitions", "UMLPartition", "ActivityGraph" },
        { "UMLUseCase", "ExtensionPoints", "UMLExtensionPoint", "UseCase" },
        { "UMLCollaboration", "TemplateParameters", "UMLTemplateParameter", "Template" },
        { "UMLInteraction", "Behaviors", "UMLActivityGraph", "Context" },
        { "UMLPackage", "ElementImportItems", "UMLElementImport", "Package" },
    };
    for (const Containment& row : rows) {
        SCOPED_TRACE(std::string(row.Owner) + "." + row.Parts);
        auto* first = New<PModel>(row.Owner);
        auto* second = New<PModel>(row.Owner);
        auto* part = New<PModel>(row.Part);
        auto* other = New<PModel>(row.Part);
        // The order fixes the indexes checked below: other enters second before part does, so part
        // arrives at index 1. The last add is also the move, since part still belongs to first at
        // that moment.
        first->MOF_AddCollectionItem(row.Parts, part);
        second->MOF_AddCollectionItem(row.Parts, other);
        second->MOF_AddCollectionItem(row.Parts, part);
        EXPECT_EQ(first->MOF_GetCollectionCount(row.Parts), 0);
        EXPECT_EQ(first->GetOwnedModelCount(), 0);
        EXPECT_EQ(Ref(part, row.Back), second);
        EXPECT_EQ(part->PModel::GetOwner(), second);
        EXPECT_EQ(second->MOF_IndexOfCollectionItem(row.Parts, part), 1);

        // The part is already in this list, so the insert has to act as a move from index 1 to
        // index 0. The owned-model list is checked separately because it keeps its own order, and
        // it must agree with the named collection.
        second->MOF_InsertCollectionItem(row.Parts, 0, part);
        EXPECT_EQ(second->MOF_IndexOfCollectionItem(row.Parts, part), 0);
        EXPECT_EQ(second->IndexOfOwnedModel(part), 0);

        // Setting the back-reference has the same effect as adding to the collection. The part
        // becomes item 0 of first, and second keeps only other, so its count drops from 2 to 1.
        part->MOF_SetReference(row.Back, first);
        EXPECT_EQ(first->MOF_GetCollectionItem(row.Parts, 0), part);
        EXPECT_EQ(second->MOF_GetCollectionCount(row.Parts), 1);
        EXPECT_EQ(second->IndexOfOwnedModel(part), -1);
        EXPECT_EQ(part->PModel::GetOwner(), first);

        // A null back-reference removes the part from the collection and clears its owner. The
        // part is then looked up by its Guid to show that it still exists, now without an owner.
        part->MOF_SetReference(row.Back, nullptr);
        EXPECT_EQ(first->MOF_GetCollectionCount(row.Parts), 0);
        EXPECT_EQ(part->PModel::GetOwner(), nullptr);
        EXPECT_TRUE(IsAlive(part->GetGuid()));
    }
}

// An action sits in one of its seven owner ends: the last one set.
TEST_F(BehaviourAssociationTest, AnActionHasOnePerformer)
{
    auto* action = New<PUMLCallAction>("UMLCallAction");
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    auto* message = New<PUMLMessage>("UMLMessage");
    auto* sequence = New<PUMLActionSequence>("UMLActionSequence");
    auto* state = New<PUMLSimpleState>("UMLSimpleState");
    auto* transition = New<PUMLTransition>("UMLTransition");
    // The action passes from stimulus to message to sequence without being unlinked in between.
    // Each new owner must make the previous one let go, and the checks look at the end that was
    // just left.
    stimulus->SetAction(action);
    message->SetAction(action);
    EXPECT_EQ(stimulus->GetAction(), nullptr);
    sequence->AddAction(action);
    EXPECT_EQ(message->GetAction(), nullptr);
    EXPECT_EQ(action->GetMessage(), nullptr);
    // Both ends belong to the same state, so the owner does not change here, only the role. The
    // do-activity list must still drop the action, or one state would run it under two headings.
    state->AddDoActivity(action);
    state->AddEntryAction(action);
    EXPECT_EQ(state->GetDoActivityCount(), 0);
    EXPECT_EQ(action->GetDoActivityState(), nullptr);
    // After this last move the state has neither an entry action nor an owned model. The sequence
    // is checked again at the end to show that the later moves did not bring the action back.
    transition->AddEffect(action);
    EXPECT_EQ(state->GetEntryActionCount(), 0);
    EXPECT_EQ(state->GetOwnedModelCount(), 0);
    EXPECT_EQ(sequence->GetActionCount(), 0);
    EXPECT_EQ(action->GetTransition(), transition);
    EXPECT_EQ(action->PModel::GetOwner(), transition);
}

// The single-valued side can name one partner, so linking an item to a second partner must take it
// off the first one's list. The blocks below repeat this for several pairs of classes, some from
// the list side and some from the reference side.
TEST_F(BehaviourAssociationTest, OneToManyEndsMoveTheirItems)
{
    auto* a = New<PUMLMessage>("UMLMessage");
    auto* c = New<PUMLMessage>("UMLMessage");
    auto* m = New<PUMLMessage>("UMLMessage");
    // m first has c as its activator and then a. The second add must shrink c's list to 0 as well
    // as change m's reference.
    c->AddActivatee(m);
    a->AddActivatee(m);
    EXPECT_EQ(c->GetActivateeCount(), 0);
    EXPECT_EQ(m->GetActivator(), a);

    auto* u1 = New<PUMLUseCase>("UMLUseCase");
    auto* u2 = New<PUMLUseCase>("UMLUseCase");
    auto* extend = New<PUMLExtend>("UMLExtend");
    // This time the move starts from the single reference. u1 loses the extend when u2 becomes the
    // base, and a null base then empties u2's list too.
    extend->SetBase(u1);
    extend->SetBase(u2);
    EXPECT_EQ(u1->GetExtenderCount(), 0);
    EXPECT_EQ(u2->GetExtenderAt(0), extend);
    extend->SetBase(nullptr);
    EXPECT_EQ(u2->GetExtenderCount(), 0);
    // A use case may include itself.
    auto* include = New<PUMLInclude>("UMLInclude");
    // Base and addition are two separate links with separate inverse lists. Pointing both at u1
    // must fill GetIncludeAt and GetIncluderAt independently, so neither setter may clear the
    // other's entry.
    include->SetBase(u1);
    include->SetAddition(u1);
    EXPECT_EQ(u1->GetIncludeAt(0), include);
    EXPECT_EQ(u1->GetIncluderAt(0), include);

    auto* opA = New<PUMLOperation>("UMLOperation");
    auto* opB = New<PUMLOperation>("UMLOperation");
    auto* call = New<PUMLCallEvent>("UMLCallEvent");
    call->SetOperation(opA);
    call->SetOperation(opB);
    EXPECT_EQ(opA->GetOccurrenceCount(), 0);
    EXPECT_EQ(opB->GetOccurrenceAt(0), call);

    auto* typeA = New<PUMLClass>("UMLClass");
    auto* typeB = New<PUMLClass>("UMLClass");
    auto* flow = New<PUMLObjectFlowState>("UMLObjectFlowState");
    // The first link is set by reflection and the second by the typed setter. The typed one must
    // undo what the reflective one did, which shows that both work on the same link.
    flow->MOF_SetReference("Type_", typeA);
    flow->SetType_(typeB);
    EXPECT_EQ(typeA->GetObjectFlowStateCount(), 0);
    EXPECT_EQ(typeB->GetObjectFlowStateAt(0), flow);

    // An attribute link's value: set from either side, moved from the previous value.
    auto* i = New<PUMLDataValue>("UMLDataValue");
    auto* j = New<PUMLObject>("UMLObject");
    auto* k = New<PUMLObject>("UMLObject");
    auto* link = New<PUMLAttributeLink>("UMLAttributeLink");
    // The value ends up moving twice: i gives way to j through the reference, and j gives way to k
    // through k's list. After each move the former value must have no attribute links left.
    link->SetValue(i);
    link->MOF_SetReference("Value", j);
    EXPECT_EQ(i->GetAttributeLinkCount(), 0);
    EXPECT_EQ(link->MOF_GetReference("Value"), j);
    k->AddAttributeLink(link);
    EXPECT_EQ(j->GetAttributeLinkCount(), 0);
    EXPECT_EQ(link->GetValue(), k);

    auto* packageA = New<PUMLPackage>("UMLPackage");
    auto* imported = New<PUMLClass>("UMLClass");
    auto* otherImported = New<PUMLClass>("UMLClass");
    auto* import = New<PUMLElementImport>("UMLElementImport");
    import->SetImportedElement(imported);
    import->SetImportedElement(otherImported);
    EXPECT_EQ(imported->GetElementImportCount(), 0);
    EXPECT_EQ(otherImported->GetElementImportAt(0), import);
    // A class is not a package, so the cast fails and raises. The package must still be null
    // afterwards, meaning that the failed call changed nothing.
    EXPECT_THROW(import->MOF_SetReference("Package", imported), EInvalidCast);
    EXPECT_EQ(import->GetPackage(), nullptr);
    import->MOF_SetReference("Package", packageA);
    // With a real package the reference also makes the import an owned model, at index 0 because
    // the package was empty.
    EXPECT_EQ(packageA->GetOwnedModelAt(0), import);
}

TEST_F(BehaviourAssociationTest, ManyToManyEndsKeepBothSidesOnce)
{
    // Adding the same pair twice must leave one entry, not two. The removal is called on the
    // opposite side from the adds, and a single call is enough to empty both lists.
    auto* user = New<PUMLCollaboration>("UMLCollaboration");
    auto* used = New<PUMLCollaboration>("UMLCollaboration");
    used->AddUserCollaboration(user);
    used->AddUserCollaboration(user);
    EXPECT_EQ(user->GetUsedCollaborationCount(), 1);
    user->RemoveUsedCollaboration(used);
    EXPECT_EQ(used->GetUserCollaborationCount(), 0);

    // Insert places the item on the side called and appends on the other.
    auto* event = New<PUMLSignalEvent>("UMLSignalEvent");
    auto* s1 = New<PUMLSimpleState>("UMLSimpleState");
    auto* s2 = New<PUMLCompositeState>("UMLCompositeState");
    auto* other = New<PUMLTimeEvent>("UMLTimeEvent");
    // The extra event takes index 0 in s1's list first. The later InsertState(0, s1) puts s1 ahead
    // of s2 in the event's list but only appends the event to s1's list, hence index 1 there.
    s1->AddDeferrableEvent(other);
    event->AddState(s2);
    event->InsertState(0, s1);
    EXPECT_EQ(event->GetStateAt(0), s1);
    EXPECT_EQ(s1->IndexOfDeferrableEvent(event), 1);
    // Removing from the state's side must also take s1 out of the event's list. s2 then moves down
    // from index 1 to index 0.
    s1->RemoveDeferrableEvent(event);
    EXPECT_EQ(event->IndexOfState(s1), -1);
    EXPECT_EQ(event->GetStateAt(0), s2);

    auto* point = New<PUMLExtensionPoint>("UMLExtensionPoint");
    auto* extend = New<PUMLExtend>("UMLExtend");
    extend->AddExtensionPoint(point);
    EXPECT_EQ(point->IndexOfExtend(extend), 0);
    point->RemoveExtend(extend);
    EXPECT_EQ(extend->GetExtensionPointCount(), 0);
    EXPECT_EQ(point->GetExtendCount(), 0);

    auto* comment = New<PUMLComment>("UMLComment");
    auto* annotated = New<PUMLLink>("UMLLink");
    comment->AddAnnotatedElement(annotated);
    EXPECT_EQ(annotated->GetCommentAt(0), comment);
    annotated->RemoveComment(comment);
    EXPECT_EQ(comment->GetAnnotatedElementCount(), 0);

    // A state may lie in several partitions at once, so adding it to the second does not take it
    // from the first. Freeing the first must remove its entry from the state's list, otherwise
    // index 0 would still refer to a freed partition.
    auto* first = New<PUMLPartition>("UMLPartition");
    auto* second = New<PUMLPartition>("UMLPartition");
    auto* grouped = New<PUMLActionState>("UMLActionState");
    first->AddContent(grouped);
    second->AddContent(grouped);
    EXPECT_EQ(grouped->GetOwnerPartitionCount(), 2);
    FreeObject(first);
    EXPECT_EQ(grouped->GetOwnerPartitionAt(0), second);

    auto* role = New<PUMLAssociationRole>("UMLAssociationRole");
    auto* link = New<PUMLLink>("UMLLink");
    link->AddPlayedRole(role);
    EXPECT_EQ(role->GetConformingLinkAt(0), link);
    auto* classifierRole = New<PUMLClassifierRole>("UMLClassifierRole");
    auto* object = New<PUMLObject>("UMLObject");
    classifierRole->AddConformingInstance(object);
    EXPECT_EQ(object->GetPlayedRoleAt(0), classifierRole);
}

// Reflective names of the behaviour classes: the member's own class answers, every other
// class raises.
TEST_F(BehaviourAssociationTest, ReflectionAnswersTheDeclaredNamesOnly)
{
    // Extenders is declared by the use case, so asking an actor for it raises and does not answer
    // 0. Attributes is accepted on an actor and is simply empty.
    auto* actor = New<PUMLActor>("UMLActor");
    EXPECT_THROW(actor->MOF_GetCollectionCount("Extenders"), EMetaCollectionNotExist);
    EXPECT_EQ(actor->MOF_GetCollectionCount("Attributes"), 0);
    EXPECT_EQ(New<PUMLUseCase>("UMLUseCase")->MOF_GetCollectionCount("Extenders"), 0);

    auto* argument = New<PUMLArgument>("UMLArgument");
    argument->MOF_SetAttribute("Value", "x");
    EXPECT_EQ(argument->MOF_GetAttribute("Value"), "x");

    // The text for a Boolean is case-sensitive: "true" leaves the flag false, and only the
    // capitalised "True" sets it. The getter writes the same capitalised form.
    auto* action = New<PUMLCreateAction>("UMLCreateAction");
    action->MOF_SetAttribute("IsAsynchronous", "true");
    EXPECT_FALSE(action->GetIsAsynchronous());
    action->MOF_SetAttribute("IsAsynchronous", "True");
    EXPECT_EQ(action->MOF_GetAttribute("IsAsynchronous"), "True");

    // The enumeration text needs its pk prefix. "Decision" does not keep the pkDecision set just
    // before; the kind becomes pkChoice.
    auto* pseudostate = New<PUMLPseudostate>("UMLPseudostate");
    pseudostate->MOF_SetAttribute("PseudostateKind", "pkDecision");
    EXPECT_EQ(pseudostate->GetPseudostateKind(), pkDecision);
    pseudostate->MOF_SetAttribute("PseudostateKind", "Decision");
    EXPECT_EQ(pseudostate->GetPseudostateKind(), pkChoice);

    auto* import = New<PUMLElementImport>("UMLElementImport");
    import->MOF_SetAttribute("Visibility", "Private");
    // Texts of this attribute carry a vk prefix. After the bare "Private" the import still reads
    // as vkPublic.
    EXPECT_EQ(import->MOF_GetAttribute("Visibility"), "vkPublic");
    auto* graph = New<PUMLActivityGraph>("UMLActivityGraph");
    // A transition is not a composite state, so the assignment raises before any link is made and
    // the top stays empty.
    EXPECT_THROW(graph->MOF_SetReference("Top", New<PUMLTransition>("UMLTransition")), EInvalidCast);
    EXPECT_EQ(graph->GetTop(), nullptr);
    // Reference names are matched by letter case, so the lower-case spelling raises. The check
    // after it shows that a signal event does not answer to a name just because it is an event.
    EXPECT_THROW(New<PUMLClassifierInState>("UMLClassifierInState")->MOF_GetReference("type_"),
        EMetaReferenceNotExist);
    EXPECT_THROW(
        New<PUMLSignalEvent>("UMLSignalEvent")->MOF_GetReference("Operation"), EMetaReferenceNotExist);
}

} // namespace
