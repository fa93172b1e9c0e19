// The reverse-engineered QtCore model through the program's save and opening and through the XMI
// export and import. The C++ add-in's engine reads the installed QtCore headers into a package of
// a new project once (the C++ profile included); then, run by run in one process, the project is
// saved, opened again, exported to XMI in the export dialog's default form and that file imported
// into a new project (bench/xmi_bench_steps.h), each timed in wall and processor time; then each
// once more as the first operation of a fresh process (save and export after an untimed opening),
// with the import's peak memory.
// Goals: the export at most 2 times the save, the import at most 3 times the opening and its peak
// memory beyond the opening's at most 3 times the file's size.
//
// Usage: xmi_qtcore [folder of headers] [runs, 5 by default] [folder for the files, kept]

#include "addins/cpp/reverse/translate/rev_engine.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/cpp_bench_profile.h"
#include "bench/xmi_bench_runs.h"
#include "bench/xmi_bench_steps.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using namespace xmi_bench;

namespace {

// The elements made.
long ReverseEngineer(const MC::MorvaneApplication& application, const fs::path& headers)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(headers))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    application.GetExtensionManager().IncludeProfile("Cpp");
    const MC::UMLPackage target = application.GetUMLFactory().CreatePackage(application.GetProject());
    target.SetName("QtCore");
    kestrum::PRevEngine engine;
    engine.SetApplication(application);
    engine.SetTargetPackage(target);
    for (const std::string& file : files)
        engine.AddFile(file);
    long elements = 0;
    engine.OnElementCreated = [&](kestrum::PRevEngine&, const MC::ExtensibleModel&) { ++elements; };
    engine.Execute();
    return elements;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 4 && std::string(argv[1]) == "--fresh")
        return FreshProcess(argv, InstallCppProfile);
    const fs::path headers
        = argc > 1 ? fs::path(argv[1]) : fs::path("/usr/include/x86_64-linux-gnu/qt6/QtCore");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path folder = argc > 3
        ? fs::path(argv[3])
        : fs::temp_directory_path() / ("morvane-xmi-qtcore-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path project = folder / "QtCore.mvj";
    const fs::path xmi = folder / "QtCore.xml";

    {
        TAutomationTestHost host;
        InstallCppProfile(host);
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        const long elements = ReverseEngineer(app, headers);
        host.TakeLog();
        app.GetProjectManager().SaveProjectAs(project.string());
        TTimes save;
        TTimes open;
        TTimes exported;
        TTimes import;
        for (int run = 0; run < runs; ++run) {
            save.Run([&] { app.GetProjectManager().SaveProjectAs(project.string()); });
            exported.Run([&] { ExportFile(app, xmi); });
            host.TakeLog();
            import.Run([&] { ImportFile(app, xmi);
        });
        host.TakeLog();
        app.GetProjectManager().CloseProject();
        open.Run([&] { host.OpenProject(project); });
    }
    const double megabytes = static_cast<double>(fs::file_size(xmi)) / (1024.0 * 1024.0);
    std::printf("QtCore reverse engineered: %ld elements made (%.1f MB of XMI, %.1f MB of project)\n",
        elements, megabytes, static_cast<double>(fs::file_size(project)) / (1024.0 * 1024.0));
    PrintComparison("export", exported, "save", save, 2);
    PrintComparison("import", import, "open", open, 3);

    std::vector<TFreshRun> freshSaves;
    std::vector<TFreshRun> freshExports;
    std::vector<TFreshRun> freshOpens;
    std::vector<TFreshRun> freshImports;
    for (int run = 0; run < runs; ++run) {
        freshExports.push_back(
            FreshRun(argv[0], { "export", project.string(), (folder / "f.xml").string() }));
        freshSaves.push_back(FreshRun(argv[0], { "save", project.string(), (folder / "f.mvj").string() }));
        freshImports.push_back(FreshRun(argv[0], { "import", xmi.string() }));
        freshOpens.push_back(FreshRun(argv[0], { "open", project.string() }));
    }
    std::printf("fresh processes, one operation each (save and export after an untimed opening)\n");
    PrintFreshComparison("export", freshExports, "save", freshSaves);
    PrintFreshComparison("import", freshImports, "open", freshOpens, megabytes);
    std::printf("(goals: export at most 2, import at most 3, memory at most 3)\n");
}
if (argc <= 3)
    fs::remove_all(folder);
return 0;
}
