/*
 * Builds the one-line texts of model elements in the notation the grammars parse.
 * GetNameExpressionText writes the stereotype and name that the attribute and operation texts
 * start with, and each then appends its own parts. Message texts go another way:
 * GetMessageExpressionText finds the concrete class and hands it to the MessageText template. In
 * attribute and message texts an empty part drops out together with its punctuation.
 */
#include "appcore/notation/notation_text.h"

#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_object.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/uml_text.h"

namespace {

// The name of what the action refers to, "" without one.
std::string ActionTargetName(const PUMLAction* action)
{
    // The casts are tried in turn and the first match decides; a null action fails all of them, as
    // does another kind of action, so both give an empty name.
    const PModel* target = nullptr;
    if (const auto* call = dynamic_cast<const PUMLCallAction*>(action))
        target = call->GetOperation();
    else if (const auto* send = dynamic_cast<const PUMLSendAction*>(action))
        target = send->GetSignal();
    else if (const auto* create = dynamic_cast<const PUMLCreateAction*>(action))
        target = create->GetInstantiation();
    return target ? target->GetName() : std::string();
}

// Messages and stimuli carry the same texts without sharing a class for them.
template <class Message> std::string MessageText(const Message& message)
{
    std::string text;
    if (!message.GetStereotypeName().empty())
        text = "<<" + message.GetStereotypeName() + ">> ";
    std::string recurrence;
    if (!message.GetIteration().empty())
        recurrence = "*[" + message.GetIteration() + "]";
    if (!message.GetBranch().empty())
        recurrence += "[" + message.GetBranch() + "]";
    text += recurrence;
    // A target with an empty name counts as none, so the message's own name still shows.
    std::string name = ActionTargetName(message.GetAction());
    if (name.empty())
        name = message.GetName();
    // Return and arguments stay without a name: a text that left them out would erase them
    // when applied.
    std::string call;
    if (!message.GetReturn().empty())
        call = message.GetReturn() + " := ";
    call += name;
    if (!message.GetArguments().empty())
        call += "(" + message.GetArguments() + ")";
    // The blank separates two texts that both exist: "*[i]" and "r := f(x)" give "*[i] r := f(x)",
    // while a recurrence alone ends at its bracket.
    if (!recurrence.empty() && !call.empty())
        text += " ";
    return text + call;
}

} // namespace

std::string GetNameExpressionText(const PUMLModelElement& element)
{
    std::string text;
    if (!element.GetStereotypeName().empty())
        text = "<<" + element.GetStereotypeName() + ">> ";
    text += element.GetName();
    // Stays null for elements of other classes, which is why attributes and operations get no ": "
    // part here.
    const PUMLClassifier* classifier = nullptr;
    if (const auto* object = dynamic_cast<const PUMLObject*>(&element))
        classifier = object->GetClassifier();
    else if (const auto* role = dynamic_cast<const PUMLClassifierRole*>(&element))
        classifier = role->GetBase();
    if (classifier)
        text += ": " + classifier->GetName();
    return text;
}

std::string GetAttributeExpressionText(const PUMLAttribute& attribute)
{
    std::string text = GetNameExpressionText(attribute);
    // A linked type decides even when its name is blank; the type expression is read only without
    // one.
    const std::string type
        = Trim(attribute.GetType_() ? attribute.GetType_()->GetName() : attribute.GetTypeExpression());
    const std::string multiplicity = Trim(attribute.GetMultiplicity());
    const std::string initialValue = Trim(attribute.GetInitialValue());
    if (!type.empty())
        text += ": " + type;
    // Ordering is written inside the brackets: "0..*" on an ordered attribute gives "[0..*
    // ordered]".
    if (!multiplicity.empty())
        text += "[" + multiplicity + (attribute.GetOrdering() == okOrdered ? " ordered" : "") + "]";
    if (!initialValue.empty())
        text += " = " + initialValue;
    return text;
}

std::string GetOperationExpressionText(const PUMLOperation& operation)
{
    return GetNameExpressionText(operation) + GetOperationSignature(operation);
}

std::string GetMessageExpressionText(const PUMLModelElement& element)
{
    if (const auto* message = dynamic_cast<const PUMLMessage*>(&element))
        return MessageText(*message);
    if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(&element))
        return MessageText(*stimulus);
    return {};
}
