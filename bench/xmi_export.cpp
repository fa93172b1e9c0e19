// Exporting a large model to XMI against the program saving the same model as its project file.
// The model is the XMI benchmarks' (bench/xmi_bench_model.h), imported once into a new
// project; then, five runs each (unless told), the export (both passes and the file, Rose extended with
// views, as the dialog's defaults) and the program's save of the project are timed, in wall and
// in processor time of the thread (the steadier figure on a shared machine).
// The yardstick: the export takes at most 2 times the save.
//
// Usage: xmi_export [class count] [folder for the files] [runs]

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
#include <vector>

#include <time.h>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double ProcessorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Wall and processor seconds of each run.
struct TTimes {
    std::vector<double> Wall;
    std::vector<double> Processor;

    template <class F> void Run(F&& body)
    {
        const Clock::time_point start = Clock::now();
        const double processor = ProcessorSeconds();
        body();
        Processor.push_back(ProcessorSeconds() - processor);
        Wall.push_back(SecondsSince(start));
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintSpread(const char* name, const std::vector<double>& values)
{
    std::printf("%-16s %8.3f %8.3f %8.3f s   (in order:", name,
        *std::min_element(values.begin(), values.end()), Median(values),
        *std::max_element(values.begin(), values.end()));
    for (const double value : values)
        std::printf(" %.3f", value);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const fs::path folder
        = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_xmi_export_bench";
    const int kRuns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    fs::create_directories(folder);

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        {
            const hulvern::TXmiDocument document
                = hulvern::LoadXmiBuffer(xmi_bench::BenchXmi(classCount), "bench.xmi");
            const MC::UMLModel target = app.GetUMLFactory().CreateModel(app.GetProject());
            hulvern::PXMIToMorvaneAdapter adapter;
            adapter.SetApplication(app);
            adapter.SetDocument(&document);
            app.BeginUpdate();
            adapter.ImportXmi(target);
            app.EndUpdate2(true, true);
            host.TakeLog();
        }
        const fs::path project = folder / "bench.mvj";
        TTimes save;
        for (int run = 0; run < kRuns; ++run)
            save.Run([&] { app.GetProjectManager().SaveProjectAs(project.string()); });
        const fs::path xmi = folder / "bench.xml";
        TTimes exported;
        for (int run = 0; run < kRuns; ++run) {
            hulvern::PXMIExporter13 writer;
            writer.App = app;
            writer.RoseExtended = true;
            writer.ExportViews = true;
            writer.WithTimestamp = true;
            exported.Run([&] { writer.ExportToFile(xmi); });
            host.TakeLog();
        }
        std::printf("XMI export of %d classes (%.1f MB of XMI, %.1f MB of project)\n", classCount,
            static_cast<double>(fs::file_size(xmi)) / 1e6, static_cast<double>(fs::file_size(project)) / 1e6);
        std::printf("%d runs each       min   median      max\n", kRuns);
        PrintSpread("export wall", exported.Wall);
        PrintSpread("export processor", exported.Processor);
        PrintSpread("save wall", save.Wall);
        PrintSpread("save processor", save.Processor);
        std::printf("ratio of the medians: processor %.2f, wall %.2f (yardstick: at most 2)\n",
            Median(exported.Processor) / Median(save.Processor), Median(exported.Wall) / Median(save.Wall));
    }
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
