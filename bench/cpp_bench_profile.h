#pragma once

// The C++ profile (and the standard one it builds on) registered in a test host from the source
// tree's data folder, for the benchmarks that reverse-engineer C++. The benchmark defines
// MORVANE_SOURCE_DIR.

#include "automation/testing/automation_test_host.h"
#include "platform/files/file_io.h"

#include <filesystem>
#include <string>

inline void InstallCppProfile(const TAutomationTestHost& host)
{
    const std::filesystem::path dropins = host.GetRegistryDir() / "machine.d";
    std::filesystem::create_directories(dropins);
    for (const char* name : { "UMLStandard", "Cpp" })
        WriteFileAtomic(dropins / (std::string("profile-") + name + ".reg"),
            std::string("MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
                        "SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" MORVANE_SOURCE_DIR "/data/profiles\"\n\"FileName\"=\"" + name
                + ".xml\"\n");
    host.LoadProfiles();
}
