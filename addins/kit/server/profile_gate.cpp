/*
 * Decides whether a code engineering command may go on, asking the application about a profile and
 * an option, and the user through message boxes. CanGenerateCode only checks, while
 * CanReverseEngineer may also change the project by including the profile. The queries catch
 * Exception themselves and consult FFailures, so the same failure can pass on, count as no or
 * refuse the gate.
 */
#include "addins/kit/server/profile_gate.h"

#include "addins/kit/report/message_boxes.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "platform/rtl/exceptions.h"

namespace kit {

TProfileGate::TProfileGate(MORVANE::Client::MorvaneApplication application, IMessageBoxes& boxes,
    std::string profile, std::string schemaId, TProfileGateTexts texts, TGateFailures failures)
    : FApplication(std::move(application))
    , FBoxes(boxes)
    , FProfile(std::move(profile))
    , FSchemaId(std::move(schemaId))
    , FTexts(std::move(texts))
    , FFailures(failures)
{
}

bool TProfileGate::IsProfileIncluded() const
{
    try {
        return static_cast<bool>(FApplication.GetExtensionManager().FindIncludedProfile(FProfile));
    } catch (const Exception&) {
        if (FFailures == TGateFailures::Raise)
            throw;
        return false;
    }
}

bool TProfileGate::IsProfileAvailable() const
{
    try {
        return static_cast<bool>(FApplication.GetExtensionManager().FindAvailableProfile(FProfile));
    } catch (const Exception&) {
        // Refuse rethrows here, unlike in IsProfileIncluded, so that CanReverseEngineer catches it
        // and the box about an undefined profile is not shown.
        if (FFailures != TGateFailures::CountAsNo)
            throw;
        return false;
    }
}

bool TProfileGate::CreateWithNoProfile() const
{
    try {
        const OleVariant value = FApplication.GetOptionValue(FSchemaId, "CREATE_WITH_NO_PROFILE");
        // Null and empty are tested before ToBool, so an option without a value is a no even under
        // Raise.
        return !value.IsNull() && !value.IsEmpty() && value.ToBool();
    } catch (const Exception&) {
        if (FFailures == TGateFailures::Raise)
            throw;
        return false;
    }
}

bool TProfileGate::CanGenerateCode() const
{
    if (IsProfileIncluded() || CreateWithNoProfile())
        return true;
    FBoxes.Show(TMessageKind::Error, FTexts.CodeGenProfileNotLoaded);
    return false;
}

bool TProfileGate::AskToInclude() const
{
    if (!IsProfileAvailable()) {
        FBoxes.Show(TMessageKind::Warning, FTexts.ProfileNotDefined);
        return false;
    }
    if (!FBoxes.Show(TMessageKind::Question, FTexts.QueryReverseProfileLoad))
        return false;
    try {
        FApplication.GetExtensionManager().IncludeProfile(FProfile);
    } catch (const Exception&) {
        if (FFailures != TGateFailures::CountAsNo)
            throw;
    }
    // Under CountAsNo this is also reached after a failed inclusion, so true means the user
    // agreed, not that the profile is in the project.
    return true;
}

bool TProfileGate::CanReverseEngineer() const
{
    if (IsProfileIncluded())
        return true;
    bool passed = false;
    try {
        passed = AskToInclude();
    } catch (const Exception&) {
        if (FFailures != TGateFailures::Refuse)
            throw;
    }
    // A missing profile shows two boxes, the warning from AskToInclude and then this one.
    if (!passed)
        FBoxes.Show(TMessageKind::Information, FTexts.ReverseCancel);
    return passed;
}

} // namespace kit
