#pragma once

#include "addins/patterns/patterns/pattern_def.h"
#include "automation/generated/client/uml_project.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorvik {

// A row value the wizard cannot take; its message is shown to the user.
class EInvalidParameterValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first element owned directly by the active diagram's owner that is named `name`.
MORVANE::Client::UMLElement FindInDiagramOwner(
    const MORVANE::Client::MorvaneApplication& app, std::string_view name);

// The checks of the wizard's rows: each takes the row's text, raises EInvalidParameterValue
// for a value that cannot be used, and stores the parameter's Value (and Elements).
void ValidateRow(
    PPatternParameter& parameter, const std::string& text, const MORVANE::Client::MorvaneApplication& app);

// The value of a parameter as the result page shows it.
std::string ResultText(const PPatternParameter& parameter);
// The chosen elements' names joined by ", ".
std::string ElementNames(const PPatternParameter& parameter);

// A script may close or replace the project while the wizard waits: the values chosen refer to
// `project`, and nothing may be picked or applied once it is no longer the open one. Raises
// std::runtime_error with ERR_PROJECT_GONE then.
void CheckProjectOpen(
    const MORVANE::Client::MorvaneApplication& app, const MORVANE::Client::UMLProject& project);
// What the wizard tells of a failure: ERR_PROJECT_GONE when `project` went away (the calls on its
// elements then fail with the program's words for an ended object), else the failure's message.
std::string FailureText(const std::exception& error, const MORVANE::Client::MorvaneApplication& app,
    const MORVANE::Client::UMLProject& project);

// Whether the active diagram is one patterns apply to (class, use case, component, deployment).
bool CanApplyPattern(const MORVANE::Client::MorvaneApplication& app);

} // namespace sorvik
