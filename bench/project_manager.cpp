// The project of the UML documents benchmark (10,000 classes in 10 unit files) opened and
// saved through the project manager, against the document layer alone measured in the same
// run: the unit loader with the reference resolver for opening, the document streams for
// saving. Prints each time and what the project manager adds (goal: at most 20 %). Saving
// is measured with backups, as the program saves by default, and without. Each figure is
// the best of a few runs, the two ways taking turns.
//
// Usage: project_manager [class count] [folder for the files]

#include "appcore/project/project_manager.h"
#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "framework/persistence/reference_resolver.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 3;

void MarkAllModified(PUMLUnitDocument& document)
{
    document.SetModified(true);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        MarkAllModified(*document.GetSubUnitDocumentAt(i));
}

void SaveManaged(PProjectManager& manager, bool backup, double& best)
{
    manager.SetBackupEnabled(backup);
    MarkAllModified(*manager.GetProjectDocument());
    const auto at = BenchClock::now();
    manager.SaveProject();
    manager.SaveAllUnits();
    best = std::min(best, SecondsSince(at));
}

double Added(double managed, double bare)
{
    return 100.0 * (managed - bare) / bare;
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchArguments arguments = StartUMLBench(argc, argv, "morvane-project-manager");
    const int classCount = arguments.ClassCount;
    const fs::path& folder = arguments.Folder;

    PUMLProjectDocument* built = BuildBenchProject(folder, classCount);
    SaveAllDocuments(*built);
    const int elements = ElementCount();
    FreeBenchProject(built);
    const std::string projectFile = BenchProjectFiles(folder)[0].string();

    PProjectManager manager;
    double bareLoad = 1e9;
    double open = 1e9;
    double close = 1e9;
    double bareSave = 1e9;
    double save = 1e9;
    double saveWithoutBackup = 1e9;
    for (int run = 0; run < Runs; ++run) {
        auto start = BenchClock::now();
        {
            PReferenceResolver resolver;
            PUMLUnitLoader loader(resolver);
            PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(projectFile);
            resolver.Resolve();
            bareLoad = std::min(bareLoad, SecondsSince(start));
            FreeBenchProject(document.release());
        }

        start = BenchClock::now();
        manager.OpenProject(projectFile);
        open = std::min(open, SecondsSince(start));
        if (ElementCount() != elements) {
            std::fprintf(stderr, "opened %d elements of %d\n", ElementCount(), elements);
            return 1;
        }

        // The three ways of saving take turns at going first: a save pays for the pages the
        // one before left to flush to disk.
        PUMLProjectDocument& document = *manager.GetProjectDocument();
        const std::function<void()> saves[] = {
            [&] {
                MarkAllModified(document);
                const auto at = BenchClock::now();
                SaveAllDocuments(document);
                bareSave = std::min(bareSave, SecondsSince(at));
            },
            [&] { SaveManaged(manager, true, save); },
            [&] { SaveManaged(manager, false, saveWithoutBackup); },
        };
        for (int turn = 0; turn < 3; ++turn)
            for (int i = 0; i < 3; ++i)
                saves[(turn + i) % 3]();

        start = BenchClock::now();
        manager.CloseProject();
        close = std::min(close, SecondsSince(start));
    }

    std::printf("classes                        %d in %d unit files, %d elements\n", classCount, BenchUnits,
        elements);
    std::printf("documents: load and resolve    %.3f s\n", bareLoad);
    std::printf("project manager: open          %.3f s (%+.1f %%, goal: at most +20 %%)\n", open,
        Added(open, bareLoad));
    std::printf("project manager: close         %.3f s\n", close);
    std::printf("documents: save                %.3f s\n", bareSave);
    std::printf(
        "project manager: save          %.3f s (%+.1f %%, with backups)\n", save, Added(save, bareSave));
    std::printf("project manager: save          %.3f s (%+.1f %%, without backups)\n", saveWithoutBackup,
        Added(saveWithoutBackup, bareSave));
    if (std::getenv("KEEP_BENCH_FILES"))
        std::printf("kept                           %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    FinalizeFramework();
    return 0;
}
