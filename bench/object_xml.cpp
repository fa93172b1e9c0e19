// A model file of 200,000 elements with attributes and references: how long saving and
// loading take, loading as a ratio to libxml2's bare parse of the same file measured in
// the same run, and the heap a load needs at its peak (file tree and elements both alive)
// per element. Each figure is the best of a few runs; bare parse and load take turns, and
// freed memory stays with the process, so that neither pays for fresh pages the other got
// for free (page faults dominate a parse on a virtual machine).
//
// Usage: object_xml [element count] [folder for the file]

#include "bench/private_folder.h"
#include "framework/core/object_pool.h"
#include "framework/model/document.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/test_item.h"
#include "platform/files/file_io.h"

#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 3;
constexpr int PackageSize = 1000;

class TBenchInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;
    PObjectPtr<PDocument> CreateDocument() override { return PObjectPtr<PDocument>(new PDocument); }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

size_t HeapInUse()
{
    // Objects lie in pools of their own, apart from the heap.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + PObjectPool::GetLiveBytes();
}

// A project with packages of PackageSize items; every item has a name, a few values and
// a text that needs escaping now and then, and refers to two or three other items
// anywhere in the tree (forward and backward).
TItem* BuildProject(PMetaModel& metaModel, int count)
{
    auto* project = static_cast<TItem*>(metaModel.CreateInstance("UMLProject"));
    project->SetName("Project");
    std::vector<TItem*> items;
    items.reserve(static_cast<size_t>(count));
    TItem* package = nullptr;
    for (int i = 1; i < count; ++i) {
        auto* item = static_cast<TItem*>(metaModel.CreateInstance("Item"));
        if (!package || package->GetOwnedElementCount() == PackageSize) {
            package = item;
            project->AddOwnedElement(item);
            item->SetName("Package" + std::to_string(i));
            continue;
        }
        item->SetName("Class" + std::to_string(i));
        item->Count = i;
        item->Ratio = i * 0.25;
        item->Active = i % 2 == 0;
        item->Note = i % 10 == 0 ? "a < b && \"c\" 한글" : "note";
        item->Kind = i % 3;
        package->AddOwnedElement(item);
        items.push_back(item);
    }
    std::mt19937 random(42);
    std::uniform_int_distribution<size_t> pick(0, items.size() - 1);
    for (TItem* item : items) {
        item->Target = items[pick(random)];
        item->Suppliers.Add(items[pick(random)]);
        item->Suppliers.Add(items[pick(random)]);
    }
    return project;
}

struct BareTimes {
    double Parse = 1e9;
    // Parsing and letting the tree go, as every load must.
    double ParseAndFree = 1e9;
};

void BareParse(const std::filesystem::path& file, BareTimes& best)
{
    const auto start = Clock::now();
    const std::string bytes = ReadFileBytes(file);
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), file.c_str(), nullptr,
        XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES);
    best.Parse = std::min(best.Parse, Seconds(start));
    if (!doc) {
        std::fprintf(stderr, "libxml2 could not parse %s\n", file.c_str());
        std::exit(1);
    }
    xmlFreeDoc(doc);
    best.ParseAndFree = std::min(best.ParseAndFree, Seconds(start));
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200000;
    const bool ownFolder = argc <= 2;
    const std::filesystem::path folder = ownFolder ? MakePrivateFolder("morvane-object-xml") : argv[2];
    const std::filesystem::path file = folder / "morvane-object-xml-bench.mvj";

    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    PMetaModel& metaModel = CreateGlobalMetaModel();
    DeclareItemModel(metaModel);
    xmlInitParser();

    double save = 1e9;
    for (int run = 0; run < Runs; ++run) {
        TItem* project = BuildProject(metaModel, count);
        PObjectPtr<PDocument> document(new PDocument);
        document->SetDocumentElement(project);
        document->SetFileName(file.string());
        const auto start = Clock::now();
        PDocumentOutputStream stream(file.string());
        stream.SaveToFile(*document);
        save = std::min(save, Seconds(start));
        document->SetDocumentElement(nullptr);
        FreeObject(project);
    }

    BareTimes bare;
    double load = 1e9;
    size_t peak = 0;
    size_t retained = 0;
    for (int run = 0; run < Runs; ++run) {
        BareParse(file, bare);
        const size_t before = HeapInUse();
        PReferenceResolver resolver;
        const auto start = Clock::now();
        PObjectPtr<PDocument> document;
        {
            TBenchInputStream stream(file.string(), &resolver);
            document = stream.Load();
            peak = std::max(peak, HeapInUse() - before);
        }
        resolver.Resolve();
        load = std::min(load, Seconds(start));
        resolver.Clear();
        retained = HeapInUse() - before;
        PElement* root = document->GetDocumentElement();
        document.reset();
        FreeObject(root);
    }

    const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / (1024 * 1024);
    std::printf("elements                 %d\n", count);
    std::printf("file size                %.1f MiB\n", megabytes);
    std::printf("save                     %.3f s\n", save);
    std::printf("libxml2 bare parse       %.3f s\n", bare.Parse);
    std::printf("libxml2 parse and free   %.3f s\n", bare.ParseAndFree);
    std::printf("load (parse, read, link) %.3f s\n", load);
    std::printf("load / bare parse        %.2f (goal: at most 4)\n", load / bare.Parse);
    std::printf("load / parse and free    %.2f\n", load / bare.ParseAndFree);
    std::printf("save / load              %.2f (goal: below 1)\n", save / load);
    std::printf(
        "peak heap per element    %.0f bytes (file tree and elements)\n", static_cast<double>(peak) / count);
    std::printf(
        "heap per loaded element  %.0f bytes (elements alone)\n", static_cast<double>(retained) / count);
    if (std::getenv("KEEP_BENCH_FILE")) {
        std::printf("kept                     %s\n", file.c_str());
    } else {
        std::filesystem::remove(file);
        if (ownFolder)
            std::filesystem::remove(folder);
    }
    FreeGlobalMetaModel();
    return 0;
}
