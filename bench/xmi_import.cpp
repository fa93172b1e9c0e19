// Importing a large model from an XMI file against the program opening the same model from its
// project file. The model is the XMI benchmarks' (bench/xmi_bench_model.h): classes in packages
// (10 by default), each with 5 attributes and 5 operations of 2 parameters typed by classes
// anywhere, a generalization and an association. It is imported once into a new project, which
// is saved and exported in the export dialog's default form (Rose extended, with views); that
// file is what is imported here, as the import dialog does it (bench/xmi_bench_steps.h).
// Then, run by run, the import and the opening of the saved project are timed in one process
// (wall and processor time, the ratio of each run), and each once more as the first and only
// operation of a fresh process, which also gives the peak memory of the import against the
// file's size.
// Goals: the import at most 3 times the opening; its peak memory beyond the opening's at most
// 3 times the file's size.
//
// Usage: xmi_import [class count] [folder for the files] [package count, 10 by default; 1 puts
//        every class in one package] [runs, 5 by default]

#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/xmi_bench_model.h"
#include "bench/xmi_bench_runs.h"
#include "bench/xmi_bench_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using namespace xmi_bench;

int main(int argc, char** argv)
{
    if (argc > 4 && std::string(argv[1]) == "--fresh")
        return FreshProcess(argv);
    const int classCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_xmi_bench";
    fs::create_directories(folder);
    const int packages = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, classCount) : 10;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    const fs::path project = folder / "bench.mvj";
    const fs::path xmi = folder / "bench.xml";

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        ImportText(app, BenchXmi(classCount, packages));
        host.TakeLog();
        app.GetProjectManager().SaveProjectAs(project.string());
        ExportFile(app, xmi);
        host.TakeLog();
        const double megabytes = static_cast<double>(fs::file_size(xmi)) / (1024.0 * 1024.0);
        std::printf("XMI import of %d classes in %d packages (%.1f MB of XMI, %.1f MB of project)\n",
            classCount, packages, megabytes, static_cast<double>(fs::file_size(project)) / (1024.0 * 1024.0));

        TTimes import;
        TTimes open;
        for (int run = 0; run < runs; ++run) {
            import.Run([&] { ImportFile(app, xmi);
        });
        host.TakeLog();
        app.GetProjectManager().CloseProject();
        open.Run([&] { host.OpenProject(project); });
    }
    PrintComparison("import", import, "open", open, 3);

    std::vector<TFreshRun> freshImports;
    std::vector<TFreshRun> freshOpens;
    for (int run = 0; run < runs; ++run) {
        freshImports.push_back(FreshRun(argv[0], { "import", xmi.string() }));
        freshOpens.push_back(FreshRun(argv[0], { "open", project.string() }));
    }
    std::printf("fresh processes, one operation each\n");
    PrintFreshComparison("import", freshImports, "open", freshOpens, megabytes);
    std::printf("(goals: at most 3 each)\n");
}
if (argc <= 2)
    fs::remove_all(folder);
return 0;
}
