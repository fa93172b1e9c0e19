/*
 * Sets up a Java code generator over the test host and records what a run reports. SetUp gives the
 * generator its application, base package and target folder, and hooks its callbacks so that they
 * append to Logged and Events. Generate empties both records before it starts a run, so what a
 * test reads afterwards belongs to the latest one. File, Lines and TextOf then read the written
 * files back from the target folder.
 */
#include "addins/java/tests/code_generator_fixture.h"

#include "automation/generated/client/uml_namespace.h"
#include "platform/files/file_io.h"

#include <sstream>

namespace MC = MORVANE::Client;

void CodeGeneratorTest::SetUp()
{
    JavaHostTest::SetUp();
    Model = Factory.CreateModel(Project);
    Model.SetName("Model");
    Generator.SetApplication(App);
    Generator.SetRootPackage(Model);
    Generator.SetTargetDirectory(Target.Path().string());
    Generator.SetUseTabs(false);
    Generator.SetIndentWidth(4);
    Generator.OnLog = [this](const std::string& text) { Logged.push_back(text); };
    Generator.OnGenerating
        = [this](const MC::UMLModelElement& element, int, int) { Events.push_back("+" + element.GetName()); };
    Generator.OnGenerated = [this](const MC::UMLModelElement& element, bool succeeded, int, int) {
        Events.push_back((succeeded ? "ok " : "failed ") + element.GetName());
    };
}

void CodeGeneratorTest::TearDown()
{
    // The generator's references, its element list and Model are let go before the host is torn
    // down, the reverse of the order in SetUp.
    Generator.SetApplication({});
    Generator.SetRootPackage({});
    Generator.ClearElements();
    Model = {};
    JavaHostTest::TearDown();
}

std::vector<std::string> CodeGeneratorTest::Generate(const std::vector<MC::UMLModelElement>& elements)
{
    Logged.clear();
    Events.clear();
    Generator.ClearElements();
    for (const MC::UMLModelElement& element : elements)
        Generator.AddElement(element);
    Generator.Generate();
    return Logged;
}

std::string CodeGeneratorTest::File(const std::filesystem::path& relative) const
{
    const std::filesystem::path path = Target.Path() / relative;
    return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
}

std::vector<std::string> CodeGeneratorTest::Lines(const std::filesystem::path& relative) const
{
    std::vector<std::string> lines;
    const std::string text = File(relative);
    size_t start = 0;
    while (start < text.size()) {
        // Splits at CR LF alone. "a\r\nb" gives "a" and "b<no CR LF>", so a missing last line end
        // shows up in a comparison; a text that ends in CR LF gives no extra empty line, because
        // start then equals the size.
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string CodeGeneratorTest::TextOf(const MC::UMLClassifier& element)
{
    Generate({ element });
    // FilePath includes the target folder while File expects a path below it, so that part is
    // taken off first.
    return File(Generator.FilePath(element).lexically_relative(Target.Path()));
}

std::string CodeGeneratorTest::LineWith(const std::string& text, const std::string& piece)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the LF and leaves the CR of a CR LF on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find(piece) != std::string::npos)
            return line;
    }
    return {};
}
