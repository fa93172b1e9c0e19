#pragma once

#include "automation/generated/client/extensible_model.h"
#include "automation/generated/client/morvane_application.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kit {

// Reads tagged values for the code generators: the element's value or its tag definition's
// default. A value that cannot be read counts as empty, false or 0; the failure is reported
// only while the profile is included in the project (and reporting is not silenced), as the
// definition existing (ERR_CANNOT_READ_TAG_VALUE) or not (ERR_TAG_DEFINITION_NOT_DEFINED).
class TTagReader {
public:
    enum class TFailure { CannotRead, NotDefined };
    // (failure, profile, tag name); the add-in words it with its message table.
    using TFailureListener
        = std::function<void(TFailure failure, const std::string& profile, const std::string& tag)>;

    TTagReader(
        MORVANE::Client::MorvaneApplication application, std::string profile, TFailureListener onFailure);

    const std::string& GetProfile() const { return FProfile; }
    // No report at all (generation allowed without the profile).
    void SetSilent(bool silent) { FSilent = silent; }

    std::string ReadString(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;
    bool ReadBoolean(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;
    int32_t ReadInteger(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;

private:
    void Report(std::string_view set, std::string_view tag) const;

    MORVANE::Client::MorvaneApplication FApplication;
    std::string FProfile;
    TFailureListener FOnFailure;
    bool FSilent = false;
};

} // namespace kit
