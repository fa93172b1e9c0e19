/*
 * Swaps MORVANE_REGISTRY_DIR for a temporary folder and later restores it.
 */
#include "platform/testing/scoped_registry_dir.h"

#include <cstdlib>

ScopedRegistryDir::ScopedRegistryDir()
{
    // Copied, since setenv may invalidate the pointer; unset stays distinct from empty.
    if (const char* previous = std::getenv("MORVANE_REGISTRY_DIR"))
        FPrevious = previous;
    setenv("MORVANE_REGISTRY_DIR", FDir.Path().c_str(), 1);
}

ScopedRegistryDir::~ScopedRegistryDir()
{
    if (FPrevious)
        setenv("MORVANE_REGISTRY_DIR", FPrevious->c_str(), 1);
    else
        unsetenv("MORVANE_REGISTRY_DIR");
}
