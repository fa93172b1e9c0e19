#include "addins/kit/client/tag_reader.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/tag_definition.h"
#include "platform/rtl/exceptions.h"

namespace kit {

TTagReader::TTagReader(
    MORVANE::Client::MorvaneApplication application, std::string profile, TFailureListener onFailure)
    : FApplication(std::move(application))
    , FProfile(std::move(profile))
    , FOnFailure(std::move(onFailure))
{
}

void TTagReader::Report(std::string_view set, std::string_view tag) const
{
    if (FSilent || !FOnFailure)
        return;
    try {
        const MORVANE::Client::ExtensionManager extensions = FApplication.GetExtensionManager();
        if (!extensions.FindIncludedProfile(FProfile))
            return;
        const bool defined = static_cast<bool>(extensions.FindTagDefinition(FProfile, set, tag));
        FOnFailure(defined ? TFailure::CannotRead : TFailure::NotDefined, FProfile, std::string(tag));
    } catch (const Exception&) {
        // Asking about the failure failed too: the default value stands unreported.
    }
}

std::string TTagReader::ReadString(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    try {
        return element.GetTaggedValueAsString(FProfile, set, tag);
    } catch (const Exception&) {
        Report(set, tag);
        return {};
    }
}

bool TTagReader::ReadBoolean(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    try {
        return element.GetTaggedValueAsBoolean(FProfile, set, tag);
    } catch (const Exception&) {
        Report(set, tag);
        return false;
    }
}

int32_t TTagReader::ReadInteger(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    try {
        return element.GetTaggedValueAsInteger(FProfile, set, tag);
    } catch (const Exception&) {
        Report(set, tag);
        return 0;
    }
}

} // namespace kit
