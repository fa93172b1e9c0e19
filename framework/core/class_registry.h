#pragma once

#include "framework/core/name_index.h"
#include "platform/rtl/guid.h"

#include <string_view>

class PAutoObject;
struct PClassInfo;

// A wrapper class reference: makes a wrapper for the given interface.
using PAutoClass = PAutoObject* (*)(const TGUID& interfaceId);

class PClassRegistryEntry {
public:
    explicit PClassRegistryEntry(const PClassInfo& cls)
        : FClass(&cls)
    {
    }

    const PClassInfo& GetClass() const { return *FClass; }
    PAutoClass GetAutomationClass() const { return FAutomationClass; }
    const TGUID& GetInterfaceID() const { return FInterfaceID; }

private:
    friend class PClassRegistry;

    const PClassInfo* FClass;
    PAutoClass FAutomationClass = nullptr;
    TGUID FInterfaceID;
};

// Classes by their own name ("PUMLClass"), in registration order, with their automation
// wrapper class. Owns its entries.
class PClassRegistry {
public:
    // Nothing when the name is registered already.
    void RegisterClass(const PClassInfo& cls);
    // Nil, and nothing recorded, for a class that is not registered.
    PClassRegistryEntry* SetAutomationClass(
        const PClassInfo& cls, PAutoClass autoClass, const TGUID& interfaceId);
    PClassRegistryEntry* FindByClass(const PClassInfo& cls) const;
    PClassRegistryEntry* FindByName(std::string_view name) const { return FEntries.Find(name); }

    int GetCount() const { return FEntries.GetCount(); }
    PClassRegistryEntry* GetAt(int index) const { return FEntries.GetAt(index); }

private:
    PNameIndex<PClassRegistryEntry> FEntries;
};

// The program's one registry, made on first use.
PClassRegistry& GlobalClassRegistry();
