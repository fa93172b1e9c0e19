#pragma once

#include "automation/generated/sdk/morvane_library.h"

#include <string_view>

namespace hulvern {

// UML enumeration literals from their XMI spelling, compared in lower case; any other text
// gives the enumeration's default literal.
MORVANE::UMLAggregationKind TextToAggregationKind(std::string_view text);
MORVANE::UMLCallConcurrencyKind TextToCallConcurrencyKind(std::string_view text);
MORVANE::UMLChangeableKind TextToChangeableKind(std::string_view text);
MORVANE::UMLOrderingKind TextToOrderingKind(std::string_view text);
MORVANE::UMLParameterDirectionKind TextToParameterDirectionKind(std::string_view text);
MORVANE::UMLPseudostateKind TextToPseudostateKind(std::string_view text);
MORVANE::UMLScopeKind TextToScopeKind(std::string_view text);
MORVANE::UMLVisibilityKind TextToVisibilityKind(std::string_view text);
MORVANE::UMLFactoryMessageKind TextToMessageKind(std::string_view text);
// Whether a stereotype name in lower case names a kind of message ("asynchronous", "return" ...).
bool IsMessageKindStereotype(std::string_view lowerName);

} // namespace hulvern
