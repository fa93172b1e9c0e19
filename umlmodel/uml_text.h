#pragma once

#include <string>

class PExtensibleModel;
class PUMLAttribute;
class PUMLOperation;
class PUMLTemplateParameter;

// One-line texts of UML elements as element lists and collection editors show them.

// "+", "#", "-", "~" for the four visibility ordinals; empty for any other.
std::string VisibilityToSymbol(int visibility);
// What follows an attribute's name: ": type" and " = initial value", both trimmed.
std::string GetAttributeSignature(const PUMLAttribute& attribute);
// "(parameters)" and ": result type". The first return parameter gives the result type;
// any later one is listed like the others.
std::string GetOperationSignature(const PUMLOperation& operation);
// What follows a template parameter's name: ": type" and " = default", untrimmed.
std::string GetTemplateParameterSignature(const PUMLTemplateParameter& parameter);
// "<<stereotype>> ", the visibility symbol, "Owner::", the name and the signature, each
// part by its flag; an operation shown without its signature still gets "()". Empty for nil.
std::string GetElementDisplayText(const PExtensibleModel* element, bool showStereotype, bool showVisibility,
    bool showOwner, bool showSignature);
