// A project of 10,000 classes in 10 packages, each package a unit file of its own; every
// class has 5 attributes and 5 operations with 2 parameters each, typed by classes
// anywhere in the project, a generalization and an association. Prints how long saving
// and loading the 11 files take, loading as a ratio to libxml2's bare parse of the same
// files measured in the same run, and the heap per element. Each figure is the best of a
// few runs; bare parse and load take turns, and freed memory stays with the process, so
// that neither pays for fresh pages the other got for free.
//
// Usage: uml_documents [class count] [folder for the files]

#include "bench/private_folder.h"
#include "framework/declarations/framework_startup.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/reference_resolver.h"
#include "platform/files/file_io.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_output_stream.h"
#include "umlmodel/uml_unit.h"
#include "umlmodel/uml_unit_loader.h"
#include "umlmodel/uml_unit_operations.h"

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

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 3;
constexpr int Units = 10;
constexpr int Attributes = 5;
constexpr int Operations = 5;
constexpr int Parameters = 2;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <class T> T* Make(const char* metaClassName, std::string name)
{
    auto* element = static_cast<T*>(GlobalMetaModel()->CreateInstance(metaClassName));
    element->SetName(std::move(name));
    return element;
}

int ElementCount()
{
    int count = 0;
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        count += metaModel->GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

// The project document, owning one unit document per package.
PUMLProjectDocument* BuildProject(const fs::path& folder, int classCount)
{
    auto* project = Make<PUMLProject>("UMLProject", "Project");
    auto* document = new PUMLProjectDocument;
    document->SetFileName((folder / "Project.mvj").string());
    document->SetDocumentElement(project);

    std::vector<PUMLPackage*> packages;
    for (int u = 0; u < Units; ++u) {
        packages.push_back(Make<PUMLPackage>("UMLPackage", "Package" + std::to_string(u)));
        project->AddOwnedElement(packages.back());
    }
    std::vector<PUMLClass*> classes;
    for (int i = 0; i < classCount; ++i) {
        auto* cls = Make<PUMLClass>("UMLClass", "Class" + std::to_string(i));
        cls->SetDocumentation(i % 10 == 0 ? "주문 <처리> & \"검증\"" : "");
        packages[static_cast<size_t>(i % Units)]->AddOwnedElement(cls);
        classes.push_back(cls);
    }
    std::mt19937 random(42);
    std::uniform_int_distribution<size_t> pick(0, classes.size() - 1);
    for (size_t i = 0; i < classes.size(); ++i) {
        PUMLClass* cls = classes[i];
        for (int a = 0; a < Attributes; ++a) {
            auto* attribute = Make<PUMLAttribute>("UMLAttribute", "attribute" + std::to_string(a));
            cls->AddAttribute(attribute);
            attribute->SetType_(classes[pick(random)]);
            attribute->SetVisibility(vkPrivate);
        }
        for (int o = 0; o < Operations; ++o) {
            auto* operation = Make<PUMLOperation>("UMLOperation", "operation" + std::to_string(o));
            cls->AddOperation(operation);
            for (int p = 0; p < Parameters; ++p) {
                auto* parameter = Make<PUMLParameter>("UMLParameter", "p" + std::to_string(p));
                operation->AddParameter(parameter);
                parameter->SetType_(classes[pick(random)]);
            }
        }
        PUMLNamespace* owner = cls->GetNamespace();
        if (i > 0) {
            auto* generalization = Make<PUMLGeneralization>("UMLGeneralization", "");
            owner->AddOwnedElement(generalization);
            generalization->SetChild(cls);
            generalization->SetParent(classes[pick(random) % i]);
        }
        auto* association = Make<PUMLAssociation>("UMLAssociation", "association" + std::to_string(i));
        owner->AddOwnedElement(association);
        for (PUMLClass* participant : { cls, classes[pick(random)] }) {
            auto* end = Make<PUMLAssociationEnd>("UMLAssociationEnd", "");
            association->AddConnection(end);
            end->SetParticipant(participant);
            end->SetIsNavigable(true);
        }
    }
    // Identities are made on first request; a model read from files has them already.
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        for (int i = 0; i < metaModel->GetMetaClassAt(c)->GetInstanceCount(); ++i)
            if (const PElement* element = metaModel->GetMetaClassAt(c)->GetInstanceAt(i))
                element->GetGuid();
    fs::create_directories(folder / "Units");
    for (PUMLPackage* package : packages)
        SeparateUnit(package, (folder / "Units" / (package->GetName() + ".mvu")).string());
    return document;
}

void SaveAll(PUMLUnitDocument& document)
{
    if (dynamic_cast<PUMLProjectDocument*>(&document))
        PUMLProjectDocumentOutputStream(document.GetFileName()).SaveToFile(document);
    else
        PUMLUnitDocumentOutputStream(document.GetFileName()).SaveToFile(document);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        SaveAll(*document.GetSubUnitDocumentAt(i));
}

void FreeProject(PUMLProjectDocument* document)
{
    std::vector<PElement*> roots { document->GetDocumentElement() };
    FreeObject(document);
    for (PElement* root : roots)
        FreeObject(root);
}

// Reading each file and letting libxml2 build and free its tree, as every load must.
double BareParse(const std::vector<fs::path>& files)
{
    const auto start = Clock::now();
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
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(Units, std::atoi(argv[1])) : 10000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) / "morvane-uml-documents-bench"
                                     : MakePrivateFolder("morvane-uml-documents");
    fs::create_directories(folder);

    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLAux();
    xmlInitParser();

    double build = 1e9;
    double save = 1e9;
    int elements = 0;
    for (int run = 0; run < Runs; ++run) {
        auto start = Clock::now();
        PUMLProjectDocument* document = BuildProject(folder, classCount);
        build = std::min(build, Seconds(start));
        elements = ElementCount();
        start = Clock::now();
        SaveAll(*document);
        save = std::min(save, Seconds(start));
        FreeProject(document);
    }

    std::vector<fs::path> files { folder / "Project.mvj" };
    uintmax_t bytes = fs::file_size(files[0]);
    for (int u = 0; u < Units; ++u) {
        files.push_back(folder / "Units" / ("Package" + std::to_string(u) + ".mvu"));
        bytes += fs::file_size(files.back());
    }

    double bare = 1e9;
    double load = 1e9;
    size_t peak = 0;
    size_t retained = 0;
    int problems = 0;
    for (int run = 0; run < Runs; ++run) {
        bare = std::min(bare, BareParse(files));
        const size_t before = HeapInUse();
        const auto start = Clock::now();
        PReferenceResolver resolver;
        PUMLUnitLoader loader(resolver);
        loader.OnProblem = [&](const PUMLUnitProblem&) { ++problems; };
        loader.OnReadProgress = [&](PDocumentInputStream&, const std::string&, int, int position) {
            if (position == 6)
                peak = std::max(peak, HeapInUse() - before);
        };
        PObjectPtr<PUMLProjectDocument> document = loader.LoadProject(files[0].string());
        resolver.Resolve();
        load = std::min(load, Seconds(start));
        resolver.Clear();
        retained = HeapInUse() - before;
        if (ElementCount() != elements) {
            std::fprintf(stderr, "loaded %d elements of %d\n", ElementCount(), elements);
            return 1;
        }
        FreeProject(document.release());
    }
    if (problems) {
        std::fprintf(stderr, "%d unit problems\n", problems);
        return 1;
    }

    std::printf("classes                  %d in %d unit files\n", classCount, Units);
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
