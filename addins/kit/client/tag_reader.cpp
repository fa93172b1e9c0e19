/*
 * Reads one profile's tagged values through a shared template and turns a failing read into the
 * type's zero value. Each public method hands the template its own list of kept answers and a
 * lambda that makes the typed call. With defaults kept, an element without tagged values is
 * answered from that list where it can be. Report decides whether a failure reaches the listener,
 * and its answer decides whether the value is kept.
 */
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

void TTagReader::SetKeepDefaults(bool keep)
{
    // Turning it on also starts from empty lists, so no answer from an earlier run is used.
    FKeepDefaults = keep;
    FKeptStrings.clear();
    FKeptBooleans.clear();
    FKeptIntegers.clear();
    FLastElement = {};
}

bool TTagReader::Report(std::string_view set, std::string_view tag) const
{
    if (FSilent || !FOnFailure)
        return false;
    try {
        const MORVANE::Client::ExtensionManager extensions = FApplication.GetExtensionManager();
        if (!extensions.FindIncludedProfile(FProfile))
            return false;
        // Looked up after the read failed: a definition that exists means the value itself could
        // not be read.
        const bool defined = static_cast<bool>(extensions.FindTagDefinition(FProfile, set, tag));
        FOnFailure(defined ? TFailure::CannotRead : TFailure::NotDefined, FProfile, std::string(tag));
        return true;
    } catch (const Exception&) {
        // Asking about the failure failed too: the default value stands unreported.
        return false;
    }
}

bool TTagReader::HasTaggedValues(const MORVANE::Client::ExtensibleModel& element) const
{
    if (element.GetInterface() != FLastElement.GetInterface()) {
        // Asked before FLastElement is set: when the call fails, the new element is not remembered
        // with the previous one's answer.
        FLastHasTaggedValues = element.GetTaggedValueCount() > 0;
        FLastElement = element;
    }
    return FLastHasTaggedValues;
}

template <class T, class ReadValue>
T TTagReader::Read(const MORVANE::Client::ExtensibleModel& element, std::string_view set,
    std::string_view tag, std::vector<TKept<T>>& kept, ReadValue read) const
{
    bool keep = false;
    if (FKeepDefaults && element) {
        try {
            keep = !HasTaggedValues(element);
        } catch (const Exception&) {
            // Read as if nothing were kept: the read itself fails or answers.
        }
    }
    // Set and tag are key enough: the profile is fixed for the reader, and the element does not
    // matter without values of its own.
    if (keep)
        for (const TKept<T>& entry : kept)
            if (entry.Tag == tag && entry.Set == set)
                return entry.Value;
    T value {};
    bool reported = false;
    try {
        value = read();
    } catch (const Exception&) {
        reported = Report(set, tag);
    }
    // A reported failure is left out so that the next read reports again; an unreported one is
    // kept as the zero value.
    if (keep && !reported)
        kept.push_back({ std::string(set), std::string(tag), value });
    return value;
}

std::string TTagReader::ReadString(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    return Read<std::string>(
        element, set, tag, FKeptStrings, [&] { return element.GetTaggedValueAsString(FProfile, set, tag); });
}

bool TTagReader::ReadBoolean(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    return Read<bool>(element, set, tag, FKeptBooleans,
        [&] { return element.GetTaggedValueAsBoolean(FProfile, set, tag); });
}

int32_t TTagReader::ReadInteger(
    const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const
{
    return Read<int32_t>(element, set, tag, FKeptIntegers,
        [&] { return element.GetTaggedValueAsInteger(FProfile, set, tag); });
}

} // namespace kit
