// Exporting a large model to XMI against the program saving the same model as its project file.
// The model is the XMI benchmarks' (bench/xmi_bench_model.h), imported once into a new project:
// classes in 10 packages by default, or in packages of 50 classes when told (200 packages for
// 10,000 classes). Then, run by run, the export (both passes and the file, in the export dialog's
// default form: Rose extended, with views and timestamp) and the program's save of the project are
// timed in one process (wall and processor time, the ratio of each run), and each once more as the
// first of a fresh process that opened the saved project.
// The yardstick: the export takes at most 2 times the save, the first of a process included.
//
// Usage: xmi_export [class count] [folder for the files] [runs, 5 by default] [package count,
//        10 by default]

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
    const fs::path folder
        = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_xmi_export_bench";
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const int packages = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, classCount) : 10;
    fs::create_directories(folder);
    const fs::path project = folder / "bench.mvj";
    const fs::path xmi = folder / "bench.xml";

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        ImportText(app, BenchXmi(classCount, packages));
        host.TakeLog();
        TTimes save;
        TTimes exported;
        for (int run = 0; run < runs; ++run) {
            save.Run([&] { app.GetProjectManager().SaveProjectAs(project.string()); });
            exported.Run([&] { ExportFile(app, xmi); });
            host.TakeLog();
        }
        std::printf("XMI export of %d classes in %d packages (%.1f MB of XMI, %.1f MB of project)\n",
            classCount, packages, static_cast<double>(fs::file_size(xmi)) / 1e6,
            static_cast<double>(fs::file_size(project)) / 1e6);
        PrintComparison("export", exported, "save", save, 2);

        std::vector<TFreshRun> freshExports;
        std::vector<TFreshRun> freshSaves;
        for (int run = 0; run < runs; ++run) {
            freshExports.push_back(
                FreshRun(argv[0], { "export", project.string(), (folder / "fresh.xml").string() }));
            freshSaves.push_back(
                FreshRun(argv[0], { "save", project.string(), (folder / "fresh.mvj").string() }));
        }
        std::printf("fresh processes, the project opened, then one operation timed\n");
        PrintFreshComparison("export", freshExports, "save", freshSaves);
        std::printf("(goal: at most 2)\n");
    }
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
