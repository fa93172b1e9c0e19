#pragma once

#include "umlmodel/generated/uml_enumerations.h"

#include <string>
#include <string_view>

class PExpressionParser;
class PModel;
class PUMLModelElement;

// The refusal of an element of the wrong kind or number: a caller's mistake, not the
// user's, so not a message-table text.
inline constexpr const char* InternalErrorText = "Internal Error";

// The kind of a visibility symbol ("+", "#", "-", "~"); an empty symbol gives `old`.
// Any other symbol raises with ERR_CMD_EXPRESSION_PARSING.
UMLVisibilityKind VisibilityFromText(std::string_view symbol, UMLVisibilityKind old);
// The profile of the first stereotype of that name the included profiles offer for the
// element's meta class; empty for an empty name or when there is none.
std::string StereotypeProfileOf(const PModel& element, const std::string& stereotypeName);

// What every notation text sets on its element: the stereotype with the profile that
// offers it, the visibility and the name, before and after.
struct TExpressionNameParts {
    std::string OldProfile;
    std::string NewProfile;
    std::string OldStereotype;
    std::string NewStereotype;
    UMLVisibilityKind OldVisibility = vkPublic;
    UMLVisibilityKind NewVisibility = vkPublic;
    std::string OldName;
    std::string NewName;

    // Old and new := the element's present values.
    void Read(const PUMLModelElement& element);
    // New stereotype, visibility and name from the parser; the profile is left alone.
    // A visibility symbol other than the four raises.
    void Take(const PExpressionParser& parser);
    // Stereotype, visibility or name (the profile follows the stereotype).
    bool Changed() const;
    // Each part that changes, through the element's reflective access.
    void Write(PUMLModelElement& element, bool newValues) const;
};
