/*
 * Builds a synthetic UML project in memory, writes it as one project file plus one file per
 * package, and frees it again, along with the timing and memory readings the benchmarks share.
 * StartUMLBench comes first, since building elements needs the global meta-model.
 * BuildBenchProject then makes packages and classes, has FillBenchClasses add members and
 * relations, and splits the packages into units. SaveAllDocuments writes that tree of documents,
 * BenchProjectFiles names the same files by path, and FreeBenchProject ends the cycle.
 */
#include "bench/uml_bench_project.h"

#include "bench/private_folder.h"
#include "framework/core/object_pool.h"
#include "framework/declarations/framework_startup.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_output_stream.h"
#include "umlmodel/uml_unit.h"
#include "umlmodel/uml_unit_operations.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// With these counts a class brings 25 elements: itself, 5 attributes, 5 operations, 10 parameters,
// a generalization, an association and its 2 ends. 10,000 classes give 250,010, counting 10
// packages and the project, less the generalization the first class lacks.
constexpr int Attributes = 5;
constexpr int Operations = 5;
constexpr int Parameters = 2;

} // namespace

TBenchArguments StartUMLBench(int argc, char** argv, const std::string& stem)
{
    TBenchArguments arguments;
    // At least one class per unit, so no package stays empty; text that is not a number reads as 0
    // and gives 10 classes.
    arguments.ClassCount = argc > 1 ? std::max(BenchUnits, std::atoi(argv[1])) : 10000;
    // The sub-folder matters because benchmarks remove this whole folder when they finish: the
    // folder the user named must survive.
    arguments.Folder = argc > 2 ? fs::path(argv[2]) / (stem + "-bench") : MakePrivateFolder(stem);
    fs::create_directories(arguments.Folder);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLAux();
    return arguments;
}

double SecondsSince(BenchClock::time_point since)
{
    return std::chrono::duration<double>(BenchClock::now() - since).count();
}

size_t HeapInUse()
{
    // Objects lie in pools of their own, apart from the heap.
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use in the arenas, plus blocks mapped on their own, plus the pools; leaving out one
    // would hide part of a model's cost.
    return info.uordblks + info.hblkhd + PObjectPool::GetLiveBytes();
}

int ElementCount()
{
    int count = 0;
    const PMetaModel* metaModel = GlobalMetaModel();
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        count += metaModel->GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

void FillBenchClasses(const std::vector<PUMLClass*>& classes)
{
    // The fixed seed repeats the same project on each build, so runs compare like with like.
    // Adding or reordering a pick changes every later one.
    std::mt19937 random(42);
    // Needs at least one class: with none, size() - 1 would wrap round to a huge bound.
    std::uniform_int_distribution<size_t> pick(0, classes.size() - 1);
    for (size_t i = 0; i < classes.size(); ++i) {
        PUMLClass* cls = classes[i];
        for (int a = 0; a < Attributes; ++a) {
            auto* attribute = MakeBench<PUMLAttribute>("UMLAttribute", "attribute" + std::to_string(a));
            cls->AddAttribute(attribute);
            // Held by value, as compilable C++ has it: of a class made before (the first holds
            // its own kind), so that no two classes hold each other.
            attribute->SetType_(classes[pick(random) % std::max<size_t>(i, 1)]);
            attribute->SetVisibility(vkPrivate);
        }
        for (int o = 0; o < Operations; ++o) {
            auto* operation = MakeBench<PUMLOperation>("UMLOperation", "operation" + std::to_string(o));
            cls->AddOperation(operation);
            for (int p = 0; p < Parameters; ++p) {
                auto* parameter = MakeBench<PUMLParameter>("UMLParameter", "p" + std::to_string(p));
                operation->AddParameter(parameter);
                // Unlike an attribute's type, this may be a later class or the operation's own.
                parameter->SetType_(classes[pick(random)]);
            }
        }
        // Relations go into the class's own namespace, so each class must already have an owner
        // when this runs.
        PUMLNamespace* owner = cls->GetNamespace();
        if (i > 0) {
            auto* generalization = MakeBench<PUMLGeneralization>("UMLGeneralization", "");
            owner->AddOwnedElement(generalization);
            generalization->SetChild(cls);
            // The remainder keeps the parent earlier in the list, so inheritance cannot form a
            // cycle: for i = 7, a pick of 25 gives class 4. The first class is skipped, as a
            // remainder by 0 is undefined.
            generalization->SetParent(classes[pick(random) % i]);
        }
        auto* association = MakeBench<PUMLAssociation>("UMLAssociation", "association" + std::to_string(i));
        owner->AddOwnedElement(association);
        // The second pick may be the class itself, which gives an association from a class to
        // itself.
        for (PUMLClass* participant : { cls, classes[pick(random)] }) {
            auto* end = MakeBench<PUMLAssociationEnd>("UMLAssociationEnd", "");
            association->AddConnection(end);
            end->SetParticipant(participant);
            end->SetIsNavigable(true);
        }
    }
    // Identities are made on first request; a model read from files has them already.
    const PMetaModel* metaModel = GlobalMetaModel();
    // Asking for each identity now puts its cost in the build time instead of the first save.
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        for (int i = 0; i < metaModel->GetMetaClassAt(c)->GetInstanceCount(); ++i)
            if (const PElement* element = metaModel->GetMetaClassAt(c)->GetInstanceAt(i))
                element->GetGuid();
}

PModel* NewBenchElement(const char* metaClassName, std::string name)
{
    // The cast is unchecked, as is the one in MakeBench: the meta class named must match the type
    // asked for.
    auto* element = static_cast<PModel*>(GlobalMetaModel()->CreateInstance(metaClassName));
    element->SetName(std::move(name));
    return element;
}

PUMLProjectDocument* NewBenchProjectDocument(const fs::path& folder)
{
    auto* document = new PUMLProjectDocument;
    document->SetFileName((folder / "Project.mvj").string());
    document->SetDocumentElement(MakeBench<PUMLProject>("UMLProject", "Project"));
    return document;
}

PUMLProjectDocument* BuildBenchProject(const fs::path& folder, int classCount)
{
    PUMLProjectDocument* document = NewBenchProjectDocument(folder);
    auto* project = static_cast<PUMLProject*>(document->GetDocumentElement());

    std::vector<PUMLPackage*> packages;
    for (int u = 0; u < BenchUnits; ++u) {
        packages.push_back(MakeBench<PUMLPackage>("UMLPackage", "Package" + std::to_string(u)));
        project->AddOwnedElement(packages.back());
    }
    std::vector<PUMLClass*> classes;
    for (int i = 0; i < classCount; ++i) {
        auto* cls = MakeBench<PUMLClass>("UMLClass", "Class" + std::to_string(i));
        // Every tenth class carries Korean text with characters that XML must escape, so saving
        // and loading exercise both.
        cls->SetDocumentation(i % 10 == 0 ? "주문 <처리> & \"검증\"" : "");
        // Classes are dealt out in turn: Class23 goes to Package3.
        packages[static_cast<size_t>(i % BenchUnits)]->AddOwnedElement(cls);
        classes.push_back(cls);
    }
    FillBenchClasses(classes);
    fs::create_directories(folder / "Units");
    // The file name comes from the package's name and must agree with the paths BenchProjectFiles
    // puts together.
    for (PUMLPackage* package : packages)
        SeparateUnit(package, (folder / "Units" / (package->GetName() + ".mvu")).string());
    return document;
}

std::vector<fs::path> BenchProjectFiles(const fs::path& folder)
{
    std::vector<fs::path> files { folder / "Project.mvj" };
    for (int u = 0; u < BenchUnits; ++u)
        files.push_back(folder / "Units" / ("Package" + std::to_string(u) + ".mvu"));
    return files;
}

void SaveAllDocuments(PUMLUnitDocument& document)
{
    // The project document is itself a unit document, so its real type decides the stream.
    if (dynamic_cast<PUMLProjectDocument*>(&document))
        PUMLProjectDocumentOutputStream(document.GetFileName()).SaveToFile(document);
    else
        PUMLUnitDocumentOutputStream(document.GetFileName()).SaveToFile(document);
    for (int i = 0; i < document.GetSubUnitDocumentCount(); ++i)
        SaveAllDocuments(*document.GetSubUnitDocumentAt(i));
}

void FreeBenchProject(PUMLProjectDocument* document)
{
    // The root element is fetched first, because the document cannot be asked for it once freed.
    std::vector<PElement*> roots { document->GetDocumentElement() };
    FreeObject(document);
    for (PElement* root : roots)
        FreeObject(root);
}
