#pragma once

#include "automation/generated/client/uml_model_element.h"

#include <string_view>

namespace kit {

// The element whose name a generator wrote as `name` for `element`: the element itself, or the
// first of its namespaces of that name (a package of a qualified name); the element when none
// is. Messages about a name name the element that bears it.
MORVANE::Client::UMLModelElement NameBearer(
    const MORVANE::Client::UMLModelElement& element, std::string_view name);

} // namespace kit
