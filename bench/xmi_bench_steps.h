#pragma once

// The steps the XMI benchmarks time, as the program's dialogs take them: an import of a file (read
// and checked, every pass, diagrams on, into a new project, inside one update bracket), an export
// in the export dialog's default form (Rose extended, with views and timestamp), the program's save
// and opening of a project; and one of them as the only operation of a fresh process.

#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"
#include "bench/xmi_bench_runs.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace xmi_bench {

namespace MC = MORVANE::Client;

template <class Document> void ImportDocument(const MC::MorvaneApplication& app, const Document& document)
{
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

// Into a new project.
inline void ImportFile(const MC::MorvaneApplication& app, const std::filesystem::path& file)
{
    app.GetProjectManager().NewProject();
    ImportDocument(app, hulvern::LoadXmiDocument(file));
}

// Into the open project: how the benchmarks' models are made.
inline void ImportText(const MC::MorvaneApplication& app, const std::string& xmi)
{
    ImportDocument(app, hulvern::LoadXmiBuffer(xmi, "bench.xmi"));
}

inline void ExportFile(const MC::MorvaneApplication& app, const std::filesystem::path& file)
{
    hulvern::PXMIExporter13 writer;
    writer.App = app;
    writer.RoseExtended = true;
    writer.ExportViews = true;
    writer.WithTimestamp = true;
    writer.ExportToFile(file);
}

// The child of FreshRun: `--fresh <fd> <operation> <file> [<target>]`, where the operation is
// "import" (the XMI file into a new project), "open" (the project), or "save" or "export" (the
// project opened first, untimed, then saved or exported to the target). `prepare` readies the host
// (profiles) before anything is timed.
inline int FreshProcess(char** argv, const std::function<void(const TAutomationTestHost&)>& prepare = {})
{
    const int fd = std::atoi(argv[2]);
    const std::string operation = argv[3];
    const std::filesystem::path file = argv[4];
    const std::filesystem::path target = argv[5] ? std::filesystem::path(argv[5]) : std::filesystem::path();
    TFreshRun run;
    {
        TAutomationTestHost host;
        if (prepare)
            prepare(host);
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        if (operation == "save" || operation == "export")
            host.OpenProject(file);
        run.BeforeMegabytes = ResidentMegabytes();
        TTimes times;
        times.Run([&] {
            if (operation == "import")
                ImportFile(app, file);
            else if (operation == "open")
                host.OpenProject(file);
            else if (operation == "save")
                app.GetProjectManager().SaveProjectAs(target.string());
            else
                ExportFile(app, target);
        });
        run.Wall = times.Wall.front();
        run.Processor = times.Processor.front();
        run.PeakMegabytes = PeakMegabytes();
    }
    AnswerFreshRun(fd, run);
    return 0;
}

} // namespace xmi_bench
