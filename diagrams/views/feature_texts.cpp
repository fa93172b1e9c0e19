/*
 * Builds the one-line texts of attributes, qualifiers, operations, enumeration literals and
 * template parameters. Each text grows from left to right: a stereotype and visibility prefix
 * where the item has one, the name, the type and value details, then the property text. The
 * file-local helpers supply the pieces and the public functions choose separators and order.
 * Nothing is kept between calls, so a text depends only on the element and the flags passed in.
 */
#include "diagrams/views/feature_texts.h"

#include "diagrams/views/property_text.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_classifier.h"
#include "umlmodel/generated/uml_enumeration_literal.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_parameter.h"
#include "umlmodel/generated/uml_template_parameter.h"
#include "umlmodel/uml_text.h"

namespace {

// Stereotype and visibility, each under its flag.
std::string Prefix(const PUMLModelElement& element, const PFeatureTextFlags& flags)
{
    std::string text;
    if (flags.Stereotype && !element.GetStereotypeName().empty())
        text += "<<" + element.GetStereotypeName() + ">>";
    if (flags.Visibility)
        text += VisibilityToSymbol(element.GetVisibility());
    return text;
}

// The blank belongs to the property text, so a hidden or empty property leaves no trailing blank
// on the item.
std::string PropertySuffix(bool shown, const std::string& property)
{
    return shown && !property.empty() ? " " + property : std::string();
}

// The type classifier's name, else the type expression when it is not blank; empty otherwise.
template <class Typed> std::string TypeOf(const Typed& typed)
{
    // A linked classifier wins even when its name is empty; the type expression is then not
    // consulted, and callers drop the separator along with the type.
    if (const PUMLClassifier* type = typed.GetType_())
        return type->GetName();
    // Trim only decides whether there is a type; the expression itself is returned with its
    // blanks.
    return Trim(typed.GetTypeExpression()).empty() ? std::string() : typed.GetTypeExpression();
}

std::string StructuralText(const PUMLAttribute& attribute, const PFeatureTextFlags& flags,
    const char* typeSeparator, std::string_view extra)
{
    std::string text = Prefix(attribute, flags) + attribute.GetName();
    if (const std::string type = TypeOf(attribute); !type.empty())
        text += typeSeparator + type;
    // The ordering is shown only inside the brackets: "0..*" with okOrdered gives "[0..*
    // ordered]", while an ordered attribute with a blank multiplicity shows neither.
    if (!Trim(attribute.GetMultiplicity()).empty())
        text += "[" + attribute.GetMultiplicity() + (attribute.GetOrdering() == okOrdered ? " ordered" : "")
            + "]";
    if (!attribute.GetInitialValue().empty())
        text += " = " + attribute.GetInitialValue();
    return text + PropertySuffix(flags.Property, GetPropertyText(&attribute, { extra }));
}

// Only inout and out are spelled out. Any other direction, including a second return parameter,
// reads as a plain "p: T".
std::string ParameterText(const PUMLParameter& parameter)
{
    std::string text;
    if (parameter.GetDirectionKind() == pdkInout)
        text = "inout ";
    else if (parameter.GetDirectionKind() == pdkOut)
        text = "out ";
    text += parameter.GetName();
    if (const std::string type = TypeOf(parameter); !type.empty())
        text += ": " + type;
    if (!Trim(parameter.GetDefaultValue()).empty())
        text += " = " + parameter.GetDefaultValue();
    return text;
}

} // namespace

std::string AttributeItemText(const PUMLAttribute& attribute, const PFeatureTextFlags& flags)
{
    return StructuralText(attribute, flags, ": ", ChangeabilityItem(attribute.GetChangeability()));
}

std::string QualifierItemText(const PUMLAttribute& qualifier, const PFeatureTextFlags& flags)
{
    return StructuralText(qualifier, flags, " : ", {});
}

std::string OperationItemText(const PUMLOperation& operation, const PFeatureTextFlags& flags)
{
    std::string text = Prefix(operation, flags) + operation.GetName();
    // Without the signature the parameters are never visited, so the result type is left out
    // together with them.
    if (!flags.Signature)
        return text + "()" + PropertySuffix(flags.Property, GetPropertyText(&operation));
    std::string parameters, result;
    bool resultTaken = false;
    bool first = true;
    for (int i = 0; i < operation.GetParameterCount(); ++i) {
        const PUMLParameter* parameter = operation.GetParameterAt(i);
        // For the parameters return R, p of type T, return q of type U, this gives "(p: T, q: U):
        // R". A flag marks the result as taken because its text may be empty and could not tell.
        if (!resultTaken && parameter->GetDirectionKind() == pdkReturn) {
            resultTaken = true;
            result
                = parameter->GetType_() ? parameter->GetType_()->GetName() : parameter->GetTypeExpression();
            // Skips the update of first as well, so a return parameter at the front causes no
            // leading comma.
            continue;
        }
        // By position: a parameter without any text still has its place.
        parameters += (first ? "" : ", ") + ParameterText(*parameter);
        first = false;
    }
    text += "(" + parameters + ")" + (result.empty() ? std::string() : ": " + result);
    return text + PropertySuffix(flags.Property, GetPropertyText(&operation));
}

std::string LiteralItemText(const PUMLEnumerationLiteral& literal, const PFeatureTextFlags& flags)
{
    return Prefix(literal, flags) + literal.GetName()
        + PropertySuffix(flags.Property, GetPropertyText(&literal));
}

std::string TemplateParameterItemText(const PUMLTemplateParameter& parameter, bool showProperty)
{
    std::string text = parameter.GetName();
    if (!parameter.GetParameterType().empty())
        text += " : " + parameter.GetParameterType();
    if (!parameter.GetDefaultValue().empty())
        text += " = " + parameter.GetDefaultValue();
    return text + PropertySuffix(showProperty, GetPropertyText(&parameter));
}

std::string_view ChangeabilityItem(UMLChangeableKind changeability)
{
    // There is no default case: a value outside the three kinds also falls through to the empty
    // item.
    switch (changeability) {
    case ckFrozen:
        return "frozen";
    case ckAddOnly:
        return "addOnly";
    case ckChangeable:
        break;
    }
    return {};
}
