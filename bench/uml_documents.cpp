// A project of 10,000 classes in 10 packages, each package a unit file of its own; every
// class has 5 attributes and 5 operations with 2 parameters each, typed by classes
// anywhere in the project, a generalization and an association. Prints how long saving
// and loading the 11 files take, loading as a ratio to libxml2's bare parse of the same
// files measured in the same run, and the heap per element. Each figure is the best of a
// few runs; bare parse and load take turns, and freed memory stays with the process, so
// that neither pays for fresh pages the other got for free.
//
// Usage: uml_documents [class count] [folder for the files]

#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "framework/persistence/reference_resolver.h"
#include "platform/files/file_io.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit_loader.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 3;

// Reading each file and letting libxml2 build and free its tree, as every load must.
double BareParse(const std::vector<fs::path>& files)
{
    const auto start = BenchClock::now();
    for (const fs::path& file : files) {
        const std::string bytes = ReadFileBytes(file);
        xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), file.c_str(), nullptr,
            XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES);
        if (!doc) {
            std::fprintf(stderr, "libxml2 could not parse %s\n", file.c_str());
            std::exit(1);
        }
        xmlFreeDoc(doc);
    }
    return SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchArguments arguments = StartUMLBench(argc, argv, "morvane-uml-documents");
    const int classCount = arguments.ClassCount;
    const fs::path& folder = arguments.Folder;
    xmlInitParser();

    double build = 1e9;
    double save = 1e9;
    int elements = 0;
    for (int run = 0; run < Runs; ++run) {
        auto start = BenchClock::now();
        PUMLProjectDocument* document = BuildBenchProject(folder, classCount);
        build = std::min(build, SecondsSince(start));
        elements = ElementCount();
        start = BenchClock::now();
        SaveAllDocuments(*document);
        save = std::min(save, SecondsSince(start));
        FreeBenchProject(document);
    }

    const std::vector<fs::path> files = BenchProjectFiles(folder);
    uintmax_t bytes = 0;
    for (const fs::path& file : files)
        bytes += fs::file_size(file);

    double bare = 1e9;
    double load = 1e9;
    size_t peak = 0;
    size_t retained = 0;
    int problems = 0;
    for (int run = 0; run < Runs; ++run) {
        bare = std::min(bare, BareParse(files));
        const size_t before = HeapInUse();
        const auto start = BenchClock::now();
        PReferenceResolver resolver;
        PUMLUnitLoader loader(resolver);
        loader.OnProblem = [&](const PUMLUnitProblem&) { ++problems; };
        loader.OnReadProgress = [&](PDocumentInputStream&, const std::string&, int, int position) {
            if (position == 6)
                peak = std::max(peak, HeapInUse() - before);
        };
        PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(files[0].string());
        resolver.Resolve();
        load = std::min(load, SecondsSince(start));
        resolver.Clear();
        retained = HeapInUse() - before;
        if (ElementCount() != elements) {
            std::fprintf(stderr, "loaded %d elements of %d\n", ElementCount(), elements);
            return 1;
        }
        FreeBenchProject(document.release());
    }
    if (problems) {
        std::fprintf(stderr, "%d unit problems\n", problems);
        return 1;
    }

    std::printf("classes                  %d in %d unit files\n", classCount, BenchUnits);
    std::printf("elements                 %d\n", elements);
    std::printf("file size                %.1f MiB in %zu files\n",
        static_cast<double>(bytes) / (1024 * 1024), files.size());
    std::printf("build with identities    %.3f s\n", build);
    std::printf("save                     %.3f s\n", save);
    std::printf("libxml2 read+parse+free  %.3f s\n", bare);
    std::printf("load (read, attach, link) %.3f s\n", load);
    std::printf("load / bare parse        %.2f (goal: at most 4)\n", load / bare);
    std::printf("save / load              %.2f\n", save / load);
    std::printf("peak heap per element    %.0f bytes (file tree and elements)\n",
        static_cast<double>(peak) / elements);
    std::printf(
        "heap per loaded element  %.0f bytes (elements alone)\n", static_cast<double>(retained) / elements);
    if (std::getenv("KEEP_BENCH_FILES"))
        std::printf("kept                     %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    FinalizeFramework();
    return 0;
}
