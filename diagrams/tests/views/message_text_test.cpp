/*
 * Checks the one-line text of a message or stimulus: an optional number with its iteration or
 * branch, a colon, a return variable, the name of what is called, and as much of the arguments and
 * result type as the signature kind allows. The fixture builds operations, actions and messages
 * from parts, and the order in which messages join the shared interaction gives their numbers. The
 * tests go through calls, then signals and creations with their fallback names, then stimuli in an
 * instance set.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/message_text.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_interaction.h"
#include "umlmodel/generated/uml_interaction_instance_set.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_return_action.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <gtest/gtest.h>

namespace {

class MessageTextTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        Interaction = New<PUMLInteraction>("UMLInteraction");
    }

    // A message of the interaction, after the ones made before it.
    PUMLMessage* Message(PUMLAction* action, const std::string& name = {})
    {
        auto* message = New<PUMLMessage>("UMLMessage");
        message->SetName(name);
        message->SetAction(action);
        Interaction->AddMessage(message);
        return message;
    }

    PUMLOperation* Operation(const std::string& name)
    {
        auto* operation = New<PUMLOperation>("UMLOperation");
        operation->SetName(name);
        return operation;
    }

    // An empty name or type is allowed, and the tests rely on it. A pdkReturn parameter supplies
    // the result type and stays out of the argument list, while a pdkOut one is listed like an
    // input.
    void AddParameter(PUMLOperation* operation, const std::string& name, const std::string& type,
        UMLParameterDirectionKind kind = pdkIn)
    {
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetName(name);
        parameter->SetTypeExpression(type);
        parameter->SetDirectionKind(kind);
        operation->AddParameter(parameter);
    }

    PUMLCallAction* Call(PUMLOperation* operation)
    {
        auto* action = New<PUMLCallAction>("UMLCallAction");
        action->SetOperation(operation);
        return action;
    }

    PUMLInteraction* Interaction = nullptr;
};

TEST_F(MessageTextTest, CallsOfAnOperation)
{
    PUMLOperation* getName = Operation("getName");
    AddParameter(getName, "", "String", pdkReturn);
    PUMLMessage* first = Message(Call(getName));
    EXPECT_EQ(FormatMessageText(first, true, mskNameAndType), "1 : getName(): String");
    first->SetReturn("r");
    // A return variable takes the place of the result type: the String shown before is gone.
    EXPECT_EQ(FormatMessageText(first, true, mskNameAndType), "1 : r := getName()");

    // move(p: Point, dx, out ok: Boolean) with a second return parameter whose type is empty.
    PUMLOperation* move = Operation("move");
    // This untyped return parameter comes first, so the search has to pass over it to find Result
    // in the later one.
    AddParameter(move, "", "", pdkReturn);
    AddParameter(move, "p", "Point");
    AddParameter(move, "dx", "");
    AddParameter(move, "ok", "Boolean", pdkOut);
    AddParameter(move, "", "Result", pdkReturn);
    PUMLMessage* second = Message(Call(move));
    struct Case {
        UMLMessageSignatureKind Signature;
        const char* Arguments;
        const char* Text;
    };
    // Given arguments replace the parameter list, but mskNone hides them together with the result.
    // The untyped dx reads void where types stand alone, and stands bare, with no colon, where
    // names and types are shown together. mskNameOnly leaves out the result type.
    const Case cases[] = {
        { mskNone, "", "2 : move()" },
        { mskNone, "a, 1", "2 : move()" },
        { mskTypeOnly, "", "2 : move(Point, void, Boolean): Result" },
        { mskNameOnly, "", "2 : move(p, dx, ok)" },
        { mskNameAndType, "", "2 : move(p: Point, dx, ok: Boolean): Result" },
        { mskNameAndType, "a, 1", "2 : move(a, 1): Result" },
        { mskNameOnly, "a, 1", "2 : move(a, 1)" },
    };
    for (const Case& c : cases) {
        second->SetArguments(c.Arguments);
        EXPECT_EQ(FormatMessageText(second, true, c.Signature), c.Text) << c.Signature << " " << c.Arguments;
    }
    // Without a typed return parameter the result type is void.
    PUMLOperation* stop = Operation("stop");
    PUMLMessage* third = Message(Call(stop));
    // With numbering off both the number and its colon go, though the message is still third in
    // the interaction, as the next text shows.
    EXPECT_EQ(FormatMessageText(third, false, mskTypeOnly), "stop(): void");
    third->SetBranch("x > 0");
    EXPECT_EQ(FormatMessageText(third, true, mskNone), "3 [x > 0] : stop()");

    // A parameter without a name keeps its place among the names.
    PUMLOperation* gap = Operation("f");
    AddParameter(gap, "", "");
    AddParameter(gap, "b", "");
    PUMLMessage* gapped = Message(Call(gap));
    EXPECT_EQ(FormatMessageText(gapped, false, mskNameOnly), "f(, b)");
    EXPECT_EQ(FormatMessageText(gapped, false, mskNameAndType), "f(, b): void");
}

TEST_F(MessageTextTest, SignalsCreationsAndNames)
{
    auto* tick = New<PUMLSignal>("UMLSignal");
    tick->SetName("Tick");
    auto* send = New<PUMLSendAction>("UMLSendAction");
    send->SetSignal(tick);
    // This message takes number 1, so the one sending the signal becomes number 2.
    Message(New<PUMLReturnAction>("UMLReturnAction"), "done");
    PUMLMessage* iterated = Message(send);
    iterated->SetIteration("i<3");
    EXPECT_EQ(FormatMessageText(iterated, true, mskNameAndType), "2 *[i<3] : Tick()");
    iterated->SetArguments("5");
    iterated->SetReturn("t");
    // The leading space belongs to the iteration and stays when the number before it is left out.
    EXPECT_EQ(FormatMessageText(iterated, false, mskTypeOnly), " *[i<3] : t := Tick(5)");
    // mskNone hides the argument 5 but keeps the return variable.
    EXPECT_EQ(FormatMessageText(iterated, false, mskNone), " *[i<3] : t := Tick()");

    auto* order = NewOwned<PUMLClass>(nullptr, "UMLClass", "Order");
    auto* create = New<PUMLCreateAction>("UMLCreateAction");
    create->SetInstantiation(order);
    PUMLMessage* creation = Message(create, "make");
    EXPECT_EQ(FormatMessageText(creation, true, mskNone), "3 : Order()");
    // Without an instantiated classifier the message's own name stands in; without that,
    // only the prefix is left.
    create->SetInstantiation(nullptr);
    EXPECT_EQ(FormatMessageText(creation, true, mskNone), "3 : make()");
    creation->SetName("");
    // With nothing to name, the colon and the brackets are dropped as well, so the number stands
    // alone.
    EXPECT_EQ(FormatMessageText(creation, true, mskNone), "3");
    EXPECT_EQ(FormatMessageText(creation, false, mskNone), "");
    // A call without an operation shows the name too.
    EXPECT_EQ(FormatMessageText(Message(Call(nullptr), "ask"), false, mskNameOnly), "ask()");
    EXPECT_EQ(FormatMessageText(nullptr, true, mskNone), "");
}

TEST_F(MessageTextTest, StimuliAreNumberedInTheirInstanceSet)
{
    auto* set = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    PUMLOperation* run = Operation("run");
    PUMLStimulus* stimuli[2] {};
    // The loop variable is a reference to the array slot, so the new pointers are kept for the
    // checks below.
    for (PUMLStimulus*& stimulus : stimuli) {
        stimulus = New<PUMLStimulus>("UMLStimulus");
        stimulus->SetAction(Call(run));
        set->AddParticipatingStimulus(stimulus);
    }
    EXPECT_EQ(FormatMessageText(stimuli[1], true, mskNameOnly), "2 : run()");
    // Outside a numbered collection there is no number to show.
    set->RemoveParticipatingStimulus(stimuli[1]);
    // The action and its operation are still set, so nothing but the number and its colon
    // disappears after the removal.
    EXPECT_EQ(FormatMessageText(stimuli[1], true, mskNameOnly), "run()");
    auto* loose = Message(Call(run));
    Interaction->RemoveMessage(loose);
    EXPECT_EQ(FormatMessageText(loose, true, mskNone), "run()");
}

} // namespace
