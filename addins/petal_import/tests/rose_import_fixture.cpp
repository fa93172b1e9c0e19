/*
 * Starts an automation host inside the test process, gives it a project made from an approach, and
 * runs petal text through reader and adapter into that project. SetUp writes the registration
 * files first, because the host loads profiles and approaches from them and the project is then
 * made by approach name. Import replaces Document and Adapter on every call but appends to Log,
 * ReadErrors and Progress, so a second import in one test still sees the first one's lines.
 * TearDown lets go in the reverse direction, with the host last.
 */
#include "addins/petal_import/tests/rose_import_fixture.h"

#include "addins/kit/client/update_bracket.h"
#include "addins/petal_import/petal/petal_reader.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"

#include <filesystem>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

void RoseImportTest::SetUp()
{
    Host = std::make_unique<TAutomationTestHost>();
    // The shipped approach and profile, registered by their own drop-in templates with the
    // source folder standing in for the program's.
    const fs::path data = fs::path(MORVANE_SOURCE_DIR) / "data";
    const fs::path dropIns = Host->GetRegistryDir() / "machine.d";
    fs::create_directories(dropIns);
    // The template approach-rational.reg.in becomes machine.d/approach-rational.reg, with the
    // marker replaced by the source data folder.
    for (const char* name : { "approach-rational", "profile-umlstandard" })
        WriteFileAtomic(dropIns / (std::string(name) + ".reg"),
            ReplaceAll(ReadFileBytes(data / "registry" / (std::string(name) + ".reg.in")),
                "@MORVANE_PROGRAM_DIR@", data.string()));
    Host->LoadProfiles();
    Host->LoadApproaches();
    App = MC::MorvaneApplication::Adopt(Host->NewApplication().Detach());
    App.GetProjectManager().NewProjectByApproach("Rational");
    Project = App.GetProject();
}

void RoseImportTest::TearDown()
{
    // Handles go before the program does.
    Adapter.reset();
    Document.reset();
    Project = {};
    App = {};
    Host.reset();
}

std::string RoseImportTest::FixturePath(std::string_view name)
{
    return (fs::path(MORVANE_TEST_DATA_DIR) / std::string(name)).string();
}

std::string RoseImportTest::ReadFixture(std::string_view name)
{
    return ReadFileBytes(FixturePath(name));
}

void RoseImportTest::Import(const std::string& text, const TOptions& options, const std::string& fileName)
{
    Document = std::make_unique<ilvaset::RPetalDocument>();
    {
        // Syntax errors are collected here, not thrown, so a text that cannot be read still
        // reaches the conversion, which decides whether it fails.
        ilvaset::RPetalReader reader(*Document);
        reader.OnError
            = [this](ilvaset::RPetalReader&, const std::string& message) { ReadErrors.push_back(message); };
        reader.ReadPetalText(text);
    }
    Adapter = std::make_unique<ilvaset::RoseMorvaneAdapter>(App);
    Adapter->SetInstanceToRole(options.InstanceToRole);
    Adapter->SetMakeDiagramView(options.MakeDiagramView);
    Adapter->SetAddToAttachment(options.AddToAttachment);
    Adapter->OnLog = [this](const std::string& text) { Log.push_back(text); };
    // A report is kept only when the last kept line does not start with its text: "reading" at
    // 1/20 and then 2/20 leaves just "reading 1/20".
    Adapter->OnProgress = [this](int32_t position, int32_t maximum, const std::string& text) {
        if (Progress.empty() || Progress.back().rfind(text, 0) != 0)
            Progress.push_back(text + " " + std::to_string(position) + "/" + std::to_string(maximum));
    };
    // When the conversion throws, Close is not reached and the exception goes on to the test,
    // which may be expecting it.
    kit::TUpdateBracket bracket(App);
    Adapter->ConvertPetalDocument(fileName, Document.get());
    bracket.Close();
}

// An empty handle comes back as soon as a step on the way finds nothing; an empty list gives the
// project itself.
MC::Model RoseImportTest::Find(std::initializer_list<std::string_view> names) const
{
    MC::Model at = Project;
    for (std::string_view name : names) {
        if (!at)
            return {};
        at = at.FindByName(name);
    }
    return at;
}

std::vector<std::string> RoseImportTest::OwnedNames(const MC::UMLNamespace& owner)
{
    std::vector<std::string> names;
    for (const MC::UMLModelElement& element : owner.OwnedElements())
        names.push_back(element.GetName());
    return names;
}

std::vector<std::string> RoseImportTest::ViewKinds(const MC::Diagram& diagram)
{
    std::vector<std::string> kinds;
    for (const MC::View& view : diagram.GetDiagramView().OwnedViews())
        kinds.push_back(view.GetClassName());
    return kinds;
}

std::vector<std::string> RoseImportTest::Logged(std::string_view text) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Log)
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}
