/*
 * Checks the text and model helpers behind the quick dialogs without opening a window. The tests
 * build small element graphs by hand, call the helper and compare the result with a table or
 * single values. They cover how a classifier name is put into an expression, how a message's
 * action decides its target and hints, and how messages and stimuli are numbered within their
 * owner.
 */
#include "panels/quick_dialogs/quick_dialog_texts.h"

#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/testing/uml_model_fixture.h"

namespace {

class QuickDialogTextsTest : public UMLModelTest {
protected:
    // The caller names the type twice, as T and as metaClass, and the two must agree.
    template <class T> T* Named(const std::string& metaClass, const std::string& name)
    {
        T* element = New<T>(metaClass);
        element->SetName(name);
        return element;
    }
};

TEST_F(QuickDialogTextsTest, ANewClassReplacesThePartAfterTheLastColon)
{
    auto* object = New<PUMLObject>("UMLObject");
    auto* role = New<PUMLClassifierRole>("UMLClassifierRole");
    // Has no classifier, so its row expects the text back unchanged.
    auto* bare = New<PUMLObject>("UMLObject");
    auto* invoice = Named<PUMLClass>("UMLClass", "Invoice");
    object->SetClassifier(invoice);
    role->SetBase(invoice);
    // The cut is at the last colon: "a:b:c" keeps "a:b" and gets ": Invoice". A space before the
    // colon survives in "order : Old", while a text with no colon gets one directly after it.
    // Outer spaces are dropped, and an empty text still yields ": Invoice".
    const struct {
        const std::string text;
        PModel* element;
        const std::string expected;
    } cases[] = {
        { "order : Old", object, "order : Invoice" },
        { "order", object, "order: Invoice" },
        { "  order:Old  ", object, "order: Invoice" },
        { "a:b:c", object, "a:b: Invoice" },
        { "<<entity>> /buyer : Old", role, "<<entity>> /buyer : Invoice" },
        { "", object, ": Invoice" },
        { "order : Old", bare, "order : Old" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshClassifierText(c.text, c.element), c.expected) << c.text;
}

TEST_F(QuickDialogTextsTest, TheMessageActionDecidesTheTargetButtons)
{
    using K = TMessageKey;
    using T = TMessageTargetKind;
    auto* classifier = Named<PUMLClass>("UMLClass", "Shop");
    auto* receiver = New<PUMLClassifierRole>("UMLClassifierRole");
    receiver->SetBase(classifier);
    // A role without a base, so a message to it has no receiver classifier.
    auto* unbased = New<PUMLClassifierRole>("UMLClassifierRole");
    auto* operation = Named<PUMLOperation>("UMLOperation", "pay");
    auto* signal = Named<PUMLSignal>("UMLSignal", "Paid");
    // Makes a new message for each row; a null action is allowed and is the first row's case.
    const auto message = [&](PUMLAction* action, PUMLClassifierRole* to) {
        auto* m = New<PUMLMessage>("UMLMessage");
        m->SetReceiver(to);
        m->SetAction(action);
        return m;
    };
    auto* call = New<PUMLCallAction>("UMLCallAction");
    call->SetOperation(operation);
    auto* send = New<PUMLSendAction>("UMLSendAction");
    send->SetSignal(signal);
    auto* create = New<PUMLCreateAction>("UMLCreateAction");
    auto* destroy = New<PUMLDestroyAction>("UMLDestroyAction");
    // Has no operation and goes to the role without a base, so there is nothing to pick an
    // operation from.
    auto* lonelyCall = New<PUMLCallAction>("UMLCallAction");
    // The first hint belongs to the target, the second to adding an operation. Only the call with
    // a receiver classifier expects TXT_ADD_OPERATION; the other rows expect a warning there.
    // Current is the operation or signal the action already has, else null.
    const struct {
        const char* what;
        PModel* message;
        T target;
        K targetHint, newOperationHint;
        PModel* current;
    } cases[] = {
        { "no action", message(nullptr, receiver), T::None, K::TXT_ACTION_WARN, K::TXT_ACTION_WARN, nullptr },
        { "call with a receiver classifier", message(call, receiver), T::Operation,
            K::TXT_CALL_ACTION_OPERATION, K::TXT_ADD_OPERATION, operation },
        { "call without one", message(lonelyCall, unbased), T::None, K::TXT_CALL_ACTION_OPERATION_WARN,
            K::TXT_CALL_ACTION_OPERATION_WARN, nullptr },
        { "send", message(send, receiver), T::Signal, K::TXT_SEND_ACTION_SIGNAL, K::TXT_CALL_ACTION_WARN,
            signal },
        { "create", message(create, receiver), T::Instantiation, K::TXT_CREATE_ACTION_INSTANTIATION,
            K::TXT_CALL_ACTION_WARN, nullptr },
        { "destroy", message(destroy, receiver), T::None, K::TXT_CREATE_ACTION_INSTANTIATION_WARN,
            K::TXT_CALL_ACTION_WARN, nullptr },
    };
    for (const auto& c : cases) {
        const TMessageActionInfo info = MessageActionInfoOf(c.message);
        EXPECT_EQ(info.Target, c.target) << c.what;
        EXPECT_EQ(info.TargetHint, c.targetHint) << c.what;
        EXPECT_EQ(info.NewOperationHint, c.newOperationHint) << c.what;
        EXPECT_EQ(info.Current, c.current) << c.what;
    }
    // The classifier reported is the base of the receiving role, not the role itself.
    EXPECT_EQ(MessageActionInfoOf(message(call, receiver)).ReceiverClassifier, classifier);
}

TEST_F(QuickDialogTextsTest, SequenceNumbersCountTheInteraction)
{
    auto* interaction = New<PUMLInteraction>("UMLInteraction");
    std::vector<PUMLMessage*> messages;
    for (int i = 0; i < 3; ++i) {
        messages.push_back(New<PUMLMessage>("UMLMessage"));
        interaction->AddMessage(messages.back());
    }
    auto* loose = New<PUMLMessage>("UMLMessage");
    // Current is counted from 1, so the message at index 2 is number 3 of 3.
    EXPECT_EQ(SequenceNumbersOf(messages[2]).Count, 3);
    EXPECT_EQ(SequenceNumbersOf(messages[2]).Current, 3);
    EXPECT_EQ(SequenceNumbersOf(messages[0]).Current, 1);
    // Without an owner the number is -1, which cannot be mistaken for a position, and the count is
    // 0.
    EXPECT_EQ(SequenceNumbersOf(loose).Current, -1) << "in no interaction";
    EXPECT_EQ(SequenceNumbersOf(loose).Count, 0);
    // Filled in by MessageOrderOwner with the name of the owner's collection that holds the
    // message, the name a reorder needs beside the owner.
    std::string collection;
    EXPECT_EQ(MessageOrderOwner(messages[1], collection), interaction);
    EXPECT_EQ(collection, "Messages");
    auto* set = New<PUMLInteractionInstanceSet>("UMLInteractionInstanceSet");
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    // Put in front so that the stimulus under test is the second one and its expected number is 2.
    set->AddParticipatingStimulus(New<PUMLStimulus>("UMLStimulus"));
    set->AddParticipatingStimulus(stimulus);
    EXPECT_EQ(SequenceNumbersOf(stimulus).Current, 2);
    EXPECT_EQ(MessageOrderOwner(stimulus, collection), set);
    EXPECT_EQ(collection, "ParticipatingStimuli");
}

} // namespace
