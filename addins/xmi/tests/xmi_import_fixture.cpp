/*
 * Starts a program in this process for each test, runs an import against it and gathers what the
 * tests compare. SetUp fills the handles that Import relies on. Import loads the text into
 * Document, passes it to a new Adapter and collects Progress, and the helpers then read names and
 * log lines back. TearDown undoes SetUp completely, so a test may call the pair again to start
 * from an empty target.
 */
#include "addins/xmi/tests/xmi_import_fixture.h"

#include "addins/kit/client/update_bracket.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "platform/files/file_io.h"

#include <filesystem>

namespace MC = MORVANE::Client;

void XmiImportTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    Factory = App.GetUMLFactory();
    Project = App.GetProject();
    Target = Factory.CreateModel(Project);
    Target.SetName("Target");
    hulvern::PAppUtil::Shared().SetApplication(App);
}

void XmiImportTest::TearDown()
{
    // Handles go before the program does.
    hulvern::PAppUtil::Shared().SetApplication({});
    Adapter.reset();
    Target = {};
    Project = {};
    Factory = {};
    App = {};
    Host.reset();
}

std::string XmiImportTest::ReadFixture(std::string_view name)
{
    return ReadFileBytes(std::filesystem::path(HULVERN_TEST_DATA_DIR) / std::string(name));
}

std::string XmiImportTest::Wrap(std::string_view model, std::string_view extra)
{
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<XMI xmi.version=\"1.1\" xmlns:UML=\"href://org.omg/UML/1.3\">\n"
               "<XMI.header><XMI.metamodel xmi.name=\"UML\" xmi.version=\"1.3\"/></XMI.header>\n"
               "<XMI.content>\n<UML:Model xmi.id=\"M1\" name=\"Imported\"><UML:Namespace.ownedElement>\n")
        + std::string(model) + "\n</UML:Namespace.ownedElement></UML:Model>\n" + std::string(extra)
        + "\n</XMI.content>\n</XMI>\n";
}

void XmiImportTest::Import(const std::string& xmi, const TOptions& options, const MC::Model& target)
{
    // Loading comes before the bracket and before any use of the target, so an exception here
    // leaves the model as it was.
    Document = hulvern::LoadXmiBuffer(xmi, "test.xmi");
    Adapter = std::make_unique<hulvern::PXMIToMorvaneAdapter>();
    Adapter->SetApplication(App);
    // The adapter gets the address of Document, so Document has to stay in place while the adapter
    // is used.
    Adapter->SetDocument(&Document);
    Adapter->SetCreateDiagrams(options.CreateDiagrams);
    Adapter->SetNewProject(options.NewProject);
    Adapter->SetUseRationalApproach(options.UseRationalApproach);
    Adapter->OnProgress = [this](int current, int total, const std::string& text) {
        // Reports without text are dropped; "Classes" at 3 of 10 is kept as "Classes 3/10".
        if (!text.empty())
            Progress.push_back(text + " " + std::to_string(current) + "/" + std::to_string(total));
    };
    kit::TUpdateBracket bracket(App);
    // An empty target is replaced by Target, so a run without a target has to call the adapter
    // directly.
    Adapter->ImportXmi(target ? target : MC::Model(Target));
    bracket.Close();
}

std::vector<std::string> XmiImportTest::OwnedNames(const MC::UMLNamespace& owner)
{
    std::vector<std::string> names;
    for (const MC::UMLModelElement& element : owner.OwnedElements())
        names.push_back(element.GetName());
    return names;
}

std::vector<std::string> XmiImportTest::LogLinesWith(std::string_view text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Host->GetLog())
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
