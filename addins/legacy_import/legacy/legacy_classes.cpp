/*
 * Builds, once and at the first call, the registry of class names for object streams: the value
 * classes plus project, folder and diagram.
 */
#include "addins/legacy_import/legacy/legacy_classes.h"

#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/stream/class_registry.h"

namespace nuvrek {

const PClassRegistry& LegacyClasses()
{
    static const PClassRegistry registry = [] {
        PClassRegistry filled;
        RegisterValueClasses(filled);
        filled.Register<PProject>("PProject");
        filled.Register<PFolder>("PFolder");
        filled.Register<PDiagram>("PDiagram");
        return filled;
    }();
    return registry;
}

} // namespace nuvrek
