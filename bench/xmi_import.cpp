// Importing a large model from an XMI file against the program opening the same model from its
// project file. The model is the XMI benchmarks' (bench/xmi_bench_model.h): classes in packages
// (10 by default), each with 5 attributes and 5 operations of 2 parameters typed by classes
// anywhere, a generalization and an association. It is imported once into a new project, which
// is saved and exported in the export dialog's default form (Rose extended, with views); that
// file is what is imported here, as the import dialog does it (the file read and checked, every
// pass, diagrams on, into a new project, inside one update bracket).
// Then, run by run, the import and the opening of the saved project are timed in one process
// (wall and processor time, the ratio of each run), and each once more as the first and only
// operation of a fresh process, which also gives the peak memory of the import against the
// file's size.
// Goals: the import at most 3 times the opening; its peak memory beyond the opening's at most
// 3 times the file's size.
//
// Usage: xmi_import [class count] [folder for the files] [package count, 10 by default; 1 puts
//        every class in one package] [runs, 5 by default]

#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/xmi_bench_model.h"
#include "bench/xmi_bench_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using namespace xmi_bench;

namespace {

void ImportFile(const MC::MorvaneApplication& app, const fs::path& file)
{
    app.GetProjectManager().NewProject();
    const auto document = hulvern::LoadXmiDocument(file);
    const MC::UMLModel target = app.GetUMLFactory().CreateModel(app.GetProject());
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(app);
    adapter.SetDocument(&document);
    adapter.SetNewProject(true);
    adapter.SetCreateDiagrams(true);
    app.BeginUpdate();
    adapter.ImportXmi(target);
    app.EndUpdate2(true, true);
}

void ImportText(const MC::MorvaneApplication& app, const std::string& xmi)
{
    const auto document = hulvern::LoadXmiBuffer(xmi, "bench.xmi");
    const MC::UMLModel target = app.GetUMLFactory().CreateModel(app.GetProject());
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(app);
    adapter.SetDocument(&document);
    adapter.SetNewProject(true);
    app.BeginUpdate();
    adapter.ImportXmi(target);
    app.EndUpdate2(true, true);
}

void Export(const MC::MorvaneApplication& app, const fs::path& file)
{
    hulvern::PXMIExporter13 writer;
    writer.App = app;
    writer.RoseExtended = true;
    writer.ExportViews = true;
    writer.WithTimestamp = true;
    writer.ExportToFile(file);
}

// The child of FreshRun: `--fresh <fd> import|open <file>`.
int FreshProcess(char** argv)
{
    const int fd = std::atoi(argv[2]);
    const std::string operation = argv[3];
    const fs::path file = argv[4];
    TFreshRun run;
    {
        TAutomationTestHost host;
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        run.BeforeMegabytes = ResidentMegabytes();
        TTimes times;
        times.Run([&] {
            if (operation == "import")
                ImportFile(app, file);
            else
                host.OpenProject(file);
        });
        run.Wall = times.Wall.front();
        run.Processor = times.Processor.front();
        run.PeakMegabytes = PeakMegabytes();
    }
    AnswerFreshRun(fd, run);
    return 0;
}

} // namespace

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
        Export(app, xmi);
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
    PrintFreshRuns("first import", freshImports);
    PrintFreshRuns("first open", freshOpens);
    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> memory;
    for (int run = 0; run < runs; ++run) {
        wall.push_back(freshImports[run].Wall / freshOpens[run].Wall);
        processor.push_back(freshImports[run].Processor / freshOpens[run].Processor);
        memory.push_back((freshImports[run].PeakMegabytes - freshOpens[run].PeakMegabytes) / megabytes);
    }
    PrintSpread("first import / open, wall", wall, "");
    PrintSpread("first import / open, processor", processor, "");
    PrintSpread("(peak - open's peak) / file", memory, "");
    std::printf("(goals: at most 3 each)\n");
}
if (argc <= 2)
    fs::remove_all(folder);
return 0;
}
