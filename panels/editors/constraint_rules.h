#pragma once

#include <string>

// The constraint editors' rules, apart from their windows.

// The list's second column: empty for an empty body, the line itself for one line, else
// "(여러줄)" + " " + the first line + "...".
std::string ConstraintBodySummary(const std::string& body);
// OK of the item dialog: a name, and a name or body other than the one it opened with (line
// ends aside).
bool CanAcceptConstraint(const std::string& initialName, const std::string& initialBody,
    const std::string& name, const std::string& body);
