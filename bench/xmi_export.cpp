// Exporting a large model to XMI against the program saving the same model as its project file.
// The model is the XMI benchmarks' (bench/xmi_bench_model.h), imported once into a new
// project; then, best of a few runs each, the export (both passes and the file, Rose extended
// with views, as the dialog's defaults) and the program's save of the project are timed.
// The yardstick: the export takes at most 2 times the save.
//
// Usage: xmi_export [class count] [folder for the files]

#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/xmi_bench_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const fs::path folder
        = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_xmi_export_bench";
    fs::create_directories(folder);

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        {
            const XmlDocument document = hulvern::LoadXmiBuffer(xmi_bench::BenchXmi(classCount), "bench.xmi");
            const MC::UMLModel target = app.GetUMLFactory().CreateModel(app.GetProject());
            hulvern::PXMIToMorvaneAdapter adapter;
            adapter.SetApplication(app);
            adapter.SetDocument(&document);
            app.BeginUpdate();
            adapter.ImportXmi(target);
            app.EndUpdate2(true, true);
            host.TakeLog();
        }
        constexpr int kRuns = 3;
        const fs::path project = folder / "bench.mvj";
        double save = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            const Clock::time_point start = Clock::now();
            app.GetProjectManager().SaveProjectAs(project.string());
            save = std::min(save, SecondsSince(start));
        }
        const fs::path xmi = folder / "bench.xml";
        double exported = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            hulvern::PXMIExporter13 writer;
            writer.App = app;
            writer.RoseExtended = true;
            writer.ExportViews = true;
            writer.WithTimestamp = true;
            const Clock::time_point start = Clock::now();
            writer.ExportToFile(xmi);
            exported = std::min(exported, SecondsSince(start));
            host.TakeLog();
        }
        std::printf("XMI export of %d classes (%.1f MB of XMI, %.1f MB of project)\n", classCount,
            static_cast<double>(fs::file_size(xmi)) / 1e6, static_cast<double>(fs::file_size(project)) / 1e6);
        std::printf("export  %8.3f s\nsave    %8.3f s\nratio   %8.2f (yardstick: at most 2)\n", exported,
            save, exported / save);
    }
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
