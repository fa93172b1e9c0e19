/*
 * Runs the program inside the test process and gives tests client handles to it. SetUp builds the
 * host first and takes the other handles from the application; TearDown lets go in the opposite
 * order. The helpers make named elements through the factory, read names and log lines back, and
 * write registry drop-ins that the host then loads profiles from.
 */
#include "addins/kit/tests/kit_host_fixture.h"

#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/uml_model_element.h"
#include "platform/files/file_io.h"

namespace MC = MORVANE::Client;

void KitHostTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    // Detach gives up the reference and Adopt takes it over, so it has one owner throughout.
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    Factory = App.GetUMLFactory();
    Project = App.GetProject();
}

void KitHostTest::TearDown()
{
    // Handles go before the program does.
    Project = {};
    Factory = {};
    App = {};
    Host.reset();
}

MC::UMLPackage KitHostTest::Package(const MC::UMLNamespace& owner, std::string_view name) const
{
    return kit::TModelMaker(Factory).Package(owner, name);
}

MC::UMLClass KitHostTest::Class(const MC::UMLNamespace& owner, std::string_view name) const
{
    return kit::TModelMaker(Factory).Class(owner, name);
}

std::vector<std::string> KitHostTest::OwnedNames(const MC::UMLNamespace& owner)
{
    // The names are copied into strings, so the list stays as it was when the model changes later.
    std::vector<std::string> names;
    for (const MC::UMLModelElement& element : owner.OwnedElements())
        names.push_back(element.GetName());
    return names;
}

std::vector<std::string> KitHostTest::LogLinesWith(std::string_view text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Host->GetLog())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}

void KitHostTest::InstallShippedProfiles() const
{
    // The profiles are read from the source tree, so no installed copy is needed.
    const std::filesystem::path profiles = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
    // For "Cpp" this writes profile-Cpp.reg, whose key ends in Profiles\Cpp and whose FileName is
    // Cpp.xml.
    for (const char* name : { "UMLStandard", "Cpp", "CSharp", "Java" })
        WriteDropIn(std::string("profile-") + name,
            std::string(
                "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" + profiles.string() + "\"\n\"FileName\"=\"" + name + ".xml\"\n");
    // Loading comes after the loop, so one pass finds the four entries together.
    Host->LoadProfiles();
}

void KitHostTest::WriteDropIn(const std::string& name, const std::string& text) const
{
    const std::filesystem::path folder = Host->GetRegistryDir() / "machine.d";
    // The folder may not exist yet; making it again for a later drop-in does no harm.
    std::filesystem::create_directories(folder);
    WriteFileAtomic(folder / (name + ".reg"), text);
}
