/*
 * Climbs from the element through its namespaces until a name matches, so the nearest bearer wins
 * over an outer one of the same name.
 */
#include "addins/kit/client/name_bearer.h"

#include "automation/generated/client/uml_namespace.h"

namespace kit {

namespace MC = MORVANE::Client;

MC::UMLModelElement NameBearer(const MC::UMLModelElement& element, std::string_view name)
{
    for (MC::UMLModelElement current = element; current; current = current.GetNamespace())
        if (current.GetName() == name)
            return current;
    return element;
}

} // namespace kit
