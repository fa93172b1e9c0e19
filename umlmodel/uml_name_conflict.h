#pragma once

#include "platform/rtl/exceptions.h"

#include <string_view>

class PModel;
class PUMLNamespace;

// An element would get a name that a sibling has already; the message is ERR_NAME_CONFLICT.
class ENameConflict : public Exception {
public:
    using Exception::Exception;
};

// Checks run before a rename; they change nothing and raise ENameConflict. Names compare
// exactly.

// For a classifier in a namespace: raises when any element the namespace owns, of any kind
// and the classifier itself included, has that name. Nothing is checked for an empty name,
// an element that is no classifier, or one without a namespace.
void CheckClassifierNameConflict(const PModel* element, std::string_view name);
// Raises when a classifier the namespace owns has that name; packages (subsystems and
// models too) and elements that are no classifiers are not compared.
void CheckNamespaceNameConflict(const PUMLNamespace* ns, std::string_view name);
