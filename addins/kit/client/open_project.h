#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_project.h"

namespace kit {

// Whether `project` is still the program's open project, and `element`, when given, still lies
// in it: a script can close or replace the project while a wizard waits on a page, and a run
// then has nowhere to go. A failing call counts as no.
bool IsOpenProject(const MORVANE::Client::MorvaneApplication& application,
    const MORVANE::Client::UMLProject& project, const MORVANE::Client::UMLModelElement& element = {});

// Closes the open project, if any; false when it is still open afterwards: the user kept it
// when asked about saving it, or its save failed (the window told why). The program fails such a
// call; for a wizard that asked it on the user's behalf it is the user's cancel. Any other
// failure raises.
bool CloseOpenProject(const MORVANE::Client::ProjectManager& manager);

} // namespace kit
