// A large UML model near what the machine holds: classes with 5 attributes and 5 operations
// of 2 parameters each, typed by classes anywhere, a generalization and an association each,
// in packages of 50 classes under 10 top packages. Kept in one project file, and split with
// each top package a unit file of its own. For each layout and for a tenth of the classes and
// the full count it prints, best of a few runs:
// - loading (read, attach, link) and saving, each as a ratio to the floor: a streaming pass of
//   libxml2's text reader that visits every node and attribute of the same files;
// - how the times grow from the small model to the large one;
// - the heap at the peak of a load (sampled by another thread during one more, untimed load)
//   against the heap of the loaded model once the loader is gone, and the latter per element.
// These loads run in one process with the heap kept between runs, the best counting: the warm
// figure. The first load in a fresh process is measured too, whole process: this program started
// again to load the large single file once, with no allocator settings, against
// `xmllint --stream` of the same file, several times (min / median / max of the processor
// time and of the wall time).
//
// Usage: large_model [class count] [folder for the files]
//        large_model --load <project file>   (one load, then the seconds it took)

#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/reference_resolver.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <libxml/xmlreader.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr int Runs = 3;
constexpr int TopPackages = 10;
constexpr int ClassesPerPackage = 50;

// The model in "Project.mvj" of the folder; with `units`, each top package in
// "Units/TopN.mvu". Nothing is written yet.
PUMLProjectDocument* BuildModel(const fs::path& folder, int classCount, bool units)
{
    PUMLProjectDocument* document = NewBenchProjectDocument(folder);
    auto* project = static_cast<PUMLProject*>(document->GetDocumentElement());
    std::vector<PUMLPackage*> tops;
    for (int t = 0; t < TopPackages; ++t) {
        tops.push_back(MakeBench<PUMLPackage>("UMLPackage", "Top" + std::to_string(t)));
        project->AddOwnedElement(tops.back());
    }
    std::vector<PUMLClass*> classes;
    PUMLPackage* package = nullptr;
    for (int i = 0; i < classCount; ++i) {
        if (i % ClassesPerPackage == 0) {
            const int index = i / ClassesPerPackage;
            package = MakeBench<PUMLPackage>("UMLPackage", "Package" + std::to_string(index));
            tops[static_cast<size_t>(index % TopPackages)]->AddOwnedElement(package);
        }
        auto* cls = MakeBench<PUMLClass>("UMLClass", "Class" + std::to_string(i));
        cls->SetDocumentation(i % 10 == 0 ? "주문 <처리> & \"검증\"" : "");
        package->AddOwnedElement(cls);
        classes.push_back(cls);
    }
    FillBenchClasses(classes);
    if (units) {
        fs::create_directories(folder / "Units");
        for (PUMLPackage* top : tops)
            SeparateUnit(top, (folder / "Units" / (top->GetName() + ".mvu")).string());
    }
    return document;
}

std::vector<fs::path> ModelFiles(const fs::path& folder, bool units)
{
    std::vector<fs::path> files { folder / "Project.mvj" };
    if (units)
        for (int t = 0; t < TopPackages; ++t)
            files.push_back(folder / "Units" / ("Top" + std::to_string(t) + ".mvu"));
    return files;
}

// Every node and attribute of every file visited by libxml2's text reader.
double Floor(const std::vector<fs::path>& files)
{
    const auto start = BenchClock::now();
    size_t visited = 0;
    for (const fs::path& file : files) {
        xmlTextReaderPtr reader = xmlReaderForFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
        if (!reader) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            std::exit(1);
        }
        int status;
        while ((status = xmlTextReaderRead(reader)) == 1) {
            ++visited;
            if (xmlTextReaderHasValue(reader))
                visited += xmlTextReaderConstValue(reader) != nullptr;
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                visited += xmlTextReaderConstValue(reader) != nullptr;
        }
        xmlFreeTextReader(reader);
        if (status != 0) {
            std::fprintf(stderr, "%s is not well-formed\n", file.c_str());
            std::exit(1);
        }
    }
    if (visited == 0)
        std::exit(1);
    return SecondsSince(start);
}

struct TFigures {
    int Elements = 0;
    uintmax_t Bytes = 0;
    double Floor = 1e9;
    double Load = 1e9;
    double Save = 1e9;
    size_t Peak = 0;
    size_t Retained = 0;
};

// One more load, untimed, while another thread samples the heap: its highest point, and
// what the loaded model keeps once the loader and the resolver are gone.
void MeasureMemory(const fs::path& projectFile, TFigures& figures)
{
    const size_t before = HeapInUse();
    std::atomic<bool> done { false };
    std::atomic<size_t> peak { 0 };
    // Both threads sample, so the highest value is kept by compare and swap.
    const auto sample = [&] {
        const size_t now = HeapInUse();
        size_t seen = peak;
        while (now > before && now - before > seen && !peak.compare_exchange_weak(seen, now - before)) { }
    };
    std::thread sampler([&] {
        while (!done) {
            sample();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    PUMLProjectDocument* document = nullptr;
    {
        PReferenceResolver resolver;
        PUMLUnitLoader loader(resolver);
        document = loader.LoadProject(projectFile.string()).release();
        sample();
        resolver.Resolve();
        sample();
    }
    done = true;
    sampler.join();
    figures.Peak = peak;
    figures.Retained = HeapInUse() - before;
    FreeBenchProject(document);
}

TFigures Measure(const fs::path& folder, int classCount, bool units)
{
    TFigures figures;
    for (int run = 0; run < Runs; ++run) {
        PUMLProjectDocument* document = BuildModel(folder, classCount, units);
        figures.Elements = ElementCount();
        const auto start = BenchClock::now();
        SaveAllDocuments(*document);
        figures.Save = std::min(figures.Save, SecondsSince(start));
        FreeBenchProject(document);
    }
    const std::vector<fs::path> files = ModelFiles(folder, units);
    for (const fs::path& file : files)
        figures.Bytes += fs::file_size(file);
    for (int run = 0; run < Runs; ++run) {
        figures.Floor = std::min(figures.Floor, Floor(files));
        const auto start = BenchClock::now();
        PReferenceResolver resolver;
        PUMLUnitLoader loader(resolver);
        int problems = 0;
        loader.OnProblem = [&](const PUMLUnitProblem&) { ++problems; };
        PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(files[0].string());
        resolver.Resolve();
        figures.Load = std::min(figures.Load, SecondsSince(start));
        if (problems || ElementCount() != figures.Elements) {
            std::fprintf(stderr, "loaded %d elements of %d, %d unit problems\n", ElementCount(),
                figures.Elements, problems);
            std::exit(1);
        }
        FreeBenchProject(document.release());
    }
    MeasureMemory(files[0], figures);
    return figures;
}

// A program run to its end: its wall time and its processor time (user and system), in
// seconds; negative when it could not be started or failed.
struct TRunTime {
    double Wall = -1;
    double Processor = -1;
};

TRunTime TimeProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = BenchClock::now();
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return {};
    int status = 0;
    struct rusage usage { };
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return { SecondsSince(start), seconds(usage.ru_utime) + seconds(usage.ru_stime) };
}

// A fresh process loading the file once against xmllint streaming through it, run after run.
// Processor time is the steadier figure on a shared machine; the wall time is printed too.
void MeasureFirstLoad(const fs::path& projectFile)
{
    constexpr int FirstLoads = 5;
    std::vector<double> loads, floors, ratios, loadTimes, floorTimes, timeRatios;
    for (int run = 0; run < FirstLoads; ++run) {
        const TRunTime load = TimeProgram({ "/proc/self/exe", "--load", projectFile.string() });
        const TRunTime floor = TimeProgram({ "xmllint", "--stream", "--noout", projectFile.string() });
        if (load.Wall < 0 || floor.Wall < 0) {
            std::printf("first load in a fresh process: %s\n",
                load.Wall < 0 ? "the load failed" : "xmllint could not be run");
            return;
        }
        loads.push_back(load.Wall);
        floors.push_back(floor.Wall);
        ratios.push_back(load.Wall / floor.Wall);
        loadTimes.push_back(load.Processor);
        floorTimes.push_back(floor.Processor);
        timeRatios.push_back(load.Processor / std::max(floor.Processor, 1e-3));
    }
    const auto spread = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return std::array<double, 3> { values.front(), values[values.size() / 2], values.back() };
    };
    const auto l = spread(loads), f = spread(floors), r = spread(ratios);
    const auto lt = spread(loadTimes), ft = spread(floorTimes), rt = spread(timeRatios);
    std::printf(
        "first load in a fresh process, whole process, %d runs   min    median       max\n", FirstLoads);
    std::printf("  processor time (user + system)\n");
    std::printf("    load of the large single file        %9.3f %9.3f %9.3f s\n", lt[0], lt[1], lt[2]);
    std::printf("    xmllint --stream of the file         %9.3f %9.3f %9.3f s\n", ft[0], ft[1], ft[2]);
    std::printf("    load / xmllint (goal: at most 3)     %9.2f %9.2f %9.2f\n", rt[0], rt[1], rt[2]);
    std::printf("  wall time\n");
    std::printf("    load of the large single file        %9.3f %9.3f %9.3f s\n", l[0], l[1], l[2]);
    std::printf("    xmllint --stream of the file         %9.3f %9.3f %9.3f s\n", f[0], f[1], f[2]);
    std::printf("    load / xmllint (goal: at most 3)     %9.2f %9.2f %9.2f\n", r[0], r[1], r[2]);
}

// The child's part: the program's start-up as any program has it, one load, and out.
int LoadOnce(const char* projectFile)
{
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLAux();
    const auto start = BenchClock::now();
    PReferenceResolver resolver;
    PUMLUnitLoader loader(resolver);
    PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(projectFile);
    resolver.Resolve();
    std::printf("%.3f\n", SecondsSince(start));
    std::fflush(stdout);
    // The process ends here, as a program closing would leave its memory to the system.
    std::_Exit(document ? 0 : 1);
}

void Print(const char* layout, int small, const TFigures& s, int large, const TFigures& l)
{
    std::printf("%s\n", layout);
    std::printf("  classes                     %d / %d\n", small, large);
    std::printf("  elements                    %d / %d\n", s.Elements, l.Elements);
    std::printf("  file size                   %.1f / %.1f MiB\n", static_cast<double>(s.Bytes) / (1 << 20),
        static_cast<double>(l.Bytes) / (1 << 20));
    std::printf("  floor (text reader pass)    %.3f / %.3f s\n", s.Floor, l.Floor);
    std::printf("  load                        %.3f / %.3f s\n", s.Load, l.Load);
    std::printf("  save                        %.3f / %.3f s\n", s.Save, l.Save);
    std::printf(
        "  load / floor                %.2f / %.2f (goal: at most 3)\n", s.Load / s.Floor, l.Load / l.Floor);
    std::printf(
        "  save / floor                %.2f / %.2f (goal: at most 2)\n", s.Save / s.Floor, l.Save / l.Floor);
    std::printf("  load growth, 10x classes    %.2f (goal: at most 11)\n", l.Load / s.Load);
    std::printf("  save growth, 10x classes    %.2f (goal: at most 11)\n", l.Save / s.Save);
    std::printf("  peak heap / loaded model    %.2f / %.2f (goal: at most 1.5)\n",
        static_cast<double>(s.Peak) / static_cast<double>(s.Retained),
        static_cast<double>(l.Peak) / static_cast<double>(l.Retained));
    std::printf("  loaded model per element    %.0f / %.0f bytes (goal: at most 1024)\n",
        static_cast<double>(s.Retained) / s.Elements, static_cast<double>(l.Retained) / l.Elements);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--load")
        return LoadOnce(argv[2]);
    const TBenchArguments arguments = StartUMLBench(argc, argv, "morvane-large-model");
    const int large = std::max(arguments.ClassCount, TopPackages * ClassesPerPackage);
    const int small = std::max(large / 10, TopPackages);
    xmlInitParser();
    for (const bool units : { false, true }) {
        const fs::path folder = arguments.Folder / (units ? "units" : "single");
        fs::create_directories(folder);
        const TFigures s = Measure(folder, small, units);
        const TFigures l = Measure(folder, large, units);
        Print(units ? "split into 10 unit files" : "one project file", small, s, large, l);
        if (!units)
            MeasureFirstLoad(ModelFiles(folder, false)[0]);
    }
    if (std::getenv("KEEP_BENCH_FILES"))
        std::printf("kept                          %s\n", arguments.Folder.c_str());
    else
        fs::remove_all(arguments.Folder);
    FinalizeFramework();
    return 0;
}
