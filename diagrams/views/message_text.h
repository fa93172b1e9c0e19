#pragma once

#include "umlmodel/generated/uml_enumerations.h"

#include <string>

class PModel;

// The label of a message or stimulus on sequence and collaboration diagrams:
// "2 *[i<3] [ok] : r := call(a, b): Type". The number is the element's place in its
// interaction (instance set), shown when asked and when it has one; iteration and branch
// follow when set. The body names the called operation with its signature as the kind
// says (parameter types are type expressions), the sent signal, the created classifier or
// else the element's own name. Any other model shows its name as a body.
std::string FormatMessageText(const PModel* model, bool showNumber, UMLMessageSignatureKind signature);
