#pragma once

#include "platform/testing/temp_dir.h"

#include <filesystem>
#include <optional>
#include <string>

// Points every registry hive at a fresh folder of its own (MORVANE_REGISTRY_DIR) while the
// object lives, then back at the folder used before.
class ScopedRegistryDir {
public:
    ScopedRegistryDir();
    ~ScopedRegistryDir();
    ScopedRegistryDir(const ScopedRegistryDir&) = delete;
    ScopedRegistryDir& operator=(const ScopedRegistryDir&) = delete;

    const std::filesystem::path& Path() const { return FDir.Path(); }

private:
    TempDir FDir;
    std::optional<std::string> FPrevious;
};
