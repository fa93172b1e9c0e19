// Importing a large model from an XMI file against the program loading the same model from its
// project file. The XMI text is written here: classes in packages (10 by default), each with
// 5 attributes and 5 operations of 2 parameters typed by classes anywhere, a generalization and
// an association, as the UML benchmarks' model. It is imported into a new project, which is
// saved; then, best of a few runs each, the import (parse, check, all passes, inside one
// update bracket) and the program's opening of the saved project are timed.
// The yardstick: the import takes at most 5 times the load.
//
// Usage: xmi_import [class count] [folder for the files] [package count, 10 by default; 1 puts
//        every class in one package]

#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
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

double Import(const MC::MorvaneApplication& app, const std::string& xmi)
{
    app.GetProjectManager().NewProject();
    const Clock::time_point start = Clock::now();
    const XmlDocument document = hulvern::LoadXmiBuffer(xmi, "bench.xmi");
    const MC::UMLModel target = app.GetUMLFactory().CreateModel(app.GetProject());
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(app);
    adapter.SetDocument(&document);
    adapter.SetNewProject(true);
    app.BeginUpdate();
    adapter.ImportXmi(target);
    app.EndUpdate2(true, true);
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "morvane_xmi_bench";
    fs::create_directories(folder);
    const int packages = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, classCount) : 10;
    const std::string xmi = xmi_bench::BenchXmi(classCount, packages);
    std::printf("XMI import of %d classes in %d packages (%.1f MB of XMI)\n", classCount, packages,
        static_cast<double>(xmi.size()) / 1e6);

    TAutomationTestHost host;
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        constexpr int kRuns = 3;
        double import = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            import = std::min(import, Import(app, xmi));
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
        std::printf("import  %8.3f s\nload    %8.3f s\nratio   %8.2f (yardstick: at most 5)\n", import, load,
            import / load);
    }
    if (argc <= 2)
        fs::remove_all(folder);
    return 0;
}
