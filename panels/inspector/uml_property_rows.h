#pragma once

#include "panels/inspector/property.h"

#include <string_view>

// The rows of each kind of UML element in the inspector, as data. Only the element's own
// meta-class name is matched (exactly): a kind inherits no rows from its parent kinds, and
// a kind in no line gets none (an association class, a comment).
void SpecifyUMLProperties(std::string_view metaClassName, PPropertySpecifier& specifier);
