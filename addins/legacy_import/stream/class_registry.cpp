/*
 * Maps class names to factory functions, so a reader of the object stream can turn a name in the
 * text into a new object. Registration must come before reading, since a lookup of an unknown name
 * raises instead of returning null.
 */
#include "addins/legacy_import/stream/class_registry.h"

#include "addins/legacy_import/stream/stream_exceptions.h"

#include <string>

namespace nuvrek {

void PClassRegistry::Register(std::string_view className, TObjectFactory factory)
{
    FClasses.try_emplace(std::string(className), factory);
}

TObjectFactory PClassRegistry::ClassForName(std::string_view className) const
{
    const auto found = FClasses.find(className);
    if (found == FClasses.end())
        throw EClassRegistryNoSuchClass("No Such Class: " + std::string(className));
    return found->second;
}

bool PClassRegistry::Contains(std::string_view className) const
{
    return FClasses.find(className) != FClasses.end();
}

void RegisterValueClasses(PClassRegistry& registry)
{
    registry.Register<PObject>("PObject");
    registry.Register<PString>("PString");
    registry.Register<PInteger>("PInteger");
    registry.Register<PBoolean>("PBoolean");
    registry.Register<PCharacter>("PCharacter");
    registry.Register<PClass>("PClass");
    // POID inherits PInteger's reading, yet its own entry makes objects that a cast can tell from
    // plain integers.
    registry.Register<POID>("POID");
    registry.Register<PStringList>("PStringList");
}

} // namespace nuvrek
