// C# code generation over the project of the UML documents benchmark (10,000 classes in 10
// unit files, each class with attributes, operations, a generalization and an association),
// against saving the same project. A child process builds the project with the document
// layer and times its save (best of a few runs); the parent opens the files in the program
// without its window (the automation test host), as the add-in sees the model, and times the
// generator writing a file for every class (one file per element). Prints both and the ratio (goal: at
// most 3).
//
// Usage: csharp_code_generation [class count] [folder for the files]

#include "addins/csharp/codegen/code_generator.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "bench/uml_bench_project.h"
#include "platform/files/file_io.h"
#include "umlmodel/uml_project_document.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

constexpr int Runs = 3;

// In the child: builds and saves the project; answers the best save time.
double BuildAndTimeSave(const fs::path& folder, int classCount)
{
    PUMLProjectDocument* document = BuildBenchProject(folder, classCount);
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const auto at = BenchClock::now();
        SaveAllDocuments(*document);
        best = std::min(best, SecondsSince(at));
    }
    FreeBenchProject(document);
    return best;
}

void CollectClasses(const MC::UMLNamespace& owner, std::vector<MC::UMLModelElement>& classes)
{
    for (const MC::UMLModelElement& element : owner.OwnedElements()) {
        if (element.GetClassName() == "UMLClass")
            classes.push_back(element);
        else if (element.IsKindOf("UMLPackage"))
            CollectClasses(element.As<MC::UMLNamespace>(), classes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 1;
    fs::path folder;
    const pid_t child = fork();
    if (child == 0) {
        const TBenchArguments arguments = StartUMLBench(argc, argv, "morvane-csharp-generation");
        const double save = BuildAndTimeSave(arguments.Folder, arguments.ClassCount);
        const std::string answer = arguments.Folder.string() + "\n" + std::to_string(save) + "\n";
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);
    const size_t split = answer.find('\n');
    if (split == std::string::npos)
        return 1;
    folder = answer.substr(0, split);
    const double save = std::stod(answer.substr(split + 1));

    double generate = 1e9;
    size_t classes = 0;
    {
        TAutomationTestHost host;
        // The project uses the profile "CSharp", as the add-in's gate asks.
        const fs::path dropins = host.GetRegistryDir() / "machine.d";
        fs::create_directories(dropins);
        WriteFileAtomic(dropins / "profile-csharp.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\CSharp]\n"
            "\"Path\"=\"" MORVANE_SOURCE_DIR "/data/profiles\"\n\"FileName\"=\"CSharp.xml\"\n");
        host.LoadProfiles();
        host.OpenProject(BenchProjectFiles(folder)[0]);
        const MC::MorvaneApplication application
            = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        application.GetExtensionManager().IncludeProfile("CSharp");
        const MC::UMLProject project = application.GetProject();
        std::vector<MC::UMLModelElement> elements;
        CollectClasses(project, elements);
        classes = elements.size();
        for (int run = 0; run < Runs; ++run) {
            const fs::path target = folder / ("csharp-" + std::to_string(run));
            dellaq::PCodeGenerator generator;
            dellaq::TCSharpCodeGenOptions options;
            options.OneFilePerElement = true;
            options.CreateCSharpDoc = true;
            generator.SetOptions(options);
            generator.SetApplication(application);
            generator.SetRootPackage(project);
            generator.SetTargetDirectory(target.string());
            for (const MC::UMLModelElement& element : elements)
                generator.AddElement(element);
            const auto at = BenchClock::now();
            generator.Generate();
            generate = std::min(generate, SecondsSince(at));
            fs::remove_all(target);
        }
    }
    fs::remove_all(folder);
    std::printf("classes: %zu\nsave (document layer): %.3f s\ngenerate C#: %.3f s\nratio: %.2f (goal <= 3)\n",
        classes, save, generate, generate / save);
    return 0;
}
