#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PUMLAttribute;
class PUMLEnumerationLiteral;
class PUMLOperation;
class PUMLTemplateParameter;
enum UMLChangeableKind : uint8_t;

// The one-line texts of compartment items. A stereotype shows as "<<name>>" and the
// visibility as "+", "#", "-" or "~"; the property text (tagged values between braces)
// follows after a blank when the owner shows properties and there is one.
struct PFeatureTextFlags {
    bool Stereotype = true;
    bool Visibility = true;
    bool Signature = true;
    bool Property = false;
};

// "<<s>>-name: Type[0..* ordered] = initial {frozen, ...}": the type classifier's name, else
// the type expression when not blank; the changeability goes into the property text.
std::string AttributeItemText(const PUMLAttribute& attribute, const PFeatureTextFlags& flags);
// As an attribute, with " : " before the type and no changeability in the property text.
std::string QualifierItemText(const PUMLAttribute& qualifier, const PFeatureTextFlags& flags);
// "+name(inout p: T, q: U = 1): R", or "name()" without the signature. The first return
// parameter gives the result type; later ones are listed like the others.
std::string OperationItemText(const PUMLOperation& operation, const PFeatureTextFlags& flags);
std::string LiteralItemText(const PUMLEnumerationLiteral& literal, const PFeatureTextFlags& flags);
// "name : type = default".
std::string TemplateParameterItemText(const PUMLTemplateParameter& parameter, bool showProperty);
// The property item of a changeability: "frozen", "addOnly", or empty for changeable.
std::string_view ChangeabilityItem(UMLChangeableKind changeability);
