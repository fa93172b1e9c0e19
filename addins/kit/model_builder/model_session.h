#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_factory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MORVANE::Client {
class ExtensibleModel;
class UMLPackage;
} // namespace MORVANE::Client

namespace kit {

// One run of building model elements through the program's factory: the application and its
// factory. Each creation is an ordinary undoable command of the program; a failing call raises
// with the program's message. A translator holds one session per run; nothing here is global.
// The factory's own member for a kind is kit::FactoryMemberFor (factory_members.h).
class PModelSession {
public:
    // ENotInitialized (with `notInitialized`) for an empty application.
    explicit PModelSession(MORVANE::Client::MorvaneApplication application,
        const std::string& notInitialized = "Model builder is not initialized.");

    const MORVANE::Client::UMLFactory& GetFactory() const { return FFactory; }

    // --- names ----------------------------------------------------------------------------
    // Names a new element uniquely in its namespace (the element itself is no clash): `name`,
    // or `name` + "_" + the first number from 1 that no other owned element of the namespace
    // is named (names compared exactly); answers the name given.
    std::string SetUniqueName(const MORVANE::Client::UMLModelElement& element, std::string_view name) const;

    // --- extensions -----------------------------------------------------------------------
    void SetStereotype(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view name) const;
    void SetTaggedString(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, std::string_view value) const;
    void SetTaggedBoolean(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, bool value) const;
    void SetTaggedInteger(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, int32_t value) const;
    // Why a tagged value could not be written or read: the profile is not included, it has
    // no such tag definition, or the value itself was refused.
    enum class TTagFailure { ProfileNotIncluded, NotDefined, ValueRefused };
    TTagFailure ClassifyTagFailure(
        std::string_view profile, std::string_view set, std::string_view tag) const;

    // The package nearest above an element (the element itself when it is one); empty at the top.
    static MORVANE::Client::UMLPackage NearestPackage(const MORVANE::Client::UMLModelElement& element);

private:
    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLFactory FFactory;
};

} // namespace kit
