/*
 * Names and marks new model elements through one application handle and the factory taken from it.
 * The session keeps no state beyond these two, and errors from the calls pass to the caller. After
 * a failed tagged-value call, ClassifyTagFailure can be asked for the reason.
 */
#include "addins/kit/model_builder/model_session.h"

#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/tag_definition.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_package.h"

namespace kit {

namespace MC = MORVANE::Client;

PModelSession::PModelSession(MC::MorvaneApplication application, const std::string& notInitialized)
    : FApplication(std::move(application))
{
    // Checked before the factory is fetched, so a session is never constructed with an empty
    // application.
    if (!FApplication)
        throw ENotInitialized(notInitialized);
    FFactory = FApplication.GetUMLFactory();
}

std::string PModelSession::SetUniqueName(const MC::UMLModelElement& element, std::string_view name) const
{
    // The element is already among the owner's elements, still with the factory's default
    // name ("Class1"): finding itself is no clash. Elements are appended, so another one of
    // the same name would be found before it.
    const MC::Model owner = element.GetNamespace();
    std::string candidate(name);
    // With "Order" and "Order_1" taken by others, the tries are "Order", "Order_1" and "Order_2",
    // and the last is given. An element without a namespace skips the loop and gets the name
    // unchanged.
    for (int counter = 1; owner; ++counter) {
        const MC::Model found = owner.FindByName(candidate);
        if (!found || found.IsSameObject(element))
            break;
        candidate = std::string(name) + "_" + std::to_string(counter);
    }
    element.SetName(candidate);
    return candidate;
}

void PModelSession::SetStereotype(
    const MC::ExtensibleModel& element, std::string_view profile, std::string_view name) const
{
    element.SetStereotype2(profile, name);
}

void PModelSession::SetTaggedString(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, std::string_view value) const
{
    element.SetTaggedValueAsString(profile, set, tag, value);
}

void PModelSession::SetTaggedBoolean(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, bool value) const
{
    element.SetTaggedValueAsBoolean(profile, set, tag, value);
}

void PModelSession::SetTaggedInteger(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, int32_t value) const
{
    element.SetTaggedValueAsInteger(profile, set, tag, value);
}

// Works by elimination and never looks at the value: when the profile is included and has the tag
// definition, ValueRefused is what remains. The answer therefore means something only after a call
// has failed.
PModelSession::TTagFailure PModelSession::ClassifyTagFailure(
    std::string_view profile, std::string_view set, std::string_view tag) const
{
    const MC::ExtensionManager extensions = FApplication.GetExtensionManager();
    if (!extensions.FindIncludedProfile(profile))
        return TTagFailure::ProfileNotIncluded;
    return extensions.FindTagDefinition(profile, set, tag) ? TTagFailure::ValueRefused
                                                           : TTagFailure::NotDefined;
}

// As gives an empty handle for an element that is no package, and the walk goes on to its
// namespace. An empty element gives an empty package at once.
MC::UMLPackage PModelSession::NearestPackage(const MC::UMLModelElement& element)
{
    for (MC::UMLModelElement at = element; at; at = at.GetNamespace())
        if (const MC::UMLPackage package = at.As<MC::UMLPackage>())
            return package;
    return {};
}

} // namespace kit
