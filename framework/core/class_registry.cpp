/*
 * Keeps classes by name and lets their entries take an automation wrapper later. Lookup by class
 * goes by name too, so a class must be registered before SetAutomationClass can record anything
 * for it.
 */
#include "framework/core/class_registry.h"

#include "framework/core/class_info.h"

#include <memory>

void PClassRegistry::RegisterClass(const PClassInfo& cls)
{
    // The first class under a name stays; a later one is ignored.
    if (!FEntries.Find(cls.Name))
        FEntries.Add(cls.Name, std::make_unique<PClassRegistryEntry>(cls));
}

PClassRegistryEntry* PClassRegistry::SetAutomationClass(
    const PClassInfo& cls, PAutoClass autoClass, const TGUID& interfaceId)
{
    PClassRegistryEntry* entry = FindByClass(cls);
    if (entry) {
        entry->FAutomationClass = autoClass;
        entry->FInterfaceID = interfaceId;
    }
    return entry;
}

PClassRegistryEntry* PClassRegistry::FindByClass(const PClassInfo& cls) const
{
    return FEntries.Find(cls.Name);
}

PClassRegistry& GlobalClassRegistry()
{
    static PClassRegistry registry;
    return registry;
}
