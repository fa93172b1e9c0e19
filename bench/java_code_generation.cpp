// Java code generation of the benchmark model (10,000 classes with 5 attributes and 5
// operations of 2 parameters each, a generalization and an association, in 10 packages)
// against the program's own save of the same model in the same run: the add-in's yardstick is
// generation in at most 3 times the save. Both go through the program's automation server as
// the add-in reaches it; each figure is the best of a few runs, the two taking turns.
//
// Usage: java_code_generation [class count] [folder for the files]

#include "addins/java/codegen/code_generator.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "bench/private_folder.h"
#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

constexpr int Runs = 3;

// Writes the model into one project file. Run in a child process: the automation host
// starts the model's services of this process afresh.
void WriteModel(const fs::path& folder, int classCount)
{
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLAux();
    PUMLProjectDocument* document = NewBenchProjectDocument(folder);
    auto* project = static_cast<PUMLProject*>(document->GetDocumentElement());
    std::vector<PUMLPackage*> packages;
    for (int u = 0; u < BenchUnits; ++u) {
        packages.push_back(MakeBench<PUMLPackage>("UMLPackage", "Package" + std::to_string(u)));
        project->AddOwnedElement(packages.back());
    }
    std::vector<PUMLClass*> classes;
    for (int i = 0; i < classCount; ++i) {
        auto* cls = MakeBench<PUMLClass>("UMLClass", "Class" + std::to_string(i));
        cls->SetDocumentation(i % 10 == 0 ? "주문 <처리> & \"검증\"" : "");
        packages[static_cast<size_t>(i % BenchUnits)]->AddOwnedElement(cls);
        classes.push_back(cls);
    }
    FillBenchClasses(classes);
    SaveAllDocuments(*document);
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(BenchUnits, std::atoi(argv[1])) : 10000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) / "java-code-generation-bench"
                                     : MakePrivateFolder("morvane-java-code-generation");
    fs::create_directories(folder);

    const pid_t child = fork();
    if (child == 0) {
        WriteModel(folder, classCount);
        std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the model could not be written\n");
        return 1;
    }

    double save = std::numeric_limits<double>::max();
    double generate = std::numeric_limits<double>::max();
    int files = 0;
    {
        TAutomationTestHost host;
        host.OpenProject(folder / "Project.mvj");
        const MC::MorvaneApplication application
            = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        const MC::UMLProject project = application.GetProject();
        wendrel::PCodeGenerator generator;
        generator.SetApplication(application);
        generator.SetRootPackage(project);
        generator.SetUseTabs(false);
        generator.SetIndentWidth(4);
        generator.SetCreateJavaDoc(true);
        generator.SetHeaderComment("//\r\n// @f\r\n// @p, @d\r\n//\r\n");
        for (const MC::UMLModelElement& package : project.OwnedElements())
            for (const MC::UMLModelElement& element : package.As<MC::UMLNamespace>().OwnedElements())
                if (element.IsKindOf("UMLClass"))
                    generator.AddElement(element);
        int failed = 0;
        generator.OnGenerated
            = [&](const MC::UMLModelElement&, bool succeeded, int, int) { failed += succeeded ? 0 : 1; };
        for (int run = 0; run < Runs; ++run) {
            const fs::path saved = folder / ("Saved" + std::to_string(run) + ".mvj");
            auto at = BenchClock::now();
            application.GetProjectManager().SaveProjectAs(saved.string());
            save = std::min(save, SecondsSince(at));

            const fs::path target = folder / ("java" + std::to_string(run));
            generator.SetTargetDirectory(target.string());
            failed = 0;
            at = BenchClock::now();
            generator.Generate();
            generate = std::min(generate, SecondsSince(at));
            if (failed > 0) {
                std::fprintf(stderr, "%d classes failed\n", failed);
                return 1;
            }
            files = 0;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target))
                files += entry.is_regular_file() ? 1 : 0;
            fs::remove_all(target);
        }
    }
    std::printf("java code generation, %d classes (%d files)\n", classCount, files);
    std::printf("  program's save   %8.3f s\n", save);
    std::printf("  generation       %8.3f s  (%.2f x the save; goal at most 3)\n", generate, generate / save);
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
