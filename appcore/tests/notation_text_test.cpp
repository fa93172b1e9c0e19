/*
 * Checks the one-line texts built from model elements: names, attributes, operations and messages
 * or stimuli. A test makes its elements with the helpers of CommandTest, sets some properties and
 * compares the whole text, so a changed space or bracket fails it. The same element is taken
 * through several states within a test, and an expectation depends on the setters that ran before
 * it, so the steps cannot be reordered.
 */
#include "appcore/notation/notation_text.h"
#include "appcore/tests/command_fixture.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_object.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"

namespace {

class NotationTextTest : public CommandTest {
protected:
    // Parameters are appended, so the order of the calls is the order in which the signature lists
    // them. A default value left out is stored as an empty text, and the signature then has no "="
    // part.
    PUMLParameter* AddParameter(PUMLOperation* operation, UMLParameterDirectionKind kind,
        const std::string& name, const std::string& typeExpression, const std::string& defaultValue = {})
    {
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetDirectionKind(kind);
        parameter->SetName(name);
        parameter->SetTypeExpression(typeExpression);
        parameter->SetDefaultValue(defaultValue);
        operation->AddParameter(parameter);
        return parameter;
    }
};

TEST_F(NotationTextTest, NamesWithStereotypesAndClassifiers)
{
    PUMLClass* order = NewClass("Order");
    PUMLClass* customer = NewClass("Customer");
    customer->SetStereotypeName("entity");
    EXPECT_EQ(GetNameExpressionText(*customer), "<<entity>> Customer");
    // Visibility is shown on the dialog's button, never in the text.
    customer->SetVisibility(vkPrivate);
    EXPECT_EQ(GetNameExpressionText(*customer), "<<entity>> Customer");

    // Without a classifier the colon is left out too, not just the name after it.
    auto* object = NewIn<PUMLObject>(Package, "UMLObject", "o");
    EXPECT_EQ(GetNameExpressionText(*object), "o");
    object->SetClassifier(order);
    EXPECT_EQ(GetNameExpressionText(*object), "o: Order");

    // The base of a role is shown as the classifier of an object is. With an empty name the text
    // starts at the colon.
    auto* role = NewIn<PUMLClassifierRole>(Package, "UMLClassifierRole", "");
    role->SetBase(order);
    EXPECT_EQ(GetNameExpressionText(*role), ": Order");
}

TEST_F(NotationTextTest, AttributeSignature)
{
    PUMLClass* integer = NewClass("Integer");
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetName("count");
    NewClass("A")->AddAttribute(attribute);
    EXPECT_EQ(GetAttributeExpressionText(*attribute), "count");
    attribute->SetType_(integer);
    // Set together with a type to show which of the two wins: the text below has "Integer" and
    // nothing of this expression.
    attribute->SetTypeExpression("ignored while there is a type");
    attribute->SetMultiplicity("0..*");
    attribute->SetOrdering(okOrdered);
    attribute->SetInitialValue(" 0 ");
    EXPECT_EQ(GetAttributeExpressionText(*attribute), "count: Integer[0..* ordered] = 0");
    // With the type gone the expression comes through, trimmed from " long " to "long". The blank
    // multiplicity counts as none, so the brackets vanish although okOrdered is still set.
    attribute->SetType_(nullptr);
    attribute->SetTypeExpression(" long ");
    attribute->SetMultiplicity("  ");
    attribute->SetInitialValue("");
    attribute->SetStereotypeName("id");
    // The ordering shows only inside a multiplicity.
    EXPECT_EQ(GetAttributeExpressionText(*attribute), "<<id>> count: long");
}

TEST_F(NotationTextTest, OperationSignature)
{
    auto* operation = New<PUMLOperation>("UMLOperation");
    operation->SetName("run");
    NewClass("A")->AddOperation(operation);
    EXPECT_EQ(GetOperationExpressionText(*operation), "run()");
    // The first return parameter gives the type after the closing parenthesis and is left out of
    // the list.
    AddParameter(operation, pdkReturn, "", "Boolean");
    // An in parameter carries no direction word, and an empty type drops its colon: "a = 1".
    AddParameter(operation, pdkIn, "a", "", "1");
    AddParameter(operation, pdkInout, "b", "String");
    // A type of blanks counts as no type, giving "out c" without a colon.
    AddParameter(operation, pdkOut, "c", " ");
    // A second return parameter is listed like an in parameter.
    AddParameter(operation, pdkReturn, "d", "Integer");
    EXPECT_EQ(
        GetOperationExpressionText(*operation), "run(a = 1, inout b: String, out c, d: Integer): Boolean");
}

TEST_F(NotationTextTest, MessageTexts)
{
    auto* op = New<PUMLOperation>("UMLOperation");
    op->SetName("op");
    NewClass("A")->AddOperation(op);
    auto* message = New<PUMLMessage>("UMLMessage");
    // The call action has no operation yet, so the first expectation falls back on the message's
    // own name.
    auto* call = New<PUMLCallAction>("UMLCallAction");
    message->SetAction(call);
    message->SetName("own");
    message->SetIteration("i");
    message->SetArguments("x");
    EXPECT_EQ(GetMessageExpressionText(*message), "*[i] own(x)");
    // The operation's name stands for the message's own.
    call->SetOperation(op);
    message->SetReturn("r");
    message->SetBranch("c");
    message->SetStereotypeName("s");
    // The parts come in a fixed order: stereotype, iteration with its star, branch, return with
    // ":=", name, arguments.
    EXPECT_EQ(GetMessageExpressionText(*message), "<<s>> *[i][c] r := op(x)");
    call->SetOperation(nullptr);
    message->SetName("");
    // Without a name, return and arguments stay, so applying the text keeps them.
    EXPECT_EQ(GetMessageExpressionText(*message), "<<s>> *[i][c] r := (x)");
    // The ":=" belongs to the return value and goes with it.
    message->SetReturn("");
    EXPECT_EQ(GetMessageExpressionText(*message), "<<s>> *[i][c] (x)");
    // Empty arguments drop the parentheses as well, unlike an operation, which keeps them as in
    // "run()".
    message->SetArguments("");
    EXPECT_EQ(GetMessageExpressionText(*message), "<<s>> *[i][c]");
    message->SetIteration("");
    message->SetBranch("");
    message->SetStereotypeName("");
    EXPECT_EQ(GetMessageExpressionText(*message), "");

    // A stimulus goes through the same function as a message. Here the signal of its send action
    // supplies the name.
    auto* stimulus = New<PUMLStimulus>("UMLStimulus");
    auto* send = New<PUMLSendAction>("UMLSendAction");
    auto* signal = NewIn<PUMLSignal>(Package, "UMLSignal", "Ping");
    stimulus->SetAction(send);
    send->SetSignal(signal);
    EXPECT_EQ(GetMessageExpressionText(*stimulus), "Ping");
    // The new action takes the place of the send action, so the name now comes from the class to
    // be made and no longer from the signal.
    auto* create = New<PUMLCreateAction>("UMLCreateAction");
    stimulus->SetAction(create);
    create->SetInstantiation(NewClass("Made"));
    stimulus->SetArguments("1");
    EXPECT_EQ(GetMessageExpressionText(*stimulus), "Made(1)");
    // An element that is neither message nor stimulus gives an empty text and no error.
    EXPECT_EQ(GetMessageExpressionText(*Package), "");
}

} // namespace
