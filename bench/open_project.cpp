// Opening a project of 10,000 classes (the UML benchmarks' project, in unit files) in the
// program's main window, offscreen, until the window answers input again, against the same
// open without the window listening (headless). Both run in the one program process, taking
// turns after a first round of each; min / median / max over the runs of each time and of
// their ratio (goal: at most 1.15).
//
// Usage: open_project <program folder> [class count]
// The program folder is a build's (build-release/shell): its data files and registry.

#include "appcore/application/morvane_application.h"
#include "bench/private_folder.h"
#include "bench/uml_bench_project.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/program_entry.h"
#include "umlmodel/uml_project_document.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 5;

// Until the event loop has come round once with nothing left before it: what the window had
// put off (layouts, paints) is done and the next input would be served.
void UntilIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The application object's events, taken from their listeners (the main window) while alive
// and given back after: an open then runs as without a window.
class TDetachedEvents {
public:
    explicit TDetachedEvents(PMorvaneApplication& app)
        : FApp(app)
    {
        Swap();
    }
    ~TDetachedEvents() { Swap(); }
    TDetachedEvents(const TDetachedEvents&) = delete;
    TDetachedEvents& operator=(const TDetachedEvents&) = delete;

private:
    void Swap()
    {
        PMorvaneApplication& a = FApp;
        std::swap(a.OnSelectionChanged, FEvents.OnSelectionChanged);
        std::swap(a.OnActiveDiagramChanged, FEvents.OnActiveDiagramChanged);
        std::swap(a.OnElementsCreated, FEvents.OnElementsCreated);
        std::swap(a.OnElementsDeleting, FEvents.OnElementsDeleting);
        std::swap(a.OnElementsDeleted, FEvents.OnElementsDeleted);
        std::swap(a.OnModelsChanged, FEvents.OnModelsChanged);
        std::swap(a.OnViewsChanged, FEvents.OnViewsChanged);
        std::swap(a.OnDocumentModified, FEvents.OnDocumentModified);
        std::swap(a.OnDocumentSaved, FEvents.OnDocumentSaved);
        std::swap(a.OnProjectOpened, FEvents.OnProjectOpened);
        std::swap(a.OnProjectSaved, FEvents.OnProjectSaved);
        std::swap(a.OnProjectClosing, FEvents.OnProjectClosing);
        std::swap(a.OnProjectClosed, FEvents.OnProjectClosed);
        std::swap(a.OnProjectCloseQuery, FEvents.OnProjectCloseQuery);
        std::swap(a.OnLoadingProgress, FEvents.OnLoadingProgress);
        std::swap(a.OnResolvingProgress, FEvents.OnResolvingProgress);
        std::swap(a.OnHistoryChanged, FEvents.OnHistoryChanged);
        std::swap(a.OnHistoryDiscarded, FEvents.OnHistoryDiscarded);
        std::swap(a.OnBeginUpdate, FEvents.OnBeginUpdate);
        std::swap(a.OnEndUpdate, FEvents.OnEndUpdate);
    }

    struct TEvents {
        decltype(PMorvaneApplication::OnSelectionChanged) OnSelectionChanged;
        decltype(PMorvaneApplication::OnActiveDiagramChanged) OnActiveDiagramChanged;
        decltype(PMorvaneApplication::OnElementsCreated) OnElementsCreated;
        decltype(PMorvaneApplication::OnElementsDeleting) OnElementsDeleting;
        decltype(PMorvaneApplication::OnElementsDeleted) OnElementsDeleted;
        decltype(PMorvaneApplication::OnModelsChanged) OnModelsChanged;
        decltype(PMorvaneApplication::OnViewsChanged) OnViewsChanged;
        decltype(PMorvaneApplication::OnDocumentModified) OnDocumentModified;
        decltype(PMorvaneApplication::OnDocumentSaved) OnDocumentSaved;
        decltype(PMorvaneApplication::OnProjectOpened) OnProjectOpened;
        decltype(PMorvaneApplication::OnProjectSaved) OnProjectSaved;
        decltype(PMorvaneApplication::OnProjectClosing) OnProjectClosing;
        decltype(PMorvaneApplication::OnProjectClosed) OnProjectClosed;
        decltype(PMorvaneApplication::OnProjectCloseQuery) OnProjectCloseQuery;
        decltype(PMorvaneApplication::OnLoadingProgress) OnLoadingProgress;
        decltype(PMorvaneApplication::OnResolvingProgress) OnResolvingProgress;
        decltype(PMorvaneApplication::OnHistoryChanged) OnHistoryChanged;
        decltype(PMorvaneApplication::OnHistoryDiscarded) OnHistoryDiscarded;
        decltype(PMorvaneApplication::OnBeginUpdate) OnBeginUpdate;
        decltype(PMorvaneApplication::OnEndUpdate) OnEndUpdate;
    };

    PMorvaneApplication& FApp;
    TEvents FEvents;
};

struct TSpread {
    double Min, Median, Max;
};

TSpread Spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return { values.front(), values[values.size() / 2], values.back() };
}

class TOpenBench {
public:
    TOpenBench(fs::path folder, int classCount)
        : FFolder(std::move(folder))
        , FClassCount(classCount)
    {
    }

    void Run(TMainForm& form, PMain& main)
    {
        // A dialog at the first activation (New Project) is cancelled, as a user would.
        auto* watcher = new QTimer(&form);
        QObject::connect(watcher, &QTimer::timeout, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog)
                dialog->reject();
        });
        watcher->start(50);
        while (!main.IsFirstActivationDone())
            UntilIdle();
        watcher->stop();

        PUMLProjectDocument* built = BuildBenchProject(FFolder, FClassCount);
        SaveAllDocuments(*built);
        FreeBenchProject(built);
        const std::string file = (FFolder / "Project.mvj").string();
        PMorvaneApplication& app = *GlobalMorvaneApplication();
        app.CloseProject();
        UntilIdle();

        // The first round of each warms the process; it is not counted.
        for (int run = 0; run <= Runs; ++run) {
            const double window = OpenInWindow(app, file);
            const double headless = OpenHeadless(app, file);
            if (run == 0)
                continue;
            FWindow.push_back(window);
            FHeadless.push_back(headless);
            FRatios.push_back(window / headless);
        }
        if (QAction* exit = form.Item("FileExit"))
            exit->trigger();
    }

    void Print() const
    {
        if (FRatios.empty()) {
            std::printf("nothing measured\n");
            return;
        }
        const TSpread w = Spread(FWindow), h = Spread(FHeadless), r = Spread(FRatios);
        std::printf("opening the project of %d classes, %d runs               min    median       max\n",
            FClassCount, Runs);
        std::printf("  in the window, until it answers input  %9.3f %9.3f %9.3f s\n", w.Min, w.Median, w.Max);
        std::printf("  headless                               %9.3f %9.3f %9.3f s\n", h.Min, h.Median, h.Max);
        std::printf("  window / headless (goal: at most 1.15) %9.3f %9.3f %9.3f\n", r.Min, r.Median, r.Max);
    }

private:
    static double OpenInWindow(PMorvaneApplication& app, const std::string& file)
    {
        const auto start = BenchClock::now();
        app.OpenProject(file);
        UntilIdle();
        const double seconds = SecondsSince(start);
        app.CloseProject();
        UntilIdle();
        return seconds;
    }

    static double OpenHeadless(PMorvaneApplication& app, const std::string& file)
    {
        TDetachedEvents detached(app);
        const auto start = BenchClock::now();
        app.OpenProject(file);
        const double seconds = SecondsSince(start);
        app.CloseProject();
        return seconds;
    }

    fs::path FFolder;
    int FClassCount;
    std::vector<double> FWindow, FHeadless, FRatios;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: open_project <program folder> [class count]\n");
        return EXIT_FAILURE;
    }
    const fs::path program = fs::absolute(argv[1]);
    const int classCount = argc > 2 ? std::max(BenchUnits, std::atoi(argv[2])) : 10000;
    const fs::path folder = MakePrivateFolder("morvane-open-project");
    // The program's registry copied, so the run changes nothing of the user's.
    if (fs::is_directory(program / "registry"))
        fs::copy(program / "registry", folder / "registry", fs::copy_options::recursive);
    else
        fs::create_directories(folder / "registry");
    setenv("MORVANE_PROGRAM_DIR", program.c_str(), 1);
    setenv("MORVANE_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    TOpenBench bench(folder, classCount);
    char* programArgs[] = { argv[0], nullptr };
    const int status
        = RunMorvane(1, programArgs, [&bench](TMainForm& form, PMain& main) { bench.Run(form, main); });
    bench.Print();
    fs::remove_all(folder);
    return status;
}
