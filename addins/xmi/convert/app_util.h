#pragma once

#include "automation/generated/client/morvane_application.h"

#include <string_view>

namespace hulvern {

// The program's output panel for the whole library. The import and export dialogs bind it while
// they are shown; unbound, Log writes nothing.
class PAppUtil {
public:
    static PAppUtil& Shared();

    void SetApplication(const MORVANE::Client::MorvaneApplication& application)
    {
        FApplication = application;
    }
    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    // Never raises.
    void Log(std::string_view text) const;

private:
    MORVANE::Client::MorvaneApplication FApplication;
};

// A name free in the element's namespace: `name` itself, else `name`, the distinguisher and the
// first number from 2 that makes it free ("exception_2", "exception_3"); an empty name stays
// empty. `name` unchanged when that cannot be asked.
std::string MakeUniqueName(const MORVANE::Client::Element& element, std::string_view name);

} // namespace hulvern
