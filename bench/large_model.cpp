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
//
// Usage: large_model [class count] [folder for the files]

#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/reference_resolver.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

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
    }
    if (std::getenv("KEEP_BENCH_FILES"))
        std::printf("kept                          %s\n", arguments.Folder.c_str());
    else
        fs::remove_all(arguments.Folder);
    FinalizeFramework();
    return 0;
}
