/*
 * Starts an in-process host for a test, gives it the profiles of the source tree and takes the
 * client handles through which the helpers build a model. SetUp has to run before any helper,
 * because they all work through App, Factory or Host. Packages, classes and interfaces are made by
 * TModelMaker; members and dependencies come straight from the factory and get their properties
 * afterwards. The helpers return handles that a derived fixture must give up before calling
 * TearDown here.
 */
#include "addins/java/tests/java_host_fixture.h"

#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_dependency.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace MC = MORVANE::Client;

void JavaHostTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    const std::filesystem::path profiles = std::filesystem::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
    const std::filesystem::path folder = Host->GetRegistryDir() / "machine.d";
    std::filesystem::create_directories(folder);
    // One registry file per profile: the key ends in the profile's name, and the values give the
    // shared folder and the XML file in it. They have to be in machine.d before LoadProfiles is
    // called.
    for (const char* name : { "UMLStandard", "Cpp", "CSharp", "Java" })
        WriteFileAtomic(folder / (std::string("profile-") + name + ".reg"),
            std::string(
                "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" + profiles.string() + "\"\n\"FileName\"=\"" + name + ".xml\"\n");
    Host->LoadProfiles();
    // Detach gives up the pointer and Adopt takes it over, so ownership passes to App.
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    Factory = App.GetUMLFactory();
    Project = App.GetProject();
}

void JavaHostTest::TearDown()
{
    // Handles go before the program does.
    Project = {};
    Factory = {};
    App = {};
    Host.reset();
}

void JavaHostTest::IncludeJavaProfile() const
{
    App.GetExtensionManager().IncludeProfile("Java");
}

MC::UMLPackage JavaHostTest::Package(const MC::UMLNamespace& owner, std::string_view name) const
{
    return kit::TModelMaker(Factory).Package(owner, name);
}

MC::UMLClass JavaHostTest::Class(const MC::UMLNamespace& owner, std::string_view name) const
{
    return kit::TModelMaker(Factory).Class(owner, name);
}

MC::UMLInterface JavaHostTest::Interface(const MC::UMLNamespace& owner, std::string_view name) const
{
    return kit::TModelMaker(Factory).Interface(owner, name);
}

MC::UMLAttribute JavaHostTest::Attribute(
    const MC::UMLClassifier& owner, std::string_view name, std::string_view typeExpression) const
{
    MC::UMLAttribute made = Factory.CreateAttribute(owner);
    made.SetName(name);
    made.SetTypeExpression(typeExpression);
    return made;
}

MC::UMLOperation JavaHostTest::Operation(const MC::UMLClassifier& owner, std::string_view name) const
{
    MC::UMLOperation made = Factory.CreateOperation(owner);
    made.SetName(name);
    return made;
}

MC::UMLParameter JavaHostTest::Parameter(
    const MC::UMLOperation& owner, std::string_view name, std::string_view typeExpression) const
{
    MC::UMLParameter made = Factory.CreateParameter(owner);
    made.SetName(name);
    made.SetTypeExpression(typeExpression);
    return made;
}

MC::UMLParameter JavaHostTest::Result(const MC::UMLOperation& owner, std::string_view typeExpression) const
{
    MC::UMLParameter made = Factory.CreateParameter(owner);
    made.SetName("return");
    // The direction sets this parameter apart from those made by Parameter, which leaves the
    // direction as the factory gives it.
    made.SetDirectionKind(MORVANE::pdkReturn);
    made.SetTypeExpression(typeExpression);
    return made;
}

void JavaHostTest::Import(const MC::UMLModelElement& client, const MC::UMLModelElement& supplier) const
{
    // The dependency is placed in the client's own namespace and leads from client to supplier.
    const MC::UMLDependency dependency = Factory.CreateDependency(client.GetNamespace(), client, supplier);
    dependency.SetStereotype("import");
}

std::vector<std::string> JavaHostTest::LogLinesWith(std::string_view text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Host->GetLog())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
