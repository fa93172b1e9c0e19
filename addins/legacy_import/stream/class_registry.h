#pragma once

#include "addins/legacy_import/stream/legacy_object.h"
#include "platform/rtl/string_hash.h"

#include <memory>
#include <string_view>

namespace nuvrek {

using TObjectFactory = std::unique_ptr<PObject> (*)();

// The classes an object of the stream may name, by their exact name.
class PClassRegistry {
public:
    // A name already present keeps its first class.
    void Register(std::string_view className, TObjectFactory factory);
    template <class T> void Register(std::string_view className)
    {
        Register(className, [] { return std::unique_ptr<PObject>(std::make_unique<T>()); });
    }
    // Raises EClassRegistryNoSuchClass ("No Such Class: " and the name) when there is none.
    TObjectFactory ClassForName(std::string_view className) const;
    bool Contains(std::string_view className) const;
    int GetCount() const { return static_cast<int>(FClasses.size()); }

private:
    StringMap<TObjectFactory> FClasses;
};

// The value classes on which the others rest (PObject, PString, ...).
void RegisterValueClasses(PClassRegistry& registry);

} // namespace nuvrek
