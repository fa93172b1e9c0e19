#pragma once

#include "automation/generated/client/morvane_application.h"

#include <string>

namespace kit {

class IMessageBoxes;

// The texts of the gates, from the add-in's message table.
struct TProfileGateTexts {
    std::string CodeGenProfileNotLoaded; // ERR_CODE_GEN_PROFILE_NOT_LOADED
    std::string QueryReverseProfileLoad; // QUERY_REVERSE_PROFILE_LOAD
    std::string ProfileNotDefined; // ERR_PROFILE_NOT_DEFINED
    std::string ReverseCancel; // MSG_DLG_REVERSE_CANCEL
};

// What a failing automation call does inside a gate.
enum class TGateFailures {
    // The failure passes on (the command fails with its message): the C++ add-in.
    Raise,
    // Looking the profile up or reading the option counts as no; a failed inclusion is
    // ignored and the gate passes: the C# add-in.
    CountAsNo,
    // Looking up the included profile or reading the option counts as no; any other failure
    // refuses the gate without a message of its own: the Java add-in.
    Refuse,
};

// The checks a code engineering add-in makes before its wizards open: the project uses the
// language's profile (by exact name), or code may be generated without it (the option
// CREATE_WITH_NO_PROFILE of the add-in's schema); reverse engineering offers to include the
// installed profile.
class TProfileGate {
public:
    TProfileGate(MORVANE::Client::MorvaneApplication application, IMessageBoxes& boxes, std::string profile,
        std::string schemaId, TProfileGateTexts texts, TGateFailures failures);

    bool IsProfileIncluded() const;
    bool IsProfileAvailable() const;
    // The option's value as a boolean; no value counts as false.
    bool CreateWithNoProfile() const;

    // Passes when the profile is included or code may be generated without it; otherwise
    // shows the error box ERR_CODE_GEN_PROFILE_NOT_LOADED.
    bool CanGenerateCode() const;
    // Passes when the profile is included, or, when it is installed, the user agrees to
    // include it (it is included then); a missing profile shows ERR_PROFILE_NOT_DEFINED. A
    // refusal ends with the box MSG_DLG_REVERSE_CANCEL.
    bool CanReverseEngineer() const;

private:
    bool AskToInclude() const;

    MORVANE::Client::MorvaneApplication FApplication;
    IMessageBoxes& FBoxes;
    std::string FProfile;
    std::string FSchemaId;
    TProfileGateTexts FTexts;
    TGateFailures FFailures;
};

} // namespace kit
