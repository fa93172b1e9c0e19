/*
 * Builds the display texts of UML elements by appending parts in a fixed order: stereotype,
 * visibility, owner, name, signature. GetElementDisplayText combines them and picks the signature
 * function by the element's class. The signature functions can also be called alone and give only
 * what follows the name. Separators are added together with the part they introduce, so a part
 * that is left out takes its separator with it.
 */
#include "umlmodel/uml_text.h"

#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_template_parameter.h"

#include <string_view>

namespace {

// The prefix ends in a blank so that the name can follow directly. The other directions get none,
// return included, so a later return parameter in the list carries no mark.
const char* DirectionPrefix(UMLParameterDirectionKind direction)
{
    switch (direction) {
    case pdkInout:
        return "inout ";
    case pdkOut:
        return "out ";
    default:
        return "";
    }
}

// A parameter's type text: the type's name, else the expression as written.
std::string ParameterTypeText(const PUMLParameter& parameter)
{
    // A linked classifier wins over the typed expression, even when its name is empty.
    if (const PUMLClassifier* type = parameter.GetType_())
        return type->GetName();
    return parameter.GetTypeExpression();
}

// An inout parameter "count" with type Integer and default value 0 gives "inout count: Integer =
// 0".
void AppendParameter(std::string& text, const PUMLParameter& parameter)
{
    text += DirectionPrefix(parameter.GetDirectionKind());
    text += parameter.GetName();
    // Blank-only texts count as missing, but what is shown keeps the user's spacing.
    if (parameter.GetType_() || !Trim(parameter.GetTypeExpression()).empty()) {
        text += ": ";
        text += ParameterTypeText(parameter);
    }
    if (!Trim(parameter.GetDefaultValue()).empty()) {
        text += " = ";
        text += parameter.GetDefaultValue();
    }
}

} // namespace

std::string VisibilityToSymbol(int visibility)
{
    switch (visibility) {
    case vkPublic:
        return "+";
    case vkProtected:
        return "#";
    case vkPrivate:
        return "-";
    case vkPackage:
        return "~";
    default:
        return {};
    }
}

std::string GetAttributeSignature(const PUMLAttribute& attribute)
{
    std::string text;
    // The expression serves only when no classifier is linked. Unlike a parameter's, it is shown
    // trimmed: "  int " gives ": int".
    if (const PUMLClassifier* type = attribute.GetType_()) {
        text = ": " + type->GetName();
    } else if (std::string expression = Trim(attribute.GetTypeExpression()); !expression.empty()) {
        text = ": " + expression;
    }
    if (std::string initial = Trim(attribute.GetInitialValue()); !initial.empty())
        text += " = " + initial;
    return text;
}

std::string GetOperationSignature(const PUMLOperation& operation)
{
    std::string text = "(";
    std::string resultType;
    // A flag of its own, because the first return parameter may have an empty type text and must
    // still count as taken.
    bool resultTaken = false;
    // The comma cannot go by the index, since the return parameter that is left out may stand
    // anywhere. With it at index 0, followed by a and b, the list is still "(a, b)".
    bool first = true;
    for (int i = 0; i < operation.GetParameterCount(); ++i) {
        const PUMLParameter* parameter = operation.GetParameterAt(i);
        if (!resultTaken && parameter->GetDirectionKind() == pdkReturn) {
            resultTaken = true;
            resultType = ParameterTypeText(*parameter);
            continue;
        }
        if (!first)
            text += ", ";
        first = false;
        AppendParameter(text, *parameter);
    }
    text += ")";
    if (!resultType.empty())
        text += ": " + resultType;
    return text;
}

std::string GetTemplateParameterSignature(const PUMLTemplateParameter& parameter)
{
    std::string text;
    // Tested untrimmed, so blank-only text counts as present here.
    if (!parameter.GetParameterType().empty())
        text = ": " + parameter.GetParameterType();
    if (!parameter.GetDefaultValue().empty())
        text += " = " + parameter.GetDefaultValue();
    return text;
}

// A public operation "run" without parameters, owned by "Job", gives "+Job::run()" when
// visibility, owner and signature are on.
std::string GetElementDisplayText(const PExtensibleModel* element, bool showStereotype, bool showVisibility,
    bool showOwner, bool showSignature)
{
    if (!element)
        return {};
    std::string text;
    if (showStereotype && !element->GetStereotypeName().empty())
        text += "<<" + element->GetStereotypeName() + ">> ";
    // An element that is no model element has no visibility to show and gets no symbol.
    if (showVisibility)
        if (const auto* modelElement = dynamic_cast<const PUMLModelElement*>(element))
            text += VisibilityToSymbol(modelElement->GetVisibility());
    // The generic owner, whatever composite end holds the element.
    if (showOwner)
        if (const PModel* owner = element->PModel::GetOwner())
            text += owner->GetName() + "::";
    text += element->GetName();

    // Cast ahead of the branches because both need it: one for the bare "()", the other for the
    // full signature.
    const auto* operation = dynamic_cast<const PUMLOperation*>(element);
    if (!showSignature) {
        if (operation)
            text += "()";
    } else if (const auto* attribute = dynamic_cast<const PUMLAttribute*>(element)) {
        text += GetAttributeSignature(*attribute);
    } else if (operation) {
        text += GetOperationSignature(*operation);
    } else if (const auto* parameter = dynamic_cast<const PUMLTemplateParameter*>(element)) {
        text += GetTemplateParameterSignature(*parameter);
    }
    return text;
}
