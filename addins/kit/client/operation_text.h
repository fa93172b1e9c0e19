#pragma once

#include <string>

namespace MORVANE::Client {
class UMLOperation;
} // namespace MORVANE::Client

namespace kit {

// An operation as the model writes it, for a message that must tell it from its overloads
// whatever language the code is in: "take(out a : int)", the result left out.
std::string ModelSignature(const MORVANE::Client::UMLOperation& operation);

} // namespace kit
