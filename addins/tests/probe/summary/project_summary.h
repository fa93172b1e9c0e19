#pragma once

#include <string>

namespace MORVANE {
struct IMorvaneApplication;
}

namespace probe {

// One line about the open project, read through the automation interfaces only: its name and
// the number of its top-level elements (TXT_PROJECT_SUMMARY). Failures of the program's calls
// raise EOleException with the program's message.
std::string SummarizeProject(MORVANE::IMorvaneApplication& application);

} // namespace probe
