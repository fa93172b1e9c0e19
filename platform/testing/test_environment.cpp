/*
 * Sets the environment variables the tests run under, keeping values already set from outside.
 */
#include "platform/testing/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string& PrivateRegistryDir()
{
    // Constructed before atexit is called below, so it is still alive when the handler runs.
    static std::string dir;
    return dir;
}

void RemovePrivateRegistryDir()
{
    std::error_code ec;
    if (!PrivateRegistryDir().empty())
        std::filesystem::remove_all(PrivateRegistryDir(), ec);
}

} // namespace

void PrepareTestEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("MORVANE_REGISTRY_DIR")) {
        char templ[] = "/tmp/morvane-registry-XXXXXX";
        if (mkdtemp(templ)) {
            PrivateRegistryDir() = templ;
            setenv("MORVANE_REGISTRY_DIR", templ, 1);
            // Registered only for a folder created here.
            std::atexit(RemovePrivateRegistryDir);
        }
    }
}
