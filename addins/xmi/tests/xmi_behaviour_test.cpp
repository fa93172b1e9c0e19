// Behaviour of a file: state machines, activity graphs, events and actions, collaborations and
// their messages.
#include "addins/xmi/tests/xmi_import_fixture.h"

namespace MC = MORVANE::Client;
using namespace MORVANE;

// Walks from the machine's context class down through states and transitions to the events, then
// turns to the two elements that cannot be linked, EV4 and T4. Each of those must leave exactly
// one log line without stopping the import of the others.
TEST_F(XmiImportTest, StateMachinesWithStatesTransitionsEventsAndActions)
{
    Import(ReadFixture("behaviour.xmi"));
    const MC::UMLStateMachine machine = Get<MC::UMLStateMachine>("SM1");
    // Links are compared with the object filed under the id, so a second class with the same name
    // would not pass.
    EXPECT_TRUE(machine.GetContext().IsSameObject(Get<MC::UMLClass>("C1")));
    // The top state comes with the machine and is named after the file's.
    EXPECT_TRUE(Get<MC::UMLCompositeState>("TOP").IsSameObject(machine.GetTop()));
    EXPECT_EQ(machine.GetTop().GetName(), "top");
    EXPECT_EQ(Get<MC::UMLCompositeState>("TOP").GetSubvertexCount(), 6);

    EXPECT_EQ(Get<MC::UMLPseudostate>("PS1").GetPseudostateKind(), pkInitial);
    EXPECT_EQ(Get<MC::UMLPseudostate>("PS2").GetPseudostateKind(), pkSynchronization);
    // Reading the class name through the common Element type shows which concrete class the
    // importer chose, not just that some object exists under the id.
    EXPECT_EQ(Get<MC::Element>("FS1").GetClassName(), "UMLFinalState");
    EXPECT_EQ(Get<MC::Element>("PS3").GetClassName(), "UMLPseudostate");
    EXPECT_EQ(Get<MC::Element>("ST1").GetClassName(), "UMLCompositeState");
    EXPECT_TRUE(Get<MC::UMLCompositeState>("ST2").GetIsConcurrent());

    // Three actions of one entry sequence give three entry actions.
    const MC::UMLState closed = Get<MC::UMLState>("ST1");
    EXPECT_EQ(closed.GetEntryActionCount(), 3);
    EXPECT_EQ(closed.GetExitActionCount(), 1);
    EXPECT_EQ(Get<MC::UMLState>("ST2").GetDoActivityCount(), 1);
    EXPECT_EQ(Get<MC::UMLAction>("EA3").GetName(), "light");
    EXPECT_EQ(Get<MC::UMLAction>("EA3").GetScript(), "on()");

    const MC::UMLTransition knock = Get<MC::UMLTransition>("T2");
    EXPECT_TRUE(knock.GetSource().IsSameObject(closed));
    EXPECT_EQ(knock.GetGuardCondition(), "unlocked");
    EXPECT_EQ(knock.GetEffectCount(), 1);
    EXPECT_EQ(knock.GetTriggerCount(), 1);
    // The events: found by the transition's trigger (attribute or reference element), or by their own
    // reference.
    EXPECT_TRUE(Get<MC::UMLEvent>("EV1").GetTransition().IsSameObject(knock));
    // The same event is read through two types: the transition it triggers through the general
    // event, the signal through the signal event.
    EXPECT_TRUE(Get<MC::UMLSignalEvent>("EV1").GetSignal().IsSameObject(Get<MC::UMLSignal>("SG1")));
    EXPECT_TRUE(Get<MC::UMLEvent>("EV2").GetTransition().IsSameObject(Get<MC::UMLTransition>("T3")));
    EXPECT_TRUE(Get<MC::UMLCallEvent>("EV2").GetOperation().IsSameObject(Get<MC::UMLOperation>("O1")));
    EXPECT_EQ(Get<MC::UMLTimeEvent>("EV3").GetWhen(), "after 5s");
    // An event for which no transition can be determined is not made at all. Its id stays unknown
    // to the adapter, and the log gives the reason once.
    EXPECT_FALSE(Adapter->FindElement("EV4"));
    EXPECT_EQ(
        LogLinesWith(
            "(xmi.id: EV4)를 변환하지 못했습니다. (이유): \"생성에 필요한 Transition을 결정할 수 없습니다.\"")
            .size(),
        1u);
    // T4 fails for a different reason than EV4: its connection cannot be set up. Asking for
    // exactly one line also catches a failure reported twice.
    EXPECT_EQ(
        LogLinesWith("(xmi.id: T4)를 변환하지 못했습니다. (이유): \"연결을 설정할 수 없습니다.\"").size(),
        1u);
}

TEST_F(XmiImportTest, ActivityGraphsWithStatesAndPartitions)
{
    Import(ReadFixture("behaviour.xmi"));
    const MC::UMLActivityGraph graph = Get<MC::UMLActivityGraph>("AG1");
    // This graph belongs to C2 while the state machine in the same fixture belongs to C1, so a
    // mix-up of contexts would show here.
    EXPECT_TRUE(graph.GetContext().IsSameObject(Get<MC::UMLClass>("C2")));
    EXPECT_TRUE(Get<MC::UMLActionState>("AS1").GetIsDynamic());
    EXPECT_EQ(Get<MC::Element>("SA1").GetClassName(), "UMLSubactivityState");
    // Every content given as a reference element counts.
    EXPECT_EQ(Get<MC::UMLPartition>("PT1").GetContentCount(), 2);
    // An element kind the importer does not convert is reported by its tag name, once, and the
    // graph around it is still made.
    EXPECT_EQ(LogLinesWith("XMI 요소 \"UML:ObjectFlowState\"는 변환되지 않습니다.").size(), 1u);
}

TEST_F(XmiImportTest, CollaborationsWithRolesInteractionsAndMessages)
{
    Import(ReadFixture("behaviour.xmi"));
    const MC::UMLCollaboration visit = Get<MC::UMLCollaboration>("CO1");
    const MC::UMLClassifierRole door = Get<MC::UMLClassifierRole>("CR1");
    const MC::UMLClassifierRole guard = Get<MC::UMLClassifierRole>("CR2");
    EXPECT_TRUE(door.GetBase().IsSameObject(Get<MC::UMLClass>("C1")));
    EXPECT_EQ(guard.GetMultiplicity(), "0..1");
    const MC::UMLAssociationRole watches = Get<MC::UMLAssociationRole>("AR1");
    // The order of the ends matters: index 0 is the end filed as AER1, and index 1 is the one that
    // leads to the second role.
    EXPECT_TRUE(watches.GetConnectionAt(1).GetParticipant().IsSameObject(guard));
    EXPECT_TRUE(Get<MC::Element>("AER1").IsSameObject(watches.GetConnectionAt(0)));

    const MC::UMLMessage check = Get<MC::UMLMessage>("MS1");
    // Sender, receiver and connection have to agree: the message goes from CR2 to CR1 along AR1,
    // whose end at index 1 was just shown to be CR2.
    EXPECT_TRUE(check.GetSender().IsSameObject(guard));
    EXPECT_TRUE(check.GetReceiver().IsSameObject(door));
    EXPECT_TRUE(check.GetCommunicationConnection().IsSameObject(watches));
    // The class is checked before the cast below, which needs a call action to reach the
    // operation.
    EXPECT_EQ(check.GetAction().GetClassName(), "UMLCallAction");
    // The message's own action takes the properties of the file's action.
    EXPECT_TRUE(
        check.GetAction().As<MC::UMLCallAction>().GetOperation().IsSameObject(Get<MC::UMLOperation>("O1")));
    // The later tagged value wins.
    EXPECT_EQ(check.GetReturn(), "second");
    EXPECT_EQ(check.GetArguments(), "hard");
    const MC::UMLMessage answer = Get<MC::UMLMessage>("MS2");
    EXPECT_EQ(answer.GetAction().GetClassName(), "UMLReturnAction");
    EXPECT_TRUE(answer.GetPredecessor().IsSameObject(check));
    // A message may come without an association role to run along; the link then stays empty and
    // the message is still made.
    EXPECT_FALSE(answer.GetCommunicationConnection());
    // The stereotype "asynchronous" overrides the call action, and is not set on the message.
    EXPECT_EQ(Get<MC::UMLMessage>("MS3").GetAction().GetClassName(), "UMLSendAction");
    EXPECT_EQ(Get<MC::UMLMessage>("MS3").GetStereotypeName(), "");
    // Together with MS1 to MS3 this covers four action classes: call, return, send and destroy.
    EXPECT_EQ(Get<MC::UMLMessage>("MS4").GetAction().GetClassName(), "UMLDestroyAction");

    EXPECT_EQ(
        LogLinesWith("\"UMLCollaboration\" 타입 요소의 \"constrainingElement\" 속성은 변환되지 않습니다.")
            .size(),
        1u);
    (void)visit;
}
