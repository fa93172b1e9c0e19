#pragma once

#include <string>

class PUMLAttribute;
class PUMLModelElement;
class PUMLOperation;

// The notation texts that quick dialogs show for an element and apply back, built from
// the model alone. Visibility is never part of them: the dialogs show it on a button.

// "<<stereotype>> " when there is a stereotype, then the name; an object adds ": " and its
// classifier's name, a classifier role ": " and its base's name, when they have one.
std::string GetNameExpressionText(const PUMLModelElement& element);
// The name text, then ": type", "[multiplicity ordered]" and " = initial value", each
// only when there is something to show. The type is the name of the attribute's type,
// else its type expression.
std::string GetAttributeExpressionText(const PUMLAttribute& attribute);
// The name text, then "(parameters)" and ": return type" (the first return parameter).
std::string GetOperationExpressionText(const PUMLOperation& operation);
// "<<stereotype>> *[iteration][condition] return := name(arguments)" of a message or a
// stimulus. The name is that of the action's operation, signal or instantiated classifier
// when it has one, else the element's own; return and arguments are shown also without a
// name. Empty for an element that is neither.
std::string GetMessageExpressionText(const PUMLModelElement& element);
