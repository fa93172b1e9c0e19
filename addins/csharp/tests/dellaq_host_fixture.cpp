/*
 * Runs the program's automation host inside the test process and gives tests client handles to it.
 * Host files registering the profiles are written before the host is told to load them, and
 * inclusion in the project is a separate, later step.
 */
#include "addins/csharp/tests/dellaq_host_fixture.h"

#include "automation/generated/client/extension_manager.h"
#include "platform/files/file_io.h"

namespace MC = MORVANE::Client;

void DellaqHostTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    Factory = App.GetUMLFactory();
    Project = App.GetProject();
}

void DellaqHostTest::TearDown()
{
    // The handles refer to objects served by the host, so they are let go in the reverse order of
    // SetUp, before the host itself is destroyed.
    Project = {};
    Factory = {};
    App = {};
    Host.reset();
}

void DellaqHostTest::InstallProfiles(bool include, const std::filesystem::path& csharpFolder) const
{
    const std::filesystem::path shipped = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
    const std::filesystem::path folder = Host->GetRegistryDir() / "machine.d";
    std::filesystem::create_directories(folder);
    for (const char* name : { "UMLStandard", "CSharp" }) {
        // The given folder replaces the shipped one for "CSharp" alone; "UMLStandard" still comes
        // from the source tree.
        const std::filesystem::path profiles
            = std::string(name) == "CSharp" && !csharpFolder.empty() ? csharpFolder : shipped;
        WriteFileAtomic(folder / (std::string("profile-") + name + ".reg"),
            std::string(
                "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" + profiles.string() + "\"\n\"FileName\"=\"" + name + ".xml\"\n");
    }
    // Loading has to follow the loop, which writes the registry files naming each profile's folder
    // and file.
    Host->LoadProfiles();
    if (include)
        App.GetExtensionManager().IncludeProfile("CSharp");
}

std::vector<std::string> DellaqHostTest::LogLinesWith(std::string_view text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Host->GetLog())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
