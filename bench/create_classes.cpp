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
//
// Usage: create_classes [class count]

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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace MORVANE;

namespace {

constexpr int Runs = 5;
constexpr int Batch = 1000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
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
    double FirstBatch = 0;
    double LastBatch = 0;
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

    // A new project with one package, then `count` named classes in it, one by one.
    TRunFigures CreateThroughAutomation(int count)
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
        const Clock::time_point start = Clock::now();
        Clock::time_point batch = start;
        for (int i = 0; i < count; ++i) {
            ComPtr<IUMLClass> created;
            Check(FFactory->CreateClass(package.Get(), created.Receive()), "CreateClass");
            const WideString name("Named" + std::to_string(i));
            Check(created->put_Name(name.Get()), "Name");
            if ((i + 1) % Batch == 0) {
                if (i + 1 == Batch)
                    figures.FirstBatch = Seconds(batch);
                if (i + 1 == count)
                    figures.LastBatch = Seconds(batch);
                batch = Clock::now();
            }
        }
        // The explorer's widget lays out and paints what it was told.
        QCoreApplication::processEvents();
        figures.Total = Seconds(start);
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

// The same classes made and named by the factory alone, in a project nothing follows.
double CreateThroughFactory(int count)
{
    auto* project = static_cast<PUMLProject*>(GlobalMetaModel()->CreateInstance("UMLProject"));
    PModel* package = UMLFactory().CreateModelByKind(project, "Package", 0, nullptr, nullptr, -1, nullptr);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i)
        UMLFactory()
            .CreateModelByKind(package, "Class", 0, nullptr, nullptr, -1, nullptr)
            ->SetName("Named" + std::to_string(i));
    const double seconds = Seconds(start);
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

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The registry this run writes to is a folder of its own.
    const std::filesystem::path registry = MakePrivateFolder("morvane-create-classes");
    setenv("MORVANE_REGISTRY_DIR", registry.c_str(), 1);
    QApplication application(argc, argv);
    const int large = argc > 1 ? std::max(10 * Batch, std::atoi(argv[1]) / Batch * Batch) : 10000;
    const int small = large / 10;

    std::vector<double> smallTimes, largeTimes, factoryTimes, firstBatches, lastBatches, growth, overFactory;
    {
        TBench bench;
        for (int run = 0; run < Runs; ++run) {
            const TRunFigures s = bench.CreateThroughAutomation(small);
            const TRunFigures l = bench.CreateThroughAutomation(large);
            const double factory = CreateThroughFactory(large);
            smallTimes.push_back(s.Total);
            largeTimes.push_back(l.Total);
            factoryTimes.push_back(factory);
            firstBatches.push_back(l.FirstBatch);
            lastBatches.push_back(l.LastBatch);
            growth.push_back(l.Total / s.Total);
            overFactory.push_back(l.Total / factory);
        }
    }
    std::printf(
        "named classes created one by one in one package, %d runs%46s\n", Runs, "min    median       max");
    PrintRow(("automation, " + std::to_string(small) + " classes").c_str(), smallTimes, 1, "s");
    PrintRow(("automation, " + std::to_string(large) + " classes").c_str(), largeTimes, 1, "s");
    PrintRow("  its first thousand", firstBatches, 1e3, "ms");
    PrintRow("  its last thousand", lastBatches, 1e3, "ms");
    PrintRow(("factory alone, " + std::to_string(large) + " classes").c_str(), factoryTimes, 1, "s");
    PrintRow("growth, 10x classes (goal: at most 11)", growth, 1, "");
    PrintRow("automation / factory alone (goal: at most 10)", overFactory, 1, "");
    std::filesystem::remove_all(registry);
    return 0;
}
