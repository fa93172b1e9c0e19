#pragma once

#include "automation/generated/client/extensible_model.h"
#include "automation/generated/client/morvane_application.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Reads tagged values for the code generators: the element's value or its tag definition's
// default. A value that cannot be read counts as empty, false or 0; the failure is reported
// only while the profile is included in the project (and reporting is not silenced), as the
// definition existing (ERR_CANNOT_READ_TAG_VALUE) or not (ERR_TAG_DEFINITION_NOT_DEFINED).
//
// While defaults are kept (a generator's run, which only reads the model), every element
// without tagged values reads the same answer for one tag, its definition's default: it is
// asked of the program once per tag and kept, and so is a failure that goes unreported. A
// failure that is reported is asked (and reported) again at every read.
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
    // Turned off, what was kept is forgotten.
    void SetKeepDefaults(bool keep);

    std::string ReadString(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;
    bool ReadBoolean(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;
    int32_t ReadInteger(
        const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag) const;

private:
    template <class T> struct TKept {
        std::string Set;
        std::string Tag;
        T Value;
    };
    template <class T, class Read>
    T Read(const MORVANE::Client::ExtensibleModel& element, std::string_view set, std::string_view tag,
        std::vector<TKept<T>>& kept, Read read) const;
    // Whether the failure was reported.
    bool Report(std::string_view set, std::string_view tag) const;
    // Asked once for consecutive reads of one element.
    bool HasTaggedValues(const MORVANE::Client::ExtensibleModel& element) const;

    MORVANE::Client::MorvaneApplication FApplication;
    std::string FProfile;
    TFailureListener FOnFailure;
    bool FSilent = false;
    bool FKeepDefaults = false;
    mutable std::vector<TKept<std::string>> FKeptStrings;
    mutable std::vector<TKept<bool>> FKeptBooleans;
    mutable std::vector<TKept<int32_t>> FKeptIntegers;
    // The last element asked while defaults are kept; held, so that no other object can take
    // its place.
    mutable MORVANE::Client::ExtensibleModel FLastElement;
    mutable bool FLastHasTaggedValues = false;
};

// Keeps the reader's defaults while it lives.
class TKeptTagDefaults {
public:
    explicit TKeptTagDefaults(TTagReader* reader)
        : FReader(reader)
    {
        if (FReader)
            FReader->SetKeepDefaults(true);
    }
    ~TKeptTagDefaults()
    {
        if (FReader)
            FReader->SetKeepDefaults(false);
    }
    TKeptTagDefaults(const TKeptTagDefaults&) = delete;
    TKeptTagDefaults& operator=(const TKeptTagDefaults&) = delete;

private:
    TTagReader* FReader;
};

} // namespace kit
