// Creating named classes one by one in one package through the automation interfaces, in the
// program's process, as an add-in or an importer does: for each class the factory's CreateClass
// and then its Name, each a command of its own. The browser pane is attached as in the
// program, the package expanded in the model explorer: it hears every creation and change, and
// shows each new class.
//
// For a tenth of the count given and the full count (10,000 by default), several runs each on a
// fresh project, it prints the time of the whole batch, of its first and last thousand, and of
// the same classes made by the factory alone (no commands, no automation, no explorer), with
// min / median / max over the runs of:
// - growth: the full count's time over the tenth's, taken in the same run (10x the classes
//   should take about 10x the time: each creation costs the same in a full package as in an
//   empty one; goal at most 11);
// - the full count's time over the factory alone's (goal at most 10).
// Once the full count is made, every class is renamed again, first to last, each rename a
// command of its own: the first, last and slowest thousand of those (a class in the middle of
// the package is the farthest from both ends of its owner's list).
// These runs share one process, its heap warm after the first. The full count is made in a
// fresh process as well, this program started again for one run each time: its first and last
// thousand and the whole batch.
//
// Usage: create_classes [class count]
//        create_classes --fresh <class count>   (one run, then its figures in seconds and every
//                                               thousand's time / processor time in ms)

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "appcore/factory/uml_factory.h"
#include "automation/generated/sdk/morvane.h"
#include "automation/server/automation_server.h"
#include "bench/private_folder.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/device/recording_canvas.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <QApplication>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

using namespace MORVANE;

namespace {

constexpr int Runs = 5;
constexpr int FreshRuns = 5;
constexpr int Batch = 1000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The processor time this thread has used, in seconds: on a machine shared with other work it
// shows what the batches cost where their wall times also show the waiting.
double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Check(HRESULT result, const char* what)
{
    if (FAILED(result)) {
        std::fprintf(stderr, "%s failed: 0x%08X\n", what, static_cast<unsigned>(result));
        std::exit(1);
    }
}

struct TRunFigures {
    double Total = 0;
    double TotalCpu = 0;
    double FirstBatch = 0;
    double LastBatch = 0;
    // Every thousand's time and processor time, in order.
    std::vector<double> Batches;
    std::vector<double> BatchesCpu;
    // The processor time of the first and last thousand.
    double FirstBatchCpu = 0;
    double LastBatchCpu = 0;
    // Of the second pass renaming every class; 0 without it.
    double RenameFirstBatch = 0;
    double RenameLastBatch = 0;
    double RenameSlowestBatch = 0;
    double RenameFirstBatchCpu = 0;
    double RenameLastBatchCpu = 0;
    double RenameSlowestBatchCpu = 0;
};

// The program's start-up as far as the automation server, with the browser pane following the
// application's events as the main window's controller has it follow them.
class TBench {
public:
    TBench()
    {
        CoInitialize(nullptr);
        InitializeFramework();
        InitializeUMLModel();
        InitializeUMLViews();
        InitializeUMLAux();
        TAutomationServer::Initialize();
        UMLFactory().SetMeasuringCanvas(&FCanvas);
        FApplication = &CreateGlobalMorvaneApplication();
        CreateGlobalEventPublisher(*FApplication);
        FBrowser.resize(300, 800);
        FBrowser.show();
        PMorvaneApplication& app = *FApplication;
        app.OnProjectOpened
            = [this](PMorvaneApplication& sender) { FBrowser.SetProject(sender.GetProject()); };
        app.OnProjectClosed = [this](PMorvaneApplication&) { FBrowser.SetProject(nullptr); };
        app.OnElementsCreated = [this](PMorvaneApplication&, const POrderedSet& models, const POrderedSet&) {
            FBrowser.AddElements(models);
        };
        app.OnElementsDeleting = [this](PMorvaneApplication&, const POrderedSet& models, const POrderedSet&) {
            FBrowser.RemoveElements(models);
        };
        app.OnModelsChanged
            = [this](PMorvaneApplication&, const POrderedSet& models) { FBrowser.UpdateElements(models); };
        app.OnShowInExplorerRequest = [this](PMorvaneApplication&, PModel* model) {
            FBrowser.GetModelExplorer()->ShowElement(model);
        };
        app.OnProjectCloseQuery = nullptr;
        TAutomationServer::RegisterClassFactory();
        Check(CoCreateInstance(CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                  IID_IMorvaneApplication, FAutomation.ReceiveVoid()),
            "creating the application object");
        Check(FAutomation->get_UMLFactory(FFactory.Receive()), "UMLFactory");
    }

    ~TBench()
    {
        FFactory = nullptr;
        FAutomation = nullptr;
        FApplication->CloseProject();
        TAutomationServer::Finalize();
        FreeGlobalEventPublisher();
        FreeGlobalMorvaneApplication();
        UMLFactory().SetMeasuringCanvas(nullptr);
        FinalizeFramework();
        CoUninitialize();
    }

    // A new project with one package, then `count` named classes in it, one by one; with
    // `rename`, each renamed again after.
    TRunFigures CreateThroughAutomation(int count, bool rename)
    {
        FApplication->NewProject("");
        QCoreApplication::processEvents();
        ComPtr<IUMLProject> project;
        Check(FAutomation->GetProject(project.Receive()), "GetProject");
        ComPtr<IUMLPackage> package;
        Check(FFactory->CreatePackage(project.Get(), package.Receive()), "CreatePackage");
        QCoreApplication::processEvents();
        // The package open in the explorer: every class gets its row as it comes.
        PUMLProject* shown = FApplication->GetProject();
        FBrowser.GetModelExplorer()->ExpandElement(
            shown->GetOwnedModelAt(shown->GetOwnedModelCount() - 1), false);
        QCoreApplication::processEvents();

        TRunFigures figures;
        std::vector<ComPtr<IUMLClass>> classes(static_cast<size_t>(count));
        const Clock::time_point start = Clock::now();
        Clock::time_point batch = start;
        const double startCpu = ThreadSeconds();
        double batchCpu = startCpu;
        for (int i = 0; i < count; ++i) {
            ComPtr<IUMLClass>& created = classes[static_cast<size_t>(i)];
            Check(FFactory->CreateClass(package.Get(), created.Receive()), "CreateClass");
            const WideString name("Named" + std::to_string(i));
            Check(created->put_Name(name.Get()), "Name");
            if ((i + 1) % Batch == 0) {
                figures.Batches.push_back(Seconds(batch));
                const double cpu = ThreadSeconds();
                figures.BatchesCpu.push_back(cpu - batchCpu);
                if (i + 1 == Batch)
                    figures.FirstBatchCpu = cpu - batchCpu;
                if (i + 1 == count)
                    figures.LastBatchCpu = cpu - batchCpu;
                batch = Clock::now();
                batchCpu = ThreadSeconds();
            }
        }
        // The explorer's widget lays out and paints what it was told.
        QCoreApplication::processEvents();
        figures.Total = Seconds(start);
        figures.TotalCpu = ThreadSeconds() - startCpu;
        if (!figures.Batches.empty()) {
            figures.FirstBatch = figures.Batches.front();
            figures.LastBatch = figures.Batches.back();
        }
        if (rename) {
            batch = Clock::now();
            batchCpu = ThreadSeconds();
            for (int i = 0; i < count; ++i) {
                const WideString name("Renamed" + std::to_string(i));
                Check(classes[static_cast<size_t>(i)]->put_Name(name.Get()), "Name");
                if ((i + 1) % Batch == 0) {
                    const double seconds = Seconds(batch);
                    const double cpu = ThreadSeconds() - batchCpu;
                    if (i + 1 == Batch) {
                        figures.RenameFirstBatch = seconds;
                        figures.RenameFirstBatchCpu = cpu;
                    }
                    if (i + 1 == count) {
                        figures.RenameLastBatch = seconds;
                        figures.RenameLastBatchCpu = cpu;
                    }
                    figures.RenameSlowestBatch = std::max(figures.RenameSlowestBatch, seconds);
                    figures.RenameSlowestBatchCpu = std::max(figures.RenameSlowestBatchCpu, cpu);
                    batch = Clock::now();
                    batchCpu = ThreadSeconds();
                }
            }
            QCoreApplication::processEvents();
        }
        classes.clear();
        FApplication->CloseProject();
        QCoreApplication::processEvents();
        return figures;
    }

private:
    TRecordingCanvas FDevice;
    PCanvas FCanvas { &FDevice };
    PMorvaneApplication* FApplication = nullptr;
    TBrowserFrame FBrowser;
    ComPtr<IMorvaneApplication> FAutomation;
    ComPtr<IUMLFactory> FFactory;
};

// The same classes made and named by the factory alone, in a project nothing follows; the wall
// time, and the processor time in `cpu`.
double CreateThroughFactory(int count, double& cpu)
{
    auto* project = static_cast<PUMLProject*>(GlobalMetaModel()->CreateInstance("UMLProject"));
    PModel* package = UMLFactory().CreateModelByKind(project, "Package", 0, nullptr, nullptr, -1, nullptr);
    const Clock::time_point start = Clock::now();
    const double startCpu = ThreadSeconds();
    for (int i = 0; i < count; ++i)
        UMLFactory()
            .CreateModelByKind(package, "Class", 0, nullptr, nullptr, -1, nullptr)
            ->SetName("Named" + std::to_string(i));
    const double seconds = Seconds(start);
    cpu = ThreadSeconds() - startCpu;
    FreeObject(project);
    return seconds;
}

struct TSpread {
    double Min, Median, Max;
};

TSpread Spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return { values.front(), values[values.size() / 2], values.back() };
}

void PrintRow(const char* label, const std::vector<double>& values, double scale, const char* unit)
{
    const TSpread s = Spread(values);
    std::printf(
        "  %-44s %9.3f %9.3f %9.3f %s\n", label, s.Min * scale, s.Median * scale, s.Max * scale, unit);
}

// This program started again for one run of `count` classes; its figures, or false when it
// could not be started or failed.
bool RunFresh(int count, TRunFigures& figures)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    std::string self = "/proc/self/exe", mode = "--fresh", classes = std::to_string(count);
    char* argv[] = { self.data(), mode.data(), classes.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; started == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (started != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf", &figures.Total, &figures.FirstBatch,
               &figures.LastBatch, &figures.FirstBatchCpu, &figures.LastBatchCpu)
        == 5;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool fresh = argc == 3 && std::string_view(argv[1]) == "--fresh";
    // The registry this run writes to is a folder of its own.
    const std::filesystem::path registry = MakePrivateFolder("morvane-create-classes");
    setenv("MORVANE_REGISTRY_DIR", registry.c_str(), 1);
    QApplication application(argc, argv);
    if (fresh) {
        TRunFigures figures;
        {
            TBench bench;
            figures = bench.CreateThroughAutomation(std::atoi(argv[2]), false);
        }
        std::filesystem::remove_all(registry);
        // The five figures, then every thousand's time and processor time in milliseconds for a
        // closer look.
        std::printf("%.6f %.6f %.6f %.6f %.6f\n", figures.Total, figures.FirstBatch, figures.LastBatch,
            figures.FirstBatchCpu, figures.LastBatchCpu);
        for (size_t i = 0; i < figures.Batches.size(); ++i)
            std::printf(" %.1f/%.1f", figures.Batches[i] * 1e3, figures.BatchesCpu[i] * 1e3);
        std::printf("\n");
        return 0;
    }
    const int large = argc > 1 ? std::max(10 * Batch, std::atoi(argv[1]) / Batch * Batch) : 10000;
    const int small = large / 10;

    std::vector<double> smallTimes, largeTimes, factoryTimes, firstBatches, lastBatches, growth, overFactory;
    std::vector<double> renameFirst, renameLast, renameSlowest, firstCpu, lastCpu;
    std::vector<double> renameFirstCpu, renameLastCpu, renameSlowestCpu, overFactoryCpu, growthCpu;
    {
        TBench bench;
        for (int run = 0; run < Runs; ++run) {
            const TRunFigures s = bench.CreateThroughAutomation(small, false);
            const TRunFigures l = bench.CreateThroughAutomation(large, true);
            double factoryCpu = 0;
            const double factory = CreateThroughFactory(large, factoryCpu);
            smallTimes.push_back(s.Total);
            largeTimes.push_back(l.Total);
            factoryTimes.push_back(factory);
            firstBatches.push_back(l.FirstBatch);
            lastBatches.push_back(l.LastBatch);
            firstCpu.push_back(l.FirstBatchCpu);
            lastCpu.push_back(l.LastBatchCpu);
            renameFirst.push_back(l.RenameFirstBatch);
            renameLast.push_back(l.RenameLastBatch);
            renameSlowest.push_back(l.RenameSlowestBatch);
            renameFirstCpu.push_back(l.RenameFirstBatchCpu);
            renameLastCpu.push_back(l.RenameLastBatchCpu);
            renameSlowestCpu.push_back(l.RenameSlowestBatchCpu);
            growth.push_back(l.Total / s.Total);
            overFactory.push_back(l.Total / factory);
            overFactoryCpu.push_back(l.TotalCpu / factoryCpu);
            growthCpu.push_back(l.TotalCpu / s.TotalCpu);
        }
    }
    std::vector<double> freshTimes, freshFirst, freshLast, freshGrowth, freshFirstCpu, freshLastCpu;
    for (int run = 0; run < FreshRuns; ++run) {
        TRunFigures f;
        if (!RunFresh(large, f)) {
            std::fprintf(stderr, "a run in a fresh process failed\n");
            return 1;
        }
        freshTimes.push_back(f.Total);
        freshFirst.push_back(f.FirstBatch);
        freshLast.push_back(f.LastBatch);
        freshGrowth.push_back(f.LastBatch / f.FirstBatch);
        freshFirstCpu.push_back(f.FirstBatchCpu);
        freshLastCpu.push_back(f.LastBatchCpu);
    }
    std::printf(
        "named classes created one by one in one package, %d runs%46s\n", Runs, "min    median       max");
    PrintRow(("automation, " + std::to_string(small) + " classes").c_str(), smallTimes, 1, "s");
    PrintRow(("automation, " + std::to_string(large) + " classes").c_str(), largeTimes, 1, "s");
    PrintRow("  its first thousand", firstBatches, 1e3, "ms");
    PrintRow("  its last thousand", lastBatches, 1e3, "ms");
    PrintRow("  its first thousand, processor time", firstCpu, 1e3, "ms");
    PrintRow("  its last thousand, processor time", lastCpu, 1e3, "ms");
    PrintRow("  renamed again: the first thousand", renameFirst, 1e3, "ms");
    PrintRow("  renamed again: the last thousand", renameLast, 1e3, "ms");
    PrintRow("  renamed again: the slowest thousand", renameSlowest, 1e3, "ms");
    PrintRow("  renamed again: first, processor time", renameFirstCpu, 1e3, "ms");
    PrintRow("  renamed again: last, processor time", renameLastCpu, 1e3, "ms");
    PrintRow("  renamed again: slowest, processor time", renameSlowestCpu, 1e3, "ms");
    PrintRow(("factory alone, " + std::to_string(large) + " classes").c_str(), factoryTimes, 1, "s");
    PrintRow("growth, 10x classes (goal: at most 11)", growth, 1, "");
    PrintRow("automation / factory alone (goal: at most 10)", overFactory, 1, "");
    PrintRow("  growth in processor time", growthCpu, 1, "");
    PrintRow("  automation / factory alone, processor time", overFactoryCpu, 1, "");
    std::printf("in a fresh process each, %d runs\n", FreshRuns);
    PrintRow(("automation, " + std::to_string(large) + " classes").c_str(), freshTimes, 1, "s");
    PrintRow("  its first thousand", freshFirst, 1e3, "ms");
    PrintRow("  its last thousand", freshLast, 1e3, "ms");
    PrintRow("  last thousand / first thousand", freshGrowth, 1, "");
    PrintRow("  its first thousand, processor time", freshFirstCpu, 1e3, "ms");
    PrintRow("  its last thousand, processor time", freshLastCpu, 1e3, "ms");
    std::filesystem::remove_all(registry);
    return 0;
}
