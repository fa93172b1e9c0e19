// Converting the generated petal file of the petal benchmarks (10,000 classes by default, with
// their class diagrams) into a project, end to end: the file read into the petal document,
// then every pass of the conversion inside one update bracket. Against it, the program's
// opening of the converted project saved as a project file. Best of a few runs each.
// The yardstick: the import takes at most 5 times the load.
//
// Usage: petal_import [class count] [folder for the files]

#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_reader.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/petal_bench_file.h"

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

// A new project with the four view models the approach "Rational" gives, timed from the read on.
double Import(const MC::MorvaneApplication& app, const std::string& text, size_t& messages)
{
    app.GetProjectManager().NewProject();
    for (const char* name : { "Use Case View", "Logical View", "Component View", "Deployment View" })
        app.GetUMLFactory().CreateModel(app.GetProject()).SetName(name);
    const Clock::time_point start = Clock::now();
    ilvaset::RPetalDocument document;
    {
        ilvaset::RPetalReader reader(document);
        if (!reader.ReadPetalText(text))
            std::abort();
    }
    ilvaset::RoseMorvaneAdapter adapter(app);
    adapter.SetInstanceToRole(true);
    adapter.SetMakeDiagramView(true);
    messages = 0;
    adapter.OnLog = [&messages](const std::string&) { ++messages; };
    app.BeginUpdate();
    adapter.ConvertPetalDocument("bench.mdl", &document);
    app.EndUpdate2(true, true);
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_petal_bench";
    fs::create_directories(folder);
    const std::string text = petal_bench::GeneratePetal(classCount);
    std::printf("Rose import of %d classes (%.1f MB of petal text)\n", classCount,
        static_cast<double>(text.size()) / 1e6);

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        constexpr int kRuns = 3;
        double import = 1e300;
        size_t messages = 0;
        for (int run = 0; run < kRuns; ++run) {
            import = std::min(import, Import(app, text, messages));
            host.TakeLog();
        }
        const fs::path project = folder / "bench.mvj";
        app.GetProjectManager().SaveProjectAs(project.string());
        double load = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            app.GetProjectManager().CloseProject();
            const Clock::time_point start = Clock::now();
            host.OpenProject(project);
            load = std::min(load, SecondsSince(start));
        }
        std::printf("conversion messages %zu\nimport  %8.3f s\nload    %8.3f s\nratio   %8.2f (yardstick: at "
                    "most 5)\n",
            messages, import, load, import / load);
    }
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
