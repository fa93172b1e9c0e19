/*
 * Builds a label from two halves: a prefix of number, iteration and branch, and a body of return
 * value, name and arguments. PartsOf first gathers what either kind of element offers into one
 * PMessageParts, so the later steps need not know which kind they have. Body then takes the name
 * from the action or the element, and FormatMessageText joins the halves.
 */
#include "diagrams/views/message_text.h"

#include "diagrams/views/message_sequence.h"

#include "umlmodel/generated/uml_call_action.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_create_action.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_send_action.h"
#include "umlmodel/generated/uml_signal.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <functional>

namespace {

// What a message and a stimulus share for their label.
struct PMessageParts {
    // Nil for a model of another kind, which makes the casts in Body fail and leaves the element's
    // own name.
    const PUMLAction* Action = nullptr;
    std::string Iteration, Branch, Return, Arguments;
    // 1-based; 0 outside an interaction (instance set).
    int Number = 0;
};

template <class M> PMessageParts PartsOf(const M& message)
{
    // The values must follow the field order of PMessageParts: four of them are strings, so a swap
    // would still compile. IndexOf gives 0 for the first element and -1 for an absent one, so
    // adding 1 yields 1 and 0.
    return { message.GetAction(), message.GetIteration(), message.GetBranch(), message.GetReturn(),
        message.GetArguments(), PMessageSequence(&message).IndexOf(&message) + 1 };
}

// Wins over the template for a const PModel* because a plain function is preferred to an equally
// good template. A pointer to a derived class would choose the template and not compile.
PMessageParts PartsOf(const PModel* model)
{
    if (const auto* message = dynamic_cast<const PUMLMessage*>(model))
        return PartsOf(*message);
    if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(model))
        return PartsOf(*stimulus);
    return {};
}

std::string ReturnPrefix(const PMessageParts& parts)
{
    return parts.Return.empty() ? std::string() : parts.Return + " := ";
}

// "r := name(arguments)"; empty for an empty name.
std::string ActionText(const PMessageParts& parts, const std::string& name, UMLMessageSignatureKind signature)
{
    if (name.empty())
        return {};
    // With Return "r", name "go" and Arguments "1, 2" this gives "r := go(1, 2)", and "r := go()"
    // for mskNone.
    return ReturnPrefix(parts) + name + (signature == mskNone ? "()" : "(" + parts.Arguments + ")");
}

std::string JoinParameters(
    const PUMLOperation& operation, const std::function<std::string(const PUMLParameter&)>& text)
{
    std::string result;
    bool first = true;
    for (const PUMLParameter* parameter : operation.Parameters()) {
        // Skipped before `first` is touched, so a leading return parameter leaves no stray comma.
        if (parameter->GetDirectionKind() == pdkReturn)
            continue;
        // By position, not by what was written: an empty text still has its place.
        if (!first)
            result += ", ";
        first = false;
        result += text(*parameter);
    }
    return result;
}

// A return parameter without a type expression is passed over and the search goes on; "void"
// stands only when none has one.
std::string ReturnType(const PUMLOperation& operation)
{
    for (const PUMLParameter* parameter : operation.Parameters())
        if (parameter->GetDirectionKind() == pdkReturn && !parameter->GetTypeExpression().empty())
            return parameter->GetTypeExpression();
    return "void";
}

std::string Parentheses(
    const PMessageParts& parts, const PUMLOperation& operation, UMLMessageSignatureKind signature)
{
    if (signature == mskNone)
        return "()";
    // Arguments written on the element replace the operation's parameters for the remaining
    // signature kinds.
    if (!parts.Arguments.empty())
        return "(" + parts.Arguments + ")";
    switch (signature) {
    case mskTypeOnly:
        return "(" + JoinParameters(operation, [](const PUMLParameter& p) {
            return p.GetTypeExpression().empty() ? std::string("void") : p.GetTypeExpression();
        }) + ")";
    case mskNameOnly:
        return "(" + JoinParameters(operation, [](const PUMLParameter& p) { return p.GetName(); }) + ")";
    default:
        // Parameters a of type int and b without a type give "(a: int, b)".
        return "(" + JoinParameters(operation, [](const PUMLParameter& p) {
            return p.GetTypeExpression().empty() ? p.GetName() : p.GetName() + ": " + p.GetTypeExpression();
        }) + ")";
    }
}

std::string OperationSignature(
    const PMessageParts& parts, const PUMLOperation& operation, UMLMessageSignatureKind signature)
{
    const bool typed = signature == mskTypeOnly || signature == mskNameAndType;
    // A written return value takes the place of the type: Return "r" gives "r := f()", while an
    // empty one gives "f(): int" for the two typed kinds.
    const std::string suffix = parts.Return.empty() && typed ? ": " + ReturnType(operation) : std::string();
    return ReturnPrefix(parts) + operation.GetName() + Parentheses(parts, operation, signature) + suffix;
}

std::string Body(const PMessageParts& parts, const PModel& model, UMLMessageSignatureKind signature)
{
    // An action whose operation, signal or classifier is not set falls through to the last line,
    // so the element's own name is used.
    if (const auto* call = dynamic_cast<const PUMLCallAction*>(parts.Action))
        if (const PUMLOperation* operation = call->GetOperation())
            return OperationSignature(parts, *operation, signature);
    if (const auto* send = dynamic_cast<const PUMLSendAction*>(parts.Action))
        if (const PUMLSignal* signal = send->GetSignal())
            return ActionText(parts, signal->GetName(), signature);
    if (const auto* create = dynamic_cast<const PUMLCreateAction*>(parts.Action))
        if (const PUMLClassifier* classifier = create->GetInstantiation())
            return ActionText(parts, classifier->GetName(), signature);
    return ActionText(parts, model.GetName(), signature);
}

} // namespace

std::string FormatMessageText(const PModel* model, bool showNumber, UMLMessageSignatureKind signature)
{
    if (!model)
        return {};
    const PMessageParts parts = PartsOf(model);
    std::string prefix = showNumber && parts.Number > 0 ? std::to_string(parts.Number) : std::string();
    if (!parts.Iteration.empty())
        prefix += " *[" + parts.Iteration + "]";
    if (!parts.Branch.empty())
        prefix += " [" + parts.Branch + "]";
    const std::string body = Body(parts, *model, signature);
    // The separator stands only between two non-empty halves; otherwise the sum is simply the half
    // that has text.
    return !prefix.empty() && !body.empty() ? prefix + " : " + body : prefix + body;
}
