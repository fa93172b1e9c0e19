/*
 * Matches generated registry rows with generated wrapper factories and stores each pair in the
 * global class registry. The public procedures differ only in the rows they pass to Register,
 * which finds both the model class and the factory by name. The order matters towards the model
 * units: a row whose class is not registered yet is skipped without an error.
 */
#include "automation/wrappers/auto_registration.h"

#include "automation/generated/class_registry_rows.h"
#include "automation/generated/wrappers/wrapper_classes.h"
#include "framework/core/class_registry.h"
#include "platform/rtl/string_hash.h"

#include <span>

namespace {

const StringMap<PAutoClass>& WrapperClassesByName()
{
    // Built on the first call and kept for the whole run, so the later procedures reuse the same
    // map.
    static const StringMap<PAutoClass> classes = [] {
        StringMap<PAutoClass> byName;
        for (auto group : MORVANE::WrapperClassGroups) {
            for (const TWrapperClass& wrapper : group())
                byName.emplace(wrapper.WrapperClassName, wrapper.Make);
        }
        return byName;
    }();
    return classes;
}

void Register(std::span<const MORVANE::TClassRegistryRow> rows)
{
    PClassRegistry& registry = GlobalClassRegistry();
    const StringMap<PAutoClass>& wrappers = WrapperClassesByName();
    for (const MORVANE::TClassRegistryRow& row : rows) {
        const PClassRegistryEntry* entry = registry.FindByName(row.ClassName);
        const auto wrapper = wrappers.find(std::string_view(row.WrapperClassName));
        // Both halves are required: the entry supplies the class to attach to, the map the factory
        // to attach.
        if (entry && wrapper != wrappers.end())
            registry.SetAutomationClass(entry->GetClass(), wrapper->second, *row.InterfaceId);
    }
}

} // namespace

void RegisterCoreAutoClasses()
{
    Register(MORVANE::CoreAutoRows());
}

void RegisterExtCoreAutoClasses()
{
    Register(MORVANE::ExtCoreAutoRows());
}

void RegisterUMLModelsAutoClasses()
{
    Register(MORVANE::UMLModelsAutoRows());
}

void RegisterViewCoreAutoClasses()
{
    Register(MORVANE::ViewCoreAutoRows());
}

void RegisterUMLViewsAutoClasses()
{
    Register(MORVANE::UMLViewsAutoRows());
}

void RegisterUMLAuxAutoClasses()
{
    Register(MORVANE::UMLAuxAutoRows());
}

void RegisterAutomationClasses()
{
    RegisterCoreAutoClasses();
    RegisterExtCoreAutoClasses();
    RegisterUMLModelsAutoClasses();
    RegisterViewCoreAutoClasses();
    RegisterUMLViewsAutoClasses();
    RegisterUMLAuxAutoClasses();
}
